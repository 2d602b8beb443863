#include "scenes/prefabs/weapons/fighter_weapons.h"

#include <functional>
#include <string>

#include "core/player_direction.h"
#include "core/weapon_choose.h"
#include "platform/audio/synth.h"
#include "platform/physics/collider.h"
#include "platform/physics/joints.h"
#include "platform/physics/point_effector.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "scenes/prefabs/fighter.h"
#include "scenes/prefabs/hit_logic.h"
#include "scenes/prefabs/weapons/weapon_look.h"
#include "scenes/prefabs/weapons/weapon_tuning.h"
#include "weapons/charge_gauge.h"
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

void BuildSword(WeaponRig& r) {
    GameObject* o = InHand(r, "Sword", kSwordMass);
    r.Caps(o, {-0.12f, 0}, {0.16f, 0}, 0.06f, kLeather);                          // grip
    r.Disc(o, {-0.2f, 0}, 0.07f, kGold);                                          // pommel
    r.Poly(o, {{0.22f, -0.05f}, {1.5f, -0.05f}, {1.72f, 0}, {1.5f, 0.05f}, {0.22f, 0.05f}}, kSteel);
    r.Box(o, {0.2f, 0}, {0.09f, 0.44f}, 0, kGold);                                // guard
    r.BoxShape(o, {0.95f, 0}, {1.5f, 0.1f});
    auto* b = Behave<Sword>(r, o, 0, 0, "swoosh");
    b->rbSword = BodyOf(o);
    b->SwordCharge = Gauge(r, o, {0.3f, 0.0f}, 0.4f);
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
    auto* b = Behave<Hammer>(r, head, kSteerHeavy);
    b->rbSword = BodyOf(head);
    b->SwordCharge = Gauge(r, head, {-0.75f, 0.1f}, 0.2f);
    KnockBack(r, head, b, kKnockHammer.force, kKnockHammer.radius);
}

void BuildGrappin(WeaponRig& r) {
    GameObject* gun = InHand(r, "Grappin", kMediumMass);
    r.Box(gun, {0.3f, 0.05f}, {0.7f, 0.2f}, 0, kDarkSteel);
    r.Box(gun, {0.02f, -0.12f}, {0.12f, 0.28f}, -12, kBlack);
    r.BoxShape(gun, {0.3f, 0.05f}, {0.7f, 0.2f});
    GameObject* hook = r.Fixed(Name("Grappin", r.red, true).c_str(), 0.15f, gun, {0.7f, 0.05f}, 45);
    r.Caps(hook, {0, 0}, {0.25f, 0}, 0.035f, kSteel);
    r.Poly(hook, {{0.25f, 0}, {0.35f, 0.18f}, {0.28f, 0.2f}, {0.2f, 0.04f}}, kSteel);
    r.Poly(hook, {{0.25f, 0}, {0.2f, -0.04f}, {0.28f, -0.2f}, {0.35f, -0.18f}}, kSteel);
    r.CircleShape(hook, {0.2f, 0}, 0.12f);
    auto* b = Behave<grappin>(r, gun, kSteerLight);
    b->filDuGrappin = r.Line(gun, {{0.6f, 0.05f}, {0.72f, 0.05f}}, 0.035f, kRope, 5);
}

void BuildGun(WeaponRig& r) {
    GameObject* o = InHand(r, "Shoot", kMediumMass);
    r.Box(o, {0.32f, 0.14f}, {0.72f, 0.18f}, 0, kBlack);
    r.Box(o, {0.02f, -0.02f}, {0.16f, 0.34f}, -15, kDarkWood);
    r.Box(o, {0.62f, 0.2f}, {0.05f, 0.06f}, 0, kBlack);
    r.BoxShape(o, {0.32f, 0.1f}, {0.72f, 0.22f});
    auto* b = Behave<Gun>(r, o, kSteerMedium, kCooldownShort, "shot");
    b->gunsprite = r.Box(o, {0.3f, 0.14f}, {0.4f, 0.06f}, 0, kSky, 8);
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
    auto* b = Behave<Baguette>(r, wand, kSteerLight);
    GameObject* tip = r.Child("Baguet", star);
    b->Baguet = tip->AddComponent<ParticleSystem>();
    b->Baguet->emissionRate = 10;
    b->Baguet->startSize = 0.08f;
}

