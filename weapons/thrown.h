// SPDX-License-Identifier: MIT
#pragma once
// Weapons that throw something: the shuriken (three stars, then a fireball rush), the
// knife (slashes that throw a slice), the magic wand (three spells), the boomerang shoe;
// and what their projectiles do: the slice and the wand's orb carry their thrower along,
// the wand's banana sets the fighter it touches spinning.
#include <vector>

#include "weapons/weapon_step.h"

namespace ka {

class Collider;
class CollisionWeapon;
class HingeJoint;
class LineRenderer;
class ParticleSystem;

// ------------------------------------------------------------------ the weapons

class Shuriken : public WeaponStep {
public:
    static constexpr int kThrowCooldown = 50;  // steps between stars
    static constexpr int kRushCooldown = 125;  // steps from a rush to the next star
    static constexpr int kRushSteps = 120;     // FireCooldown at the start of a rush
    static constexpr int kStarsBeforeRush = 3;
    static constexpr float kStarImpulse = 21.0f;  // N·s per unit of aim
    static constexpr float kRushImpulse = 50.0f;  // N·s per unit of aim, on the weapon
    static constexpr float kRushSteerFactor = 20.0f;

    SpriteRenderer* symboleUlt = nullptr;     // the star is ready
    GameObject* Montagne = nullptr;           // the throwing star, re-thrown each time
    int NumberShuriken = 0;                   // stars since the last rush
    GameObject* fire = nullptr;               // the fireball around the weapon in a rush
    GameObject* FireCooldownIndic = nullptr;  // the rush is ready
    int FireCooldown = 0;                     // steps left in the rush
    GameObject* PlayerParent = nullptr;       // the fighter's root
    ClipPtr PowerAbilityUltime;
    // Bounds of the rush, whose twentyfold steering would otherwise fling the fighter off
    // the top of an open arena: its bodies are held under this speed (units/s, 0: none)
    // and stop climbing this far (units) above where the rush began.
    float rushTopSpeed = 0.0f;
    float rushMaxRise = 0.0f;

    Shuriken() { PowerCooldown = kThrowCooldown; }
    void FixedUpdate() override;
    /// A weapon switched off mid-rush gives its fighter back its look and its collisions.
    void OnDisable() override;

    /// True from the step a rush starts until the step it ends.
    bool rushing() const { return m_rushing; }

protected:
    void StartOwn() override;

private:
    void PowerHit();
    void ThrowStar();
    void StartRush();
    void EndRush();
    /// The rush's steering, within its bounds.
    void SteerRush();

    struct GhostedSprite {
        Ref<SpriteRenderer> sprite;
        float alpha;
        float outlineAlpha;
        int layer;
    };
    std::vector<GhostedSprite> m_ghosted;
    std::vector<Collider*> m_ownColliders;  // switched off for the rush
    bool m_rushing = false;
    float m_rushFloor = 0.0f;  // height of the weapon when the rush began
};

class Knife : public WeaponStep {
public:
    static constexpr int kSlashCooldown = 20;    // steps between slashes of a series
    static constexpr int kSeriesCooldown = 250;  // steps after the third slash
    static constexpr int kSlashesPerSeries = 3;
    static constexpr int kTrailFollowSteps = 30;
    static constexpr float kSliceImpulse = 50.0f;  // N·s per unit of aim

    Vec2& YoyoMoove = direction;
    Vec2& YoyoPower = Power;
    SpriteRenderer* ImageIsReady = nullptr;  // the ready light
    GameObject* SliceKnife = nullptr;        // the thrown slice
    LineRenderer* TraceKnife = nullptr;      // the slash trail, in world space
    int numberOfUlt = 0;                     // slashes in the current series
    int timeSlach = 0;                       // steps the trail's end still follows the knife
    // Steps the knockback stays on after each slash (0: never on).
    int knockBackSteps = 0;

