// SPDX-License-Identifier: MIT
#include "scenes/prefabs/weapons/firearms.h"

#include <algorithm>
#include <functional>
#include <string>

#include "core/collision_weapon.h"
#include "core/destroy_in_time.h"
#include "core/effacable.h"
#include "core/jambe.h"
#include "core/player_direction.h"
#include "core/weapon_choose.h"
#include "platform/audio/synth.h"
#include "platform/physics/collider.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/point_effector.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "scenes/prefabs/effects.h"
#include "scenes/prefabs/fighter.h"
#include "scenes/prefabs/fighter_tuning.h"
#include "scenes/prefabs/hit_effect.h"
#include "scenes/prefabs/hit_logic.h"
#include "scenes/prefabs/weapons/firearms_tuning.h"
#include "scenes/prefabs/weapons/weapon_builders.h"
#include "scenes/prefabs/weapons/weapon_look.h"
#include "scenes/prefabs/weapons/weapon_tuning.h"
#include "weapons/effects/bomb_explosion.h"
#include "weapons/effects/explsion_active_knock_back.h"
#include "weapons/firearms.h"

namespace ka::weapon_builders {

using namespace weapon_tuning;

namespace ft = firearms_tuning;

namespace {

// A container for one weapon's own projectiles and effects, under the fighter's root: a
// blast's trigger under the weapon would become one of the weapon's own fixtures. It
// stays off until the weapon comes to life (Firearm::OnEnable), so the weapon assignment
// clears it along with a weapon nobody carries.
GameObject* Ammo(WeaponRig& r, Firearm* weapon) {
    GameObject* a = r.world.CreateObject(weapon->gameObject()->name + " Ammo", r.fighter.root);
    a->AddComponent<Effacable>();
    a->SetActive(false);
    weapon->ammo = a;
    weapon->barrelAngle = r.red ? 180.0f : 0.0f;  // our barrels run along the weapon's x, mirrored on red
    return a;
}

struct RoundTuning {
    float mass, radius, gravity;
    Color look, tip;
    const WeaponHitTuning& hit;
};

// One pooled round: an inactive bullet body with a circle, a capsule look along its x
// (the nose mirrored on red), the nose-first flight of `arrow` and a hit record.
GameObject* Round(WeaponRig& r, GameObject* ammo, const std::string& name, const RoundTuning& t) {
    GameObject* p = r.world.CreateObject(ammo->name + " " + name, ammo);
    p->tag = "arme";
    p->SetLayer(r.layer);
    auto* body = p->AddComponent<RigidBody>();
    body->SetMass(t.mass);
    body->SetBullet(true);
    body->SetGravityScale(t.gravity);
    p->AddComponent<CircleCollider>(t.radius);
    r.Caps(p, {-2.0f * t.radius, 0}, {1.2f * t.radius, 0}, t.radius * 0.8f, t.look, 8);
    r.Disc(p, {1.4f * t.radius, 0}, t.radius * 0.6f, t.tip, 8);
    AddStreak(r, p, std::max(0.1f, 1.6f * t.radius), Color(1.0f, 0.8f, 0.35f));
    p->AddComponent<arrow>()->angleRot = r.red ? 180.0f : 0.0f;
    AttachCollisionWeapon(p, !r.red, t.hit);
    p->SetActive(false);
    return p;
}

}  // namespace

// The bow's arrows: nose-first flight, wired into the bow of the same side.
void ArmArrows(WeaponRig& r, GameObject* pool) {
    GameObject* bowObject = r.world.FindIncludingInactive(Name("Arc", r.red));
    Arc* bow = bowObject ? bowObject->GetComponent<Arc>() : nullptr;
    for (GameObject* p : pool->children()) {
        p->AddComponent<arrow>()->angleRot = r.red ? 180.0f : 0.0f;
        if (bow) bow->SuperBullet.push_back(p);
        if (auto* hit = p->GetComponent<CollisionWeapon>()) hit->DAMAGE = ft::kArrowDamage;
    }
}

// The thrown bombs: a fuse that ends in a blast beside them in the pool (a blast under the
// bomb would vanish with it), wired into the bomb thrower of the same side.
void ArmBombs(WeaponRig& r, GameObject* pool) {
    GameObject* thrower = r.world.FindIncludingInactive(Name("Bomb", r.red));
    bomb* b = thrower ? thrower->GetComponent<bomb>() : nullptr;
    const std::vector<GameObject*> bombs = pool->children();
    for (GameObject* p : bombs) {
        p->AddComponent<DestroyInTime>()->timeToDesactive = ft::kBombFuseSteps;
        auto* fuse = p->AddComponent<BombExplosion>();
        fuse->PowerAbilityEXPLOSE = Clips().Get("explosion");
        fuse->Explosion = Blast(r, pool, ft::kBombBlast);
        if (auto* hit = p->GetComponent<CollisionWeapon>()) SetHitStrengths(*hit, ft::kBombHit);
        if (b) b->SuperBullet.push_back(p);
    }
}

void BuildGun(WeaponRig& r) {
    // The barrel lies on the gun's own x axis, the line its rounds leave along, and so
    // does its centre of mass: steered at the stick, the gun points where it shoots.
    GameObject* o = InHand(r, "Shoot", kMediumMass, ft::kGunGrip);
    if (auto* knock = o->GetComponent<CollisionWeapon>()) knock->DAMAGE = ft::kGunKnock;
    r.Box(o, {0.32f, 0.0f}, {0.72f, 0.18f}, 0, kBlack);
    r.Box(o, {0.02f, -0.16f}, {0.16f, 0.34f}, -15, kDarkWood);
    r.Box(o, {0.62f, 0.06f}, {0.05f, 0.06f}, 0, kBlack);
    r.BoxShape(o, {0.32f, 0.0f}, {0.72f, 0.22f});
    auto* b = Behave<Gun>(r, o, kSteerMedium, Gun::kPowerCooldown, "shot");
    b->gunsprite = r.Box(o, {0.3f, 0.0f}, {0.4f, 0.06f}, 0, kSky, 8);
    b->PowerAbilityBigShot = Clips().Get("explosion");
    b->speed = ft::kGunRecoil;
    b->Speed = ft::kGunSpeed;
    GameObject* ammo = Ammo(r, b);
    const RoundTuning bullet{ft::kBulletMass, ft::kBulletRadius, ft::kBulletGravity,
                             kGold,           kDarkSteel,        ft::kGunBulletHit};
    for (int i = 0; i < ft::kGunBullets; ++i) b->arrow.push_back(Round(r, ammo, "Bullet " + std::to_string(i), bullet));
    const RoundTuning super{ft::kGunSuperMass, ft::kGunSuperRadius, ft::kBulletGravity,
                            kOrange,           kRedPaint,           ft::kGunSuperHit};
    b->SuperBullet = Round(r, ammo, "SuperBullet", super);
    b->SuperBullet1 = Round(r, ammo, "SuperBullet1", super);
    b->SuperBullet2 = Round(r, ammo, "SuperBullet2", super);
    GameObject* smoke = BuildHitEffect(r.world, "Fumer", Color(0.55f, 0.55f, 0.58f, 0.8f), o);
    smoke->transform().SetLocalPosition(r.M({0.7f, 0.0f}));
    b->Fumer = smoke;
}

void BuildArc(WeaponRig& r) {
    GameObject* o = InHand(r, "Arc", kLightMass);
    r.Caps(o, {0.15f, -0.75f}, {0.32f, -0.3f}, 0.045f, kWood);
    r.Caps(o, {0.32f, -0.3f}, {0.34f, 0.3f}, 0.05f, kWood);
    r.Caps(o, {0.32f, 0.3f}, {0.15f, 0.75f}, 0.045f, kWood);
    r.Box(o, {0.33f, 0}, {0.12f, 0.2f}, 0, kLeather);
    r.BoxShape(o, {0.28f, 0}, {0.14f, 1.4f});
    auto* b = Behave<Arc>(r, o, kSteerMedium, Arc::kDashCooldown, "bow");
    b->ArcFil = r.Rope(o, {{0.15f, 0.75f}, {0.15f, 0}, {0.15f, -0.75f}}, 0.025f, kWhite, 5);
    b->BrasCorrection = o->GetComponent<HingeJoint>();
    b->gunsprite = Gem(r, o, {0.34f, 0}, 0.05f);
    b->AttachFil1 = r.Child("AttachFil1", o, {0.15f, 0.75f});
    b->AttachFil2 = r.Child("AttachFil2", o, {0.15f, -0.75f});
    b->AvantBras2 = r.fighter.otherHand;
    b->PlayerParent = r.fighter.root;
    // The lower torso, like the power jump: the feet carry the upper one kinematically
    // while they stand, which would swallow the dash.
    b->Corps = r.fighter.body2;
    b->Speed = ft::kArrowSpeed;
    b->dash = ft::kDash;
    b->drawStrength = ft::kBowDraw;
    // Held almost rigidly, the bow shoots along the forearm: down the hanging arm at
    // rest, at the opponent once the draw has raised it.
    b->barrelAngle = -90.0f;
}

void BuildBomb(WeaponRig& r) {
    GameObject* o = InHand(r, "Bomb", kMediumMass, ft::kGunGrip);
    if (auto* knock = o->GetComponent<CollisionWeapon>()) knock->DAMAGE = ft::kBombKnock;
    auto* look = r.Disc(o, {0.25f, 0}, 0.26f, kBlack);
    r.Box(o, {0.25f, 0.27f}, {0.14f, 0.08f}, 0, kDarkSteel);
    r.Line(o, {{0.25f, 0.3f}, {0.3f, 0.42f}, {0.4f, 0.48f}}, 0.03f, kRope, 7);
    r.Disc(o, {0.42f, 0.5f}, 0.05f, kOrange, 8);
    r.Disc(o, {0.17f, 0.09f}, 0.06f, kWhite.withAlpha(0.6f), 7);
    r.CircleShape(o, {0.25f, 0}, 0.26f);
    auto* b = Behave<bomb>(r, o, kSteerMedium, bomb::kPowerCooldown, "swoosh");
    b->gunsprite = look;
    b->Speed = ft::kBombSpeed;
    b->speed = ft::kBombThrowFollow;
}

void BuildSniper(WeaponRig& r) {
    // Barrel and centre of mass on the rifle's own x axis, as for the pistol.
    GameObject* o = InHand(r, "Sniper", kMediumMass, ft::kGunGrip);
    if (auto* knock = o->GetComponent<CollisionWeapon>()) knock->DAMAGE = ft::kSniperKnock;
    r.Box(o, {0.35f, 0.0f}, {0.9f, 0.14f}, 0, kGreen);
    r.Box(o, {1.15f, 0.02f}, {0.8f, 0.05f}, 0, kBlack);
    r.Box(o, {-0.2f, -0.06f}, {0.35f, 0.18f}, -5, kDarkWood);
    r.Box(o, {0.45f, 0.14f}, {0.34f, 0.08f}, 0, kBlack);
    r.Box(o, {0.05f, -0.14f}, {0.08f, 0.2f}, -15, kBlack);
    r.BoxShape(o, {0.5f, 0.0f}, {1.6f, 0.16f});
    auto* b = Behave<Sniper>(r, o, ft::kSniperSteer, Sniper::kPowerCooldown, "shot");
    b->gunsprite = r.Disc(o, {0.62f, 0.14f}, 0.04f, kSky, 8);
    b->PowerAbilityBigShot = Clips().Get("explosion");
    b->speed = ft::kSniperRecoil;
    b->Speed = ft::kSniperSpeed;
    b->SpeedUltime = ft::kSniperSpeedUltime;
    b->bulletDamage = ft::kSniperBulletHit.damage;  // set again on every shot
    GameObject* ammo = Ammo(r, b);
    const RoundTuning bullet{ft::kBulletMass, ft::kBulletRadius, ft::kBulletGravity,
                             kGold,           kDarkSteel,        ft::kSniperBulletHit};
    for (int i = 0; i < ft::kSniperBullets; ++i)
        b->arrow.push_back(Round(r, ammo, "Bullet " + std::to_string(i), bullet));
    const RoundTuning heavy{ft::kSniperSuperMass, ft::kSniperSuperRadius, 0.0f, kSteel, kRedPaint, ft::kSniperSuperHit};
    GameObject* round = Round(r, ammo, "SuperBullet", heavy);
    round->GetComponent<arrow>()->shootExplosion = BuildHitEffect(r.world, "Impact", kOrange, ammo);
    b->SuperBullet = round;
}

void BuildBazouka(WeaponRig& r) {
    // The tube and the centre of mass on the bazooka's own x axis, as for the pistol.
    GameObject* o = InHand(r, "Bazouka", ft::kBazoukaMass);
    if (auto* knock = o->GetComponent<CollisionWeapon>()) knock->DAMAGE = ft::kBazoukaKnock;
    r.Box(o, {0.3f, 0.0f}, {1.4f, 0.26f}, 0, kGreen);
    r.Poly(o, {{1.0f, -0.13f}, {1.2f, -0.19f}, {1.2f, 0.19f}, {1.0f, 0.13f}}, kDarkSteel);
    r.Box(o, {-0.4f, 0.0f}, {0.1f, 0.32f}, 0, kDarkSteel);
    r.Box(o, {0.05f, -0.19f}, {0.1f, 0.2f}, 0, kBlack);
    r.BoxShape(o, {0.35f, 0.0f}, {1.5f, 0.3f});
    auto* b = Behave<Bazouka>(r, o, ft::kBazoukaSteer, Bazouka::kPowerCooldown, "shot");
    b->mainHing = o->GetComponent<HingeJoint>();
    b->gunsprite = r.Box(o, {0.3f, 0.0f}, {0.2f, 0.26f}, 0, kWhite, 7);
    b->PowerAbilityBigShot = Clips().Get("explosion");
    b->speed = ft::kBazoukaRecoil;
    b->SpeedBull = ft::kSpeedBull;
    b->rocketDamage = ft::kRocketHit.damage;  // set again on every shot
    GameObject* ammo = Ammo(r, b);
    b->barrelAngle = r.red ? 0.0f : 180.0f;  // its barrel frame runs from the muzzle back to the stock
    const RoundTuning rocket{ft::kRocketMass, ft::kRocketRadius, ft::kRocketGravity, kGreen, kRedPaint, ft::kRocketHit};
    for (int i = 0; i < ft::kRockets; ++i) {
        GameObject* p = Round(r, ammo, "Rocket " + std::to_string(i), rocket);
        p->GetComponent<arrow>()->shootExplosion = Blast(r, ammo, ft::kRocketBlast);
        b->arrow.push_back(p);
    }
    // The power shell: a round ball that keeps no heading.
    GameObject* shell = r.world.CreateObject(ammo->name + " SuperBullet", ammo);
    shell->tag = "arme";
    shell->SetLayer(r.layer);
    auto* body = shell->AddComponent<RigidBody>();
    body->SetMass(ft::kShellMass);
    body->SetBullet(true);
    body->SetGravityScale(ft::kShellGravity);
    shell->AddComponent<CircleCollider>(ft::kShellRadius);
    r.Disc(shell, {0, 0}, ft::kShellRadius, kDarkSteel, 8);
    r.Disc(shell, {0, 0}, ft::kShellRadius * 0.45f, kRedPaint, 9);
    AddStreak(r, shell, std::max(0.1f, 1.6f * ft::kShellRadius), Color(1.0f, 0.8f, 0.35f));
    shell->AddComponent<ball>()->shootExplosion = Blast(r, ammo, ft::kShellBlast);
    AttachCollisionWeapon(shell, !r.red, ft::kShellHit);
    shell->SetActive(false);
    b->SuperBullet = shell;
    GameObject* backBlast = BuildHitEffect(r.world, "SuperShootParticle", kOrange, o);
    backBlast->transform().SetLocalPosition(r.M({-0.45f, 0.0f}));
    b->SuperShootParticle = backBlast;
}

}  // namespace ka::weapon_builders