void BuildYoyo(WeaponRig& r) {
    GameObject* o = InHand(r, "Yoyo", kLightMass, 60);
    r.Disc(o, {0.5f, -0.5f}, 0.22f, kRedPaint);
    r.Disc(o, {0.5f, -0.5f}, 0.08f, kWhite, 7);
    r.CircleShape(o, {0.5f, -0.5f}, 0.22f);
    auto* b = Behave<Yoyo>(r, o, kSteerLight);
    b->rb = BodyOf(o);
    b->filDuYoyo = r.Line(o, {{0, 0}, {0.5f, -0.5f}}, 0.025f, kWhite, 5);
    KnockBack(r, o, b, kKnockYoyo.force, kKnockYoyo.radius);
    b->ImageIsReady = Gem(r, o, {0.5f, -0.5f}, 0.05f);
    b->trail = r.Child("YoyoTrail", o, {0.5f, -0.5f})->AddComponent<ParticleSystem>();
    b->trail->emissionRate = 15;
}

void BuildArc(WeaponRig& r) {
    GameObject* o = InHand(r, "Arc", kLightMass);
    r.Caps(o, {0.15f, -0.75f}, {0.32f, -0.3f}, 0.045f, kWood);
    r.Caps(o, {0.32f, -0.3f}, {0.34f, 0.3f}, 0.05f, kWood);
    r.Caps(o, {0.32f, 0.3f}, {0.15f, 0.75f}, 0.045f, kWood);
    r.Box(o, {0.33f, 0}, {0.12f, 0.2f}, 0, kLeather);
    r.BoxShape(o, {0.28f, 0}, {0.14f, 1.4f});
    auto* b = Behave<Arc>(r, o, kSteerMedium, kCooldownShort, "bow");
    b->ArcFil = r.Line(o, {{0.15f, 0.75f}, {0.05f, 0}, {0.15f, -0.75f}}, 0.025f, kWhite, 5);
    b->BrasCorrection = o->GetComponent<HingeJoint>();
    b->gunsprite = Gem(r, o, {0.34f, 0}, 0.05f);
}

void BuildBoot(WeaponRig& r) {
    for (int i = 0; i < 2; ++i) {
        GameObject* foot = r.fighter.feet[i];
        // The boot sits on the shin above the sole so the foot still meets the ground itself.
        Vec2 sole = foot->transform().position() + Vec2{0, -0.18f};
        GameObject* o = r.Held(Name("Boot", r.red, i == 1).c_str(), kMediumMass, BodyOf(foot), sole, 3);
        r.Box(o, {0.0f, 0.12f}, {0.26f, 0.3f}, 0, kRedPaint);
        r.Poly(o, {{-0.14f, -0.12f}, {0.38f, -0.12f}, {0.38f, -0.02f}, {0.2f, 0.06f}, {-0.14f, 0.06f}}, kRedPaint);
        r.Box(o, {0.1f, -0.14f}, {0.56f, 0.06f}, 0, kWhite);
        r.BoxShape(o, {0.1f, 0.02f}, {0.5f, 0.16f});
        if (i == 0) {
            auto* b = Behave<Boot>(r, o, 0);
            b->rb = BodyOf(r.fighter.legs[0]);
            b->YOYO = r.Child("YOYO", o)->AddComponent<ParticleSystem>();
            b->YOYO->emissionRate = 12;
            b->YOYO->startColor = b->SideColour();
            KnockBack(r, o, b, kKnockBoot.force, kKnockBoot.radius);
        }
    }
}

void Glove(WeaponRig& r, GameObject* o) {
    r.Box(o, {0.08f, 0}, {0.3f, 0.2f}, 0, kWhite);
    r.Disc(o, {0.3f, 0}, 0.22f, kRedPaint);
    r.Disc(o, {0.26f, 0.16f}, 0.09f, kRedPaint, 7);
    r.CircleShape(o, {0.3f, 0}, 0.22f);
}

void BuildPunch(WeaponRig& r) {
    GameObject* main = InHand(r, "Punch", kMediumMass, 10);
    Glove(r, main);
    GameObject* other = r.Held(Name("Punch", r.red, true).c_str(), kMediumMass, BodyOf(r.fighter.otherHand),
                               r.HandTip(r.fighter.otherHand), 10);
    Glove(r, other);
    auto* b = Behave<Gauntlet>(r, main, 0);
    b->BoomGrab = main->GetComponent<HingeJoint>();
    b->imageGant = main->GetComponentInChildren<SpriteRenderer>(true);
    b->autreImageGant = other->GetComponentInChildren<SpriteRenderer>(true);
    KnockBack(r, main, b, kKnockGauntlet.force, kKnockGauntlet.radius);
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
    auto* b = Behave<IceCream>(r, o, kSteerLight);
    b->symboleUlt = Gem(r, o, {0.75f, 0}, 0.05f);
}

