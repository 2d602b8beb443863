// SPDX-License-Identifier: MIT
#pragma once
// Guns, the bomb thrower and the bow: they aim with this step's input, fire pooled
// projectiles while the stick is held (all but the bomb) and have a power shot on the
// release gesture. The two projectile behaviours they fire, `arrow` and `ball`, live here
// too. Counters are physics steps.
#include <utility>
#include <vector>

#include "weapons/weapon_step.h"

namespace ka {

class HingeJoint;
class LineRenderer;
class Transform;

/// What the family shares beyond the weapon step: the launch vector, the automatic-fire
/// counter, the big-shot sound and the pooled-projectile operations.
class Firearm : public WeaponStep {
public:
    /// Launch vector in the barrel frame (y along the barrel, x across it); x is tuning,
    /// y is overwritten before every launch. Impulse in N·s.
    Vec2 BulletSpeed;
    int CoolDownShoot = 0;  // steps since the last automatic shot was attempted
    ClipPtr PowerAbilityBigShot;
    /// Degrees, in the object's own frame, towards which the barrel frame's y runs. Our
    /// guns are drawn along x and mirrored on red (0 or 180); a barrel frame may run from
    /// the muzzle back to the stock; the bow shoots along the forearm that holds it.
    float barrelAngle = 0.0f;
    /// This weapon's own projectiles and effects (may be absent). It is switched on with
    /// the weapon, so the weapon assignment clears it along with a weapon nobody carries.
    Ref<GameObject> ammo;

    void OnEnable() override;

protected:
    /// The hub's `_isStop`: play is frozen and no constraint may be released.
    bool Stopped() const;
    /// Frees every axis of `body` unless play is frozen.
    void ReleaseConstraints(RigidBody* body) const;
    /// Kinematic move of `rb` this step by `Power` × `speed` × `factor` × step.
    void Glide(float factor = 1.0f);
    void Play(const ClipPtr& clip);
    /// A barrel-frame vector in world axes, for an object posed like `frame`.
    Vec2 BarrelToWorld(const Transform& frame, Vec2 v) const;
    /// Puts `shot` at the weapon's pose, turned by `turn` degrees, moved by `offset`
    /// (barrel frame, after the turn).
    void PoseCopy(GameObject* shot, float turn = 0.0f, Vec2 offset = {}) const;
    /// Launches `shot` from rest with `impulse` given in its own barrel frame. A reused
    /// projectile would otherwise keep the speed it had when it was put away.
    void Launch(GameObject* shot, Vec2 impulse) const;
    /// The first projectile of `pool`, in order, not active in the scene; null if none.
    static GameObject* PoolPick(const std::vector<Ref<GameObject>>& pool);
    /// Off and on in the same step, so the object's own activation logic runs again.
    static void Retrigger(GameObject* o);
    /// Logs once when an indicator the weapon needs was not wired.
    void RequireIndicator(const SpriteRenderer* indicator, const char* what) const;
};

/// Pistol: bursts of four automatic shots 40 steps apart with a 110-step reload, and a
/// triple power shot.
class Gun : public Firearm {
public:
    static constexpr int kPowerCooldown = 190;
    std::vector<Ref<GameObject>> arrow;                       // bullets for automatic fire
    Ref<GameObject> SuperBullet, SuperBullet1, SuperBullet2;  // the triple shot
    float Speed = 0.0f;                                       // launch speed along the barrel, N·s
    int ShootNumber = 0;                                      // shots in the current burst
    int ReloadTime = 0;                                       // steps left in the reload pause
    Ref<GameObject> Fumer;                                    // smoke at a reload
    SpriteRenderer* gunsprite = nullptr;                      // optional

    Gun() { PowerCooldown = kPowerCooldown; }
    void FixedUpdate() override;

private:
    void PowerShot();
    void AutoFire();
};

/// Sniper: slow automatic fire every 55 steps and one heavy power shot.
class Sniper : public Firearm {
public:
    static constexpr int kPowerCooldown = 220;
    // Every automatic bullet's hit as it is fired; the builder sets the tuned value.
    float bulletDamage = 0.173f;
    std::vector<Ref<GameObject>> arrow;
    Ref<GameObject> SuperBullet;
    float Speed = 0.0f, SpeedUltime = 0.0f;  // N·s along the barrel frame
    SpriteRenderer* gunsprite = nullptr;

