#pragma once
// Weapons with a special power: the infinity gauntlet, the iron hand, the boxing
// gloves, the light-saber and the portal gun.
#include "weapons/weapon_step.h"

namespace ka {

class HingeJoint;

class InfinityGauntlet : public WeaponStep {
public:
    SpriteRenderer* ImageCrystale = nullptr;
    Color PendingPowerColour = Color(0, 1, 1);  // the power choice keeps it current
    void FixedUpdate() override;

protected:
    void StartOwn() override { PendingPowerColour = SideColour(); }
};

class IronHand : public WeaponStep {
public:
    SpriteRenderer* Indic = nullptr;
    Color PendingPowerColour = Color(0, 1, 1);
    void FixedUpdate() override;

protected:
    void StartOwn() override { PendingPowerColour = SideColour(); }
};

class Gauntlet : public WeaponStep {
public:
    Vec2& power = Power;
    HingeJoint* BoomGrab = nullptr;  // holds the glove on the hand
    SpriteRenderer* imageGant = nullptr;
    SpriteRenderer* autreImageGant = nullptr;
    void FixedUpdate() override;

protected:
    void StartOwn() override;
};

class lightsab : public WeaponStep {
public:
    void FixedUpdate() override;
};

class PortalGun : public WeaponStep {
public:
    void FixedUpdate() override;
};

}  // namespace ka