void Shoe(WeaponRig& r, GameObject* o) {
    r.Poly(o, {{-0.05f, -0.1f}, {0.55f, -0.1f}, {0.55f, 0.0f}, {0.3f, 0.08f}, {0.1f, 0.22f}, {-0.05f, 0.22f}}, kSky);
    r.Box(o, {0.25f, -0.12f}, {0.66f, 0.06f}, 0, kWhite);
    r.Line(o, {{0.12f, 0.1f}, {0.28f, 0.02f}}, 0.025f, kWhite, 7);
    r.BoxShape(o, {0.25f, 0.03f}, {0.6f, 0.26f});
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
    b->retrunspeed = 0;  // held: the hinge does the holding
}

void BuildKnife(WeaponRig& r) {
    GameObject* o = InHand(r, "Knife", kLightMass);
    r.Caps(o, {-0.08f, 0}, {0.2f, 0}, 0.055f, kBlack);
    r.Poly(o, {{0.24f, -0.06f}, {0.8f, -0.02f}, {0.6f, 0.08f}, {0.24f, 0.08f}}, kSteel);
    r.BoxShape(o, {0.45f, 0.01f}, {0.5f, 0.12f});
    auto* b = Behave<Knife>(r, o, 0);
    b->rb = BodyOf(o);
    b->ImageIsReady = Gem(r, o, {0.05f, 0}, 0.04f);
    KnockBack(r, o, b, kKnockKnife.force, kKnockKnife.radius);
}


void BuildGuitare(WeaponRig& r) {
    GameObject* o = InHand(r, "Guitare", kMediumMass);
    r.Box(o, {0.3f, 0}, {0.9f, 0.1f}, 0, kDarkWood);                  // neck
    r.Box(o, {-0.2f, 0}, {0.2f, 0.16f}, 0, kBlack);                   // head
    r.Disc(o, {0.85f, 0}, 0.3f, kOrange);                             // lower bout
    r.Disc(o, {1.2f, 0}, 0.24f, kOrange);                             // upper bout
    r.Disc(o, {0.9f, 0}, 0.09f, kBlack, 7);                           // sound hole
    for (float y : {-0.03f, 0.0f, 0.03f}) r.Line(o, {{-0.2f, y}, {1.2f, y}}, 0.012f, kWhite, 8);
    r.PolyShape(o, {{0.55f, -0.3f}, {1.3f, -0.25f}, {1.45f, 0}, {1.3f, 0.25f}, {0.55f, 0.3f}});
    r.BoxShape(o, {0.1f, 0}, {0.7f, 0.12f});
    auto* b = Behave<Guitarre>(r, o, kSteerMedium);
    b->symboleUlt = Gem(r, o, {1.2f, 0}, 0.06f);
}

void BuildKatana(WeaponRig& r) {
    GameObject* o = InHand(r, "Katana", 0.8f);
    r.Caps(o, {-0.2f, 0}, {0.2f, 0}, 0.05f, kBlack);
    for (float x : {-0.12f, 0.0f, 0.12f}) r.Box(o, {x, 0}, {0.03f, 0.1f}, 30, kWhite, 7);
    r.Disc(o, {0.24f, 0}, 0.1f, kGold);
    r.Poly(o, {{0.28f, -0.035f}, {1.2f, -0.01f}, {1.75f, 0.1f}, {1.2f, 0.05f}, {0.28f, 0.035f}}, kSteel);
    r.BoxShape(o, {0.95f, 0.02f}, {1.4f, 0.08f});
    auto* b = Behave<katana>(r, o, kSteerMedium);
    b->symboleUlt = Gem(r, o, {0.24f, 0}, 0.05f);
    KnockBack(r, o, b, kKnockKatana.force, kKnockKatana.radius, false);
}

void BuildBomb(WeaponRig& r) {
    GameObject* o = InHand(r, "Bomb", kMediumMass);
    auto* look = r.Disc(o, {0.25f, 0}, 0.26f, kBlack);
    r.Box(o, {0.25f, 0.27f}, {0.14f, 0.08f}, 0, kDarkSteel);
    r.Line(o, {{0.25f, 0.3f}, {0.3f, 0.42f}, {0.4f, 0.48f}}, 0.03f, kRope, 7);
    r.Disc(o, {0.42f, 0.5f}, 0.05f, kOrange, 8);
    r.Disc(o, {0.17f, 0.09f}, 0.06f, kWhite.withAlpha(0.6f), 7);
    r.CircleShape(o, {0.25f, 0}, 0.26f);
    auto* b = Behave<bomb>(r, o, kSteerMedium, kCooldownShort, "explosion");
    b->sprite = look;
}

