// SPDX-License-Identifier: MIT
#include "scenes/prefabs/weapons/melee.h"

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
#include "scenes/prefabs/weapons/melee_tuning.h"
#include "scenes/prefabs/weapons/weapon_builders.h"
#include "scenes/prefabs/weapons/weapon_look.h"
#include "scenes/prefabs/weapons/weapon_tuning.h"
#include "weapons/effects/bomb_explosion.h"
#include "weapons/effects/explsion_active_knock_back.h"
#include "weapons/lancier.h"
#include "weapons/melee.h"
#include "weapons/special_powers.h"

namespace ka::weapon_builders {

using namespace weapon_tuning;

namespace {

// The blast strikes the opponent's parts its disc covers, as a weapon would.
void BlastHurts(WeaponRig& r, GameObject* blast, const WeaponHitTuning& hit) {
    auto* touch = blast->AddComponent<PowerTouch>();
    touch->targetLayer = r.red ? kBlueBody : kRedBody;
    AttachCollisionWeapon(blast, !r.red, hit);
}

}  // namespace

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

namespace {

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

}  // namespace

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

namespace {

// The slam's blow: a solid disc on a body of its own that comes on with the slam for a
// few steps and strikes the opponent's parts it covers with its hit record. The blast
// itself only throws. It keeps its own size while the blast around it swells, and stays
// in its fighter's collision group so it never shoves the one who slams.
void SlamStrike(WeaponRig& r, GameObject* slam) {
    namespace mt = melee_tuning;
    BlastStrike(r, slam, Name("Slam", r.red) + " Strike", mt::kSlamBlast.startScale, mt::kSlamStrikeRadius,
                mt::kSlamStrikeHit, mt::kSlamStrikeSteps);
}

}  // namespace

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
    AddPowerTrail(r, o, {1.95f, 0}, 0.28f, TrailColour(r),
                  [lance = Ref<Lance>(b)] { return lance && lance->Cooldown > Lance::kThrustEnds; });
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
    AddPowerTrail(r, thrown, {1.55f, 0}, 0.25f, TrailColour(r), [] { return true; });  // it flies only when thrown
    thrown->SetActive(false);
    b->Montagne = thrown;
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

}  // namespace ka::weapon_builders
