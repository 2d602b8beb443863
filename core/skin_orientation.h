// SPDX-License-Identifier: MIT
#pragma once
// Mirrors a body picture to face the way the fighter last wanted to go, checked a few
// times a second so quick stick flicks do not flutter it.
#include "platform/scene/behaviour.h"
#include "platform/util/math.h"

namespace ka {

class PlayerDirection;
class SpriteRenderer;

class SkinOrientation : public Behaviour {
public:
    PlayerDirection* dir = nullptr;
    float orientation = 1.0f;  // sign of the picture's drawn facing
    SpriteRenderer* skin = nullptr;
    Vec2 direction;  // last non-zero wanted direction

    void Start() override;
    void inclineTime();
};

}  // namespace ka
