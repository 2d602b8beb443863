// SPDX-License-Identifier: MIT
#pragma once
// A pooled spawner: fills a pool of copies of its template when it starts, then on a
// repeating timer places the first resting copy at a random spot and wakes it. A full
// pool only skips the turn. The survival course drops blocks and sends enemies with it.
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/util/math.h"

namespace ka {

class Createrrain : public Behaviour {
public:
    Template bloc;                                           // what is pooled
    int pooledAmount = 3;                                    // pool size
    float fireTime = 10.0f;                                  // seconds of game time between placements
    float TimeDepartBloc = 5.0f;                             // seconds to the first placement
    float MinPosition = 0.0f, MaxPosition = 0.0f;            // range of the absolute x
    float hauteurObjectmin = 0.0f, hauteurObjectmax = 0.0f;  // range of the absolute y
    std::vector<Ref<GameObject>> blocs;                      // the pool, filled at start
    float xpos = 10.0f, ypos = 3.0f;
    Vec2 blocPoolPosition{10.0f, 3.0f};  // last chosen place

    void Start() override;
    /// One turn: draws a place (y first, then x) and wakes the first resting copy there
    /// with the spawner's rotation; does nothing more when every copy is awake.
    void CreaBlocs();
};

/// Fills `pool` with `count` resting copies of `t` (each built, then switched off).
void FillPool(World& world, const Template& t, int count, std::vector<Ref<GameObject>>& pool);
/// The first copy of `pool` that is not active, or null.
GameObject* FirstResting(const std::vector<Ref<GameObject>>& pool);

}  // namespace ka