void BuildPortalGun(WeaponRig& r) {
    GameObject* o = InHand(r, "PortalGun", kMediumMass);
    r.Box(o, {0.3f, 0.1f}, {0.62f, 0.26f}, 0, kWhite);
    r.Box(o, {0.0f, -0.06f}, {0.14f, 0.3f}, -10, kDarkSteel);
    r.Poly(o, {{0.6f, 0.0f}, {0.8f, -0.06f}, {0.8f, 0.26f}, {0.6f, 0.2f}}, kDarkSteel);
    r.Disc(o, {0.3f, 0.1f}, 0.07f, r.red ? kOrange : kSky, 7);
    r.BoxShape(o, {0.4f, 0.1f}, {0.8f, 0.28f});
    Behave<PortalGun>(r, o, kPortalPull, kCooldownShort, "laser");
}

void BuildFaux(WeaponRig& r) {
    GameObject* o = InHand(r, "Faux", 0.9f);
    r.Caps(o, {-0.4f, 0}, {1.5f, 0}, 0.045f, kWood);
    r.Poly(o, {{1.5f, 0.0f}, {1.35f, -0.25f}, {1.1f, -0.55f}, {0.8f, -0.7f}, {1.2f, -0.3f}, {1.45f, 0.1f}}, kSteel);
    r.BoxShape(o, {0.55f, 0}, {1.95f, 0.09f});
    r.PolyShape(o, {{1.5f, 0.0f}, {1.35f, -0.25f}, {0.8f, -0.7f}, {1.45f, 0.1f}});
    auto* b = Behave<Faux>(r, o, kSteerHeavy);
    b->symboleUlt = Gem(r, o, {1.5f, 0}, 0.06f);
}

void BuildScie(WeaponRig& r) {
    GameObject* body = InHand(r, "Scie", kMediumMass);
    r.Box(body, {0.2f, 0.05f}, {0.5f, 0.34f}, 0, kOrange);
    r.Caps(body, {-0.05f, 0.25f}, {0.25f, 0.25f}, 0.04f, kBlack);
    r.BoxShape(body, {0.2f, 0.05f}, {0.5f, 0.34f});
    GameObject* bar = r.Fixed(Name("Scie", r.red, true).c_str(), kMediumMass, body, {0.45f, 0.0f}, 2);
    r.Caps(bar, {0.0f, 0}, {0.9f, 0}, 0.1f, kDarkSteel);
    r.Caps(bar, {0.02f, 0}, {0.88f, 0}, 0.06f, kSteel, 7);
    for (int i = 0; i < 8; ++i) r.Poly(bar, {{0.1f * i, 0.1f}, {0.1f * i + 0.1f, 0.1f}, {0.1f * i + 0.1f, 0.15f}}, kBlack, 7);
    r.BoxShape(bar, {0.45f, 0}, {1.0f, 0.2f});
    auto* b = Behave<SCi>(r, body, kSteerHeavy);
    b->Bras = BodyOf(r.fighter.weaponHand);
}

void BuildHache(WeaponRig& r) {
    GameObject* o = InHand(r, "Hache", kHeavyMass);
    r.Caps(o, {-0.15f, 0}, {1.2f, 0}, 0.05f, kWood);
    r.Poly(o, {{1.0f, 0.05f}, {1.3f, 0.1f}, {1.45f, 0.35f}, {1.05f, 0.4f}}, kSteel);
    r.Poly(o, {{1.0f, -0.05f}, {1.05f, -0.4f}, {1.45f, -0.35f}, {1.3f, -0.1f}}, kSteel);
    r.BoxShape(o, {0.5f, 0}, {1.3f, 0.1f});
    r.BoxShape(o, {1.2f, 0}, {0.4f, 0.75f});
    auto* b = Behave<Hache>(r, o, kSteerHeavy);
    b->Bras = BodyOf(r.fighter.weaponHand);
    b->symboleUlt = Gem(r, o, {1.22f, 0.25f}, 0.04f);
    b->symboleUlt1 = Gem(r, o, {1.22f, 0.0f}, 0.04f);
    b->symboleUlt2 = Gem(r, o, {1.22f, -0.25f}, 0.04f);
}

