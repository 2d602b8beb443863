// SPDX-License-Identifier: MIT
#include "scenes/prefabs/weapons/thrown.h"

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
#include "scenes/prefabs/weapons/thrown_tuning.h"
#include "scenes/prefabs/weapons/weapon_builders.h"
#include "scenes/prefabs/weapons/weapon_look.h"
#include "scenes/prefabs/weapons/weapon_tuning.h"
#include "weapons/effects/bomb_explosion.h"
#include "weapons/effects/explsion_active_knock_back.h"
#include "weapons/thrown.h"

namespace ka::weapon_builders {

using namespace weapon_tuning;

namespace tht = thrown_tuning;

namespace {

// The move that carries the thrower to where its orb or slice went, and the lift it
// leaves with.
template <class Move>
void CarryThrower(WeaponRig& r, GameObject* o, Vec2 lift) {
    auto* move = o->AddComponent<Move>();
    move->PointToChange = r.fighter.root;
    move->Corps = r.fighter.body;
    move->xVeloce = lift.x;
    move->yVeloce = lift.y;
    move->wallMargin = tht::kMoveWallMargin;
    move->floorClearance = tht::kMoveFloorClearance;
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
    CarryThrower<teleport>(r, s, tht::kOrbLift);
    s->SetActive(false);
    return s;
}

}  // namespace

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

namespace {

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

}  // namespace

void BuildChaussure(WeaponRig& r) {
    GameObject* main = InHand(r, "Chaussure", kMediumMass, 10);
    Shoe(r, main);
    GameObject* other = InOtherHand(r, "Chaussure", kMediumMass, 10);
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
    CarryThrower<teleportKnife>(r, slice, tht::kSliceLift);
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

}  // namespace ka::weapon_builders
