// SPDX-License-Identifier: MIT
#pragma once
// A block that, once touched, shrinks to nothing over 351 physics steps and vanishes.
// Its counter is never reset: a vanished block switched on again goes on its next step.
#include "platform/scene/behaviour.h"
#include "platform/util/math.h"

namespace ka {

class chutebloc : public Behaviour {
public:
    /// Seconds of shrinking counted down by 0.02 a step (so 351 steps to vanish).
    static constexpr float kShrinkTime = 7.0592f;
    static constexpr float kShrinkPerStep = 0.02f;
    static constexpr float kVanishBelow = 0.05f;

    Vec2 localScale{1, 1};  // the scale at start
    float time = 0.0f;      // shrink counter; 0 = untouched

    void Start() override;
    void OnCollisionEnter(const Collision&) override;
    void FixedUpdate() override;
};

}  // namespace ka