void BuildLance(WeaponRig& r) {
    GameObject* o = InHand(r, "Lance", kHeavyMass, 15);
    r.Caps(o, {-0.3f, 0}, {0.3f, 0}, 0.05f, kDarkWood);
    r.Poly(o, {{0.25f, -0.2f}, {0.25f, 0.2f}, {2.0f, 0.04f}, {2.05f, 0}, {2.0f, -0.04f}}, kSteel);
    r.Poly(o, {{0.25f, -0.24f}, {0.35f, -0.24f}, {0.35f, 0.24f}, {0.25f, 0.24f}}, kGold);
    r.PolyShape(o, {{0.25f, -0.2f}, {0.25f, 0.2f}, {2.0f, 0.04f}, {2.05f, 0}, {2.0f, -0.04f}});
    auto* b = Behave<Lance>(r, o, kSteerHeavy);
    b->rb = BodyOf(o);
    b->JointManche = o->GetComponent<HingeJoint>();
    b->ImageIsReady = Gem(r, o, {0.5f, 0}, 0.06f);
}

void BuildSniper(WeaponRig& r) {
    GameObject* o = InHand(r, "Sniper", kMediumMass);
    r.Box(o, {0.35f, 0.08f}, {0.9f, 0.14f}, 0, kGreen);
    r.Box(o, {1.15f, 0.1f}, {0.8f, 0.05f}, 0, kBlack);
    r.Box(o, {-0.2f, 0.02f}, {0.35f, 0.18f}, -5, kDarkWood);
    r.Box(o, {0.45f, 0.22f}, {0.34f, 0.08f}, 0, kBlack);
    r.Box(o, {0.05f, -0.06f}, {0.08f, 0.2f}, -15, kBlack);
    r.BoxShape(o, {0.5f, 0.08f}, {1.6f, 0.16f});
    auto* b = Behave<Sniper>(r, o, kSteerMedium, kCooldownLong, "shot");
    b->gunsprite = r.Disc(o, {0.62f, 0.22f}, 0.04f, kSky, 8);
}

void BuildBouclier(WeaponRig& r) {
    GameObject* o = InHand(r, "Bouclier", kMediumMass, 60);
    r.Poly(o, {{0.15f, 0.45f}, {0.45f, 0.5f}, {0.45f, -0.2f}, {0.3f, -0.5f}, {0.15f, -0.2f}}, kDarkSteel);
    r.Poly(o, {{0.2f, 0.4f}, {0.4f, 0.44f}, {0.4f, -0.18f}, {0.3f, -0.42f}, {0.2f, -0.18f}}, kRedPaint, 7);
    r.PolyShape(o, {{0.15f, 0.45f}, {0.45f, 0.5f}, {0.45f, -0.2f}, {0.3f, -0.5f}, {0.15f, -0.2f}});
    auto* b = Behave<Bouclier>(r, o, kSteerMedium);
    b->rb = BodyOf(o);
    b->ImageIsReady = Gem(r, o, {0.3f, 0.1f}, 0.08f);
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
    auto* b = Behave<InfinityGauntlet>(r, o, kSteerMedium);
    b->ImageCrystale = r.Disc(o, {0.36f, 0.02f}, 0.07f, kWhite, 8);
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
    // The spear that flies: the same look, its own body.
    GameObject* thrown = r.world.CreateObject(Name("Montagne", r.red), spear);
    thrown->tag = "arme";
    thrown->SetLayer(r.layer);
    auto* tb = thrown->AddComponent<RigidBody>();
    tb->SetMass(kMediumMass);
    tb->SetBullet(true);
    r.Caps(thrown, {-0.6f, 0}, {1.3f, 0}, 0.04f, kWood);
    r.Poly(thrown, {{1.28f, -0.09f}, {1.65f, 0}, {1.28f, 0.09f}}, kSteel);
    r.BoxShape(thrown, {0.5f, 0}, {2.2f, 0.1f});
    AttachCollisionWeapon(thrown, !r.red, kProjectileHit);
    thrown->SetActive(false);
    b->Montagne = thrown;
}

