// SPDX-License-Identifier: MIT
#pragma once
// Lifetime counter: deactivates its object `timeToDesactive` physics steps after each
// activation. Others may move `time` to lengthen (negative) or shorten the life.
#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace ka {

class DestroyInTime : public Behaviour {
public:
    int time = 0;              // steps since activation
    int timeToDesactive = 50;  // lifetime in steps

    void OnEnable() override { time = 0; }
    void FixedUpdate() override {
        time += 1;
        if (time >= timeToDesactive) gameObject()->SetActive(false);
    }
};

}  // namespace ka
