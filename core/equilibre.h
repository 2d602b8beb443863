// SPDX-License-Identifier: MIT
#pragma once
// Keeps a torso part upright: turns it back at a speed proportional to its tilt, unless
// a hit has stunned it.
#include "platform/scene/behaviour.h"

namespace ka {

class RigidBody;

class Equilibre : public Behaviour {
public:
    RigidBody* rb2D = nullptr;
    float revSpeed = 50.0f;  // degrees per second
    float stun = 0.0f;       // raised by hits; wears off by (stun - 1) / 1.1 per step
    float rot = 0.0f;        // sine of half the tilt

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace ka