void BuildLightsaber(WeaponRig& r) {
    GameObject* hilt = InHand(r, "Lightsaber", kLightMass, kGripLimit, true);
    r.Caps(hilt, {-0.12f, 0}, {0.25f, 0}, 0.06f, kDarkSteel);
    r.Box(hilt, {0.05f, 0}, {0.05f, 0.14f}, 0, kBlack, 7);
    r.Box(hilt, {0.26f, 0}, {0.06f, 0.16f}, 0, kSteel, 7);
    r.BoxShape(hilt, {0.06f, 0}, {0.4f, 0.12f});
    GameObject* blade = r.Fixed(Name("Lightsaber", r.red).c_str(), kLightMass, hilt, {0.3f, 0}, 90);
    Color glow = r.red ? kRedPaint : kSky;
    r.Caps(blade, {0.0f, 0}, {1.4f, 0}, 0.11f, glow.withAlpha(0.35f), 6);
    r.Caps(blade, {0.0f, 0}, {1.4f, 0}, 0.045f, kWhite, 7);
    r.BoxShape(blade, {0.7f, 0}, {1.45f, 0.12f});
    auto* saber = Behave<lightsab>(r, blade, kSteerLight, kCooldownShort, "laser");
    KnockBack(r, blade, saber, kKnockSaber.force, kKnockSaber.radius, false);
}

void BuildBazouka(WeaponRig& r) {
    GameObject* o = InHand(r, "Bazouka", kLightMass);
    r.Box(o, {0.3f, 0.15f}, {1.4f, 0.26f}, 0, kGreen);
    r.Poly(o, {{1.0f, 0.02f}, {1.2f, -0.04f}, {1.2f, 0.34f}, {1.0f, 0.28f}}, kDarkSteel);
    r.Box(o, {-0.4f, 0.15f}, {0.1f, 0.32f}, 0, kDarkSteel);
    r.Box(o, {0.05f, -0.04f}, {0.1f, 0.2f}, 0, kBlack);
    r.BoxShape(o, {0.35f, 0.15f}, {1.5f, 0.3f});
    auto* b = Behave<Bazouka>(r, o, kSteerLight, kCooldownLong, "explosion");
    b->mainHing = o->GetComponent<HingeJoint>();
    b->gunsprite = r.Box(o, {0.3f, 0.15f}, {0.2f, 0.26f}, 0, kWhite, 7);
}

void BuildPioche(WeaponRig& r) {
    GameObject* handle = InHand(r, "Pioche", kLightMass, kGripLimit, true);
    r.Caps(handle, {-0.15f, 0}, {1.05f, 0}, 0.05f, kWood);
    r.BoxShape(handle, {0.45f, 0}, {1.2f, 0.1f});
    GameObject* head = r.Fixed(Name("Pioche", r.red).c_str(), kMediumMass, handle, {1.1f, 0});
    r.Poly(head, {{-0.06f, 0.05f}, {0.06f, 0.05f}, {0.2f, 0.3f}, {0.05f, 0.55f}, {-0.02f, 0.52f}, {0.0f, 0.3f}}, kDarkSteel);
    r.Poly(head, {{-0.06f, -0.05f}, {0.0f, -0.3f}, {-0.02f, -0.52f}, {0.05f, -0.55f}, {0.2f, -0.3f}, {0.06f, -0.05f}}, kDarkSteel);
    r.Box(head, {0, 0}, {0.16f, 0.14f}, 0, kSteel, 7);
    r.BoxShape(head, {0.06f, 0}, {0.22f, 1.0f});
    auto* b = Behave<Pioche>(r, head, kSteerMedium);
    b->symboleUlt = Gem(r, head, {0, 0}, 0.05f);
    KnockBack(r, head, b, kKnockPioche.force, kKnockPioche.radius, false);
}

void BuildShuriken(WeaponRig& r) {
    GameObject* o = InHand(r, "Shuriken", kLightMass, 40);
    std::vector<Vec2> star;
    for (int i = 0; i < 8; ++i) star.push_back(Vec2{0.3f, 0} + Vec2::Rotate({0, i % 2 ? 0.08f : 0.3f}, 45.0f * i));
    r.Poly(o, star, kDarkSteel);
    r.Disc(o, {0.3f, 0}, 0.05f, kBlack, 7);
    r.CircleShape(o, {0.3f, 0}, 0.22f);
    auto* b = Behave<Shuriken>(r, o, kSteerLight);
    b->symboleUlt = Gem(r, o, {0.3f, 0}, 0.035f);
    KnockBack(r, o, b, kKnockShuriken.force, kKnockShuriken.radius, false);
}