    Knife() {
        m_steeredBodyFromScene = true;
        PowerCooldown = kSlashCooldown;
    }
    void FixedUpdate() override;

    /// Steps left before the slash's knockback switches off again.
    int knockBackLeft() const { return m_knockLeft; }

protected:
    void StartOwn() override;

private:
    void Slash();
    void UpdateTrail();
    int m_knockLeft = 0;
};

class Baguette : public WeaponStep {
public:
    static constexpr int kSpellCooldown = 100;
    enum Spell { kAttack = 0, kCrate = 1, kTeleport = 2 };

    std::vector<GameObject*> arrow, caisse, Teleportation;  // pools of the three spells
    int StatePower = 0;                                     // the spell cast next
    GameObject* Baguet = nullptr;                           // the wand's tip
    ParticleSystem* TrailBaguette = nullptr;                // its sparkles, found at start
    ClipPtr PowerAbilityAttack, PowerAbilityShield, PowerAbilityTeleport;
    // Degrees from the wand's frame to the frame its spells are launched in: the launch
    // vectors below point backwards and down in that frame, so this turns them out of
    // the wand's tip on either side.
    float spellFrameTurn = 0.0f;

    Baguette() { PowerCooldown = kSpellCooldown; }
    void FixedUpdate() override;

    /// Sparkle colour that announces `spell`: red attack, green crate, magenta teleport.
    static Color SpellColour(int spell);

protected:
    void StartOwn() override;

private:
    void Cast();
    /// Puts a spell at the wand in its launch frame, live and at rest.
    void Place(GameObject* spell);
};

class Boomerang : public WeaponStep {
public:
    static constexpr int kCatchDelay = 20;         // steps of flight before a catch
    static constexpr float kCatchDistance = 5.0f;  // units from the hand
    static constexpr float kSpeedLimit = 50.0f;    // units/s
    static constexpr int kGhostSteps = 20;
    static constexpr int kKickAfterHit = 80, kKickAfterClash = 40, kKickRepeat = 40;
    // Hit record while held and while flying.
    static constexpr float kHeldPush = 11.5f, kHeldDamage = 0.145f;
    static constexpr float kFlyingPush = 13.0f, kFlyingDamage = 0.15f;

    Vec2& power = Power;
    GameObject* bras = nullptr;           // the hand that throws and catches
    HingeJoint* BoomGrab = nullptr;       // holds the shoe in the hand while enabled
    CollisionWeapon* BoomStat = nullptr;  // the shoe's own hit record, found at start
    float retrunspeed = 0.0f;             // strength of the pull back to the hand
    float Distance = 0.0f;                // units from the shoe to the hand
    float Veloce = 0.0f;                  // current speed, units/s
    int timeToRetakeBoomerang = 0;        // steps of flight
    int timeRecoverBoomerang = 0;         // countdown to the next kick back to the hand
    int TimeRepear = 0;                   // countdown of passing through everything
    int InitialLayer = 0;
    GameObject* AutreBoomerang = nullptr;  // the other shoe, which shares the layer changes
    GameObject* explosion = nullptr;       // hit effect

    Boomerang() { PowerCooldown = 0; }
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

    /// True while the hinge holds the shoe in the hand.
    bool held() const;

protected:
    void StartOwn() override;

private:
    void Throw();
    void Catch();
    void SetLayers(int layer);
    void Flash(Vec2 point);

