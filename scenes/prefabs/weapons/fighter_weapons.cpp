// SPDX-License-Identifier: MIT
#include "scenes/prefabs/weapons/fighter_weapons.h"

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
#include "scenes/prefabs/weapons/charge_gauge_tuning.h"
#include "scenes/prefabs/weapons/firearms_tuning.h"
#include "scenes/prefabs/weapons/melee_tuning.h"
#include "scenes/prefabs/weapons/special_powers_tuning.h"
#include "scenes/prefabs/weapons/tethered_tuning.h"
#include "scenes/prefabs/weapons/thrown_tuning.h"
#include "scenes/prefabs/weapons/weapon_look.h"
#include "scenes/prefabs/weapons/weapon_tuning.h"
#include "weapons/charge_gauge.h"
#include "weapons/effects/bomb_explosion.h"
#include "weapons/effects/explsion_active_knock_back.h"
#include "weapons/firearms.h"
#include "weapons/lancier.h"
#include "weapons/melee.h"
#include "weapons/special_powers.h"
#include "weapons/tethered.h"
#include "weapons/thrown.h"

namespace ka {

using namespace weapon_tuning;

namespace {

constexpr int kBlueBody = 8, kBlueWeapon = 9, kScenery = 10, kRedBody = 11, kRedWeapon = 12;
constexpr int kPassThrough = 20, kBlueSpecial = 18, kRedSpecial = 19;
constexpr int kPoolSize = 3;

RigidBody* BodyOf(GameObject* o) { return o ? o->GetComponent<RigidBody>() : nullptr; }

// Adds a weapon behaviour with the side, the joysticks, its strength and its sound.
template <class T>
T* Behave(WeaponRig& r, GameObject* o, float strength, int cooldown = kCooldownShort, const char* clip = "swoosh") {
    auto* b = o->AddComponent<T>();
    b->PlayerOneOrTwo = r.red;
    b->isBlue = !r.red;
    b->leftJoystick = r.fighter.controller->leftJoystick;
    b->rightJoystick = r.fighter.controller->rightJoystick;
    b->maniment = strength;
    b->speed = strength;
    b->PowerCooldown = cooldown;
    b->PowerAbility = Clips().Get(clip);
    return b;
}

std::string Name(const char* base, bool red, bool second = false) {
    std::string s = base;
    s += red ? (second ? "22" : "2") : (second ? "11" : "1");
    return s;
}

// The weapon in the weapon hand, gripped at the forearm's tip.
GameObject* InHand(WeaponRig& r, const char* base, float mass, float limit = kGripLimit, bool second = false) {
    GameObject* hand = r.fighter.weaponHand;
    return r.Held(Name(base, r.red, second).c_str(), mass, BodyOf(hand), r.HandTip(hand), limit);
}

// The charge gauge: its point 1 goes to (0, gauge) in its own frame, so the line is
// turned to run along the weapon and scaled to the weapon's length.
LineRenderer* Gauge(WeaponRig& r, GameObject* o, Vec2 base, float scale) {
    LineRenderer* l = r.Line(o, {{0, 0}, {0, -3.2f}}, 0.05f / scale, r.red ? kOrange : kSky, 8);
    l->transform().SetLocalPosition(r.M(base));
    l->transform().SetLocalRotation(90.0f * r.dir);
    l->transform().SetLocalScale({scale, scale});
    return l;
}

// A small ready light on a weapon.
SpriteRenderer* Gem(WeaponRig& r, GameObject* o, Vec2 at, float radius = 0.07f) {
    return r.Disc(o, at, radius, r.red ? Color(1, 1, 0) : Color(0, 1, 1), 8);
}

// A pool of inactive projectiles under a container named after the pool.
// The knockback effector a weapon carries: a trigger circle that pushes the opponent's
// body parts away, inactive until a power hit switches it on. With `setAtStart` the
// weapon sets force and radius itself when it starts; otherwise they are set here.
PointEffector* KnockBack(WeaponRig& r, GameObject* o, WeaponStep* weapon, float force, float radius,
                         bool setAtStart = true) {
    GameObject* k = r.Child("KnockBack", o);
    k->SetLayer(r.layer);
    auto* zone = k->AddComponent<CircleCollider>();
    zone->SetIsTrigger(true);
    auto* e = k->AddComponent<PointEffector>();
    e->colliderMask = 1u << (r.red ? 8 : 11);
    if (setAtStart) {
        weapon->knockBack = e;
        weapon->knockBackForce = force;
        weapon->knockBackRadius = radius;
        zone->SetRadius(0.1f);
    } else {
        e->forceMagnitude = force;
        zone->SetRadius(radius);
    }
    k->SetActive(false);
    return e;
}

GameObject* PoolOf(WeaponRig& r, const char* name, int count, float mass, float radius,
                   const std::function<void(GameObject*)>& look) {
    GameObject* pool = r.world.CreateObject(name, r.fighter.root);
    for (int i = 0; i < count; ++i) {
        GameObject* p = r.world.CreateObject(std::string(name) + " " + std::to_string(i), pool);
        p->tag = "arme";
        p->SetLayer(r.layer);
        p->transform().SetPosition(r.fighter.root->transform().position() + Vec2{0, -10.0f - i});
        auto* body = p->AddComponent<RigidBody>();
        body->SetMass(mass);
        body->SetBullet(true);
        auto* c = p->AddComponent<CircleCollider>();
        c->SetRadius(radius);
        look(p);
        AttachCollisionWeapon(p, !r.red, kProjectileHit);
        p->SetActive(false);
    }
    return pool;
}

// ---------------------------------------------------------------- the thirty weapons

// The dash exhaust of a charge-gauge weapon: an inactive plume at `at` that the dash
// switches on; the weapon turns it to blow out behind the dash.
GameObject* DashExhaust(WeaponRig& r, GameObject* o, Vec2 at) {
    GameObject* gaz = r.Child("Gaz", o, at);
    auto* plume = gaz->AddComponent<ParticleSystem>();
    plume->startColor = charge_gauge_tuning::kExhaustHot;
    plume->endColor = charge_gauge_tuning::kExhaustCool;
    plume->startSize = charge_gauge_tuning::kExhaustSize;
    plume->startSpeed = charge_gauge_tuning::kExhaustSpeed;
    plume->startLifetime = charge_gauge_tuning::kExhaustLifetime;
    plume->spreadDegrees = charge_gauge_tuning::kExhaustSpread;
    plume->emissionRate = charge_gauge_tuning::kExhaustRate;
    plume->sortingOrder = 5;  // behind the weapon's looks
    gaz->SetActive(false);
    return gaz;
}

// What the sword and the hammer share: the legs they walk, the exhaust, the dash.
void WireChargeGauge(WeaponRig& r, Sword* b, GameObject* o, Vec2 exhaustAt, float dash) {
    b->rbSword = BodyOf(o);
    b->speed2 = dash;
    b->Jambe1 = r.fighter.legs[0];
    b->Jambe2 = r.fighter.legs[1];
    b->Gaz = DashExhaust(r, o, exhaustAt);
}

void BuildSword(WeaponRig& r) {
    GameObject* o = InHand(r, "Sword", kSwordMass);
    r.Caps(o, {-0.12f, 0}, {0.16f, 0}, 0.06f, kLeather);  // grip
    r.Disc(o, {-0.2f, 0}, 0.07f, kGold);                  // pommel
    r.Poly(o, {{0.22f, -0.05f}, {1.5f, -0.05f}, {1.72f, 0}, {1.5f, 0.05f}, {0.22f, 0.05f}}, kSteel);
    r.Box(o, {0.2f, 0}, {0.09f, 0.44f}, 0, kGold);  // guard
    r.BoxShape(o, {0.95f, 0}, {1.5f, 0.1f});
    // The dash's blows land hard enough to throw the opponent (see kSwordPush).
    if (auto* hit = o->GetComponent<CollisionWeapon>()) {
        hit->chocpowerTete = charge_gauge_tuning::kSwordPush;
        hit->chocpowerMember = charge_gauge_tuning::kSwordPush;
        hit->chocpowerSmallMember = charge_gauge_tuning::kSwordPush;
    }
    auto* b = Behave<Sword>(r, o, 0, 0, "swoosh");
    b->SwordCharge = Gauge(r, o, {0.3f, 0.0f}, 0.4f);
    WireChargeGauge(r, b, o, {-0.25f, 0}, charge_gauge_tuning::kSwordDash);
}

void BuildHammer(WeaponRig& r) {
    GameObject* handle = InHand(r, "Marteau", kLightMass, kGripLimit, true);
    r.Caps(handle, {-0.1f, 0}, {0.8f, 0}, 0.05f, kWood);
    r.BoxShape(handle, {0.4f, 0}, {0.9f, 0.1f});
    GameObject* head = r.Fixed(Name("Marteau", r.red).c_str(), kHeavyMass, handle, {0.85f, 0});
    r.Box(head, {0, 0}, {0.42f, 0.62f}, 0, kDarkSteel);
    r.Box(head, {0, 0.33f}, {0.46f, 0.08f}, 0, kSteel);
    r.Box(head, {0, -0.33f}, {0.46f, 0.08f}, 0, kSteel);
    r.BoxShape(head, {0, 0}, {0.42f, 0.7f});
    auto* b = Behave<Hammer>(r, head, kSteerHeavy, 0);
    b->SwordCharge = Gauge(r, head, {-0.75f, 0.1f}, 0.2f);
    b->foregroundOrder = charge_gauge_tuning::kGaugeForeground;
    b->spinSide = r.dir;  // the red copy is mirrored: its spin must still go forwards
    WireChargeGauge(r, b, head, {0, 0}, charge_gauge_tuning::kHammerSpin);
    KnockBack(r, head, b, kKnockHammer.force, kKnockHammer.radius);
}

// ------------------------------------------- the weapons on a line: hook, yoyo, brush and ink

namespace tt = tethered_tuning;

// The hook's look in its own frame, shared by the held hook and the one that flies.
void HookLook(WeaponRig& r, GameObject* hook) {
    r.Caps(hook, {0, 0}, {0.25f, 0}, 0.035f, kSteel);
    r.Poly(hook, {{0.25f, 0}, {0.35f, 0.18f}, {0.28f, 0.2f}, {0.2f, 0.04f}}, kSteel);
    r.Poly(hook, {{0.25f, 0}, {0.2f, -0.04f}, {0.28f, -0.2f}, {0.35f, -0.18f}}, kSteel);
}

// The hook that flies: its own bullet body under the launcher, frozen, hidden and
// without a collider until a throw; it hurts what it strikes and reports its contacts
// to the launcher.
GameObject* FlyingHook(WeaponRig& r, GameObject* gun, GameObject* held, grappin* launcher) {
    GameObject* fly = r.world.CreateObject(Name("GrabShoot", r.red), gun);
    fly->tag = "arme";
    fly->SetLayer(r.layer);
    fly->transform().SetPosition(held->transform().position());
    fly->transform().SetRotation(held->transform().rotation());
    auto* body = fly->AddComponent<RigidBody>();
    body->SetMass(tt::kHookMass);
    body->SetBullet(true);
    body->SetConstraints(RigidbodyConstraints::FreezeAll);
    HookLook(r, fly);
    for (SpriteRenderer* s : fly->GetComponentsInChildren<SpriteRenderer>(true)) s->SetEnabled(false);
    auto* shape = fly->AddComponent<CircleCollider>(tt::kHookRadius);
    shape->SetOffset(r.M({0.2f, 0}));
    shape->SetEnabled(false);
    AttachCollisionWeapon(fly, !r.red, tt::kHookHit);
    fly->AddComponent<GrabShootContact>()->owner = launcher;
    return fly;
}

void BuildGrappin(WeaponRig& r) {
    GameObject* gun = InHand(r, "Grappin", kMediumMass);
    r.Box(gun, {0.3f, 0.05f}, {0.7f, 0.2f}, 0, kDarkSteel);
    r.Box(gun, {0.02f, -0.12f}, {0.12f, 0.28f}, -12, kBlack);
    r.BoxShape(gun, {0.3f, 0.05f}, {0.7f, 0.2f});
    GameObject* hook = r.Fixed(Name("Grappin", r.red, true).c_str(), tt::kHookMass, gun, {0.7f, 0.05f}, 45);
    HookLook(r, hook);
    r.CircleShape(hook, {0.2f, 0}, 0.12f);
    auto* b = Behave<grappin>(r, gun, kSteerLight, 0, "bow");
    b->speed = tt::kHookSpeed;
    b->shoot = tt::kHookShoot;
    // The haul draws the upper arm: a hauled forearm only whirled round the shoulder.
    b->bras = r.fighter.weaponArm;
    b->GrabStatic = hook;
    b->GrabShoot = FlyingHook(r, gun, hook, b);
    b->rb = BodyOf(b->GrabShoot);
    // The rope runs from the flying hook to the arm in world space, off while the hook is home.
    b->filDuGrappin = r.Line(gun, {{0, 0}, {0, 0}}, tt::kRopeWidth, kRope, 5);
    b->filDuGrappin->useWorldSpace = true;
    b->filDuGrappin->gameObject()->name = "Rope";
    b->filDuGrappin->gameObject()->SetActive(false);
}

// ------------------------------------------- ammunition of the guns, the bomb thrower and the bow

namespace ft = firearms_tuning;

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
    p->AddComponent<arrow>()->angleRot = r.red ? 180.0f : 0.0f;
    AttachCollisionWeapon(p, !r.red, t.hit);
    p->SetActive(false);
    return p;
}

// A blast that pushes only the opponent's body parts.
GameObject* Blast(WeaponRig& r, GameObject* parent, const ExplosionTuning& t) {
    GameObject* b = BuildExplosion(r.world, "Blast", t, parent);
    if (GameObject* k = b->FindChild("KnockBack"))
        if (auto* e = k->GetComponent<PointEffector>()) e->colliderMask = 1u << (r.red ? kBlueBody : kRedBody);
    return b;
}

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

namespace tht = thrown_tuning;

// The collision group of a fighter's parts: a thrown weapon in it never meets its own
// fighter, even while one of them passes through bodies on layer 20.
int OwnGroup(WeaponRig& r) {
    RigidBody* torso = BodyOf(r.fighter.body);
    return torso ? torso->collisionGroup() : 0;
}

// Makes `o` a solid striking disc: a weapon on a still body of its own in collision
// `group`, with its hit record, switching itself off `steps` steps after each start.
void StrikeDisc(WeaponRig& r, GameObject* o, int group, float radius, const WeaponHitTuning& hit, int steps) {
    o->tag = "arme";
    auto* body = o->AddComponent<RigidBody>();
    body->SetBodyType(BodyType::Kinematic);
    body->SetCollisionGroup(group);
    o->AddComponent<CircleCollider>(radius)->SetShoves(false);  // strikes what it covers, prises no part off
    AttachCollisionWeapon(o, !r.red, hit);
    o->AddComponent<DestroyInTime>()->timeToDesactive = steps;
}

// One of the wand's spells: an inactive body under the wand (so it goes with the wand)
// with a lifetime of its own.
GameObject* WandSpell(WeaponRig& r, GameObject* wand, const std::string& name, float mass, int life) {
    GameObject* s = r.world.CreateObject(name, wand);
    s->SetLayer(r.layer);
    auto* body = s->AddComponent<RigidBody>();
    body->SetMass(mass);
    body->SetBullet(true);
    body->SetCollisionGroup(OwnGroup(r));
    s->AddComponent<DestroyInTime>()->timeToDesactive = life;
    return s;
}

// The attack spell: a banana that stings and sets the fighter it touches spinning.
GameObject* WandBanana(WeaponRig& r, GameObject* wand, int i) {
    GameObject* s = WandSpell(r, wand, "Banana " + std::to_string(i), tht::kBananaMass, tht::kBananaLife);
    s->tag = "arme";
    std::vector<Vec2> crescent;
    for (int k = 0; k <= 6; ++k) crescent.push_back(Vec2::Rotate({0.0f, -0.3f}, -60.0f + 20.0f * k));
    for (int k = 6; k >= 0; --k) crescent.push_back(Vec2::Rotate({0.0f, -0.16f}, -50.0f + 16.7f * k) + Vec2{0, -0.04f});
    r.Poly(s, crescent, tht::kBananaYellow, 9);
    r.Disc(s, Vec2::Rotate({0.0f, -0.3f}, -60.0f), 0.035f, kDarkWood, 10);
    r.Disc(s, Vec2::Rotate({0.0f, -0.3f}, 60.0f), 0.035f, kDarkWood, 10);
    r.CircleShape(s, {0.0f, -0.2f}, 0.14f);
    s->AddComponent<banana>();
    AttachCollisionWeapon(s, !r.red, tht::kBananaHit);
    s->SetActive(false);
    return s;
}

// The crate spell: a solid box that blocks the way and shoves what it is thrown into.
GameObject* WandCrate(WeaponRig& r, GameObject* wand, int i) {
    GameObject* s = WandSpell(r, wand, "Caisse " + std::to_string(i), tht::kCrateMass, tht::kCrateLife);
    s->tag = "arme";
    const float h = tht::kCrateSize * 0.5f;
    r.Box(s, {0, 0}, {tht::kCrateSize, tht::kCrateSize}, 0, tht::kCrateWood, 9);
    r.Line(s, {{-h, -h}, {h, h}}, 0.06f, kDarkWood, 10);
    r.Line(s, {{-h, h}, {h, -h}}, 0.06f, kDarkWood, 10);
    r.BoxShape(s, {0, 0}, {tht::kCrateSize, tht::kCrateSize});
    AttachCollisionWeapon(s, !r.red, tht::kCrateHit);
    s->SetActive(false);
    return s;
}

// The teleport spell: a weightless orb that its thrower follows 33 steps later.
GameObject* WandOrb(WeaponRig& r, GameObject* wand, int i) {
    GameObject* s = WandSpell(r, wand, "Teleportation " + std::to_string(i), tht::kOrbMass, tht::kOrbLife);
    s->GetComponent<RigidBody>()->SetGravityScale(0.0f);
    r.Disc(s, {0, 0}, tht::kOrbRadius * 1.6f, tht::kOrbGlow.withAlpha(0.35f), 9);
    r.Disc(s, {0, 0}, tht::kOrbRadius, tht::kOrbGlow, 10);
    r.Disc(s, {0, 0}, tht::kOrbRadius * 0.45f, kWhite, 11);
    r.CircleShape(s, {0, 0}, tht::kOrbRadius);
    auto* move = s->AddComponent<teleport>();
    move->PointToChange = r.fighter.root;
    move->Corps = r.fighter.body;
    move->xVeloce = tht::kOrbLift.x;
    move->yVeloce = tht::kOrbLift.y;
    move->wallMargin = tht::kMoveWallMargin;
    move->floorClearance = tht::kMoveFloorClearance;
    s->SetActive(false);
    return s;
}

void BuildBaguette(WeaponRig& r) {
    GameObject* wand = InHand(r, "Baguette", kLightMass);
    r.Caps(wand, {-0.05f, 0}, {0.85f, 0}, 0.04f, kBlack);
    r.Caps(wand, {-0.05f, 0}, {0.15f, 0}, 0.05f, kWhite);
    r.BoxShape(wand, {0.4f, 0}, {0.9f, 0.08f});
    GameObject* star = r.Fixed(Name("Baguette", r.red, true).c_str(), 0.1f, wand, {0.95f, 0}, 5);
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) pts.push_back(Vec2::Rotate({0, i % 2 ? 0.09f : 0.22f}, 36.0f * i));
    r.Poly(star, pts, kGold, 8);
    r.CircleShape(star, {0, 0}, 0.15f);
    star->GetComponent<CollisionWeapon>()->DAMAGE = tht::kWandStarDamage;
    auto* b = Behave<Baguette>(r, wand, kSteerLight, Baguette::kSpellCooldown, "laser");
    b->speed = tht::kSpellSpeed;
    // The spells' launch vectors point back and down in their frame; this turns that
    // diagonal onto the wand's tip (+x for blue, -x for red).
    b->spellFrameTurn = r.red ? -45.0f : 135.0f;
    b->PowerAbilityAttack = Clips().Get("laser");
    b->PowerAbilityShield = Clips().Get("shield");
    b->PowerAbilityTeleport = Clips().Get("bounce");
    GameObject* tip = r.Child("Baguet", star);
    auto* sparkles = tip->AddComponent<ParticleSystem>();
    sparkles->emissionRate = 25;
    sparkles->startSize = 0.12f;
    sparkles->startSpeed = 1.0f;
    sparkles->startLifetime = 0.4f;
    sparkles->sortingOrder = 9;
    b->Baguet = tip;
    for (int i = 0; i < tht::kBananaPool; ++i) b->arrow.push_back(WandBanana(r, wand, i));
    for (int i = 0; i < tht::kCratePool; ++i) b->caisse.push_back(WandCrate(r, wand, i));
    for (int i = 0; i < tht::kOrbPool; ++i) b->Teleportation.push_back(WandOrb(r, wand, i));
}

