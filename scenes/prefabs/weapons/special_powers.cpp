// SPDX-License-Identifier: MIT
#include "scenes/prefabs/weapons/special_powers.h"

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
#include "scenes/prefabs/weapons/special_powers_tuning.h"
#include "scenes/prefabs/weapons/weapon_builders.h"
#include "scenes/prefabs/weapons/weapon_look.h"
#include "scenes/prefabs/weapons/weapon_tuning.h"
#include "weapons/effects/bomb_explosion.h"
#include "weapons/effects/explsion_active_knock_back.h"
#include "weapons/special_powers.h"

namespace ka::weapon_builders {

using namespace weapon_tuning;

namespace sp = special_powers_tuning;

namespace {

void Glove(WeaponRig& r, GameObject* o) {
    r.Box(o, {0.08f, 0}, {0.3f, 0.2f}, 0, kWhite);
    r.Disc(o, {0.3f, 0}, 0.22f, kRedPaint);
    r.Disc(o, {0.26f, 0.16f}, 0.09f, kRedPaint, 7);
    r.CircleShape(o, {0.3f, 0}, 0.22f);
}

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

}  // namespace

void BuildPunch(WeaponRig& r) {
    GameObject* main = InHand(r, "Punch", kMediumMass, 10);
    Glove(r, main);
    GameObject* other = InOtherHand(r, "Punch", kMediumMass, 10);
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

namespace {

// A saber blade along +x from `from` to `to`: two layers of translucent glow in the side's
// colour round a bright core, none with an ink outline (a dark edge would put the light
// out).
void SaberBlade(WeaponRig& r, GameObject* o, float from, float to) {
    const Color glow = r.red ? kRedPaint : kSky;
    for (SpriteRenderer* light : {r.Caps(o, {from, 0}, {to, 0}, 0.2f, glow.withAlpha(0.18f), 6),
                                  r.Caps(o, {from, 0}, {to, 0}, 0.12f, glow.withAlpha(0.45f), 6),
                                  r.Caps(o, {from, 0}, {to, 0}, 0.05f, Color::Lerp(glow, kWhite, 0.85f), 7)})
        light->outlineWidth = 0.0f;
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

}  // namespace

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

}  // namespace ka::weapon_builders
