// SPDX-License-Identifier: MIT
#include "weapons/effects/wave_modulation.h"

#include "platform/scene/game_object.h"
#include "platform/util/random.h"

namespace ka {

// Random-walks the x scale by one drift a step; the direction flips only after a bound is passed,
// so the width slightly overshoots it.
void waveModulation::Start() { Mod = transform().localScale().x; }

void waveModulation::FixedUpdate() {
    if (Mod > kHigh) Grow = false;
    if (Mod < kLow) Grow = true;
    Mod += Grow ? Random::Range(0.0f, kMaxDrift) : Random::Range(-kMaxDrift, 0.0f);
    transform().SetLocalScale({Mod, transform().localScale().y});
}

}  // namespace ka