// The yoyo's blast that hurts: a solid circle on a kinematic body of its own (so it is
// not one of the yoyo's fixtures), which the power hit puts on the yoyo for a few steps.
// It strikes the opponent with its hit record and switches the yoyo's push on.
GameObject* YoyoBlastCollider(WeaponRig& r, GameObject* yoyo, GameObject* push) {
    GameObject* c = r.world.CreateObject(Name("ExplosionYoyoCollider", r.red), yoyo);
    c->SetLayer(r.layer);
    StrikeDisc(r, c, 0, tt::kYoyoBlastRadius, tt::kYoyoBlastHit, tt::kYoyoBlastSteps);
    c->AddComponent<explsionActiveKnockBack>()->KnockBack = push;
    c->SetActive(false);
    return c;
}

void BuildYoyo(WeaponRig& r) {
    GameObject* o = InHand(r, "Yoyo", kLightMass, 60);
    const Vec2 centre{0.5f, -0.5f};
    r.Disc(o, centre, 0.22f, kRedPaint);
    r.Disc(o, centre, 0.08f, kWhite, 7);
    r.CircleShape(o, centre, 0.22f);
    auto* b = Behave<Yoyo>(r, o, kSteerLight, 200, "explosion");
    b->rb = BodyOf(o);
    if (auto* hit = o->GetComponent<CollisionWeapon>()) hit->DAMAGE = tt::kYoyoHeldDamage;
    b->Bras = r.fighter.weaponHand;
    b->YoyoOffset = r.M(centre);
    b->filDuYoyo = r.Line(o, {{0, 0}, centre}, 0.025f, kWhite, 5);
    b->filDuYoyo->useWorldSpace = true;  // from the yoyo to the hand, set every step
    // The push sits on the yoyo and lasts a couple of steps each time the blast turns it on.
    PointEffector* push = KnockBack(r, o, b, kKnockYoyo.force, kKnockYoyo.radius);
    push->transform().SetLocalPosition(r.M(centre));
    push->gameObject()->AddComponent<DestroyInTime>()->timeToDesactive = tt::kYoyoPushSteps;
    b->ImageIsReady = Gem(r, o, centre, 0.05f);
    b->ImageIsReady->color = b->_ulti;  // ready from the start
    b->YOYO = r.Child("YOYO", o, centre)->AddComponent<ParticleSystem>();
    b->YOYO->emissionRate = 15;
    // The blast that is seen swells on the yoyo; it pushes only the opponent's parts.
    b->ExplosionYoyo = BuildExplosion(r.world, Name("ExplosionYoyo", r.red).c_str(), tt::kYoyoBlast, o);
    b->ExplosionYoyo->transform().SetLocalPosition(r.M(centre));
    if (GameObject* k = b->ExplosionYoyo->FindChild("KnockBack"))
        if (auto* e = k->GetComponent<PointEffector>()) e->colliderMask = 1u << (r.red ? kBlueBody : kRedBody);
    b->ExplosionYoyoCollider = YoyoBlastCollider(r, o, push->gameObject());
}

