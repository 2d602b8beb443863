// SPDX-License-Identifier: MIT
#pragma once
// The spear: held in both hands, pushed by the weapon arm and pulled back by the other,
// thrown on the release gesture.
#include "weapons/weapon_step.h"

namespace ka {

class Lancier : public WeaponStep {
public:
    RigidBody* Bras = nullptr;       // the arm that holds the spear
    RigidBody* AutreBras = nullptr;  // the other arm; its hinge turns freely while the spear is live
    float ReculLance = 0.0f;         // counter-push on the other arm
    GameObject* Montagne = nullptr;  // the spear that flies
    SpriteRenderer* symboleUlt = nullptr;
    float throwStrength = 25.0f;  // impulse per unit of aim

    Lancier() { PowerCooldown = 200; }
    void FixedUpdate() override;

protected:
    void StartOwn() override;
};

}  // namespace ka
