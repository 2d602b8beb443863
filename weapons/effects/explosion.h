// SPDX-License-Identifier: MIT
#pragma once
// The growing blast: swells every frame from the size it had when first built until
// its lifetime (a DestroyInTime) ends it. Each activation starts it small again.
#include "platform/scene/behaviour.h"
#include "platform/util/math.h"

namespace ka {

class explosion : public Behaviour {
public:
    /// Scale units gained per second of game time: one per frame at the 50 fps target,
    /// but the same on screen at any frame rate, and nothing while the clock is stopped.
    static constexpr float kGrowthPerSecond = 50.0f;

    void Awake() override;
    void OnEnable() override;
    /// Grows unless the hub's `_isStop` is set.
    void Update() override;

private:
    Vec2 m_startScale{1, 1};
};

}  // namespace ka
