// SPDX-License-Identifier: MIT
#pragma once
// One coin of the flying-coins animation: scatters a little, then flies to the counter.
#include "platform/scene/behaviour.h"
#include "platform/util/math.h"

namespace ka {

class Transform;

class MovingTween : public Behaviour {
public:
    Transform* _myTransform = nullptr;  // the coin's transform (its own when not wired)
    float _minX = -60.0f, _maxX = 60.0f, _minY = -30.0f, _maxY = 60.0f;  // scatter range (canvas or world units)
    Vec2 _target1;

    void Awake() override;
    /// Scatter for 0.75 s, then fly to `target` for 0.75 s: screen pixels for a coin on a
    /// canvas, world units otherwise. The scatter range is in canvas or world units.
    void Init(Vec2 target);
};

}  // namespace ka
