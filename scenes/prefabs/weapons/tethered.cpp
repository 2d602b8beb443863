// SPDX-License-Identifier: MIT
#include "scenes/prefabs/weapons/tethered.h"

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
#include "scenes/prefabs/weapons/tethered_tuning.h"
#include "scenes/prefabs/weapons/weapon_builders.h"
#include "scenes/prefabs/weapons/weapon_look.h"
#include "scenes/prefabs/weapons/weapon_tuning.h"
#include "weapons/effects/bomb_explosion.h"
#include "weapons/effects/explsion_active_knock_back.h"
#include "weapons/tethered.h"

namespace ka::weapon_builders {

using namespace weapon_tuning;

namespace tt = tethered_tuning;

namespace {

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

}  // namespace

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
    b->filDuGrappin = r.Rope(gun, {{0, 0}, {0, 0}}, tt::kRopeWidth, kRope, 5);
    b->filDuGrappin->useWorldSpace = true;
    b->filDuGrappin->gameObject()->name = "Rope";
    b->filDuGrappin->gameObject()->SetActive(false);
}

namespace {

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

}  // namespace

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
    b->filDuYoyo = r.Rope(o, {{0, 0}, centre}, 0.025f, kWhite, 5);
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

namespace {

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

}  // namespace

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

}  // namespace ka::weapon_builders
