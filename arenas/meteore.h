// SPDX-License-Identifier: MIT
#pragma once
// A meteor of the shower: it hurts the fighter it strikes and goes back to its pool on
// its first contact, or when it has fallen out of the world.
#include <functional>

#include "platform/scene/behaviour.h"

namespace ka {

class barre;

class meteore : public Behaviour {
public:
    float DAMAGE = 0.08f;         // life taken from the struck fighter's bar (a full bar is 1)
    barre* JoueurVIe = nullptr;   // the blue fighter's bar
    barre* JoueurVIe2 = nullptr;  // the red fighter's bar (duels)
    float fallSpeed = 22.0f;      // units per second it starts falling with
    bool hasHit = false;          // set on the contact that ends it

    /// Below this height a meteor that met nothing goes back to its pool.
    static constexpr float kLostBelow = -30.0f;

    /// Called with the struck object's layer on every meteor strike (the simulator counts
    /// the runs meteors end).
    static inline std::function<void(int layer)> onStrike;

    void OnEnable() override;
    void OnCollisionEnter(const Collision& collision) override;
    void FixedUpdate() override;
};

}  // namespace ka
