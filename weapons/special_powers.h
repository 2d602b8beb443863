// SPDX-License-Identifier: MIT
#pragma once
// Weapons with a special power: the infinity gauntlet, the iron hand, the boxing
// gloves, the light-saber and the portal gun; the portals they open, the electric touch
// of the saber's lightning, and the small behaviours that make a power effect hurt, slow
// or push the opponent.
#include <utility>
#include <vector>

#include "weapons/weapon_step.h"

namespace ka {

class Collider;
class CollisionWeapon;
class HingeJoint;
class Transform;

/// Objects that a portal moves whole and that portal and electric contacts otherwise
/// leave alone (the weapons' own effects, which must stay where they were cast).
class MeteoreApparition;

class teleportable : public Behaviour {};

/// Pending power of the two stone and armour weapons as an indicator colour.
Color PowerColour(int power);

class InfinityGauntlet : public WeaponStep {
public:
    static constexpr int kCooldown = 200;           // steps after a power hit
    static constexpr int kMeteorOff = 30;           // Cooldown at which the meteor shower stops
    static constexpr int kConfusionEnd = 100;       // Cooldown at which the confusion lifts
    static constexpr float kConfusionReach = 5.0f;  // offsets drawn in [-5, 5]

    int StatePower = 0;                       // pending power 0..5
    GameObject* Protection = nullptr;         // 0: the shield
    GameObject* TrouNoir = nullptr;           // 1: the black hole (with a body)
    GameObject* Ralentissement = nullptr;     // 3: the slowing field
    GameObject* Rayon = nullptr;              // 5: the ray (with a body)
    SpriteRenderer* ImageCrystale = nullptr;  // the stone: the pending power's colour
    SpriteRenderer* ImageReflet = nullptr;    // its glow, shown while the cooldown runs negative
    PlayerDirection* DirCode = nullptr;       // the owner's controller, spared by the confusion
    Ref<MeteoreApparition> MeteorLOL;         // the meteor shower it switches; the scene's own when not wired
    float DirxLol = 0.0f, DiryLol = 0.0f;     // the confusion offset
    bool ChangePlayer = false;                // a confusion is running

    InfinityGauntlet() { PowerCooldown = kCooldown; }
    void FixedUpdate() override;

protected:
    void StartOwn() override;

private:
    void Unleash();
    void Confuse(float dx, float dy);
};

class IronHand : public WeaponStep {
public:
    static constexpr int kCooldown = 140;
    static constexpr int kFlightCooldown = 100;
    static constexpr int kPuffEvery = 15;         // steps between flame puffs
    static constexpr int kFlameEnd = 30;          // Cooldown at which the flame stops
    static constexpr int kFlameUnfreeze = 125;    // Cooldown at which the hand turns freely again
    static constexpr int kFlightEnd = 20;         // Cooldown at which the jet stops
    static constexpr float kFlightLift = 270.0f;  // N per unit of aim × 1.5
    static constexpr float kPuffImpulse = 40.0f;
    static constexpr float kLaserImpulse = 140.0f;

    int StatePower = 0;                  // pending power: 0 flame, 1 flight, 2 laser
    GameObject* Flamme = nullptr;        // the flame cone on the hand
    GameObject* FlammeEffect = nullptr;  // the flame puff (with a body)
    GameObject* Propulsion = nullptr;    // the jet on the hand
    GameObject* Laser = nullptr;         // the laser (with a body)
    bool flametrow = false, Flight = false;
    RigidBody* Corps = nullptr;  // the fighter's torso, lifted by the jet
    SpriteRenderer* Indic = nullptr;
    ClipPtr PowerAbilityFire, PowerAbilityFly, PowerAbilityLaser;
    /// +1 on blue, -1 on red: the red copy is drawn mirrored, so its quarter turns that
    /// point the flame and jet out of the palm go the other way.
    float mirror = 1.0f;

    IronHand() { PowerCooldown = kCooldown; }
    void FixedUpdate() override;

protected:
    void StartOwn() override;

private:
    void Unleash();
};

class Gauntlet : public WeaponStep {
public:
    static constexpr int kUltTime = 150;  // steps of the rocket punch
    static constexpr int kDashEnd = 120;  // the gloves dash while UltTime is above
    static constexpr int kLaunch = 119;   // the fists fly off
    static constexpr int kGlovesBack = 80;
    static constexpr float kFistImpulse = 25.0f;
    static constexpr int kCooldown = 239;

    Vec2& power = Power;
    HingeJoint* BoomGrab = nullptr;                         // holds the glove on the hand
    RigidBody* AutreMain = nullptr;                         // the other hand
    GameObject* AutreGloves = nullptr;                      // the other glove
    PlayerDirection* Directionplayer = nullptr;             // the owner's controller; its ColTime is read
    float speedMain = 0.0f;                                 // u/s of the other hand, before its 1.7 divisor
    int UltTime = 0;                                        // steps left in the rocket punch
    GameObject *Propulse1 = nullptr, *Propulse2 = nullptr;  // the jets on the gloves
    GameObject *PunchJet1 = nullptr, *PunchJet2 = nullptr;  // the flying fists (with bodies)
    SpriteRenderer* imageGant = nullptr;
    SpriteRenderer* autreImageGant = nullptr;

    Gauntlet() { PowerCooldown = kCooldown; }
    void FixedUpdate() override;

protected:
    void StartOwn() override;

private:
    void RocketPunch();
};

class lightsab : public WeaponStep {
public:
    static constexpr float kSpin = 15.0f;                        // impulse per unit of stick per second on the staff
    static constexpr int kDoubleLimit = 180, kSingleLimit = 90;  // hinge limits, degrees
    static constexpr int kCooldown = 10;