void BuildArc(WeaponRig& r) {
    GameObject* o = InHand(r, "Arc", kLightMass);
    r.Caps(o, {0.15f, -0.75f}, {0.32f, -0.3f}, 0.045f, kWood);
    r.Caps(o, {0.32f, -0.3f}, {0.34f, 0.3f}, 0.05f, kWood);
    r.Caps(o, {0.32f, 0.3f}, {0.15f, 0.75f}, 0.045f, kWood);
    r.Box(o, {0.33f, 0}, {0.12f, 0.2f}, 0, kLeather);
    r.BoxShape(o, {0.28f, 0}, {0.14f, 1.4f});
    auto* b = Behave<Arc>(r, o, kSteerMedium, Arc::kDashCooldown, "bow");
    b->ArcFil = r.Line(o, {{0.15f, 0.75f}, {0.15f, 0}, {0.15f, -0.75f}}, 0.025f, kWhite, 5);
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

// The blast strikes the opponent's parts its disc covers, as a weapon would.
void BlastHurts(WeaponRig& r, GameObject* blast, const WeaponHitTuning& hit) {
    auto* touch = blast->AddComponent<PowerTouch>();
    touch->targetLayer = r.red ? kBlueBody : kRedBody;
    AttachCollisionWeapon(blast, !r.red, hit);
}

void BuildBoot(WeaponRig& r) {
    // The first boot, which kicks, goes on the foot nearer the opponent.
    const int front = r.red ? 0 : 1;
    for (int i = 0; i < 2; ++i) {
        GameObject* foot = r.fighter.feet[i == 0 ? front : 1 - front];
        // The boot sits on the shin above the sole so the foot still meets the ground itself.
        Vec2 sole = foot->transform().position() + Vec2{0, -0.18f};
        GameObject* o = r.Held(Name("Boot", r.red, i == 1).c_str(), kMediumMass, BodyOf(foot), sole, 3);
        // Boots sit on their side's special weapon layer: the round end tells a boot in a
        // lethal zone from the other weapons by it.
        o->SetLayer(r.red ? kRedSpecial : kBlueSpecial);
        r.Box(o, {0.0f, 0.12f}, {0.26f, 0.3f}, 0, kRedPaint);
        r.Poly(o, {{-0.14f, -0.12f}, {0.38f, -0.12f}, {0.38f, -0.02f}, {0.2f, 0.06f}, {-0.14f, 0.06f}}, kRedPaint);
        r.Box(o, {0.1f, -0.14f}, {0.56f, 0.06f}, 0, kWhite);
        r.BoxShape(o, {0.1f, 0.02f}, {0.5f, 0.16f});
        if (i == 0) {
            auto* b = Behave<Boot>(r, o, 0, Boot::kCooldown, "jump");
            b->rb = BodyOf(r.fighter.legs[front]);
            b->YOYO = r.Child("YOYO", o)->AddComponent<ParticleSystem>();
            b->YOYO->emissionRate = 12;
            b->YOYO->startColor = b->SideColour();
            KnockBack(r, o, b, kKnockBoot.force, kKnockBoot.radius);
            b->vite = r.fighter.legs[0]->GetComponent<Jambe>();
            b->vite2 = r.fighter.legs[1]->GetComponent<Jambe>();
            b->PowerAbilityExplosion = Clips().Get("explosion");
            // The blast where the kick lands throws only the opponent.
            GameObject* blast = BuildExplosion(r.world, "ExplosionYoyo", melee_tuning::kBootBlast, o);
            blast->AddComponent<RigidBody>()->SetBodyType(BodyType::Kinematic);  // not part of the boot
            if (GameObject* push = blast->FindChild("KnockBack"))
                push->GetComponent<PointEffector>()->colliderMask = 1u << (r.red ? kBlueBody : kRedBody);
            BlastHurts(r, blast, melee_tuning::kBootBlastHit);
            b->ExplosionYoyo = blast;
        }
    }
}

void Glove(WeaponRig& r, GameObject* o) {
    r.Box(o, {0.08f, 0}, {0.3f, 0.2f}, 0, kWhite);
    r.Disc(o, {0.3f, 0}, 0.22f, kRedPaint);
    r.Disc(o, {0.26f, 0.16f}, 0.09f, kRedPaint, 7);
    r.CircleShape(o, {0.3f, 0}, 0.22f);
}

namespace sp = special_powers_tuning;

int PowerTarget(const WeaponRig& r) { return r.red ? kBlueBody : kRedBody; }

// A special power's effect under a weapon part: inactive, on the weapon's layer, left
// where it was cast when its fighter goes through a portal, and `life` steps long when
// given.
GameObject* PowerEffect(WeaponRig& r, GameObject* parent, const char* name, int life = 0) {
    GameObject* o = r.Child(name, parent);
    o->SetActive(false);
    o->tag = "arme";
    o->AddComponent<teleportable>();
    if (life > 0) o->AddComponent<DestroyInTime>()->timeToDesactive = life;
    return o;
}

// See-through looks of an effect lose their ink outline, which would show through them.
void SoftEdges(GameObject* o) {
    for (SpriteRenderer* look : o->GetComponentsInChildren<SpriteRenderer>(true))
        if (look->color.a < 1.0f) look->outlineWidth = 0.0f;
}

// The effect's own body: kinematic when it stays where it is cast, otherwise floating
// free of gravity and slowed by `drag`.
RigidBody* PowerBody(GameObject* o, float mass, float drag, bool kinematic = false) {
    auto* body = o->AddComponent<RigidBody>();
    body->SetMass(mass);
    body->SetBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic);
    body->SetGravityScale(0.0f);
    body->SetDrag(drag);
    body->SetBullet(!kinematic);
    return body;
}

template <class C, class... Args>
C* PowerTrigger(GameObject* o, Args&&... args) {
    auto* c = o->AddComponent<C>(std::forward<Args>(args)...);
    c->SetIsTrigger(true);
    return c;
}

// The effect strikes the opponent's parts its trigger meets.
void PowerHurts(WeaponRig& r, GameObject* o, const WeaponHitTuning& hit, bool endOnScenery = false) {
    auto* touch = o->AddComponent<PowerTouch>();
    touch->targetLayer = PowerTarget(r);
    touch->endOnScenery = endOnScenery;
    AttachCollisionWeapon(o, !r.red, hit);
}

// A rocket fist: flies off its glove with the glove's look and hits like a thrown weapon.
GameObject* RocketFist(WeaponRig& r, GameObject* glove) {
    GameObject* o = PowerEffect(r, glove, "Fist", sp::kFistLife);
    auto* body = o->AddComponent<RigidBody>();
    body->SetMass(sp::kFistMass);
    body->SetBullet(true);
    o->AddComponent<CircleCollider>(sp::kFistRadius);
    // Its knuckles lead along its own -y.
    r.Disc(o, {0, 0}, sp::kFistRadius, kRedPaint, 9);
    r.Box(o, {0, 0.22f}, {0.2f, 0.16f}, 0, kWhite, 9);
    r.Disc(o, {0, 0.4f}, 0.12f, kOrange.withAlpha(0.85f), 8);
    AttachCollisionWeapon(o, !r.red, sp::kFistHit);
    return o;
}

// The jet behind a glove during the rocket dash.
GameObject* GloveJet(WeaponRig& r, GameObject* glove) {
    GameObject* o = r.Child("Jet", glove, {-0.12f, 0});
    o->SetActive(false);
    r.Disc(o, {0, 0}, 0.16f, kOrange.withAlpha(0.85f), 5);
    r.Disc(o, {-0.05f, 0}, 0.08f, Color(1, 0.95f, 0.5f), 5);
    return o;
}

void BuildPunch(WeaponRig& r) {
    GameObject* main = InHand(r, "Punch", kMediumMass, 10);
    Glove(r, main);
    GameObject* other = r.Held(Name("Punch", r.red, true).c_str(), kMediumMass, BodyOf(r.fighter.otherHand),
                               r.HandTip(r.fighter.otherHand), 10);
    Glove(r, other);
    auto* b = Behave<Gauntlet>(r, main, 0, Gauntlet::kCooldown, "swoosh");
    b->BoomGrab = main->GetComponent<HingeJoint>();
    b->imageGant = main->GetComponentInChildren<SpriteRenderer>(true);
    b->autreImageGant = other->GetComponentInChildren<SpriteRenderer>(true);
    // Its knockback stays off: at 1060 N a part it caught would leave at tens of units per
    // step; the rocket punch hurts through the gloves' and the fists' own hits.
    KnockBack(r, main, b, kKnockGauntlet.force, kKnockGauntlet.radius);
    b->speed = sp::kRocketSpeed;
    b->speedMain = sp::kOtherHandSpeed;
    b->AutreMain = BodyOf(r.fighter.otherHand);
    b->AutreGloves = other;
    b->Directionplayer = r.fighter.controller;
    b->Propulse1 = GloveJet(r, main);
    b->Propulse2 = GloveJet(r, other);
    b->PunchJet1 = RocketFist(r, main);
    b->PunchJet2 = RocketFist(r, other);
    for (GameObject* fx : {b->Propulse1, b->Propulse2, b->PunchJet1, b->PunchJet2}) SoftEdges(fx);
}

void BuildIceCream(WeaponRig& r) {
    GameObject* o = InHand(r, "IceCream", kLightMass);
    r.Poly(o, {{-0.05f, 0}, {0.65f, -0.18f}, {0.65f, 0.18f}}, kCone);
    r.Line(o, {{0.2f, -0.1f}, {0.4f, 0.12f}}, 0.02f, kDarkWood, 7);
    r.Line(o, {{0.4f, -0.12f}, {0.55f, 0.1f}}, 0.02f, kDarkWood, 7);
    r.Disc(o, {0.75f, 0}, 0.2f, kPink);
    r.Disc(o, {0.95f, 0.02f}, 0.14f, kWhite);
    r.Disc(o, {1.08f, 0.04f}, 0.05f, kRedPaint, 7);
    r.PolyShape(o, {{0, 0}, {0.6f, -0.2f}, {1.05f, -0.1f}, {1.05f, 0.12f}, {0.6f, 0.2f}});
    namespace mt = melee_tuning;
    auto* b = Behave<IceCream>(r, o, kSteerLight, IceCream::kCooldown);
    b->symboleUlt = Gem(r, o, {0.75f, 0}, 0.05f);
    // The throw's own y runs back along the cone, so the scoop flies off the tip.
    b->frameTurn = -90.0f * r.dir;
    GameObject* scoop = r.Child("Montagne", o);
    scoop->SetActive(false);
    scoop->tag = "arme";
    auto* body = scoop->AddComponent<RigidBody>();
    body->SetMass(mt::kScoopMass);
    body->SetBullet(true);
    scoop->AddComponent<CircleCollider>(mt::kScoopRadius);
    r.Disc(scoop, {0, 0}, mt::kScoopRadius, kPink, 8);
    r.Disc(scoop, {0.05f, 0.06f}, mt::kScoopRadius * 0.55f, kWhite, 8);
    AttachCollisionWeapon(scoop, !r.red, mt::kScoopHit);
    scoop->AddComponent<DestroyInTime>()->timeToDesactive = mt::kScoopLife;
    b->Montagne = scoop;
}

void Shoe(WeaponRig& r, GameObject* o) {
    r.Poly(o, {{-0.05f, -0.1f}, {0.55f, -0.1f}, {0.55f, 0.0f}, {0.3f, 0.08f}, {0.1f, 0.22f}, {-0.05f, 0.22f}}, kSky);
    r.Box(o, {0.25f, -0.12f}, {0.66f, 0.06f}, 0, kWhite);
    r.Line(o, {{0.12f, 0.1f}, {0.28f, 0.02f}}, 0.025f, kWhite, 7);
    r.BoxShape(o, {0.25f, 0.03f}, {0.6f, 0.26f});
}

// The flash where the flying shoe strikes: a solid circle on a still body of its own with
// a hit record, so it bites where the shoe lands and pops the opponent away, never its
// owner. It stays where it was struck, under the fighter's root rather than the shoe,
// whose layer changes after a hit. Its look swells inside it and, outliving it, only
// ever ends with it, so every flash shows again.
GameObject* ShoeFlash(WeaponRig& r) {
    GameObject* o = r.Child("Shoe Flash", r.fighter.root);
    StrikeDisc(r, o, OwnGroup(r), tht::kShoeFlashRadius, tht::kShoeFlashHit, tht::kShoeFlashSteps);
    ExplosionTuning look = tht::kShoeFlash;
    look.lifeSteps = tht::kShoeFlashSteps + 1;
    GameObject* blast = BuildExplosion(r.world, "Shoe Flash Look", look, o);
    blast->SetLayer(r.layer);
    if (GameObject* push = blast->FindChild("KnockBack")) {
        push->SetLayer(r.layer);
        push->GetComponent<PointEffector>()->colliderMask = 1u << (r.red ? kBlueBody : kRedBody);
    }
    blast->SetActive(true);  // shown whenever the flash is
    o->SetActive(false);
    return o;
}

void BuildChaussure(WeaponRig& r) {
    GameObject* main = InHand(r, "Chaussure", kMediumMass, 10);
    Shoe(r, main);
    GameObject* other = r.Held(Name("Chaussure", r.red, true).c_str(), kMediumMass, BodyOf(r.fighter.otherHand),
                               r.HandTip(r.fighter.otherHand), 10);
    Shoe(r, other);
    auto* b = Behave<Boomerang>(r, main, 0, 0);
    b->bras = r.fighter.weaponHand;
    b->BoomGrab = main->GetComponent<HingeJoint>();
    b->speed = tht::kShoeThrow;
    b->retrunspeed = tht::kShoeReturn;
    b->AutreBoomerang = other;
    for (GameObject* shoe : {main, other}) BodyOf(shoe)->SetCollisionGroup(OwnGroup(r));
    BodyOf(main)->SetGravityScale(tht::kShoeGravity);
    b->explosion = ShoeFlash(r);
}

void BuildKnife(WeaponRig& r) {
    GameObject* o = InHand(r, "Knife", kLightMass);
    r.Caps(o, {-0.08f, 0}, {0.2f, 0}, 0.055f, kBlack);
    r.Poly(o, {{0.24f, -0.06f}, {0.8f, -0.02f}, {0.6f, 0.08f}, {0.24f, 0.08f}}, kSteel);
    r.BoxShape(o, {0.45f, 0.01f}, {0.5f, 0.12f});
    auto* b = Behave<Knife>(r, o, 0, Knife::kSlashCooldown, "swoosh");
    b->rb = BodyOf(o);
    b->ImageIsReady = Gem(r, o, {0.05f, 0}, 0.04f);
    KnockBack(r, o, b, kKnockKnife.force, kKnockKnife.radius);
    b->knockBackSteps = tht::kKnifeKnockSteps;
    // The slice it throws, which carries its thrower along.
    GameObject* slice = r.world.CreateObject(teleportKnife::kSliceName, o);
    slice->tag = "arme";
    slice->SetLayer(r.layer);
    auto* sliceBody = slice->AddComponent<RigidBody>();
    sliceBody->SetMass(tht::kSliceMass);
    sliceBody->SetBullet(true);
    sliceBody->SetGravityScale(tht::kSliceGravity);
    sliceBody->SetCollisionGroup(OwnGroup(r));
    r.Poly(slice, {{-0.1f, -0.32f}, {0.12f, -0.16f}, {0.2f, 0.0f}, {0.12f, 0.16f}, {-0.1f, 0.32f}, {0.04f, 0.0f}},
           kSteel.withAlpha(0.9f), 9);
    r.PolyShape(slice, {{-0.1f, -0.32f}, {0.12f, -0.16f}, {0.2f, 0.0f}, {0.12f, 0.16f}, {-0.1f, 0.32f}});
    AttachCollisionWeapon(slice, !r.red, thrown_tuning::kSliceHit);
    auto* carry = slice->AddComponent<teleportKnife>();
    carry->PointToChange = r.fighter.root;
    carry->Corps = r.fighter.body;
    carry->xVeloce = tht::kSliceLift.x;
    carry->yVeloce = tht::kSliceLift.y;
    carry->wallMargin = tht::kMoveWallMargin;
    carry->floorClearance = tht::kMoveFloorClearance;
    slice->SetActive(false);
    b->SliceKnife = slice;
    // The slash trail, drawn in world space from where the slash began to the knife.
    GameObject* trail = r.world.CreateObject("TraceKnife", o);
    auto* line = trail->AddComponent<LineRenderer>();
    line->points = {{0, 0}, {0, 0}};
    line->startColor = kWhite.withAlpha(0.15f);
    line->endColor = (r.red ? kOrange : kSky).withAlpha(0.8f);
    line->sortingOrder = 9;
    trail->SetActive(false);
    b->TraceKnife = line;
}

