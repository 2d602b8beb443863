#pragma once
// The sword and the hammer: a gauge instead of a cooldown, and a dash that spends it.
#include "weapons/weapon_step.h"

namespace ka {

class LineRenderer;

class Sword : public WeaponStep {
public:
    Vec2 Powerhit;             // twice the raw input of the last step with input
    float Propulsion = -3.2f;  // the gauge; 0 is empty, the full value is -3.2
    float fullGauge = -3.2f;
    int RecupHit = 0;          // steps left in the current dash
    bool zeroAtteintGaz = false;
    LineRenderer* SwordCharge = nullptr;
    Color Base;
    GameObject* Gaz = nullptr;
    RigidBody* rbSword = nullptr;
    Sword() { m_steeredBodyFromScene = true; }
    void FixedUpdate() override;

protected:
    void StartOwn() override;
    /// Reads, remembers the dash direction and runs the ever-open gesture.
    void ReadAndArm();
    void ShowGauge();
};

class Hammer : public Sword {
public:
    Hammer() {
        Propulsion = -3.4f;
        fullGauge = -3.4f;
    }
    void FixedUpdate() override;
};

}  // namespace ka