    Sniper() { PowerCooldown = kPowerCooldown; }
    void FixedUpdate() override;

protected:
    void StartOwn() override;
};

/// Bazooka: rockets every 60 steps with a kick, and a lobbed power shell whose recoil
/// lifts the fighter when it is fired steeply downwards.
class Bazouka : public Firearm {
public:
    static constexpr int kPowerCooldown = 220;
    float rocketDamage = 0.15f;          // every rocket's hit as it is fired; set by the builder
    std::vector<Ref<GameObject>> arrow;  // rockets, scaled up by 1.3 at start
    Ref<GameObject> SuperBullet;
    float SpeedBull = 0.0f;  // N·s; rockets leave along -y of the barrel frame
    SpriteRenderer* gunsprite = nullptr;
    HingeJoint* mainHing = nullptr;  // turns freely while the bazooka is live
    Ref<GameObject> SuperShootParticle;
    int PowerRecul = 0;  // recoil of the last power shot: 20, or 35 when fired steeply down

    Bazouka() { PowerCooldown = kPowerCooldown; }
    void FixedUpdate() override;

protected:
    void StartOwn() override;
};

/// Bomb thrower: throws a pooled bomb on the release gesture only.
class bomb : public Firearm {
public:
    static constexpr int kPowerCooldown = 90;
    std::vector<Ref<GameObject>> SuperBullet;  // the bomb pool
    float Speed = 0.0f;                        // throw impulse per unit of aim, N·s
    SpriteRenderer* gunsprite = nullptr;       // the bomb's own look doubles as its indicator

    bomb() { PowerCooldown = kPowerCooldown; }
    void FixedUpdate() override;

protected:
    void StartOwn() override;
};

/// Bow: arrows while the stick is held, drawn by the arms; the power hit is a ghostly
/// dash of the whole fighter.
class Arc : public Firearm {
public:
    static constexpr int kDashCooldown = 200;
    static constexpr int kGhostEnds = 140;  // CooldownUlt at which the ghost mode ends
    static constexpr float kGhostAlpha = 0.35f;
    int CooldownUlt = 0;                       // steps; the dash arms while it is below 0 (`Cooldown` paces arrows)
    std::vector<Ref<GameObject>> SuperBullet;  // the arrow pool
    float Speed = 0.0f;                        // arrow launch, N·s before the 1.23 factor
    float dash = 0.0f;                         // impulse on `Corps` per unit of aim, N·s
    float drawStrength = 1.0f;                 // scales the draw's arm forces to the rig
    SpriteRenderer* gunsprite = nullptr;
    HingeJoint* BrasCorrection = nullptr;  // the grip, held almost rigid (±1°) at start
    LineRenderer* ArcFil = nullptr;        // bowstring: top tip, nock, bottom tip
    GameObject* AttachFil1 = nullptr;      // the string's two ends
    GameObject* AttachFil2 = nullptr;
    GameObject* AvantBras2 = nullptr;    // the other forearm
    GameObject* PlayerParent = nullptr;  // the fighter's root
    GameObject* Corps = nullptr;         // the fighter's body, thrown by the dash
    Ref<GameObject> AvantBras, Bras;     // the bow arm and the drawing hand, found by name

    Arc() { PowerCooldown = kDashCooldown; }
    void FixedUpdate() override;
    /// Draws the bowstring after the frame's physics.
    void LateUpdate() override;

protected:
    void StartOwn() override;

private:
    void EnterGhost();
    void LeaveGhost();
    void FindArms();
    // Each ghosted sprite with the alpha it had, given back when the ghost mode ends.
    struct GhostedSprite {
        Ref<SpriteRenderer> sprite;
        float alpha;         // the fill's own alpha, given back after the dash
        float outlineAlpha;  // and the outline's
    };
    std::vector<GhostedSprite> m_ghosted;
};

/// A bullet or an arrow: flies nose first until it touches something, stops turning
/// there and vanishes seven steps later, leaving its impact effect.
class arrow : public Behaviour {
public:
    RigidBody* rb = nullptr;
    float angleRot = 0.0f;  // degrees: where the look's nose points in its own frame
    bool HasTouch = false;
    int TimeDestroy = 0;             // counts down every step; the arrow goes when it becomes 1
    Ref<GameObject> shootExplosion;  // may be absent

    void OnEnable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& c) override;
};

/// A ball or shell: vanishes a few steps after its first contact (sooner after hitting a
/// weapon), leaving its impact effect unless it is a violet one.
class ball : public Behaviour {
public:
    int TimeDestroy = 0;
    bool IsViolet = false;
    bool InstantDestroy = false;
    Ref<GameObject> shootExplosion;  // may be absent

    void OnEnable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& c) override;
};

}  // namespace ka
