// SPDX-License-Identifier: MIT
#pragma once
// A platform that shuttles: a pause, a first leg at `Moove1`, a second leg at `Moove2`,
// and round again. Legs move along the object's own axes; a kinematic body on the object
// is moved through the physics step, so whoever stands on it rides along.
#include "platform/scene/behaviour.h"
#include "platform/util/math.h"

namespace ka {

class MovibleObject : public Behaviour {
public:
    static constexpr int kPause = 3, kFirstLeg = 1, kSecondLeg = 2;

    Vec2 Moove1;  // units per second, own axes
    Vec2 Moove2;
    int time1Max = 50;  // leg and pause lengths in physics steps
    int time2Max = 50;
    int timePauseMax = 50;
    int time1Actual = 0;
    int time2Actual = 0;
    int timePauseActual = 0;
    int state = kPause;

    void Start() override { Restart(); }
    void OnEnable() override { Restart(); }
    void FixedUpdate() override;

private:
    void Restart();
    void Move(Vec2 velocity);
};

}  // namespace ka
