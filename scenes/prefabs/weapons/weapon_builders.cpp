// SPDX-License-Identifier: MIT
#include "scenes/prefabs/weapons/weapon_builders.h"

#include "core/collision_weapon.h"
#include "core/destroy_in_time.h"
#include "platform/physics/collider.h"
#include "platform/physics/point_effector.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "scenes/prefabs/effects.h"
#include "scenes/prefabs/hit_logic.h"
#include "weapons/effects/power_looks.h"
#include "weapons/special_powers.h"
#include "weapons/weapon_step.h"

namespace ka::weapon_builders {

using namespace weapon_tuning;

// Assembles the parts that both fighters' weapons share: held objects, gauges, knockback zones,
// projectile pools, trails, blasts and the hit records of powers. The WeaponRig passed in carries
// the side, which settles the name digits, the colours and which fighter's body layer a push or
// power strike aims at. BodyOf turns a missing object or a missing body into null, so a held
// weapon then gets no hinge and OwnGroup falls back to 0. Pooled shots and knockback zones are
// built switched off and must be activated before they act.
RigidBody* BodyOf(GameObject* o) { return o ? o->GetComponent<RigidBody>() : nullptr; }

// The digit gives the side and its doubling marks the second copy: "Sword" becomes Sword1 or
// Sword11 for blue, Sword2 or Sword22 for red. kHeldBalance names weapons by the base alone, so
// renaming a base means changing its entry there too.
std::string Name(const char* base, bool red, bool second) {
    std::string s = base;
    s += red ? (second ? "22" : "2") : (second ? "11" : "1");
    return s;
}

// The hand itself must exist, because HandTip reads its transform.
GameObject* InHand(WeaponRig& r, const char* base, float mass, float limit, bool second) {
    GameObject* hand = r.fighter.weaponHand;
    return r.Held(Name(base, r.red, second).c_str(), mass, BodyOf(hand), r.HandTip(hand), limit);
}

GameObject* InOtherHand(WeaponRig& r, const char* base, float mass, float limit) {
    GameObject* hand = r.fighter.otherHand;
    return r.Held(Name(base, r.red, true).c_str(), mass, BodyOf(hand), r.HandTip(hand), limit);
}

LineRenderer* Gauge(WeaponRig& r, GameObject* o, Vec2 base, float scale) {
    LineRenderer* l = r.Line(o, {{0, 0}, {0, -3.2f}}, 0.05f / scale, r.red ? kOrange : kSky, 8);
    l->transform().SetLocalPosition(r.M(base));
    // The line is drawn down its own y axis, and this quarter turn lays it towards the opponent:
    // (0, -3.2) becomes (3.2, 0) for blue at +90 degrees and (-3.2, 0) for red at -90, before
    // scaling.
    l->transform().SetLocalRotation(90.0f * r.dir);
    l->transform().SetLocalScale({scale, scale});
    return l;
}

SpriteRenderer* Gem(WeaponRig& r, GameObject* o, Vec2 at, float radius) {
    return r.Disc(o, at, radius, r.red ? Color(1, 1, 0) : Color(0, 1, 1), 8);
}

// `weapon` is dereferenced only with `setAtStart`. Otherwise it is left untouched, and the caller
// has to keep the returned effector if the weapon needs it.
PointEffector* KnockBack(WeaponRig& r, GameObject* o, WeaponStep* weapon, float force, float radius, bool setAtStart) {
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
        // A small placeholder until the weapon applies knockBackRadius.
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
        // Shots are parked below the fighter one unit apart, so shot 0 waits 10 units under the
        // root and shot 2 waits 12 under it.
        p->transform().SetPosition(r.fighter.root->transform().position() + Vec2{0, -10.0f - i});
        auto* body = p->AddComponent<RigidBody>();
        body->SetMass(mass);
        body->SetBullet(true);
        auto* c = p->AddComponent<CircleCollider>();
        c->SetRadius(radius);
        // Runs once the body and collider are in place, so a look may call AddStreak, which reads
        // the shot's body.
        look(p);
        AttachCollisionWeapon(p, !r.red, kProjectileHit);
        p->SetActive(false);
    }
    return pool;
}

void AddStreak(WeaponRig& r, GameObject* shot, float width, Color colour) {
    GameObject* o = r.Child("Streak", shot);
    auto* streak = o->AddComponent<Streak>();
    streak->body = shot->GetComponent<RigidBody>();
    streak->startWidth = width;
    streak->endWidth = width * 0.3f;
    streak->startColor = colour.withAlpha(0.95f);
    streak->endColor = colour.withAlpha(0.0f);
    streak->sortingOrder = 7;  // under the shot's own look
}

Color TrailColour(const WeaponRig& r) { return r.red ? Color(1.0f, 0.6f, 0.25f) : Color(0.3f, 0.72f, 1.0f); }

// `tip` is given in blue's facing and mirrored by Child. Whatever `on` captures must outlive the
// trail, which keeps the callback.
void AddPowerTrail(WeaponRig& r, GameObject* o, Vec2 tip, float width, Color colour, std::function<bool()> on) {
    GameObject* t = r.Child("Trail", o, tip);
    auto* ribbon = t->AddComponent<LineRenderer>();
    ribbon->startWidth = width;
    ribbon->endWidth = 0.0f;
    ribbon->startColor = colour.withAlpha(0.9f);
    ribbon->endColor = colour.withAlpha(0.0f);
    ribbon->sortingOrder = 5;  // behind the weapon
    auto* trail = t->AddComponent<PowerTrail>();
    trail->line = ribbon;
    trail->on = std::move(on);
}

int OwnGroup(WeaponRig& r) {
    RigidBody* torso = BodyOf(r.fighter.body);
    return torso ? torso->collisionGroup() : 0;
}

void StrikeDisc(WeaponRig& r, GameObject* o, int group, float radius, const WeaponHitTuning& hit, int steps) {
    o->tag = "arme";
    auto* body = o->AddComponent<RigidBody>();
    body->SetBodyType(BodyType::Kinematic);
    body->SetCollisionGroup(group);
    o->AddComponent<CircleCollider>(radius)->SetShoves(false);  // strikes what it covers, prises no part off
    AttachCollisionWeapon(o, !r.red, hit);
    o->AddComponent<DestroyInTime>()->timeToDesactive = steps;
}

GameObject* Blast(WeaponRig& r, GameObject* parent, const ExplosionTuning& t) {
    GameObject* b = BuildExplosion(r.world, "Blast", t, parent);
    // Narrows the explosion's push to the opponent's body layer, bit 8 or 11, so the blast does
    // not shove the fighter who set it off. An explosion without this child keeps its mask.
    if (GameObject* k = b->FindChild("KnockBack"))
        if (auto* e = k->GetComponent<PointEffector>()) e->colliderMask = 1u << (r.red ? kBlueBody : kRedBody);
    return b;
}

int PowerTarget(const WeaponRig& r) { return r.red ? kBlueBody : kRedBody; }

void PowerHurts(WeaponRig& r, GameObject* o, const WeaponHitTuning& hit, bool endOnScenery) {
    auto* touch = o->AddComponent<PowerTouch>();
    touch->targetLayer = PowerTarget(r);
    touch->endOnScenery = endOnScenery;
    AttachCollisionWeapon(o, !r.red, hit);
}

}  // namespace ka::weapon_builders
