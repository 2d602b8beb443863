#pragma once
// Guns, the bomb thrower and the bow: they aim with this step's input.
#include "weapons/weapon_step.h"

namespace ka {

class HingeJoint;
class LineRenderer;

class Gun : public WeaponStep {
public:
    SpriteRenderer* gunsprite = nullptr;  // optional
    void FixedUpdate() override;
};

class Sniper : public WeaponStep {
public:
    SpriteRenderer* gunsprite = nullptr;
    void FixedUpdate() override;
};

class Bazouka : public WeaponStep {
public:
    SpriteRenderer* gunsprite = nullptr;
    HingeJoint* mainHing = nullptr;  // turns freely while the bazooka is live
    void FixedUpdate() override;

protected:
    void StartOwn() override;
};

class bomb : public WeaponStep {
public:
    SpriteRenderer* sprite = nullptr;  // the bomb's own look doubles as its indicator
    void FixedUpdate() override;

protected:
    void StartOwn() override;
};

class Arc : public WeaponStep {
public:
    int CooldownUlt = 0;  // steps; the shot arms while it is below 0
    SpriteRenderer* gunsprite = nullptr;
    HingeJoint* BrasCorrection = nullptr;  // held almost rigid (±1°) at start
    LineRenderer* ArcFil = nullptr;        // bowstring: top tip, nock, bottom tip
    void FixedUpdate() override;

protected:
    void StartOwn() override;
};

}  // namespace ka
