// SPDX-License-Identifier: MIT
#pragma once
// Close-combat weapons. Each keeps its own order of steering, reading and firing; its
// power move is a timeline keyed to the Cooldown the step counts down, so an entry "at
// n" runs in the step whose decremented Cooldown equals n.
//
// Frames: every weapon object is drawn with +x towards the opponent on blue and
// mirrored on red. Where a power move turns or shifts an effect "along its own axes",
// the effect first takes the weapon's rotation plus `frameTurn` (degrees, set by the
// weapon's builder per side), so the move lands the same way for both fighters.
#include <vector>

#include "weapons/weapon_step.h"

namespace ka {

class CircleCollider;
class Collider;
class HingeJoint;
class Jambe;
class ParticleSystem;
struct Collision;

/// The lance: a thrust that slides the lance's grip back and forth through the hand.
class Lance : public WeaponStep {
public:
    static constexpr int kCooldown = 200;
    static constexpr int kThrustEnds = 130;      // the thrust runs while Cooldown is above
    static constexpr float kStrokeOut = 0.65f;   // past this the stroke turns back
    static constexpr float kStrokeRest = -0.1f;  // below this it goes out again; the rest
    static constexpr float kThrustPush = 5.0f;   // forward stroke force per aim, times speed

    Vec2& YoyoMoove = direction;
    Vec2& YoyoPower = Power;
    HingeJoint* JointManche = nullptr;  // the lance's grip in the hand; its anchor slides
    float NewAnchorSpeed = 0.1f;        // stroke units per step going out (2/3 of it back)
    bool AvantArriere = false;          // the stroke goes back
    bool avant = false;                 // the sound of this forward stroke was played
    SpriteRenderer* ImageIsReady = nullptr;
    // The lance's own direction in which the grip point travels as the stroke grows: the
    // grip moves towards the butt, so the point goes out.
    Vec2 strokeAxis{-1, 0};

    Lance() {
        m_steeredBodyFromScene = true;
        PowerCooldown = kCooldown;
    }
    void FixedUpdate() override;
    /// The stroke coordinate of the grip (0 while no joint is wired).
    float Stroke() const;

private:
    void SetStroke(float s);
};

/// The saw: doubles in size for a while.
class SCi : public WeaponStep {
public:
    static constexpr int kCooldown = 220;
    static constexpr int kShrinkAt = 135;
    static constexpr float kGrowth = 2.0f;

    RigidBody* Bras = nullptr;
    SCi() { PowerCooldown = kCooldown; }
    void FixedUpdate() override;
};

/// The axe: its fighter leaps, dives and slams the ground.
class Hache : public WeaponStep {
public:
    static constexpr int kCooldown = 270;
    static constexpr int kLeapAbove = 250;  // the leap pushes while Cooldown is above
    static constexpr int kDiveFrom = 249, kDiveTo = 211;
    static constexpr int kSlamFrom = 244;           // a touch of the ground slams from here down to 1
    static constexpr int kLandAt = 150;             // layer and rotation back to normal
    static constexpr Vec2 kLeap{150.0f, 1000.0f};   // body impulse per second: x per stick
    static constexpr Vec2 kDive{150.0f, -300.0f};   // likewise during the dive
    static constexpr Vec2 kAxeDive{0.0f, -500.0f};  // on the axe during the dive

    RigidBody* Bras = nullptr;
    RigidBody* Corps = nullptr;      // the fighter's body that leaps
    GameObject* Montagne = nullptr;  // the ground slam
    bool Impact = false;             // this leap has slammed
    SpriteRenderer* symboleUlt = nullptr;
    SpriteRenderer* symboleUlt1 = nullptr;
    SpriteRenderer* symboleUlt2 = nullptr;
    Vec2 slamOffset;  // where on the axe, in its own frame, the slam goes off (its head)

    Hache() { PowerCooldown = kCooldown; }
    void FixedUpdate() override;
    /// A slam on entering ground ("sol") or a spring ("rebond") during the leap.
    void OnTriggerEnter(Collider& other) override;

protected:
    void StartOwn() override;
};

/// The scythe: sends out a shrinking field and makes its fighter a ghost for a moment.
class Faux : public WeaponStep {
public:
    static constexpr int kCooldown = 370;
    static constexpr int kFieldAbove = 270;  // the field shrinks while Cooldown is above
    static constexpr int kGhostEndsAt = 320;
    static constexpr float kFieldRadius = 15.0f;
    static constexpr float kFieldShrink = 0.16f;  // units per step
    static constexpr float kGhostAlpha = 0.35f;
    static constexpr int kGhostLayer = 20;

    GameObject* ObjectEnvoi = nullptr;   // the field, with a circle collider
    GameObject* PlayerParent = nullptr;  // the fighter's root
    SpriteRenderer* symboleUlt = nullptr;
    SpriteRenderer* fieldLook = nullptr;  // optional: a circle drawn at the field's radius

    Faux() { PowerCooldown = kCooldown; }
    void FixedUpdate() override;
    bool ghost() const { return m_ghost; }
    /// The field's radius now; 0 once it has shrunk away.
    float fieldRadius() const { return m_fieldRadius; }

protected:
    void StartOwn() override;

private:
    void EnterGhost();
    void LeaveGhost();
    void ShrinkField();

    struct Ghosted {
        Ref<SpriteRenderer> sprite;
        float alpha, outlineAlpha;
        int layer;
    };
    std::vector<Ghosted> m_ghosted;
    bool m_ghost = false;
    float m_fieldRadius = 0.0f;
};

/// The ice cream: throws its scoop.
class IceCream : public WeaponStep {
public:
    static constexpr int kCooldown = 150;
    static constexpr float kThrowTurn = 180.0f;
    static constexpr Vec2 kThrow{0.0f, -30.0f};  // impulse in the scoop's own frame

