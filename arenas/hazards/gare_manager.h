// SPDX-License-Identifier: MIT
#pragma once
// The station's warning lights: each train's light glows red while the train is within
// 80 units of the middle of the stage (either side), and is dark otherwise.
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"
#include "platform/util/math.h"

namespace ka {

class SpriteRenderer;

class GareManager : public Behaviour {
public:
    static constexpr float kWarningDistance = 80.0f;
    static constexpr Color kWarning{1.0f, 0.0f, 0.0f, 0.2f};
    static constexpr Color kDark{0.0f, 0.2f, 0.0f, 0.0f};

    Ref<GameObject> Train1;  // drives AlarmeHaut
    Ref<GameObject> Train2;  // drives AlarmeBas
    SpriteRenderer* AlarmeHaut = nullptr;
    SpriteRenderer* AlarmeBas = nullptr;

    void Update() override;
};

}  // namespace ka
