// SPDX-License-Identifier: MIT
#include "scenes/prefabs/weapons/charge_gauge.h"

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
#include "scenes/prefabs/weapons/weapon_builders.h"
#include "scenes/prefabs/weapons/weapon_look.h"
#include "scenes/prefabs/weapons/weapon_tuning.h"
#include "weapons/charge_gauge.h"
#include "weapons/effects/bomb_explosion.h"
#include "weapons/effects/explsion_active_knock_back.h"

namespace ka::weapon_builders {

using namespace weapon_tuning;

// Builds the two held weapons that charge a gauge and dash, and the exhaust plume of that dash.
// Each weapon builder makes the held body with its looks and hit shapes, attaches the behaviour
// and its gauge, and then passes through one shared step that hands over the body, the dash
// strength, the fighter's legs and the plume. The plume builder stands apart from that step
// because the free duel blades use it too.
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

namespace {

// What the sword and the hammer share: the legs they walk, the exhaust, the dash.
void WireChargeGauge(WeaponRig& r, Sword* b, GameObject* o, Vec2 exhaustAt, float dash) {
    // `o` must be the object whose body the dash drives: the blade for the sword, but the head and
    // not the handle for the hammer.
    b->rbSword = BodyOf(o);
    // The unit depends on the weapon: the sword's value scales a move per second, the hammer's a
    // force, so the two cannot be compared or swapped.
    b->speed2 = dash;
    b->Jambe1 = r.fighter.legs[0];
    b->Jambe2 = r.fighter.legs[1];
    b->Gaz = DashExhaust(r, o, exhaustAt);
}

}  // namespace

void BuildSword(WeaponRig& r) {
    GameObject* o = InHand(r, "Sword", kSwordMass);
    r.Caps(o, {-0.12f, 0}, {0.16f, 0}, 0.06f, kLeather);  // grip
    r.Disc(o, {-0.2f, 0}, 0.07f, kGold);                  // pommel
    r.Poly(o, {{0.22f, -0.05f}, {1.5f, -0.05f}, {1.72f, 0}, {1.5f, 0.05f}, {0.22f, 0.05f}}, kSteel);
    r.Box(o, {0.2f, 0}, {0.09f, 0.44f}, 0, kGold);  // guard
    // The hit box runs from x 0.2 to 1.7, the blade up to just short of its 1.72 tip. Grip and
    // pommel are looks only.
    r.BoxShape(o, {0.95f, 0}, {1.5f, 0.1f});
    // The dash's blows land hard enough to throw the opponent (see kSwordPush).
    if (auto* hit = o->GetComponent<CollisionWeapon>()) {
        // Set while the weapon is being built, so if the balance table lists the sword,
        // AttachWeapons scales these values afterwards.
        hit->chocpowerTete = charge_gauge_tuning::kSwordPush;
        hit->chocpowerMember = charge_gauge_tuning::kSwordPush;
        hit->chocpowerSmallMember = charge_gauge_tuning::kSwordPush;
    }
    auto* b = Behave<Sword>(r, o, 0, 0, "swoosh");
    b->SwordCharge = Gauge(r, o, {0.3f, 0.0f}, 0.4f);
    WireChargeGauge(r, b, o, {-0.25f, 0}, charge_gauge_tuning::kSwordDash);
    // The trail shows while RecupHit is above zero. The callback holds a checked Ref, so it
    // answers false once the sword is gone.
    AddPowerTrail(r, o, {1.6f, 0}, 0.3f, TrailColour(r),
                  [sword = Ref<Sword>(b)] { return sword && sword->RecupHit > 0; });
}

// The hammer is two bodies: a light handle in the hand and a heavy head fixed to it at x 0.85,
// where the handle's hit box ends. The behaviour, gauge and exhaust all go on the head.
void BuildHammer(WeaponRig& r) {
    GameObject* handle = InHand(r, "Marteau", kLightMass, kGripLimit, true);
    r.Caps(handle, {-0.1f, 0}, {0.8f, 0}, 0.05f, kWood);
    r.BoxShape(handle, {0.4f, 0}, {0.9f, 0.1f});
    GameObject* head = r.Fixed(Name("Marteau", r.red).c_str(), kHeavyMass, handle, {0.85f, 0});
    r.Box(head, {0, 0}, {0.42f, 0.62f}, 0, kDarkSteel);
    r.Box(head, {0, 0.33f}, {0.46f, 0.08f}, 0, kSteel);
    r.Box(head, {0, -0.33f}, {0.46f, 0.08f}, 0, kSteel);
    // One box stands in for the head and its two bands, which reach 0.37 each way against the
    // box's 0.35.
    r.BoxShape(head, {0, 0}, {0.42f, 0.7f});
    auto* b = Behave<Hammer>(r, head, kSteerHeavy, 0);
    b->SwordCharge = Gauge(r, head, {-0.75f, 0.1f}, 0.2f);
    b->foregroundOrder = charge_gauge_tuning::kGaugeForeground;
    b->spinSide = r.dir;  // the red copy is mirrored: its spin must still go forwards
    WireChargeGauge(r, b, head, {0, 0}, charge_gauge_tuning::kHammerSpin);
    // Takes the behaviour as an argument, so it has to come after Behave.
    KnockBack(r, head, b, kKnockHammer.force, kKnockHammer.radius);
}

}  // namespace ka::weapon_builders
