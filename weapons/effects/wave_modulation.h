// SPDX-License-Identifier: MIT
#pragma once
// Lets a wave's width wander slowly up and down between 0.02 and 0.06.
#include "platform/scene/behaviour.h"

namespace ka {

class waveModulation : public Behaviour {
public:
    static constexpr float kHigh = 0.06f;        // above this it starts shrinking
    static constexpr float kLow = 0.02f;         // below this it starts growing
    static constexpr float kMaxDrift = 0.0001f;  // largest change per step

    float Mod = 0.0f;   // current x scale
    bool Grow = false;  // growing or shrinking

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace ka