    SpriteRenderer* symboleUlt = nullptr;  // optional
    GameObject* Montagne = nullptr;        // the thrown scoop, with a rigid body
    float frameTurn = 0.0f;

    IceCream() { PowerCooldown = kCooldown; }
    void FixedUpdate() override;
};

/// The katana: catches fire and whirls with ten times its steering.
class katana : public WeaponStep {
public:
    static constexpr int kCooldown = 375;
    static constexpr int kFireSteps = 150;
    static constexpr int kFireOutAt = 2;
    static constexpr float kWhirl = 10.0f;

    GameObject* fire = nullptr;
    int FireCooldown = 0;  // steps left in the flame phase
    SpriteRenderer* symboleUlt = nullptr;

    katana() { PowerCooldown = kCooldown; }
    void FixedUpdate() override;
};

/// The pickaxe: drops the pending one of a bomb, a rock and a piston.
class Pioche : public WeaponStep {
public:
    static constexpr int kCooldown = 150;
    static constexpr float kTntThrow = 4.0f;  // impulse per unit of aim
    static constexpr Vec2 kDropShift{-2.0f, 0.0f};
    static constexpr float kDropClearance = 0.4f;  // kept from scenery the drop would enter

    GameObject* Tnt = nullptr;  // with a rigid body
    GameObject* Rock = nullptr;
    GameObject* Piston = nullptr;
    GameObject* Logo = nullptr;
    GameObject* TntLogo = nullptr;
    GameObject* RockLogo = nullptr;
    GameObject* PistonLogo = nullptr;
    int StatePower = 0;                    // 0 bomb, 1 rock, 2 piston
    SpriteRenderer* symboleUlt = nullptr;  // hidden while ready
    float frameTurn = 0.0f;

    Pioche() { PowerCooldown = kCooldown; }
    void FixedUpdate() override;

protected:
    void StartOwn() override;

private:
    void Drop();
    void PlaceDrop(GameObject* drop, float extraTurn, bool resetRotation);
};

/// The guitar: a laser, an up-blow or a cloud of notes, drawn at random.
class Guitarre : public WeaponStep {
public:
    static constexpr int kCooldown = 150;
    static constexpr int kFollowAbove = 60;  // effects follow while Cooldown is above
    static constexpr int kLaserBlock = 80;
    static constexpr float kLaserTurn = -90.0f;

    GameObject* Laser = nullptr;
    GameObject* UpSouffle = nullptr;
    GameObject* RandomAttackNote = nullptr;
    int StatePower = 0;       // 0 laser, 1 up-blow, 2 notes
    int CountLaserBlock = 0;  // steps until the guitar may turn again
    ClipPtr PowerAbilityATTACK, PowerAbilityMONTE, PowerAbilitySTAGNE;
    SpriteRenderer* symboleUlt = nullptr;
    float frameTurn = 0.0f;

    /// Red, green, magenta for powers 0, 1, 2.
    static Color PowerColour(int state);

    Guitarre() { PowerCooldown = kCooldown; }
    void FixedUpdate() override;

protected:
    void StartOwn() override;

private:
    void Follow();
};

/// The kicking boots: legs that spin fast, an upward kick that explodes where it lands.
class Boot : public WeaponStep {
public:
    static constexpr int kCooldown = 200;
    static constexpr float kLegSpeed = 2000.0f;  // degrees per second
    static constexpr Vec2 kKick{0.0f, 75.0f};    // impulse on the kicking leg

    Vec2& YoyoMoove = direction;
    Vec2& YoyoPower = Power;
    Jambe* vite = nullptr;
    Jambe* vite2 = nullptr;
    ParticleSystem* YOYO = nullptr;  // trail
    GameObject* ExplosionYoyo = nullptr;
    bool GoOn = false;  // a kick is under way and has touched nothing yet
    ClipPtr PowerAbilityExplosion;
    // The knockback (force and radius set at start) is WeaponStep's knockBack.

    Boot() {
        m_steeredBodyFromScene = true;
        PowerCooldown = kCooldown;
    }
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& c) override;

protected:
    void StartOwn() override;
};

/// The shield: a charge along the aim, or a shockwave, drawn at random.
class Bouclier : public WeaponStep {
public:
    static constexpr int kCooldown = 200;
    static constexpr int kChargeAbove = 150;
    static constexpr int kShrinkAt = 120;
    static constexpr float kChargeSpeed = 40.0f;  // units per second along the aim
    static constexpr float kGrowth = 1.7f;
    static constexpr float kHeavyDrag = 10000.0f;
    static constexpr float kWaveTurn = -90.0f;
    static constexpr Vec2 kWave{0.0f, 60.0f};  // impulse in the wave's own frame

    Vec2& YoyoMoove = direction;
    Vec2& YoyoPower = WeaponStep::Power;  // the aim
    int Power = 0;                        // pending power: 0 charge, 1 shockwave
    RigidBody* Bras = nullptr;
    RigidBody* avantBras = nullptr;
    RigidBody* Corps = nullptr;
    GameObject* Shockwave = nullptr;  // with a rigid body
    ClipPtr ShockWave;
    SpriteRenderer* ImageIsReady = nullptr;  // optional
    float frameTurn = 0.0f;

    /// Indicator colour of the pending power: the side colour for the charge, red for the wave.
    Color PendingPowerColour() const;

    Bouclier() {
        m_steeredBodyFromScene = true;
        PowerCooldown = kCooldown;
    }
    void FixedUpdate() override;

protected:
    void StartOwn() override;

private:
    void ChargeStep();
};

}  // namespace ka