    Vec2 m_gripLocal;       // the shoe's origin in the hand's frame when held
    float m_gripAngle = 0;  // the shoe's rotation relative to the hand when held
};

// ------------------------------------------------------------------ the projectiles

/// Moves a thrower to its projectile: the thrower's colliders are switched off, every
/// body of the thrower is put at one point by the projectile (its joints then pull the
/// limbs apart again), the colliders come back and the bodies get a set velocity. The
/// projectile switches itself off at the end. Timings in physics steps since activation.
class ThrowerMove : public Behaviour {
public:
    GameObject* PointToChange = nullptr;   // root of the thrower
    GameObject* Corps = nullptr;           // the thrower's torso, the reference of the move
    float xVeloce = 0.0f, yVeloce = 0.0f;  // velocity after the move, ×1.1 (units/s)
    int time = 0;                          // steps since activation
    Vec2 DistanceToTeleport;               // projectile minus torso at the move
    // The thrower is kept this far (units) in front of any scenery between it and the
    // point it is moved to, so it never lands inside a wall or under the ground.
    float wallMargin = 0.7f;
    // Room (units) kept between the point and the floor below it for the legs.
    float floorClearance = 1.8f;

    void OnEnable() override { time = 0; }
    void OnDisable() override { time = 0; }
    void FixedUpdate() override;

    /// Where the move of this step puts the thrower (before the scenery check).
    Vec2 MoveTarget() const;
    /// Colliders this projectile has switched off and not yet back on.
    std::size_t collidersOff() const { return m_off.size(); }

protected:
    ThrowerMove(int disableAt, int moveAt, int endAfter, float shareOfDistance)
        : m_disableAt(disableAt), m_moveAt(moveAt), m_endAfter(endAfter), m_share(shareOfDistance) {}
    /// Whether an object under the thrower's root keeps its colliders through the move.
    virtual bool KeepsColliding(const GameObject& o) const = 0;
    /// Whether a body under the thrower's root is moved and given the final velocity.
    virtual bool Moves(const GameObject& o) const = 0;

private:
    void CollidersOff();
    void MoveThrower();
    void Finish();
    std::vector<RigidBody*> Bodies() const;

    int m_disableAt, m_moveAt, m_endAfter;
    float m_share;
    std::vector<Ref<Collider>> m_off;  // kept across runs: a cut-short run leaves them off
};

/// The knife's slice: the thrower turns pass-through at once, is moved 8 steps later to
/// the slice plus half the way it flew, and gets back its collisions after 15 steps.
class teleportKnife : public ThrowerMove {
public:
    static constexpr const char* kSliceName = "Slice Teleportation";
    teleportKnife() : ThrowerMove(1, 8, 14, 0.5f) {}

protected:
    bool KeepsColliding(const GameObject& o) const override;
    bool Moves(const GameObject&) const override { return true; }
};

/// The wand's orb: flies 33 steps, then the thrower is moved to it plus a tenth of the
/// way it flew, and is solid again the step after.
class teleport : public ThrowerMove {
public:
    teleport() : ThrowerMove(33, 34, 34, 0.1f) {}

protected:
    bool KeepsColliding(const GameObject& o) const override;
    bool Moves(const GameObject& o) const override { return !KeepsColliding(o); }
};

/// The wand's banana: the first fighter it touches spins for 40 steps with its torsos
/// held in place and their balance off; then the banana vanishes.
class banana : public Behaviour {
public:
    static constexpr int kSpinSteps = 40;
    static constexpr float kSpin = 500.0f;  // angular impulse per second of spin, N·m

    bool Etat = false;                  // a fighter is caught
    int timeDisapear = 0;               // steps left
    GameObject* Parentstick = nullptr;  // the caught fighter's root
    RigidBody* Corps1 = nullptr;        // the caught fighter's first weak point
    RigidBody* Corps2 = nullptr;        // and its last
    float rotationSide = 0.0f;          // ±kSpin
    // Linear drag on the caught torsos (1/s): they turn on the spot.
    float holdDrag = 100.0f;

    // Activation clears the catch; Start does not clear it again, since a banana that
    // touches a fighter in its very first step is caught before its Start runs.
    void OnEnable() override { Reset(); }
    void OnDisable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    void Reset() {
        Etat = false;
        timeDisapear = 0;
    }
    void Release();

    struct Caught {
        Ref<RigidBody> body;
        float drag;
    };
    std::vector<Caught> m_caught;
};

}  // namespace ka
