// SPDX-License-Identifier: MIT
#include "core/weapon_choose.h"

#include "core/effacable.h"
#include "core/game_manager.h"
#include "core/stored_keys.h"
#include "platform/scene/world.h"
#include "platform/util/random.h"

namespace ka {

namespace {

using Slot = GameObject* weaponChoose::*;
using Pool = std::vector<GameObject*> weaponChoose::*;

// Settles at the start of a round which weapon each side fights with, then trims the scene to
// match. Start takes the ids chosen in GameManager, draws from Candidates for a side whose id is
// 0, and from then on asks Carries, which accepts either the choice or the draw. ObjectsOf turns
// an id into scene objects through the member pointers in kObjects, so one loop serves both sides.
// Activation has to come before removal, because the sweep destroys marked objects that are still
// inactive.
struct WeaponObjects {
    Slot blue[2];
    Slot red[2];
};

// Indexed by id - 1.
const WeaponObjects kObjects[kWeaponCount] = {
    {{&weaponChoose::Sword1, nullptr}, {&weaponChoose::Sword2, nullptr}},
    {{&weaponChoose::Marteau1, &weaponChoose::Marteau11}, {&weaponChoose::Marteau2, &weaponChoose::Marteau22}},
    {{&weaponChoose::Grappin1, &weaponChoose::Grappin11}, {&weaponChoose::Grappin2, &weaponChoose::Grappin22}},
    {{&weaponChoose::Shoot1, nullptr}, {&weaponChoose::Shoot2, nullptr}},
    {{&weaponChoose::Baguette1, &weaponChoose::Baguette11}, {&weaponChoose::Baguette2, &weaponChoose::Baguette22}},
    {{&weaponChoose::Yoyo1, nullptr}, {&weaponChoose::Yoyo2, nullptr}},
    {{&weaponChoose::Arc1, nullptr}, {&weaponChoose::Arc2, nullptr}},
    {{&weaponChoose::Boot1, &weaponChoose::Boot11}, {&weaponChoose::Boot2, &weaponChoose::Boot22}},
    {{&weaponChoose::Punch1, &weaponChoose::Punch11}, {&weaponChoose::Punch2, &weaponChoose::Punch22}},
    {{&weaponChoose::IceCream1, nullptr}, {&weaponChoose::IceCream2, nullptr}},
    {{&weaponChoose::Chaussure1, &weaponChoose::Chaussure11}, {&weaponChoose::Chaussure2, &weaponChoose::Chaussure22}},
    {{&weaponChoose::Knife1, nullptr}, {&weaponChoose::Knife2, nullptr}},
    {{&weaponChoose::Guitare1, nullptr}, {&weaponChoose::Guitare2, nullptr}},
    {{&weaponChoose::Katana1, nullptr}, {&weaponChoose::Katana2, nullptr}},
    {{&weaponChoose::Bomb1, nullptr}, {&weaponChoose::Bomb2, nullptr}},
    {{&weaponChoose::PortalGun1, nullptr}, {&weaponChoose::PortalGun2, nullptr}},
    {{&weaponChoose::Faux1, nullptr}, {&weaponChoose::Faux2, nullptr}},
    {{&weaponChoose::Scie1, &weaponChoose::Scie11}, {&weaponChoose::Scie2, &weaponChoose::Scie22}},
    {{&weaponChoose::Hache1, nullptr}, {&weaponChoose::Hache2, nullptr}},
    {{&weaponChoose::Lance1, nullptr}, {&weaponChoose::Lance2, nullptr}},
    {{&weaponChoose::Sniper1, nullptr}, {&weaponChoose::Sniper2, nullptr}},
    {{&weaponChoose::Bouclier1, nullptr}, {&weaponChoose::Bouclier2, nullptr}},
    {{&weaponChoose::Gauntlet1, nullptr}, {&weaponChoose::Gauntlet2, nullptr}},
    {{&weaponChoose::Spear1, &weaponChoose::Spear11}, {&weaponChoose::Spear2, &weaponChoose::Spear22}},
    {{&weaponChoose::Lightsaber1, &weaponChoose::Lightsaber11},
     {&weaponChoose::Lightsaber2, &weaponChoose::Lightsaber22}},
    {{&weaponChoose::Bazouka1, nullptr}, {&weaponChoose::Bazouka2, nullptr}},
    {{&weaponChoose::Pioche1, &weaponChoose::Pioche11}, {&weaponChoose::Pioche2, &weaponChoose::Pioche22}},
    {{&weaponChoose::Shuriken1, nullptr}, {&weaponChoose::Shuriken2, nullptr}},
    {{&weaponChoose::IronHand1, nullptr}, {&weaponChoose::IronHand2, nullptr}},
    {{&weaponChoose::Pinceau1, &weaponChoose::Pinceau11}, {&weaponChoose::Pinceau2, &weaponChoose::Pinceau22}},
};

// Pools in the order they are cleared: arrows, bombs, pickaxes, portals, light-saber
// pieces, ink.
struct PoolEntry {
    // Weapon id as Carries expects it, counted from 1: 7 here belongs to row 6 of kObjects, the
    // Arc objects.
    int id;
    Pool blue, red;
};
const PoolEntry kPools[] = {
    {7, &weaponChoose::FlecheBLeu, &weaponChoose::FlecheRouge},
    {15, &weaponChoose::BombBleu, &weaponChoose::BombRouge},
    {27, &weaponChoose::PiocheBleu, &weaponChoose::PiocheRouge},
    {16, &weaponChoose::PortalBleu, &weaponChoose::PortalRouge},
    {25, &weaponChoose::LightSaberBleu, &weaponChoose::LightSaberRouge},
    {30, &weaponChoose::EncreBleu, &weaponChoose::EncreRouge},
};

}  // namespace

// The store is asked with the id, but the list holds id - 1. Ids 1 to 8 pass before the store is
// read, so the result has at least the entries 0 to 7 and a draw from it has something to pick.
std::vector<int> weaponChoose::Candidates() {
    std::vector<int> list;
    for (int id = 1; id <= kWeaponCount; ++id)
        if (id <= kFreeWeapons || keys::Weapon.Get(id) != 0) list.push_back(id - 1);
    return list;
}

std::vector<GameObject*> weaponChoose::ObjectsOf(int id, bool red) const {
    std::vector<GameObject*> out;
    // Keeps id - 1 inside the table; an id such as 0 yields an empty list.
    if (id < 1 || id > kWeaponCount) return out;
    // A null slot means the weapon has one object on that side and is left out. A set slot may
    // still lead to a null field, so callers test each pointer.
    for (Slot s : red ? kObjects[id - 1].red : kObjects[id - 1].blue)
        if (s) out.push_back(this->*s);
    return out;
}

bool weaponChoose::Carries(int id, bool red) const {
    GameManager* hub = SkinChoose.get();
    int chosen = hub ? (red ? hub->weaponR : hub->weaponB) : 0;
    int draw = red ? Choose2 : Choose1;
    // The two values count differently: id 7 matches a choice of 7 or a draw of 6. A missing hub
    // gives 0 and no draw is 31, and neither can match an id from 1 to 30.
    return chosen == id || draw == id - 1;
}

void weaponChoose::Start() {
    if (GameObject* hubObject = world().Find("GameManager")) SkinChoose = hubObject->GetComponent<GameManager>();
    Choose1 = Choose2 = 31;
    GameManager* hub = SkinChoose.get();
    const int weaponB = hub ? hub->weaponB : 0;
    const int weaponR = hub ? hub->weaponR : 0;

    const std::vector<int> list = Candidates();
    // The number indexes the list unchecked, so this relies on Range leaving out its upper bound.
    auto draw = [&] { return list[static_cast<std::size_t>(Random::Range(0, static_cast<int>(list.size())))]; };
    if (weaponB == 0) Choose1 = draw();
    if (weaponR == 0) {
        Choose2 = draw();
        // Copies only when both sides are random; with a chosen blue weapon Choose1 is still 31
        // and red would end up with nothing.
        if (weaponB == 0 && hub && hub->RandomSameWeapon) Choose2 = Choose1;
    }

    for (bool red : {false, true})
        for (int id = 1; id <= kWeaponCount; ++id)
            if (Carries(id, red))
                for (GameObject* o : ObjectsOf(id, red))
                    if (o) o->SetActive(true);

    for (Effacable* mark : world().FindObjectsOfType<Effacable>(true))
        if (!mark->gameObject()->activeInHierarchy()) world().Destroy(mark->gameObject());

    // Each side is judged alone: if blue carries 7 and red does not, FlecheBLeu stays and the
    // objects in FlecheRouge are destroyed.
    for (const PoolEntry& pool : kPools)
        for (bool red : {false, true})
            if (!Carries(pool.id, red))
                for (GameObject* o : this->*(red ? pool.red : pool.blue))
                    if (o) world().Destroy(o);
}

}  // namespace ka
