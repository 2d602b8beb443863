// SPDX-License-Identifier: MIT
#include "scenes/prefabs/hit_logic.h"

#include "core/collision_weapon.h"
#include "core/skinad.h"
#include "modes/barre.h"
#include "platform/audio/synth.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"
#include "scenes/prefabs/fighter.h"
#include "scenes/prefabs/hit_effect.h"
#include "scenes/prefabs/round_ui.h"

namespace ka {

namespace {

// Equips fighters and weapons for hits in two stages. While the pieces are built, AttachHitLogic
// puts a skinad on each body part that exists and AttachCollisionWeapon gives a weapon its side,
// strengths, sounds and spark. WireHitLogic runs afterwards and finds the opponent's objects by
// name, so those names must match the ones the fighters and life bars were built with.
void AddPart(GameObject* part, bool blue) {
    if (!part) return;
    auto* s = part->AddComponent<skinad>();
    s->Player1 = blue;
    s->CoupBrakel1 = Clips().Get("hit");
    s->CoupBrakel2 = Clips().Get("hit_head");
    s->CoupBrakel3 = Clips().Get("hit");
}

template <class T>
T* FindOn(World& w, const char* name) {
    GameObject* o = w.FindIncludingInactive(name);
    return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

void AttachHitLogic(World&, const FighterParts& f) {
    // The side comes from the root's name alone: anything but "Player", or no root at all, counts
    // as red.
    const bool blue = f.root && f.root->name == "Player";
    for (GameObject* part : {f.head, f.body, f.body2, f.weaponArm, f.weaponHand, f.otherArm, f.otherHand})
        AddPart(part, blue);
    for (int i = 0; i < 2; ++i) {
        AddPart(f.legs[i], blue);
        AddPart(f.feet[i], blue);
    }
}

// Leaves attackOnlyEnemy alone; that setting is applied only when the weapon is attached.
void SetHitStrengths(CollisionWeapon& cw, const WeaponHitTuning& t) {
    cw.DAMAGE = t.damage;
    cw.chocpowerWeapon = t.chocpowerWeapon;
    cw.chocpowerTete = t.chocpowerTete;
    cw.chocpowerMember = t.chocpowerMember;
    cw.chocpowerSmallMember = t.chocpowerSmallMember;
}

CollisionWeapon* AttachCollisionWeapon(GameObject* weapon, bool blue, const WeaponHitTuning& t) {
    if (!weapon) return nullptr;
    World& w = weapon->world();
    auto* cw = weapon->AddComponent<CollisionWeapon>();
    cw->BlueObject = blue;
    cw->RedObject = !blue;
    cw->AttackOnlyEnnemy = t.attackOnlyEnemy;
    SetHitStrengths(*cw, t);
    cw->CoupArme = Clips().Get("clash");
    cw->CoupArme2 = Clips().Get("clash");
    cw->CoupArme3 = Clips().Get("swoosh");
    cw->CoupBrakel1 = Clips().Get("hit");
    cw->CoupBrakel2 = Clips().Get("hit_head");
    cw->CoupBrakel3 = Clips().Get("hit");
    // Built without a parent, so the spark is not carried along by the weapon's movement.
    cw->collision = BuildHitEffect(w, blue ? "Hit Spark" : "Hit Spark d",
                                   blue ? Color(0.75f, 0.9f, 1.0f) : Color(1.0f, 0.85f, 0.6f));
    return cw;
}

// Fills only empty references, so a repeated call keeps what is set and retries what was not
// found. A blue weapon gets the red bar and "Body d", but "Direction" from its own side.
void WireHitLogic(World& w) {
    barre* blueBar = FindOn<barre>(w, kBlueLifeBarName);
    barre* redBar = FindOn<barre>(w, kRedLifeBarName);
    for (CollisionWeapon* cw : w.FindObjectsOfType<CollisionWeapon>(true)) {
        const bool blue = cw->BlueObject;
        if (!cw->AutreJoueur) cw->AutreJoueur = blue ? redBar : blueBar;
        if (!cw->CorpsDeAutreStick) cw->CorpsDeAutreStick = FindOn<RigidBody>(w, blue ? "Body d" : "Body");
        if (!cw->PlayerBout) cw->PlayerBout = w.FindIncludingInactive(blue ? "Direction" : "Direction2");
    }
}

}  // namespace ka