void BuildIronHand(WeaponRig& r) {
    GameObject* o = InHand(r, "IronHand", kMediumMass, 10);
    r.Box(o, {0.1f, 0}, {0.34f, 0.3f}, 0, kRedPaint);
    r.Box(o, {0.38f, 0.0f}, {0.28f, 0.34f}, 0, kGold);
    for (int i = 0; i < 4; ++i) r.Caps(o, {0.54f, 0.13f - 0.085f * i}, {0.66f, 0.13f - 0.085f * i}, 0.035f, kRedPaint, 7);
    r.BoxShape(o, {0.35f, 0}, {0.7f, 0.34f});
    auto* b = Behave<IronHand>(r, o, kSteerMedium, kCooldownShort, "laser");
    b->Indic = r.Disc(o, {0.36f, 0}, 0.09f, kSky, 8);
}

void BuildPinceau(WeaponRig& r) {
    GameObject* handle = InHand(r, "Pinceau", kLightMass);
    r.Caps(handle, {-0.1f, 0}, {0.75f, 0}, 0.05f, kRedPaint);
    r.Box(handle, {0.8f, 0}, {0.12f, 0.13f}, 0, kSteel, 7);
    r.BoxShape(handle, {0.35f, 0}, {0.9f, 0.1f});
    GameObject* brush = r.Fixed(Name("Pinceau", r.red, true).c_str(), 0.15f, handle, {0.86f, 0}, 15);
    Color ink = r.red ? kOrange : kSky;
    r.Poly(brush, {{0, -0.07f}, {0.25f, -0.05f}, {0.34f, 0}, {0.25f, 0.05f}, {0, 0.07f}}, ink);
    r.CircleShape(brush, {0.18f, 0}, 0.08f);
    auto* b = Behave<Pinceau>(r, handle, kSteerLight);
    b->rb = BodyOf(handle);
    b->ImageIsReady = Gem(r, handle, {0.3f, 0}, 0.04f);
}

void BuildPools(WeaponRig& r) {
    const bool red = r.red;
    PoolOf(r, red ? "FlecheRouge" : "FlecheBLeu", kPoolSize, 0.1f, 0.06f, [&](GameObject* p) {
        r.Caps(p, {-0.4f, 0}, {0.35f, 0}, 0.02f, kWood);
        r.Poly(p, {{0.35f, -0.06f}, {0.48f, 0}, {0.35f, 0.06f}}, kSteel);
        r.Poly(p, {{-0.42f, 0}, {-0.3f, 0}, {-0.38f, 0.08f}}, kRedPaint);
    });
    PoolOf(r, red ? "BombRouge" : "BombBleu", kPoolSize, kProjectileMass, 0.22f, [&](GameObject* p) {
        r.Disc(p, {0, 0}, 0.22f, kBlack);
        r.Line(p, {{0, 0.22f}, {0.08f, 0.34f}}, 0.03f, kRope, 7);
    });
    PoolOf(r, red ? "PiocheRouge" : "PiocheBleu", kPoolSize, kProjectileMass, 0.2f, [&](GameObject* p) {
        r.Caps(p, {-0.4f, 0}, {0.4f, 0}, 0.04f, kWood);
        r.Caps(p, {0.4f, -0.3f}, {0.4f, 0.3f}, 0.05f, kDarkSteel);
    });
    PoolOf(r, red ? "PortalRouge" : "PortalBleu", 2, kProjectileMass, 0.3f, [&](GameObject* p) {
        r.Box(p, {0, 0}, {0.3f, 1.1f}, 0, (red ? kOrange : kSky).withAlpha(0.8f));
    });
    PoolOf(r, red ? "LightSaberRouge" : "LightSaberBleu", kPoolSize, kProjectileMass, 0.15f, [&](GameObject* p) {
        r.Caps(p, {-0.3f, 0}, {0.3f, 0}, 0.07f, (red ? kRedPaint : kSky).withAlpha(0.8f));
    });
    PoolOf(r, red ? "EncreRouge" : "EncreBleu", kPoolSize, kProjectileMass, 0.18f, [&](GameObject* p) {
        r.Disc(p, {0, 0}, 0.18f, red ? kOrange : kSky);
    });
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
}

void SetWeaponLayerMatrix(World& world) {
    PhysicsWorld& p = world.physics();
    p.IgnoreLayerCollision(kBlueWeapon, kBlueBody);
    p.IgnoreLayerCollision(kRedWeapon, kRedBody);
    p.IgnoreLayerCollision(kBlueWeapon, kBlueWeapon);
    p.IgnoreLayerCollision(kRedWeapon, kRedWeapon);
    for (int weapon : {kBlueWeapon, kRedWeapon}) p.IgnoreLayerCollision(weapon, kScenery, false);
    p.IgnoreLayerCollision(kBlueWeapon, kRedBody, false);
    p.IgnoreLayerCollision(kRedWeapon, kBlueBody, false);
    p.IgnoreLayerCollision(kBlueWeapon, kRedWeapon, false);
}

