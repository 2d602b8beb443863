// SPDX-License-Identifier: MIT
#pragma once
// The growing shield: grows each step up to `sizeMax` and shrinks by one on every
// weapon that strikes it once it is large.
#include "platform/scene/behaviour.h"

namespace ka {

class BouclierAbility : public Behaviour {
public:
    float sizeMax = 6.0f;
    float size = 0.0f;        // current uniform scale
    float growFactor = 0.5f;  // growth per step
    float baseSize = 0.2f;    // starting size (taken from the object's scale once started)
    float sizeBase = 0.2f;    // configured, unused by the logic
    bool attackedShield = false;
    bool reachMaxSize = false;

    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& c) override;
    void OnTriggerEnter(Collider& other) override;

private:
    void Struck();
    void ApplyScale();
};

}  // namespace ka
