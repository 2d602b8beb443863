// SPDX-License-Identifier: MIT
#include "scenes/prefabs/weapons/fighter_weapons.h"

#include <vector>

#include "core/collision_weapon.h"
#include "core/weapon_choose.h"
#include "platform/physics/physics_world.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "scenes/prefabs/fighter.h"
#include "scenes/prefabs/fighter_tuning.h"
#include "scenes/prefabs/weapons/charge_gauge.h"
#include "scenes/prefabs/weapons/firearms.h"
#include "scenes/prefabs/weapons/melee.h"
#include "scenes/prefabs/weapons/special_powers.h"
#include "scenes/prefabs/weapons/tethered.h"
#include "scenes/prefabs/weapons/thrown.h"
#include "scenes/prefabs/weapons/weapon_builders.h"
#include "scenes/prefabs/weapons/weapon_look.h"
#include "scenes/prefabs/weapons/weapon_tuning.h"

namespace ka {

using namespace weapon_tuning;
using namespace weapon_builders;

namespace {

// Gives a fighter its whole arsenal and ties it into the match. AttachWeapons builds every held
// weapon for one side, then the pools of shots and effects, and finally applies the balance
// factors to the held weapons' hits. WireWeaponChoose then finds those objects by name and stores
// them in the chooser, so it has to run after the fighters are armed. SetWeaponLayerMatrix works
// on the physics world alone and decides which layers of weapons, bodies, shields and scenery
// meet.
void BuildPools(WeaponRig& r) {
    const bool red = r.red;
    // The pool names must match the chooser's member names letter for letter, odd capitals
    // included, because WireWeaponChoose searches for exactly those names. The callback dresses
    // one pooled arrow.
    GameObject* arrows = PoolOf(r, red ? "FlecheRouge" : "FlecheBLeu", kPoolSize, 0.1f, 0.06f, [&](GameObject* p) {
        r.Caps(p, {-0.4f, 0}, {0.35f, 0}, 0.02f, kWood);
        r.Poly(p, {{0.35f, -0.06f}, {0.48f, 0}, {0.35f, 0.06f}}, kSteel);
        r.Poly(p, {{-0.42f, 0}, {-0.3f, 0}, {-0.38f, 0.08f}}, kRedPaint);
        AddStreak(r, p, 0.1f, Color(1.0f, 0.85f, 0.45f));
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
    // No name is passed here, yet the wiring looks for the ink pools as EncreBleu and EncreRouge.
    BuildInkPool(r);
}

}  // namespace

void AttachWeapons(World& world, const FighterParts& fighter) {
    // The side is read from the root's layer, so that layer must be set before this call; anything
    // other than kRedBody is armed as blue.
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
                for (CollisionWeapon* hit : o->GetComponents<CollisionWeapon>()) {
                    // Scales in place what the builders set, so it has to follow them and run once
                    // per fighter; a second pass would multiply again. A sword push of 300 with a
                    // push factor of 0.5, for example, would become 150. The search includes
                    // inactive objects because the weapons rest inactive, and names that are not
                    // found are skipped.
                    hit->DAMAGE *= b.scale;
                    hit->chocpowerTete *= b.push;
                    hit->chocpowerMember *= b.push;
                    hit->chocpowerSmallMember *= b.push;
                }
}

// IgnoreLayerCollision switches a pair off by default, and a final false switches it back on.
// Pairs that must meet are set explicitly, so they do not depend on what the matrix held before.
void SetWeaponLayerMatrix(World& world) {
    PhysicsWorld& p = world.physics();
    // Each side's weapons: the normal layer and the special one (boots, the leaping axe).
    const int blueWeapons[] = {kBlueWeapon, kBlueSpecial}, redWeapons[] = {kRedWeapon, kRedSpecial};
    // Blue weapons pass through their own fighter and each other, the inner loop also covering a
    // layer against itself. They meet the red body and the red weapons, so blades can clash.
    for (int bw : blueWeapons) {
        p.IgnoreLayerCollision(bw, kBlueBody);
        for (int other : blueWeapons) p.IgnoreLayerCollision(bw, other);
        p.IgnoreLayerCollision(bw, kRedBody, false);
        for (int rw : redWeapons) p.IgnoreLayerCollision(bw, rw, false);
    }
    // The mirror for red. The pairs of red against blue weapons were already switched on above.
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
        // Every one of the 32 layers is set for both shields. For kRedWeapon the blue shield gets
        // false and blocks, while the red shield gets true and lets it through; for a body or
        // scenery layer both get true.
        const bool redWeapon = layer == kRedWeapon || layer == kRedSpecial;
        const bool blueWeapon = layer == kBlueWeapon || layer == kBlueSpecial;
        p.IgnoreLayerCollision(fighter_tuning::kBlueShieldLayer, layer, !redWeapon);
        p.IgnoreLayerCollision(fighter_tuning::kRedShieldLayer, layer, !blueWeapon);
    }
}

// Fills the chooser's members from tables that pair an object name with a pointer to the member.
// Inactive objects are searched too, since weapons wait inactive.
void WireWeaponChoose(World& world, weaponChoose& c) {
    auto find = [&](const char* name) { return world.FindIncludingInactive(name); };
    struct Named {
        const char* name;
        GameObject* weaponChoose::*slot;
    };
// Turns one identifier into both the name to search for and the member to fill: KA_SLOT(Sword1)
// becomes { "Sword1", &weaponChoose::Sword1 }. Renaming a member therefore also changes the object
// name looked for, and a mismatch with the builders still compiles.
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
    // The same macro fits here because the entry has the same shape; only the member type differs,
    // a list instead of a single object.
    static const NamedPool kPoolSlots[] = {
        KA_SLOT(FlecheBLeu),     KA_SLOT(FlecheRouge),     KA_SLOT(BombBleu),   KA_SLOT(BombRouge),
        KA_SLOT(PiocheBleu),     KA_SLOT(PiocheRouge),     KA_SLOT(PortalBleu), KA_SLOT(PortalRouge),
        KA_SLOT(LightSaberBleu), KA_SLOT(LightSaberRouge), KA_SLOT(EncreBleu),  KA_SLOT(EncreRouge),
    };
#undef KA_SLOT
    // The search result is stored as it is, so a weapon that was not built leaves a null slot.
    for (const Named& n : kSlots) c.*n.slot = find(n.name);
    // Copies the container's children as they are now, so objects added to the pool later are not
    // in the list. If the container is not found, the member keeps what it had.
    for (const NamedPool& n : kPoolSlots)
        if (GameObject* container = find(n.name)) c.*n.pool = container->children();
}

}  // namespace ka