void WireWeaponChoose(World& world, weaponChoose& c) {
    auto find = [&](const char* name) { return world.FindIncludingInactive(name); };
    struct Named {
        const char* name;
        GameObject* weaponChoose::*slot;
    };
#define KA_SLOT(n) {#n, &weaponChoose::n}
    static const Named kSlots[] = {
        KA_SLOT(Sword1), KA_SLOT(Sword2), KA_SLOT(Marteau1), KA_SLOT(Marteau11), KA_SLOT(Marteau2), KA_SLOT(Marteau22),
        KA_SLOT(Grappin1), KA_SLOT(Grappin11), KA_SLOT(Grappin2), KA_SLOT(Grappin22), KA_SLOT(Shoot1), KA_SLOT(Shoot2),
        KA_SLOT(Baguette1), KA_SLOT(Baguette11), KA_SLOT(Baguette2), KA_SLOT(Baguette22), KA_SLOT(Yoyo1), KA_SLOT(Yoyo2),
        KA_SLOT(Arc1), KA_SLOT(Arc2), KA_SLOT(Boot1), KA_SLOT(Boot11), KA_SLOT(Boot2), KA_SLOT(Boot22),
        KA_SLOT(Punch1), KA_SLOT(Punch11), KA_SLOT(Punch2), KA_SLOT(Punch22), KA_SLOT(IceCream1), KA_SLOT(IceCream2),
        KA_SLOT(Chaussure1), KA_SLOT(Chaussure11), KA_SLOT(Chaussure2), KA_SLOT(Chaussure22), KA_SLOT(Knife1),
        KA_SLOT(Knife2), KA_SLOT(Guitare1), KA_SLOT(Guitare2), KA_SLOT(Katana1), KA_SLOT(Katana2), KA_SLOT(Bomb1),
        KA_SLOT(Bomb2), KA_SLOT(PortalGun1), KA_SLOT(PortalGun2), KA_SLOT(Faux1), KA_SLOT(Faux2), KA_SLOT(Scie1),
        KA_SLOT(Scie11), KA_SLOT(Scie2), KA_SLOT(Scie22), KA_SLOT(Hache1), KA_SLOT(Hache2), KA_SLOT(Lance1),
        KA_SLOT(Lance2), KA_SLOT(Sniper1), KA_SLOT(Sniper2), KA_SLOT(Bouclier1), KA_SLOT(Bouclier2),
        KA_SLOT(Gauntlet1), KA_SLOT(Gauntlet2), KA_SLOT(Spear1), KA_SLOT(Spear11), KA_SLOT(Spear2), KA_SLOT(Spear22),
        KA_SLOT(Lightsaber1), KA_SLOT(Lightsaber11), KA_SLOT(Lightsaber2), KA_SLOT(Lightsaber22), KA_SLOT(Bazouka1),
        KA_SLOT(Bazouka2), KA_SLOT(Pioche1), KA_SLOT(Pioche11), KA_SLOT(Pioche2), KA_SLOT(Pioche22),
        KA_SLOT(Shuriken1), KA_SLOT(Shuriken2), KA_SLOT(IronHand1), KA_SLOT(IronHand2), KA_SLOT(Pinceau1),
        KA_SLOT(Pinceau11), KA_SLOT(Pinceau2), KA_SLOT(Pinceau22),
    };
    struct NamedPool {
        const char* name;
        std::vector<GameObject*> weaponChoose::*pool;
    };
    static const NamedPool kPoolSlots[] = {
        KA_SLOT(FlecheBLeu), KA_SLOT(FlecheRouge), KA_SLOT(BombBleu), KA_SLOT(BombRouge),
        KA_SLOT(PiocheBleu), KA_SLOT(PiocheRouge), KA_SLOT(PortalBleu), KA_SLOT(PortalRouge),
        KA_SLOT(LightSaberBleu), KA_SLOT(LightSaberRouge), KA_SLOT(EncreBleu), KA_SLOT(EncreRouge),
    };
#undef KA_SLOT
    for (const Named& n : kSlots) c.*n.slot = find(n.name);
    for (const NamedPool& n : kPoolSlots)
        if (GameObject* container = find(n.name)) c.*n.pool = container->children();
}

}  // namespace ka