void BuildGuitare(WeaponRig& r) {
    GameObject* o = InHand(r, "Guitare", kMediumMass);
    r.Box(o, {0.3f, 0}, {0.9f, 0.1f}, 0, kDarkWood);  // neck
    r.Box(o, {-0.2f, 0}, {0.2f, 0.16f}, 0, kBlack);   // head
    r.Disc(o, {0.85f, 0}, 0.3f, kOrange);             // lower bout
    r.Disc(o, {1.2f, 0}, 0.24f, kOrange);             // upper bout
    r.Disc(o, {0.9f, 0}, 0.09f, kBlack, 7);           // sound hole
    for (float y : {-0.03f, 0.0f, 0.03f}) r.Line(o, {{-0.2f, y}, {1.2f, y}}, 0.012f, kWhite, 8);
    r.PolyShape(o, {{0.55f, -0.3f}, {1.3f, -0.25f}, {1.45f, 0}, {1.3f, 0.25f}, {0.55f, 0.3f}});
    r.BoxShape(o, {0.1f, 0}, {0.7f, 0.12f});
    namespace mt = melee_tuning;
    auto* b = Behave<Guitarre>(r, o, kSteerMedium, Guitarre::kCooldown);
    b->symboleUlt = Gem(r, o, {1.2f, 0}, 0.06f);
    b->PowerAbilityATTACK = Clips().Get("laser");
    b->PowerAbilityMONTE = Clips().Get("jump");
    b->PowerAbilitySTAGNE = Clips().Get("bounce");
    // Turned by the laser's quarter turn, the laser's own +x runs out of the guitar's body.
    b->frameTurn = 90.0f * r.dir;
    const int opponent = 1 << (r.red ? kBlueBody : kRedBody);
    // The laser: a beam on a body of its own, moved with the guitar, that hurts and shoves.
    GameObject* laser = r.Child("Laser", o);
    laser->SetActive(false);
    laser->tag = "arme";
    laser->AddComponent<RigidBody>()->SetBodyType(BodyType::Kinematic);
    auto* beam = laser->AddComponent<BoxCollider>(Vec2{mt::kLaserLength, mt::kLaserWidth});
    beam->SetOffset({0.3f + mt::kLaserLength * 0.5f, 0});
    for (float width : {mt::kLaserWidth * 2.2f, mt::kLaserWidth}) {
        auto* glow = laser->AddComponent<SpriteRenderer>();
        glow->shape = SpriteShape::Capsule;
        glow->size = {mt::kLaserLength, width};
        glow->offset = beam->offset();
        glow->color = width > mt::kLaserWidth ? Guitarre::PowerColour(0).withAlpha(0.35f) : kWhite;
        glow->sortingOrder = width > mt::kLaserWidth ? 8 : 9;
    }
    AttachCollisionWeapon(laser, !r.red, mt::kLaserHit);
    laser->AddComponent<DestroyInTime>()->timeToDesactive = mt::kLaserLife;
    b->Laser = laser;
    // The up-blow: a gust that throws the opponent's parts away from the guitar.
    GameObject* blow = r.Child("UpSouffle", o);
    blow->SetActive(false);
    blow->AddComponent<RigidBody>()->SetBodyType(BodyType::Kinematic);
    blow->AddComponent<CircleCollider>(mt::kBlowRadius)->SetIsTrigger(true);
    auto* gust = blow->AddComponent<PointEffector>();
    gust->forceMagnitude = mt::kBlowForce;
    gust->colliderMask = static_cast<std::uint32_t>(opponent);
    auto* gustLook = blow->AddComponent<SpriteRenderer>();
    gustLook->shape = SpriteShape::Circle;
    gustLook->size = {2 * mt::kBlowRadius, 2 * mt::kBlowRadius};
    gustLook->color = Guitarre::PowerColour(1).withAlpha(0.18f);
    gustLook->sortingOrder = 0;
    blow->AddComponent<DestroyInTime>()->timeToDesactive = mt::kBlowLife;
    b->UpSouffle = blow;
    // The notes: a ring that hangs where it was played.
    GameObject* notes = r.Child("RandomAttackNote", o);
    notes->SetActive(false);
    notes->tag = "arme";
    notes->AddComponent<RigidBody>()->SetBodyType(BodyType::Kinematic);
    for (int i = 0; i < mt::kNoteCount; ++i) {
        const Vec2 at = Vec2::Rotate({0, mt::kNoteRing}, 360.0f * static_cast<float>(i) / mt::kNoteCount);
        GameObject* note = r.Child("Note", notes, at);
        note->AddComponent<CircleCollider>(mt::kNoteRadius);
        r.Disc(note, {0, 0}, mt::kNoteRadius, Guitarre::PowerColour(2), 9);
        r.Box(note, {mt::kNoteRadius * 0.8f, mt::kNoteRadius * 1.6f}, {0.05f, mt::kNoteRadius * 3.0f}, 0, kBlack, 9);
    }
    AttachCollisionWeapon(notes, !r.red, mt::kNoteHit);
    notes->AddComponent<DestroyInTime>()->timeToDesactive = mt::kNoteLife;
    b->RandomAttackNote = notes;
}

