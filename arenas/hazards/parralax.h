// SPDX-License-Identifier: MIT
#pragma once
// A scenery layer that slides against the camera's motion by `Speed` × step time of each
// camera move; a negative speed makes it trail the camera, so it reads as far away.
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"
#include "platform/util/math.h"

namespace ka {

class LineRenderer;

class Parralax : public Behaviour {
public:
    /// Seconds after start at which the layer takes `Background`'s colour.
    static constexpr float kAdaptDelay = 0.04f;

    float Speed = 0.0f;
    bool AdaptColor = false;
    LineRenderer* Background = nullptr;  // its start colour goes to the layer's own sprite
    Ref<GameObject> Camera;              // "Main Camera", found at start
    Vec2 ActualCamPos;
    Vec2 PastCamPos;

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace ka
