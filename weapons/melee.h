#pragma once
// Close-combat weapons: the steering and ready indicator of each; their power moves
// build on the point where each one starts.
#include "weapons/weapon_step.h"

namespace ka {

class HingeJoint;
class ParticleSystem;

class Lance : public WeaponStep {
public:
    Vec2& YoyoMoove = direction;
    Vec2& YoyoPower = Power;
    HingeJoint* JointManche = nullptr;
    SpriteRenderer* ImageIsReady = nullptr;
    Lance() { m_steeredBodyFromScene = true; }
    void FixedUpdate() override;
};

class SCi : public WeaponStep {
public:
    RigidBody* Bras = nullptr;
    void FixedUpdate() override;
};

class Hache : public WeaponStep {
public:
    RigidBody* Bras = nullptr;
    SpriteRenderer* symboleUlt = nullptr;
    SpriteRenderer* symboleUlt1 = nullptr;
    SpriteRenderer* symboleUlt2 = nullptr;
    void FixedUpdate() override;
};

class Faux : public WeaponStep {
public:
    SpriteRenderer* symboleUlt = nullptr;
    void FixedUpdate() override;
};

class IceCream : public WeaponStep {
public:
    SpriteRenderer* symboleUlt = nullptr;  // optional
    void FixedUpdate() override;
};

class katana : public WeaponStep {
public:
    SpriteRenderer* symboleUlt = nullptr;
    void FixedUpdate() override;
};

class Pioche : public WeaponStep {
public:
    SpriteRenderer* symboleUlt = nullptr;  // hidden while ready
    void FixedUpdate() override;
};

class Guitarre : public WeaponStep {
public:
    SpriteRenderer* symboleUlt = nullptr;
    // Colour of the power the next hit will play; the power choice keeps it current.
    Color PendingPowerColour = Color(0, 1, 1);
    void FixedUpdate() override;

protected:
    void StartOwn() override { PendingPowerColour = SideColour(); }
};

class Boot : public WeaponStep {
public:
    Vec2& YoyoMoove = direction;
    Vec2& YoyoPower = Power;
    ParticleSystem* YOYO = nullptr;  // trail
    Boot() { m_steeredBodyFromScene = true; }
    void FixedUpdate() override;
};

class Bouclier : public WeaponStep {
public:
    Vec2& YoyoMoove = direction;
    Vec2& YoyoPower = Power;
    SpriteRenderer* ImageIsReady = nullptr;  // optional
    Color PendingPowerColour = Color(0, 1, 1);
    Bouclier() { m_steeredBodyFromScene = true; }
    void FixedUpdate() override;

protected:
    void StartOwn() override { PendingPowerColour = SideColour(); }
};

}  // namespace ka