void BuildKatana(WeaponRig& r) {
    GameObject* o = InHand(r, "Katana", 0.8f);
    r.Caps(o, {-0.2f, 0}, {0.2f, 0}, 0.05f, kBlack);
    for (float x : {-0.12f, 0.0f, 0.12f}) r.Box(o, {x, 0}, {0.03f, 0.1f}, 30, kWhite, 7);
    r.Disc(o, {0.24f, 0}, 0.1f, kGold);
    r.Poly(o, {{0.28f, -0.035f}, {1.2f, -0.01f}, {1.75f, 0.1f}, {1.2f, 0.05f}, {0.28f, 0.035f}}, kSteel);
    r.BoxShape(o, {0.95f, 0.02f}, {1.4f, 0.08f});
    namespace mt = melee_tuning;
    auto* b = Behave<katana>(r, o, mt::kKatanaSteer, katana::kCooldown);
    b->symboleUlt = Gem(r, o, {0.24f, 0}, 0.05f);
    // The flame along the blade; its push burns only while the blade is alight.
    GameObject* fire = r.Child("Fire", o, {mt::kFireReach, 0});
    fire->SetActive(false);
    auto* flame = fire->AddComponent<ParticleSystem>();
    flame->startColor = mt::kFlameHot;
    flame->endColor = mt::kFlameCool;
    flame->emissionRate = mt::kFlameRate;
    flame->startSize = mt::kFlameSize;
    flame->startSpeed = mt::kFlameSpeed;
    flame->startLifetime = mt::kFlameLifetime;
    flame->spreadDegrees = 60.0f;
    flame->sortingOrder = 9;
    GameObject* push = KnockBack(r, o, b, kKnockKatana.force, kKnockKatana.radius, false)->gameObject();
    push->SetParent(fire, false);
    push->transform().SetLocalPosition({});
    push->SetActive(true);
    // The flame burns what it licks.
    fire->AddComponent<CircleCollider>(mt::kBurnRadius)->SetIsTrigger(true);
    PowerHurts(r, fire, mt::kBurnHit);
    b->fire = fire;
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

void BuildPortalGun(WeaponRig& r) {
    GameObject* o = InHand(r, "PortalGun", kMediumMass);
    r.Box(o, {0.3f, 0.1f}, {0.62f, 0.26f}, 0, kWhite);
    r.Box(o, {0.0f, -0.06f}, {0.14f, 0.3f}, -10, kDarkSteel);
    r.Poly(o, {{0.6f, 0.0f}, {0.8f, -0.06f}, {0.8f, 0.26f}, {0.6f, 0.2f}}, kDarkSteel);
    r.Disc(o, {0.3f, 0.1f}, 0.07f, r.red ? kOrange : kSky, 7);
    r.BoxShape(o, {0.4f, 0.1f}, {0.8f, 0.28f});
    auto* b = Behave<PortalGun>(r, o, kPortalPull, PortalGun::kCooldown, "laser");
    // The shot leaves along the gun's -x; the blue gun points along +x.
    b->Speed = r.red ? sp::kPortalShot : -sp::kPortalShot;
    b->PowerAbility1 = Clips().Get("laser");
    b->PowerAbility2 = Clips().Get("shot");
    // Its two portals are the gun's pool, built with the other pools.
}

// A solid disc with its own hit record, on a body of its own in its fighter's collision
// group, switched on with its blast (or field) each time and off after `steps`.
void BlastStrike(WeaponRig& r, GameObject* blast, const std::string& name, float startScale, float radius,
                 const WeaponHitTuning& hit, int steps) {
    GameObject* c = r.world.CreateObject(name, blast);
    c->SetLayer(r.layer);
    const float unscale = 1.0f / startScale;
    c->transform().SetLocalScale({unscale, unscale});
    StrikeDisc(r, c, OwnGroup(r), radius, hit, steps);
    // Every blast switches it on again, as it does its push.
    blast->AddComponent<explsionActiveKnockBack>()->KnockBack = c;
}

// The scythe's reaping: a disc round the scythe, where the field draws the opponent in;
// it strikes what the field brings to the blade.
void ScytheReap(WeaponRig& r, GameObject* field) {
    namespace mt = melee_tuning;
    BlastStrike(r, field, Name("Faux", r.red) + " Reap", 1.0f, mt::kReapRadius, mt::kReapHit, mt::kReapSteps);
}

void BuildFaux(WeaponRig& r) {
    GameObject* o = InHand(r, "Faux", 0.9f);
    r.Caps(o, {-0.4f, 0}, {1.5f, 0}, 0.045f, kWood);
    r.Poly(o, {{1.5f, 0.0f}, {1.35f, -0.25f}, {1.1f, -0.55f}, {0.8f, -0.7f}, {1.2f, -0.3f}, {1.45f, 0.1f}}, kSteel);
    r.BoxShape(o, {0.55f, 0}, {1.95f, 0.09f});
    r.PolyShape(o, {{1.5f, 0.0f}, {1.35f, -0.25f}, {0.8f, -0.7f}, {1.45f, 0.1f}});
    namespace mt = melee_tuning;
    // In its fighter's collision group: the ghost's parts leave the layers the scythe
    // ignores, and must not meet it then.
    BodyOf(o)->SetCollisionGroup(BodyOf(r.fighter.body)->collisionGroup());
    auto* b = Behave<Faux>(r, o, kSteerHeavy, Faux::kCooldown, "shield");
    b->symboleUlt = Gem(r, o, {1.5f, 0}, 0.06f);
    b->PlayerParent = r.fighter.root;
    // The field: a trigger circle that pulls the opponent's parts in, on a body of its own.
    GameObject* field = r.Child("Faux Field", o);
    field->SetActive(false);
    field->AddComponent<RigidBody>()->SetBodyType(BodyType::Kinematic);
    field->AddComponent<CircleCollider>(Faux::kFieldRadius)->SetIsTrigger(true);
    auto* pull = field->AddComponent<PointEffector>();
    pull->forceMagnitude = mt::kFieldPull;
    pull->colliderMask = 1u << (r.red ? kBlueBody : kRedBody);
    auto* look = field->AddComponent<SpriteRenderer>();
    look->shape = SpriteShape::Circle;
    look->size = {2 * Faux::kFieldRadius, 2 * Faux::kFieldRadius};
    look->color = mt::kFieldFill;
    look->sortingOrder = 0;  // behind the fighters it covers
    ScytheReap(r, field);
    b->ObjectEnvoi = field;
    b->fieldLook = look;
}

void BuildScie(WeaponRig& r) {
    GameObject* body = InHand(r, "Scie", kMediumMass);
    r.Box(body, {0.2f, 0.05f}, {0.5f, 0.34f}, 0, kOrange);
    r.Caps(body, {-0.05f, 0.25f}, {0.25f, 0.25f}, 0.04f, kBlack);
    r.BoxShape(body, {0.2f, 0.05f}, {0.5f, 0.34f});
    GameObject* bar = r.Fixed(Name("Scie", r.red, true).c_str(), kMediumMass, body, {0.45f, 0.0f}, 2);
    r.Caps(bar, {0.0f, 0}, {0.9f, 0}, 0.1f, kDarkSteel);
    r.Caps(bar, {0.02f, 0}, {0.88f, 0}, 0.06f, kSteel, 7);
    for (int i = 0; i < 8; ++i)
        r.Poly(bar, {{0.1f * i, 0.1f}, {0.1f * i + 0.1f, 0.1f}, {0.1f * i + 0.1f, 0.15f}}, kBlack, 7);
    r.BoxShape(bar, {0.45f, 0}, {1.0f, 0.2f});
    // The behaviour sits on the blade: its power doubles the blade out from where it
    // joins the motor, while it steers the hand.
    auto* b = Behave<SCi>(r, bar, kSteerHeavy, SCi::kCooldown, "laser");
    b->Bras = BodyOf(r.fighter.weaponHand);
}

// The slam's blow: a solid disc on a body of its own that comes on with the slam for a
// few steps and strikes the opponent's parts it covers with its hit record. The blast
// itself only throws. It keeps its own size while the blast around it swells, and stays
// in its fighter's collision group so it never shoves the one who slams.
void SlamStrike(WeaponRig& r, GameObject* slam) {
    namespace mt = melee_tuning;
    BlastStrike(r, slam, Name("Slam", r.red) + " Strike", mt::kSlamBlast.startScale, mt::kSlamStrikeRadius,
                mt::kSlamStrikeHit, mt::kSlamStrikeSteps);
}

void BuildHache(WeaponRig& r) {
    GameObject* o = InHand(r, "Hache", kHeavyMass);
    r.Caps(o, {-0.15f, 0}, {1.2f, 0}, 0.05f, kWood);
    r.Poly(o, {{1.0f, 0.05f}, {1.3f, 0.1f}, {1.45f, 0.35f}, {1.05f, 0.4f}}, kSteel);
    r.Poly(o, {{1.0f, -0.05f}, {1.05f, -0.4f}, {1.45f, -0.35f}, {1.3f, -0.1f}}, kSteel);
    r.BoxShape(o, {0.5f, 0}, {1.3f, 0.1f});
    r.BoxShape(o, {1.2f, 0}, {0.4f, 0.75f});
    namespace mt = melee_tuning;
    // In its fighter's collision group: on its leap layer the axe would otherwise strike
    // its own fighter.
    BodyOf(o)->SetCollisionGroup(BodyOf(r.fighter.body)->collisionGroup());
    auto* b = Behave<Hache>(r, o, kSteerHeavy, Hache::kCooldown, "explosion");
    b->Bras = BodyOf(r.fighter.weaponHand);
    b->Corps = BodyOf(r.fighter.body2);
    b->symboleUlt = Gem(r, o, {1.22f, 0.25f}, 0.04f);
    b->symboleUlt1 = Gem(r, o, {1.22f, 0.0f}, 0.04f);
    b->symboleUlt2 = Gem(r, o, {1.22f, -0.25f}, 0.04f);
    b->slamOffset = r.M({1.25f, 0});
    // The head feels the ground through a sensor; the slam goes off there.
    GameObject* edge = r.Child("Tranchant", o, {1.25f, 0});
    edge->AddComponent<CircleCollider>(mt::kAxeEdgeRadius)->SetIsTrigger(true);
    GameObject* slam = BuildExplosion(r.world, "Slam", mt::kSlamBlast, o);
    slam->AddComponent<RigidBody>()->SetBodyType(BodyType::Kinematic);  // not part of the axe's body
    if (GameObject* push = slam->FindChild("KnockBack"))
        push->GetComponent<PointEffector>()->colliderMask = 1u << (r.red ? kBlueBody : kRedBody);
    SlamStrike(r, slam);
    b->Montagne = slam;
}

void BuildLance(WeaponRig& r) {
    namespace mt = melee_tuning;
    GameObject* o = InHand(r, "Lance", kHeavyMass, 15);
    r.Caps(o, {-mt::kLanceShaftBack, 0}, {0.3f, 0}, 0.05f, kDarkWood);
    r.Poly(o, {{0.25f, -0.2f}, {0.25f, 0.2f}, {2.0f, 0.04f}, {2.05f, 0}, {2.0f, -0.04f}}, kSteel);
    r.Poly(o, {{0.25f, -0.24f}, {0.35f, -0.24f}, {0.35f, 0.24f}, {0.25f, 0.24f}}, kGold);
    r.PolyShape(o, {{0.25f, -0.2f}, {0.25f, 0.2f}, {2.0f, 0.04f}, {2.05f, 0}, {2.0f, -0.04f}});
    auto* b = Behave<Lance>(r, o, mt::kLanceSpeed, Lance::kCooldown);
    b->rb = BodyOf(o);
    b->JointManche = o->GetComponent<HingeJoint>();
    // The hand keeps hold of one point while the lance slides through it: the grip on
    // the lance moves, the point in the hand does not.
    if (HingeJoint* grip = b->JointManche) {
        GameObject* hand = r.fighter.weaponHand;
        grip->SetAutoConfigureConnectedAnchor(false);
        grip->SetConnectedAnchor(hand->transform().InverseTransformPoint(o->transform().position()));
    }
    // Its hits push from the grip to the point of contact, and a thrust puts that point
    // two units out: half the push of a short blade keeps a poke from flinging a fighter.
    if (auto* hit = o->GetComponent<CollisionWeapon>()) {
        hit->chocpowerTete *= mt::kLancePush;
        hit->chocpowerMember *= mt::kLancePush;
        hit->chocpowerSmallMember *= mt::kLancePush;
    }
    b->NewAnchorSpeed = mt::kLanceStroke;
    b->strokeAxis = r.M({-1, 0});
    b->ImageIsReady = Gem(r, o, {0.5f, 0}, 0.06f);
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

void BuildBouclier(WeaponRig& r) {
    GameObject* o = InHand(r, "Bouclier", melee_tuning::kShieldMass, 60);
    r.Poly(o, {{0.15f, 0.45f}, {0.45f, 0.5f}, {0.45f, -0.2f}, {0.3f, -0.5f}, {0.15f, -0.2f}}, kDarkSteel);
    r.Poly(o, {{0.2f, 0.4f}, {0.4f, 0.44f}, {0.4f, -0.18f}, {0.3f, -0.42f}, {0.2f, -0.18f}}, kRedPaint, 7);
    r.PolyShape(o, {{0.15f, 0.45f}, {0.45f, 0.5f}, {0.45f, -0.2f}, {0.3f, -0.5f}, {0.15f, -0.2f}});
    namespace mt = melee_tuning;
    auto* b = Behave<Bouclier>(r, o, kSteerMedium, Bouclier::kCooldown, "shield");
    b->rb = BodyOf(o);
    // A shield bashes rather than cuts: the charge presses it into the opponent again
    // and again, and each touch should take only a sliver and shove hard.
    if (auto* hit = o->GetComponent<CollisionWeapon>()) {
        hit->DAMAGE = mt::kShieldDamage;
        hit->chocpowerTete = hit->chocpowerMember = hit->chocpowerSmallMember = mt::kShieldShove;
    }
    b->ImageIsReady = Gem(r, o, {0.3f, 0.1f}, 0.08f);
    b->Bras = BodyOf(r.fighter.weaponArm);
    b->avantBras = BodyOf(r.fighter.weaponHand);
    // The lower torso: the upper one is what the round's start holds still, and the
    // charge's release must never let a fighter go early.
    b->Corps = BodyOf(r.fighter.body2);
    b->ShockWave = Clips().Get("explosion");
    // Turned by the wave's quarter turn, the wave's own +y runs out of the shield's face.
    b->frameTurn = r.red ? 180.0f : 0.0f;
    GameObject* wave = r.Child("Shockwave", o);
    wave->SetActive(false);
    wave->tag = "arme";
    auto* body = wave->AddComponent<RigidBody>();
    body->SetMass(mt::kWaveMass);
    body->SetGravityScale(0.0f);
    body->SetBullet(true);
    const Vec2 front = mt::kWaveSize;
    wave->AddComponent<BoxCollider>(front);
    r.Caps(wave, {-0.5f * (front.x - front.y), 0}, {0.5f * (front.x - front.y), 0}, 0.5f * front.y,
           kSky.withAlpha(0.45f), 8);
    r.Caps(wave, {-0.4f * front.x, 0.04f}, {0.4f * front.x, 0.04f}, 0.06f, kWhite.withAlpha(0.9f), 9);
    AttachCollisionWeapon(wave, !r.red, mt::kWaveHit);
    wave->AddComponent<DestroyInTime>()->timeToDesactive = mt::kWaveLife;
    b->Shockwave = wave;
}

void BuildInfinityGauntlet(WeaponRig& r) {
    GameObject* o = InHand(r, "Gauntlet", kMediumMass, 10);
    r.Box(o, {0.12f, 0}, {0.34f, 0.3f}, 0, kGold);
    r.Box(o, {0.38f, 0.02f}, {0.26f, 0.34f}, 0, kGold);
    for (int i = 0; i < 4; ++i) r.Caps(o, {0.52f, 0.13f - 0.085f * i}, {0.66f, 0.13f - 0.085f * i}, 0.035f, kGold, 7);
    const Color gems[] = {kPurple, kSky, kRedPaint, kGreen, kOrange};
    for (int i = 0; i < 4; ++i) r.Disc(o, {0.52f, 0.13f - 0.085f * i}, 0.03f, gems[i], 8);
    r.Disc(o, {0.1f, 0.12f}, 0.04f, gems[4], 8);
    r.BoxShape(o, {0.35f, 0}, {0.7f, 0.34f});
    auto* b = Behave<InfinityGauntlet>(r, o, kSteerMedium, InfinityGauntlet::kCooldown, "shield");
    b->ImageReflet = r.Disc(o, {0.36f, 0.02f}, sp::kStoneGlowRadius, Color::Clear(), 7);
    b->ImageReflet->outlineWidth = 0.0f;
    b->ImageCrystale = r.Disc(o, {0.36f, 0.02f}, 0.07f, kWhite, 8);
    b->DirCode = r.fighter.controller;
    const int opponentWeapon = r.red ? kBlueWeapon : kRedWeapon;

    // Red stone: a bubble that shoves the opponent and his weapon out.
    GameObject* shield = PowerEffect(r, o, "Protection", sp::kShieldLife);
    PowerBody(shield, 1.0f, 0.0f, true);
    PowerTrigger<CircleCollider>(shield, sp::kShieldRadius);
    auto* shove = shield->AddComponent<PointEffector>();
    shove->forceMagnitude = sp::kShieldPush;
    shove->colliderMask = (1u << PowerTarget(r)) | (1u << opponentWeapon);
    r.Disc(shield, {0, 0}, sp::kShieldRadius, Color(1, 0.2f, 0.2f, 0.16f), 12);
    b->Protection = shield;

    // Cyan stone: a black hole that drifts off, pulls the opponent in and hurts at its core.
    GameObject* hole = PowerEffect(r, o, "TrouNoir", sp::kHoleLife);
    PowerBody(hole, sp::kHoleMass, sp::kHoleDrag);
    PowerTrigger<CircleCollider>(hole, sp::kHoleReach);
    auto* pull = hole->AddComponent<PointEffector>();
    pull->forceMagnitude = -sp::kHolePull;
    pull->colliderMask = 1u << PowerTarget(r);
    r.Disc(hole, {0, 0}, sp::kHoleReach, Color(0, 1, 1, 0.07f), 12);
    r.Disc(hole, {0, 0}, sp::kHoleCore * 1.6f, Color(0.3f, 0.1f, 0.5f, 0.6f), 13);
    r.Disc(hole, {0, 0}, sp::kHoleCore, kInk, 14);
    GameObject* core = r.Child("Core", hole);
    PowerTrigger<CircleCollider>(core, sp::kHoleCore);
    core->tag = "arme";
    PowerHurts(r, core, sp::kHoleCoreHit);
    b->TrouNoir = hole;

    // Green stone: a field in which the opponent moves as in slow motion.
    GameObject* field = PowerEffect(r, o, "Ralentissement", sp::kSlowLife);
    PowerBody(field, 1.0f, 0.0f, true);
    PowerTrigger<CircleCollider>(field, sp::kSlowRadius);
    auto* slow = field->AddComponent<SlowField>();
    slow->targetLayer = PowerTarget(r);
    slow->weaponLayer = opponentWeapon;
    slow->keep = sp::kSlowFactor;
    r.Disc(field, {0, 0}, sp::kSlowRadius, Color(0.2f, 1, 0.3f, 0.15f), 12);
    b->Ralentissement = field;

    // Orange stone: a ray that crosses the arena through everything but the scenery.
    GameObject* ray = PowerEffect(r, o, "Rayon", sp::kRayLife);
    PowerBody(ray, sp::kRayMass, 0.0f);
    PowerTrigger<BoxCollider>(ray, sp::kRaySize);
    r.Caps(ray, {-sp::kRaySize.x * 0.5f, 0}, {sp::kRaySize.x * 0.5f, 0}, sp::kRaySize.y * 0.5f,
           Color(1, 0.5f, 0, 0.85f), 13);
    r.Caps(ray, {-sp::kRaySize.x * 0.4f, 0}, {sp::kRaySize.x * 0.4f, 0}, sp::kRaySize.y * 0.2f, kWhite, 14);
    PowerHurts(r, ray, sp::kRayHit, true);
    b->Rayon = ray;
    for (GameObject* fx : {shield, hole, field, ray}) SoftEdges(fx);
}

void BuildSpear(WeaponRig& r) {
    GameObject* hand = r.fighter.weaponHand;
    GameObject* spear = r.Held(Name("Spear", r.red).c_str(), kMediumMass, BodyOf(hand), r.HandTip(hand), kGripLimit);
    r.Caps(spear, {-0.6f, 0}, {1.3f, 0}, 0.04f, kWood);
    r.Poly(spear, {{1.28f, -0.09f}, {1.65f, 0}, {1.28f, 0.09f}}, kSteel);
    r.BoxShape(spear, {0.35f, 0}, {1.9f, 0.08f});
    r.PolyShape(spear, {{1.28f, -0.09f}, {1.65f, 0}, {1.28f, 0.09f}});
    // The back hand holds a short grip wound round the shaft.
    GameObject* back = r.fighter.otherHand;
    GameObject* grip = r.Held(Name("Spear", r.red, true).c_str(), 0.15f, BodyOf(back), r.HandTip(back), 180);
    r.Caps(grip, {-0.1f, 0}, {0.1f, 0}, 0.06f, kLeather, 7);
    auto* b = Behave<Lancier>(r, spear, kSteerMedium, 200, "swoosh");
    b->Bras = BodyOf(hand);
    b->AutreBras = BodyOf(back);
    b->ReculLance = kSpearRecoil;
    b->throwStrength = kSpearThrow;
    b->symboleUlt = Gem(r, spear, {0.0f, 0}, 0.06f);
    // A spear held still pushes off whoever runs onto it.
    if (auto* hit = spear->GetComponent<CollisionWeapon>())
        hit->chocpowerTete = hit->chocpowerMember = hit->chocpowerSmallMember = melee_tuning::kSpearShove;
    // The spear that flies: the same look, its own body.
    GameObject* thrown = r.world.CreateObject(Name("Montagne", r.red), spear);
    thrown->tag = "arme";
    thrown->SetLayer(r.layer);
    auto* tb = thrown->AddComponent<RigidBody>();
    tb->SetMass(melee_tuning::kThrownSpearMass);
    tb->SetBullet(true);
    r.Caps(thrown, {-0.6f, 0}, {1.3f, 0}, 0.04f, kWood);
    r.Poly(thrown, {{1.28f, -0.09f}, {1.65f, 0}, {1.28f, 0.09f}}, kSteel);
    r.BoxShape(thrown, {0.5f, 0}, {2.2f, 0.1f});
    AttachCollisionWeapon(thrown, !r.red, melee_tuning::kThrownSpearHit);
    thrown->AddComponent<DestroyInTime>()->timeToDesactive = melee_tuning::kThrownSpearLife;
    thrown->SetActive(false);
    b->Montagne = thrown;
}

// A saber blade along +x from `from` to `to` (a glow round a white core).
void SaberBlade(WeaponRig& r, GameObject* o, float from, float to) {
    const Color glow = r.red ? kRedPaint : kSky;
    r.Caps(o, {from, 0}, {to, 0}, 0.11f, glow.withAlpha(0.35f), 6);
    r.Caps(o, {from, 0}, {to, 0}, 0.045f, kWhite, 7);
}

// One light-saber in `hand`: the hilt at the grip, the blade along +x, one box for the
// blade that the power hit stretches over both ends of the hilt.
GameObject* SaberInHand(WeaponRig& r, GameObject* hand, bool second) {
    const float limit = static_cast<float>(lightsab::kSingleLimit);
    GameObject* o = r.Held(Name("Lightsaber", r.red, second).c_str(), kLightMass, BodyOf(hand), r.HandTip(hand), limit);
    r.Caps(o, {-0.15f, 0}, {0.25f, 0}, 0.06f, kDarkSteel);
    r.Box(o, {0.0f, 0}, {0.05f, 0.14f}, 0, kBlack, 7);
    r.Box(o, {0.26f, 0}, {0.06f, 0.16f}, 0, kSteel, 7);
    SaberBlade(r, o, 0.3f, 1.75f);
    r.BoxShape(o, sp::kSingleBladeOffset, sp::kSingleBladeSize);
    // Held at the hand's tip wherever the saber is switched back on.
    auto* grip = o->GetComponent<HingeJoint>();
    grip->SetAutoConfigureConnectedAnchor(false);
    grip->SetConnectedAnchor(hand->transform().InverseTransformPoint(r.HandTip(hand)));
    auto* b = Behave<lightsab>(r, o, kSteerLight, lightsab::kCooldown, "laser");
    b->singleOffset = r.M(sp::kSingleBladeOffset);
    b->singleSize = sp::kSingleBladeSize;
    b->doubleOffset = r.M(sp::kDoubleBladeOffset);
    b->doubleSize = sp::kDoubleBladeSize;
    // Both blades start as the single blade's hit record reads.
    if (auto* hit = o->GetComponent<CollisionWeapon>()) {
        hit->chocpowerMember = 15.0f;
        hit->chocpowerSmallMember = 20.0f;
        hit->chocpowerWeapon = 5.0f;
    }
    return o;
}

void BuildLightsaber(WeaponRig& r) {
    // A saber in each hand; the power hit joins them into one double-bladed staff and
    // splits it again.
    GameObject* main = SaberInHand(r, r.fighter.weaponHand, false);
    GameObject* other = SaberInHand(r, r.fighter.otherHand, true);
    auto* saber = main->GetComponent<lightsab>();
    KnockBack(r, main, saber, kKnockSaber.force, kKnockSaber.radius, false);
    saber->MainSabre = true;
    saber->AutreSabre = other;
    saber->PowerAbilityElectric = Clips().Get("laser");
    saber->PowerAbilityForcePunch = Clips().Get("swoosh");
    GameObject* twin = r.Child("Double", main);
    SaberBlade(r, twin, -0.2f, -1.65f);
    twin->SetActive(false);
    saber->doubleSabreApp = twin;
    // The charge looks: a crackle round the blade for the lightning, a pale haze for the push.
    GameObject* crackle = r.Child("Eclair", main);
    r.Caps(crackle, {0.2f, 0}, {1.85f, 0}, 0.2f, Color(0.55f, 0.8f, 1, 0.45f), 8);
    for (int i = 0; i < 4; ++i)
        r.Line(crackle, {{0.35f + 0.35f * i, 0.12f}, {0.5f + 0.35f * i, -0.12f}}, 0.025f, kWhite, 9);
    crackle->SetActive(false);
    saber->forceEclair = crackle;
    GameObject* haze = r.Child("Poussee", main);
    r.Caps(haze, {0.2f, 0}, {1.85f, 0}, 0.26f, Color(1, 1, 1, 0.35f), 8);
    haze->SetActive(false);
    saber->forcePunch = haze;
    for (GameObject* fx : {twin, crackle, haze}) SoftEdges(fx);
    // The released powers are the saber's pool, built with the other pools.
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
    shell->AddComponent<ball>()->shootExplosion = Blast(r, ammo, ft::kShellBlast);
    AttachCollisionWeapon(shell, !r.red, ft::kShellHit);
    shell->SetActive(false);
    b->SuperBullet = shell;
    GameObject* backBlast = BuildHitEffect(r.world, "SuperShootParticle", kOrange, o);
    backBlast->transform().SetLocalPosition(r.M({-0.45f, 0.0f}));
    b->SuperShootParticle = backBlast;
}

void BuildPioche(WeaponRig& r) {
    GameObject* handle = InHand(r, "Pioche", kLightMass, kGripLimit, true);
    r.Caps(handle, {-0.15f, 0}, {1.05f, 0}, 0.05f, kWood);
    r.BoxShape(handle, {0.45f, 0}, {1.2f, 0.1f});
    GameObject* head = r.Fixed(Name("Pioche", r.red).c_str(), kMediumMass, handle, {1.1f, 0});
    r.Poly(head, {{-0.06f, 0.05f}, {0.06f, 0.05f}, {0.2f, 0.3f}, {0.05f, 0.55f}, {-0.02f, 0.52f}, {0.0f, 0.3f}},
           kDarkSteel);
    r.Poly(head, {{-0.06f, -0.05f}, {0.0f, -0.3f}, {-0.02f, -0.52f}, {0.05f, -0.55f}, {0.2f, -0.3f}, {0.06f, -0.05f}},
           kDarkSteel);
    r.Box(head, {0, 0}, {0.16f, 0.14f}, 0, kSteel, 7);
    r.BoxShape(head, {0.06f, 0}, {0.22f, 1.0f});
    auto* b = Behave<Pioche>(r, head, kSteerMedium, Pioche::kCooldown);
    b->symboleUlt = Gem(r, head, {0, 0}, 0.05f);
    KnockBack(r, head, b, kKnockPioche.force, kKnockPioche.radius, false);
    // Shifted back along its own x, a drop lands two units out past the head.
    b->frameTurn = r.red ? 0.0f : 180.0f;
    // The choice display: a bubble past the head, with the logo of the coming drop. The
    // drops themselves are the pickaxe pool, built with the pools.
    GameObject* logo = r.Child("Logo", head, {0.45f, 0});
    logo->SetActive(false);
    r.Disc(logo, {0, 0}, 0.2f, kWhite.withAlpha(0.8f), 9);
    GameObject* tntLogo = r.Child("TntLogo", logo);
    r.Box(tntLogo, {0, 0}, {0.12f, 0.2f}, 0, kRedPaint, 10);
    r.Line(tntLogo, {{0, 0.1f}, {0.04f, 0.16f}}, 0.02f, kBlack, 10);
    GameObject* rockLogo = r.Child("RockLogo", logo);
    r.Disc(rockLogo, {0, 0}, 0.11f, kDarkSteel, 10);
    GameObject* pistonLogo = r.Child("PistonLogo", logo);
    r.Box(pistonLogo, {-0.05f, 0}, {0.08f, 0.2f}, 0, kSteel, 10);
    r.Box(pistonLogo, {0.04f, 0}, {0.12f, 0.04f}, 0, kDarkSteel, 10);
    for (GameObject* l : {tntLogo, rockLogo, pistonLogo}) l->SetActive(false);
    b->Logo = logo;
    b->TntLogo = tntLogo;
    b->RockLogo = rockLogo;
    b->PistonLogo = pistonLogo;
}

void BuildShuriken(WeaponRig& r) {
    GameObject* o = InHand(r, "Shuriken", kLightMass, 40);
    std::vector<Vec2> star;
    for (int i = 0; i < 8; ++i) star.push_back(Vec2{0.3f, 0} + Vec2::Rotate({0, i % 2 ? 0.08f : 0.3f}, 45.0f * i));
    r.Poly(o, star, kDarkSteel);
    r.Disc(o, {0.3f, 0}, 0.05f, kBlack, 7);
    r.CircleShape(o, {0.3f, 0}, 0.22f);
    auto* b = Behave<Shuriken>(r, o, tht::kShurikenSteer, Shuriken::kThrowCooldown, "swoosh");
    b->symboleUlt = Gem(r, o, {0.3f, 0}, 0.035f);
    b->PlayerParent = r.fighter.root;
    b->PowerAbilityUltime = Clips().Get("explosion");
    b->rushTopSpeed = tht::kRushTopSpeed;
    b->rushMaxRise = tht::kRushMaxRise;
    BodyOf(o)->SetCollisionGroup(OwnGroup(r));
    // The star that flies, drawn about its own centre so it spins in place.
    GameObject* thrown = r.world.CreateObject(Name("Shuriken Star", r.red), o);
    thrown->tag = "arme";
    thrown->SetLayer(r.layer);
    auto* tb = thrown->AddComponent<RigidBody>();
    tb->SetMass(tht::kStarMass);
    tb->SetBullet(true);
    tb->SetCollisionGroup(OwnGroup(r));
    std::vector<Vec2> flying;
    for (int i = 0; i < 8; ++i) flying.push_back(Vec2::Rotate({0, i % 2 ? 0.08f : 0.3f}, 45.0f * i));
    r.Poly(thrown, flying, kDarkSteel, 9);
    r.Disc(thrown, {0, 0}, 0.05f, kBlack, 10);
    r.CircleShape(thrown, {0, 0}, tht::kStarRadius);
    AttachCollisionWeapon(thrown, !r.red, kProjectileHit);
    thrown->AddComponent<DestroyInTime>()->timeToDesactive = tht::kStarLife;
    thrown->SetActive(false);
    b->Montagne = thrown;
    // Lit instead of the star light once three stars have flown: the rush is ready.
    GameObject* ready = r.Child("FireCooldownIndic", o, {0.3f, 0});
    r.Disc(ready, {0, 0}, 0.07f, tht::kFireFlame, 8);
    ready->SetActive(false);
    b->FireCooldownIndic = ready;
    // The fireball of the rush: flames, a bright core that strikes (one of the weapon's
    // fixtures while the weapon's own collider is off) and the weapon's knockback.
    GameObject* fire = r.Child("Fire", o, {0.3f, 0});
    auto* flames = fire->AddComponent<ParticleSystem>();
    flames->startColor = tht::kFireFlame;
    flames->endColor = kRedPaint.withAlpha(0.0f);
    flames->startSize = 0.9f;
    flames->endSize = 0.1f;
    flames->startSpeed = 2.0f;
    flames->startLifetime = 0.35f;
    flames->emissionRate = 150;
    flames->maxParticles = 80;
    flames->sortingOrder = 14;
    r.Disc(fire, {0, 0}, tht::kFireRadius, tht::kFireCore, 15);
    fire->AddComponent<CircleCollider>(tht::kFireRadius);
    PointEffector* push = KnockBack(r, o, b, kKnockShuriken.force, kKnockShuriken.radius, false);
    push->gameObject()->SetParent(fire, false);
    push->gameObject()->SetActive(true);
    fire->SetActive(false);
    b->fire = fire;
}

void BuildIronHand(WeaponRig& r) {
    GameObject* o = InHand(r, "IronHand", kMediumMass, 10);
    r.Box(o, {0.1f, 0}, {0.34f, 0.3f}, 0, kRedPaint);
    r.Box(o, {0.38f, 0.0f}, {0.28f, 0.34f}, 0, kGold);
    for (int i = 0; i < 4; ++i)
        r.Caps(o, {0.54f, 0.13f - 0.085f * i}, {0.66f, 0.13f - 0.085f * i}, 0.035f, kRedPaint, 7);
    r.BoxShape(o, {0.35f, 0}, {0.7f, 0.34f});
    auto* b = Behave<IronHand>(r, o, kSteerMedium, IronHand::kCooldown, "laser");
    b->Indic = r.Disc(o, {0.36f, 0}, 0.09f, kSky, 8);
    b->mirror = r.dir;
    b->Corps = BodyOf(r.fighter.body);
    b->PowerAbilityFire = Clips().Get("explosion");
    b->PowerAbilityFly = Clips().Get("jump");
    b->PowerAbilityLaser = Clips().Get("laser");
    // The flame cone and the jet ride on the hand, turned so that their +y leaves the palm.
    const float palm = 0.6f;
    auto cone = [&](GameObject* e, float length, float spread, Color outer, Color inner) {
        r.Poly(e, {{-0.1f, palm}, {0.1f, palm}, {spread, palm + length}, {-spread, palm + length}}, outer, 12);
        r.Poly(e,
               {{-0.05f, palm},
                {0.05f, palm},
                {spread * 0.4f, palm + length * 0.7f},
                {-spread * 0.4f, palm + length * 0.7f}},
               inner, 13);
    };
    GameObject* flame = PowerEffect(r, o, "Flamme", sp::kFlameLife);
    cone(flame, sp::kFlameLength, 0.45f, Color(1, 0.45f, 0.1f, 0.7f), Color(1, 0.9f, 0.3f, 0.85f));
    b->Flamme = flame;
    GameObject* jet = PowerEffect(r, o, "Propulsion");
    cone(jet, 0.9f, 0.2f, Color(1, 0.6f, 0.2f, 0.8f), Color(0.85f, 0.95f, 1, 0.9f));
    b->Propulsion = jet;
    // The puffs the flame throws every 15 steps: they burn what they pass through.
    GameObject* puff = PowerEffect(r, o, "FlammeEffect");
    PowerBody(puff, sp::kPuffMass, sp::kPuffDrag);
    PowerTrigger<CircleCollider>(puff, sp::kPuffRadius);
    r.Disc(puff, {0, 0}, sp::kPuffRadius, Color(1, 0.4f, 0.05f, 0.75f), 12);
    r.Disc(puff, {0, 0}, sp::kPuffRadius * 0.5f, Color(1, 0.9f, 0.3f, 0.9f), 13);
    PowerHurts(r, puff, sp::kFlameHit);
    b->FlammeEffect = puff;
    GameObject* laser = PowerEffect(r, o, "Laser", sp::kLaserLife);
    PowerBody(laser, sp::kLaserMass, 0.0f);
    PowerTrigger<BoxCollider>(laser, sp::kLaserSize);
    r.Caps(laser, {-sp::kLaserSize.x * 0.5f, 0}, {sp::kLaserSize.x * 0.5f, 0}, sp::kLaserSize.y, Color(1, 0, 1, 0.6f),
           13);
    r.Caps(laser, {-sp::kLaserSize.x * 0.45f, 0}, {sp::kLaserSize.x * 0.45f, 0}, sp::kLaserSize.y * 0.4f, kWhite, 14);
    PowerHurts(r, laser, sp::kLaserHit, true);
    b->Laser = laser;
    for (GameObject* fx : {flame, jet, puff, laser}) SoftEdges(fx);
}

Color InkColour(const WeaponRig& r) { return r.red ? kOrange : kSky; }

// The ink blob: an inactive heavy bullet under the brush's handle, with the ink line on
// its own object and a lifetime the lasso lengthens.
GameObject* InkBlob(WeaponRig& r, GameObject* handle, GameObject* brush, GameObject* tip) {
    GameObject* blob = r.world.CreateObject(Name("Encre", r.red), handle);
    blob->SetLayer(r.layer);
    blob->transform().SetPosition(tip->transform().position());
    auto* body = blob->AddComponent<RigidBody>();
    body->SetMass(tt::kInkMass);
    body->SetGravityScale(tt::kInkGravityScale);
    body->SetBullet(true);
    blob->AddComponent<CircleCollider>(tt::kInkRadius);
    r.Disc(blob, {0, 0}, tt::kInkRadius, InkColour(r), 8);
    auto* line = blob->AddComponent<LineRenderer>();
    line->points = {tip->transform().position(), tip->transform().position()};
    line->startWidth = line->endWidth = tt::kInkLineWidth;
    line->startColor = line->endColor = InkColour(r);
    line->sortingOrder = 7;
    auto* e = blob->AddComponent<Encre>();
    e->encreOrigin = &tip->transform();
    e->Pinceau = brush;
    e->Isblue = !r.red;
    e->minBarLength = tt::kInkMinBarLength;
    e->Dir = r.fighter.controller;
    e->PowerAbilityLink = Clips().Get("bounce");
    e->PowerAbilitySolid = Clips().Get("land");
    e->PowerAbilityCaisse = Clips().Get("clash");
    blob->AddComponent<DestroyInTime>()->timeToDesactive = tt::kInkLife;
    blob->SetActive(false);
    return blob;
}

// The bars the ink turns into, pooled as the brush's projectiles: a unit box stretched
// along the ink line, with a crate look and a steel plank look, a hit record and a
// lifetime. Each is laid out, tagged and switched by the blob that uses it.
void BuildInkPool(WeaponRig& r) {
    GameObject* pool = r.world.CreateObject(r.red ? "EncreRouge" : "EncreBleu", r.fighter.root);
    GameObject* blob = r.world.FindIncludingInactive(Name("Encre", r.red));
    Encre* ink = blob ? blob->GetComponent<Encre>() : nullptr;
    for (int i = 0; i < tt::kInkPoolSize; ++i) {
        GameObject* p = r.world.CreateObject(pool->name + " " + std::to_string(i), pool);
        p->tag = "arme";
        p->SetLayer(r.layer);
        p->transform().SetPosition(r.fighter.root->transform().position() + Vec2{0, -10.0f - i});
        p->AddComponent<RigidBody>()->SetMass(tt::kInkCrateMass);
        p->AddComponent<BoxCollider>(Vec2{1, 1});
        auto* shape = p->AddComponent<solidEncre>();
        shape->Box = r.Box(p, {0, 0}, {1, 1}, 0, InkColour(r), 8);
        shape->barAcier = r.Box(p, {0, 0}, {1, 1}, 0, kBlack, 8);
        shape->barAcier->cornerRadius = 0.05f;
        AttachCollisionWeapon(p, !r.red, tt::kInkCrateHit);
        p->AddComponent<DestroyInTime>()->timeToDesactive = tt::kInkBarLife;
        p->SetActive(false);
        if (ink) ink->Solid.push_back(p);
    }
}

void BuildPinceau(WeaponRig& r) {
    GameObject* handle = InHand(r, "Pinceau", kLightMass);
    r.Caps(handle, {-0.1f, 0}, {0.75f, 0}, 0.05f, kRedPaint);
    r.Box(handle, {0.8f, 0}, {0.12f, 0.13f}, 0, kSteel, 7);
    r.BoxShape(handle, {0.35f, 0}, {0.9f, 0.1f});
    GameObject* brush = r.Fixed(Name("Pinceau", r.red, true).c_str(), 0.15f, handle, {0.86f, 0}, 15);
    r.Poly(brush, {{0, -0.07f}, {0.25f, -0.05f}, {0.34f, 0}, {0.25f, 0.05f}, {0, 0.07f}}, InkColour(r));
    r.CircleShape(brush, {0.18f, 0}, 0.08f);
    // The lasso: a rope from the brush to what the ink caught, off until it catches.
    auto* lasso = brush->AddComponent<DistanceJoint>();
    lasso->SetMaxDistanceOnly(true);
    lasso->SetEnabled(false);
    GameObject* tip = r.Child("Tip", brush, {0.34f, 0});
    auto* b = Behave<Pinceau>(r, handle, kSteerLight, 225, "swoosh");
    b->rb = BodyOf(handle);
    for (GameObject* part : {handle, brush})
        if (auto* hit = part->GetComponent<CollisionWeapon>()) hit->DAMAGE = tt::kBrushHeldDamage;
    b->ImageIsReady = Gem(r, handle, {0.3f, 0}, 0.04f);
    b->brush = brush;
    b->Encre = InkBlob(r, handle, brush, tip);
}

// The portal gun's two portals: floating triggers that stop short of the scenery, on the
// default layer so that both fighters meet them. Their pool sits at the scene's root,
// outside both fighters, so a fighter going through one never drags the portals along.
void PortalPool(WeaponRig& r, const char* name) {
    GameObject* pool = r.world.CreateObject(name);
    GameObject* portals[2] = {};
    for (int i = 0; i < 2; ++i) {
        GameObject* p = r.world.CreateObject(std::string(name) + " " + std::to_string(i), pool);
        p->SetActive(false);
        p->transform().SetPosition(r.fighter.root->transform().position() + Vec2{0, -10.0f - static_cast<float>(i)});
        PowerBody(p, sp::kPortalMass, sp::kPortalDrag);
        PowerTrigger<BoxCollider>(p, sp::kPortalSize);
        const Color c = i == 0 ? (r.red ? kOrange : kSky) : (r.red ? kGold : Color(0.25f, 0.45f, 1.0f));
        r.Box(p, {0, 0}, sp::kPortalSize, 0, c.withAlpha(0.35f), 11);
        r.Box(p, {0, 0}, sp::kPortalSize * 0.7f, 0, c.withAlpha(0.75f), 12);
        GameObject* closed = r.Child("PortalFermer", p);
        r.Box(closed, {0, 0}, sp::kPortalSize * 0.5f, 0, kDarkSteel.withAlpha(0.8f), 13);
        closed->SetActive(false);
        auto* portal = p->AddComponent<Portal>();
        portal->PortalFermer = closed;
        portal->timeToDesactive = sp::kPortalLife;
        portal->PowerAbility1 = Clips().Get("bounce");
        SoftEdges(p);
        portals[i] = p;
    }
    portals[0]->GetComponent<Portal>()->AutrePortal = portals[1];
    portals[1]->GetComponent<Portal>()->AutrePortal = portals[0];
    if (GameObject* gun = r.world.FindIncludingInactive(Name("PortalGun", r.red)))
        if (auto* b = gun->GetComponent<PortalGun>()) {
            b->SuperBullet1 = portals[0];
            b->SuperBullet2 = portals[1];
        }
}

// The light-saber's released force powers, standing where they are cast for a moment
// along the aim: the lightning that stiffens the opponent and the push that throws him.
void SaberPowers(WeaponRig& r, const char* name) {
    GameObject* pool = r.world.CreateObject(name, r.fighter.root);
    GameObject* bolt = PowerEffect(r, pool, "ForceEclair", sp::kLightningLife);
    PowerBody(bolt, 1.0f, 0.0f, true);
    PowerTrigger<BoxCollider>(bolt, sp::kLightningSize)->SetOffset({0, sp::kLightningSize.y * 0.5f});
    std::vector<Vec2> zigzag;
    for (int i = 0; i <= 8; ++i)
        zigzag.push_back({i % 2 ? 0.15f : -0.15f, sp::kLightningSize.y * static_cast<float>(i) / 8.0f});
    r.Line(bolt, zigzag, 0.12f, Color(0.5f, 0.8f, 1, 0.6f), 12);
    r.Line(bolt, zigzag, 0.04f, kWhite, 13);
    PowerHurts(r, bolt, sp::kForceHit);
    bolt->AddComponent<disemblr>()->PowerAbility = Clips().Get("laser");

    GameObject* push = PowerEffect(r, pool, "ForcePunch", sp::kForcePushLife);
    PowerBody(push, 1.0f, 0.0f, true);
    PowerTrigger<BoxCollider>(push, sp::kForcePushSize)->SetOffset({0, sp::kForcePushSize.y * 0.5f});
    const float halfWidth = sp::kForcePushSize.x * 0.5f, length = sp::kForcePushSize.y;
    r.Poly(push, {{-0.15f, 0}, {0.15f, 0}, {halfWidth, length}, {-halfWidth, length}}, Color(1, 1, 1, 0.3f), 12);
    auto* shove = push->AddComponent<ForcePush>();
    shove->targetLayer = PowerTarget(r);
    shove->speedGain = sp::kForcePushSpeed;
    PowerHurts(r, push, sp::kForceHit);
    SoftEdges(push);

    if (GameObject* main = r.world.FindIncludingInactive(Name("Lightsaber", r.red)))
        if (auto* saber = main->GetComponent<lightsab>()) {
            saber->forceEclairPower = bolt;
            saber->forcePunchPower = push;
        }
}

// The pickaxe's three drops in its pool: the bomb with the blast it sets off, the rock
// and the piston, on the weapon layer so they pass through their own fighter, wired to
// this fighter's pickaxe.
void PiocheDrops(WeaponRig& r, const char* name) {
    namespace mt = melee_tuning;
    GameObject* pool = r.world.CreateObject(name, r.fighter.root);
    const std::uint32_t opponent = 1u << (r.red ? kBlueBody : kRedBody);

    GameObject* blast = BuildExplosion(r.world, "Tnt Blast", mt::kTntBlast, pool);
    if (GameObject* push = blast->FindChild("KnockBack")) push->GetComponent<PointEffector>()->colliderMask = opponent;
    GameObject* tnt = BuildThrownBomb(r.world, "Tnt", mt::kTntFuse, blast, pool);
    tnt->SetLayer(r.layer);
    tnt->GetComponent<RigidBody>()->SetMass(mt::kTntMass);
    tnt->GetComponent<BombExplosion>()->PowerAbilityEXPLOSE = Clips().Get("explosion");
    auto* stick = tnt->AddComponent<SpriteRenderer>();
    stick->shape = SpriteShape::RoundedRect;
    stick->size = {0.2f, 0.34f};
    stick->color = kRedPaint;
    stick->sortingOrder = 20;
    AttachCollisionWeapon(tnt, !r.red, mt::kTntHit);
    BlastStrike(r, blast, std::string(name) + " Tnt Strike", mt::kTntBlast.startScale, mt::kTntStrikeRadius,
                mt::kTntStrikeHit, mt::kTntStrikeSteps);

    GameObject* rock = r.world.CreateObject("Rock", pool);
    rock->SetActive(false);
    rock->tag = "arme";
    rock->SetLayer(r.layer);
    auto* rockBody = rock->AddComponent<RigidBody>();
    rockBody->SetMass(mt::kRockMass);
    rockBody->SetBullet(true);
    rock->AddComponent<CircleCollider>(mt::kRockRadius);
    r.Disc(rock, {0, 0}, mt::kRockRadius, kDarkSteel, 8);
    r.Disc(rock, {0.1f, 0.12f}, mt::kRockRadius * 0.35f, kSteel, 9);
    AttachCollisionWeapon(rock, !r.red, mt::kRockHit);
    rock->AddComponent<DestroyInTime>()->timeToDesactive = mt::kRockLife;

    // The piston faces along its own +x and shoves the opponent's parts away from its base.
    GameObject* piston = r.world.CreateObject("Piston", pool);
    piston->SetActive(false);
    piston->SetLayer(r.layer);
    piston->AddComponent<RigidBody>()->SetBodyType(BodyType::Kinematic);
    auto* reach = piston->AddComponent<CircleCollider>(mt::kPistonReach);
    reach->SetIsTrigger(true);
    reach->SetOffset({-0.3f, 0});
    auto* shove = piston->AddComponent<PointEffector>();
    shove->forceMagnitude = mt::kPistonForce;
    shove->colliderMask = opponent;
    for (int part = 0; part < 3; ++part) {
        auto* look = piston->AddComponent<SpriteRenderer>();
        look->shape = SpriteShape::RoundedRect;
        look->size = part == 0 ? Vec2{0.5f, 0.7f} : part == 1 ? Vec2{0.8f, 0.14f} : Vec2{0.14f, 0.8f};
        look->offset = part == 0 ? Vec2{-0.3f, 0} : part == 1 ? Vec2{0.35f, 0} : Vec2{0.78f, 0};
        look->color = part == 0 ? kDarkSteel : kSteel;
        look->outlineColor = kInk;
        look->outlineWidth = kLookOutline;
        look->sortingOrder = 8;
    }
    piston->AddComponent<DestroyInTime>()->timeToDesactive = mt::kPistonLife;

    for (Pioche* p : r.fighter.root->GetComponentsInChildren<Pioche>(true)) {
        p->Tnt = tnt;
        p->Rock = rock;
        p->Piston = piston;
    }
}

void BuildPools(WeaponRig& r) {
    const bool red = r.red;
    GameObject* arrows = PoolOf(r, red ? "FlecheRouge" : "FlecheBLeu", kPoolSize, 0.1f, 0.06f, [&](GameObject* p) {
        r.Caps(p, {-0.4f, 0}, {0.35f, 0}, 0.02f, kWood);
        r.Poly(p, {{0.35f, -0.06f}, {0.48f, 0}, {0.35f, 0.06f}}, kSteel);
        r.Poly(p, {{-0.42f, 0}, {-0.3f, 0}, {-0.38f, 0.08f}}, kRedPaint);
    });
    ArmArrows(r, arrows);
    GameObject* bombs =
        PoolOf(r, red ? "BombRouge" : "BombBleu", kPoolSize, kProjectileMass, 0.22f, [&](GameObject* p) {
            r.Disc(p, {0, 0}, 0.22f, kBlack);
            r.Line(p, {{0, 0.22f}, {0.08f, 0.34f}}, 0.03f, kRope, 7);
        });
    ArmBombs(r, bombs);
    PiocheDrops(r, red ? "PiocheRouge" : "PiocheBleu");
    PortalPool(r, red ? "PortalRouge" : "PortalBleu");
    SaberPowers(r, red ? "LightSaberRouge" : "LightSaberBleu");
    BuildInkPool(r);
}

}  // namespace

void AttachWeapons(World& world, const FighterParts& fighter) {
    WeaponRig r(world, fighter, fighter.root->layer() == kRedBody);
    BuildSword(r);
    BuildHammer(r);
    BuildGrappin(r);
    BuildGun(r);
    BuildBaguette(r);
    BuildYoyo(r);
    BuildArc(r);
    BuildBoot(r);
    BuildPunch(r);
    BuildIceCream(r);
    BuildChaussure(r);
    BuildKnife(r);
    BuildGuitare(r);
    BuildKatana(r);
    BuildBomb(r);
    BuildPortalGun(r);
    BuildFaux(r);
    BuildScie(r);
    BuildHache(r);
    BuildLance(r);
    BuildSniper(r);
    BuildBouclier(r);
    BuildInfinityGauntlet(r);
    BuildSpear(r);
    BuildLightsaber(r);
    BuildBazouka(r);
    BuildPioche(r);
    BuildShuriken(r);
    BuildIronHand(r);
    BuildPinceau(r);
    BuildPools(r);
    // Only the held objects' own hits: their power-hit effects keep their values.
    for (const HeldBalance& b : kHeldBalance)
        for (bool second : {false, true})
            if (GameObject* o = world.FindIncludingInactive(Name(b.weapon, r.red, second)))
                for (CollisionWeapon* hit : o->GetComponents<CollisionWeapon>()) hit->DAMAGE *= b.scale;
}

void SetWeaponLayerMatrix(World& world) {
    PhysicsWorld& p = world.physics();
    // Each side's weapons: the normal layer and the special one (boots, the leaping axe).
    const int blueWeapons[] = {kBlueWeapon, kBlueSpecial}, redWeapons[] = {kRedWeapon, kRedSpecial};
    for (int bw : blueWeapons) {
        p.IgnoreLayerCollision(bw, kBlueBody);
        for (int other : blueWeapons) p.IgnoreLayerCollision(bw, other);
        p.IgnoreLayerCollision(bw, kRedBody, false);
        for (int rw : redWeapons) p.IgnoreLayerCollision(bw, rw, false);
    }
    for (int rw : redWeapons) {
        p.IgnoreLayerCollision(rw, kRedBody);
        for (int other : redWeapons) p.IgnoreLayerCollision(rw, other);
        p.IgnoreLayerCollision(rw, kBlueBody, false);
    }
    for (int weapon : {kBlueWeapon, kRedWeapon, kBlueSpecial, kRedSpecial})
        p.IgnoreLayerCollision(weapon, kScenery, false);
    // A body part passing through the other fighter (or a ghost) meets no fighter's body
    // while it is there; weapons and the scenery still meet it.
    for (int body : {kBlueBody, kRedBody, kPassThrough}) p.IgnoreLayerCollision(kPassThrough, body);
    // A fighter's shield stops the other side's weapons and shots and nothing else.
    for (int layer = 0; layer < 32; ++layer) {
        const bool redWeapon = layer == kRedWeapon || layer == kRedSpecial;
        const bool blueWeapon = layer == kBlueWeapon || layer == kBlueSpecial;
        p.IgnoreLayerCollision(fighter_tuning::kBlueShieldLayer, layer, !redWeapon);
        p.IgnoreLayerCollision(fighter_tuning::kRedShieldLayer, layer, !blueWeapon);
    }
}

void WireWeaponChoose(World& world, weaponChoose& c) {
    auto find = [&](const char* name) { return world.FindIncludingInactive(name); };
    struct Named {
        const char* name;
        GameObject* weaponChoose::*slot;
    };
#define KA_SLOT(n) \
    { #n, &weaponChoose::n }
    static const Named kSlots[] = {
        KA_SLOT(Sword1),       KA_SLOT(Sword2),      KA_SLOT(Marteau1),     KA_SLOT(Marteau11),   KA_SLOT(Marteau2),
        KA_SLOT(Marteau22),    KA_SLOT(Grappin1),    KA_SLOT(Grappin11),    KA_SLOT(Grappin2),    KA_SLOT(Grappin22),
        KA_SLOT(Shoot1),       KA_SLOT(Shoot2),      KA_SLOT(Baguette1),    KA_SLOT(Baguette11),  KA_SLOT(Baguette2),
        KA_SLOT(Baguette22),   KA_SLOT(Yoyo1),       KA_SLOT(Yoyo2),        KA_SLOT(Arc1),        KA_SLOT(Arc2),
        KA_SLOT(Boot1),        KA_SLOT(Boot11),      KA_SLOT(Boot2),        KA_SLOT(Boot22),      KA_SLOT(Punch1),
        KA_SLOT(Punch11),      KA_SLOT(Punch2),      KA_SLOT(Punch22),      KA_SLOT(IceCream1),   KA_SLOT(IceCream2),
        KA_SLOT(Chaussure1),   KA_SLOT(Chaussure11), KA_SLOT(Chaussure2),   KA_SLOT(Chaussure22), KA_SLOT(Knife1),
        KA_SLOT(Knife2),       KA_SLOT(Guitare1),    KA_SLOT(Guitare2),     KA_SLOT(Katana1),     KA_SLOT(Katana2),
        KA_SLOT(Bomb1),        KA_SLOT(Bomb2),       KA_SLOT(PortalGun1),   KA_SLOT(PortalGun2),  KA_SLOT(Faux1),
        KA_SLOT(Faux2),        KA_SLOT(Scie1),       KA_SLOT(Scie11),       KA_SLOT(Scie2),       KA_SLOT(Scie22),
        KA_SLOT(Hache1),       KA_SLOT(Hache2),      KA_SLOT(Lance1),       KA_SLOT(Lance2),      KA_SLOT(Sniper1),
        KA_SLOT(Sniper2),      KA_SLOT(Bouclier1),   KA_SLOT(Bouclier2),    KA_SLOT(Gauntlet1),   KA_SLOT(Gauntlet2),
        KA_SLOT(Spear1),       KA_SLOT(Spear11),     KA_SLOT(Spear2),       KA_SLOT(Spear22),     KA_SLOT(Lightsaber1),
        KA_SLOT(Lightsaber11), KA_SLOT(Lightsaber2), KA_SLOT(Lightsaber22), KA_SLOT(Bazouka1),    KA_SLOT(Bazouka2),
        KA_SLOT(Pioche1),      KA_SLOT(Pioche11),    KA_SLOT(Pioche2),      KA_SLOT(Pioche22),    KA_SLOT(Shuriken1),
        KA_SLOT(Shuriken2),    KA_SLOT(IronHand1),   KA_SLOT(IronHand2),    KA_SLOT(Pinceau1),    KA_SLOT(Pinceau11),
        KA_SLOT(Pinceau2),     KA_SLOT(Pinceau22),
    };
    struct NamedPool {
        const char* name;
        std::vector<GameObject*> weaponChoose::*pool;
    };
    static const NamedPool kPoolSlots[] = {
        KA_SLOT(FlecheBLeu),     KA_SLOT(FlecheRouge),     KA_SLOT(BombBleu),   KA_SLOT(BombRouge),
        KA_SLOT(PiocheBleu),     KA_SLOT(PiocheRouge),     KA_SLOT(PortalBleu), KA_SLOT(PortalRouge),
        KA_SLOT(LightSaberBleu), KA_SLOT(LightSaberRouge), KA_SLOT(EncreBleu),  KA_SLOT(EncreRouge),
    };
#undef KA_SLOT
    for (const Named& n : kSlots) c.*n.slot = find(n.name);
    for (const NamedPool& n : kPoolSlots)
        if (GameObject* container = find(n.name)) c.*n.pool = container->children();
}

}  // namespace ka