    bool MainSabre = false;                // this saber switches the blades and carries the force powers
    bool DoubleActive = false;             // the double staff is out
    HingeJoint* mainHing = nullptr;        // own hinge at the hand, looked up at start
    CollisionWeapon* saberStat = nullptr;  // own hit record, looked up at start
    GameObject* AutreSabre = nullptr;      // the second single saber
    GameObject* doubleSabreApp = nullptr;  // the double staff's second blade
    GameObject *forceEclair = nullptr, *forceEclairPower = nullptr;  // lightning: charge look, release
    GameObject *forcePunch = nullptr, *forcePunchPower = nullptr;    // push: charge look, release
    int power = 0;                                                   // the last charge draw
    bool powerAcitavtion = false;                                    // a charge waits for the next power hit
    ClipPtr PowerAbilityElectric, PowerAbilityForcePunch;
    // The blade's box in each mode, in the saber's own frame.
    Vec2 singleOffset{0.0f, -0.0724f}, singleSize{0.27f, 5.011055f};
    Vec2 doubleOffset{0.0f, -1.610428f}, doubleSize{0.27f, 8.0871f};

    lightsab() { PowerCooldown = kCooldown; }
    void FixedUpdate() override;
    /// The once-a-second charge draw of the main saber: 2 chances in 15 that a lightning
    /// (3) or a push (5) waits for the next power hit; nothing while one waits.
    void PowerRandom();

protected:
    void StartOwn() override;

private:
    void SwitchBlades();
    void ReleaseCharge();
};

class PortalGun : public WeaponStep {
public:
    static constexpr int kCooldown = 20;  // the two portals go 20 steps apart at the quickest

    GameObject *SuperBullet1 = nullptr, *SuperBullet2 = nullptr;  // the two portals
    bool TimePortal = false;                                      // which portal goes next
    ClipPtr PowerAbility1, PowerAbility2;
    float Speed = 0.0f;  // launch impulse along the gun's -x (negative sends it along +x)
    Vec2 BulletSpeed;

    PortalGun() { PowerCooldown = kCooldown; }
    void FixedUpdate() override;
};

/// One of a portal gun's two portals: a trigger that sends a fighter (or a teleportable
/// object) that enters it to its partner.
class Portal : public Behaviour {
public:
    static constexpr int kFighterRecup = 50;  // steps both portals rest after a fighter
    static constexpr int kObjectRecup = 15;   // steps the far portal rests after an object
    static constexpr int kRestoreWait = 10;   // the fighter gets its colliders back at 1

    Ref<GameObject> AutrePortal;         // the partner
    GameObject* PortalFermer = nullptr;  // closed look, shown while the partner is absent
    int TimeRecup = 0;                   // steps during which the portal does not teleport
    int time = 0;                        // steps since it opened
    int timeToDesactive = 400;
    int TimeUndoRotation = 0;     // steps until a teleported fighter is restored
    Ref<GameObject> ParentStick;  // root of the last teleported fighter
    int ContraitePortail = 0;     // constraints of the last teleported object
    ClipPtr PowerAbility1;        // teleport sound
    Ref<AudioSource> source;
    Ref<GameManager> gManag;

    void Start() override;
    void OnEnable() override;
    /// A fighter still waiting for its colliders gets them back at once.
    void OnDisable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void LookUp();
    void SendFighter(GameObject* part, Portal* far);
    void Restore();
    std::vector<Ref<Collider>> m_switchedOff;  // the colliders a fighter teleport turned off
    // Each teleported body's constraints before the teleport stiffened it: a part that was
    // frozen (a weapon's hidden piece waiting at home) stays frozen afterwards.
    std::vector<std::pair<Ref<RigidBody>, int>> m_constraintsBefore;
    bool m_restorePending = false;
};

/// The electric touch: the first opponent part it meets stiffens that fighter (every
/// body's rotation frozen) for 1.5 s.
class disemblr : public Behaviour {
public:
    static constexpr float kStiffSeconds = 1.5f;

    Ref<GameObject> ParentStick;      // the stiffened fighter
    GameObject* EffetLier = nullptr;  // electric look, when wired
    bool Eletric = false;             // a stiffening runs
    ClipPtr PowerAbility;
    Ref<AudioSource> source;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    /// Gives the stiffened fighter its rotation back (not while play is stopped).
    void ElectricChange();
};

/// A power effect's touch: every opponent part its trigger meets is struck as by a
/// weapon (the hit record on the same object and the part's own hit logic), at most
/// once per knockback window of the hit record.
class PowerTouch : public Behaviour {
public:
    int targetLayer = 11;       // the opponent's body layer
    bool endOnScenery = false;  // the effect ends on the ground, walls and platforms

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;

private:
    void Strike(Collider& other);
};

/// A field in which the opponent's parts and weapon keep only part of their speed each
/// step: they move as in slow motion.
class SlowField : public Behaviour {
public:
    int targetLayer = 11;
    int weaponLayer = 12;
    float keep = 0.85f;  // share of velocity kept per step

    void OnTriggerStay(Collider& other) override;
};

/// A push along the object's own up: every opponent body it meets gains the same speed
/// once per activation, so the fighter is thrown back whole rather than torn apart.
class ForcePush : public Behaviour {
public:
    int targetLayer = 11;
    float speedGain = 9.0f;  // u/s

    void OnEnable() override { m_pushed.clear(); }
    void OnTriggerEnter(Collider& other) override;

private:
    std::vector<Ref<RigidBody>> m_pushed;
};

/// Sets an effect's position and rotation to `from`'s, turned further by `turn` degrees.
void PoseCopy(GameObject* effect, const Transform& from, float turn = 0.0f);

}  // namespace ka
