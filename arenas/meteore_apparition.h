// SPDX-License-Identifier: MIT
#pragma once
// The meteor shower: a pooled spawner that, while switched on, drops a meteor from high
// above a random point near itself on every turn. The infinity gauntlet switches it.
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace ka {

class MeteoreApparition : public Behaviour {
public:
    Template bloc;  // the meteor
    int pooledAmount = 3;
    float fireTime = 10.0f;                        // seconds to the first turn and between turns
    float MinPosition = 0.0f, MaxPosition = 0.0f;  // range of the x offset from the spawner
    bool Enable = false;                           // places meteors only while true
    std::vector<Ref<GameObject>> blocs;
    float xpos = 10.0f;  // last offset

    /// Height meteors start from.
    static constexpr float kDropHeight = 40.0f;

    void Start() override;
    /// One turn: while enabled, the first resting meteor starts at a random offset at the
    /// drop height; when switched off the timer keeps running and nothing is placed.
    void CreaBlocs();
};

}  // namespace ka
