#pragma once
// Weapons that throw something: the shuriken, the knife, the magic wand, the
// boomerang shoe.
#include "weapons/weapon_step.h"

namespace ka {

class HingeJoint;
class ParticleSystem;

class Shuriken : public WeaponStep {
public:
    SpriteRenderer* symboleUlt = nullptr;
    GameObject* FireCooldownIndic = nullptr;  // used instead of the symbol when wired
    void FixedUpdate() override;
};

class Knife : public WeaponStep {
public:
    Vec2& YoyoMoove = direction;
    Vec2& YoyoPower = Power;
    SpriteRenderer* ImageIsReady = nullptr;  // the knife's own look
    Knife() { m_steeredBodyFromScene = true; }
    void FixedUpdate() override;

protected:
    void StartOwn() override;
};

class Baguette : public WeaponStep {
public:
    ParticleSystem* Baguet = nullptr;  // tip particles
    Color PendingPowerColour = Color(0, 1, 1);
    void FixedUpdate() override;

protected:
    void StartOwn() override { PendingPowerColour = SideColour(); }
};

class Boomerang : public WeaponStep {
public:
    Vec2& power = Power;
    GameObject* bras = nullptr;      // the hand that throws and catches
    HingeJoint* BoomGrab = nullptr;  // holds the shoe in the hand while enabled
    float retrunspeed = 0.0f;        // strength of the pull back to the hand
    float Distance = 0.0f;
    void FixedUpdate() override;

protected:
    void StartOwn() override;
};

}  // namespace ka
