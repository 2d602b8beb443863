// SPDX-License-Identifier: MIT
#include "core/weapon_choose.h"

#include <algorithm>
#include <set>
#include <string>

#include "core/effacable.h"
#include "core/stored_keys.h"
#include "tests/fixtures/fight_fixture.h"

namespace ka {
namespace {

// Checks how a fight picks its weapons and clears away the ones not chosen. A test sets the hub's
// weaponB and weaponR, where 0 asks for a random draw and another number fixes the weapon, then
// calls StartFight and reads the result from the weaponChoose object and the world. LiveWeapons
// looks at one fighter's weapon objects by name, while Alive and Gone look at the chooser's
// ammunition pools.
class WeaponChooseTest : public FightFixture {
protected:
    weaponChoose* Chooser() { return world.FindObjectOfType<weaponChoose>(); }
    // Names of the live weapon objects (tagged "arme", carrying the marker) of one fighter.
    std::set<std::string> LiveWeapons(const char* root) {
        std::set<std::string> out;
        for (Effacable* e : world.FindObjectsOfType<Effacable>(true)) {
            GameObject* o = e->gameObject();
            // Objects already marked for destruction can still be found for a while, so they are
            // left out; the root's name tells the two fighters apart.
            if (!o->destroying() && o->root()->name == root) out.insert(o->name);
        }
        return out;
    }
    // Compares addresses with the world's list and never follows them, since pool entries may
    // point at destroyed objects. An empty pool is not alive, so a pool that was never filled
    // cannot pass by accident.
    bool Alive(const std::vector<GameObject*>& pool) {
        const auto all = world.objects();
        for (GameObject* p : pool)
            if (std::find(all.begin(), all.end(), p) == all.end()) return false;
        return !pool.empty();
    }
    // Unlike Alive, this holds for an empty pool, as nothing of it remains.
    bool Gone(const std::vector<GameObject*>& pool) {
        const auto all = world.objects();
        for (GameObject* p : pool)
            if (std::find(all.begin(), all.end(), p) != all.end()) return false;
        return true;
    }
};

TEST_F(WeaponChooseTest, FreshInstallDrawsOnlyTheFirstEight) {
    std::set<int> seen;
    for (int round = 0; round < 25; ++round) {
        // Both sides are set back to 0 before each fight, so that all 25 rounds make two draws.
        hub->weaponB = hub->weaponR = 0;
        StartFight();
        weaponChoose* c = Chooser();
        ASSERT_NE(c, nullptr);
        for (int draw : {c->Choose1, c->Choose2}) {
            EXPECT_GE(draw, 0);
            EXPECT_LT(draw, 8);
            seen.insert(draw);
        }
    }
    // Fifty draws over eight weapons should show at least five different ones; a draw stuck on one
    // value would fail.
    EXPECT_GE(seen.size(), 5u) << "draws spread over the owned weapons";
}

TEST_F(WeaponChooseTest, OwningWeaponTwelveAddsExactlyEntryEleven) {
    const std::vector<int> before = weaponChoose::Candidates();
    EXPECT_EQ(before, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    keys::Weapon.Set(12, 1);
    std::vector<int> after = weaponChoose::Candidates();
    // Stored weapon ids count from 1 and candidates from 0, so weapon 12 becomes entry 11. The
    // first eight need no stored key.
    EXPECT_EQ(after, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 11}));
    EXPECT_TRUE(store.HasKey("weapon_12"));
    EXPECT_FALSE(store.HasKey("weapon_012"));
}

TEST_F(WeaponChooseTest, RandomSameWeaponGivesBothTheBlueDraw) {
    // One more weapon widens the draw to nine entries, and eight rounds make equal draws by luck
    // very unlikely.
    keys::Weapon.Set(20, 1);
    hub->RandomSameWeapon = true;
    for (int round = 0; round < 8; ++round) {
        hub->weaponB = hub->weaponR = 0;
        StartFight();
        EXPECT_EQ(Chooser()->Choose2, Chooser()->Choose1);
    }
}

TEST_F(WeaponChooseTest, RandomSameWeaponWithOneSideFixedChangesNothing) {
    hub->RandomSameWeapon = true;
    hub->weaponB = 0;
    hub->weaponR = 13;
    StartFight();
    weaponChoose* c = Chooser();
    // 31 is what Choose2 holds when no draw was made. It lies outside the owned entries, so it
    // cannot be mistaken for one.
    EXPECT_EQ(c->Choose2, 31) << "red made no draw";
    EXPECT_LT(c->Choose1, 8);
    EXPECT_EQ(LiveWeapons("Player 2"), (std::set<std::string>{"Guitare2"}));
}

TEST_F(WeaponChooseTest, BowOnBlueKeepsTheBlueArrowsAndDestroysTheRedOnes) {
    hub->weaponB = 7;
    hub->weaponR = 1;
    StartFight();
    weaponChoose* c = Chooser();
    EXPECT_TRUE(Alive(c->FlecheBLeu));
    EXPECT_TRUE(Gone(c->FlecheRouge));
    EXPECT_TRUE(Gone(c->BombBleu));
    EXPECT_TRUE(Gone(c->EncreRouge));
}

TEST_F(WeaponChooseTest, AfterAssignmentExactlyTheChosenObjectsExist) {
    struct Case {
        int blue, red;
        std::set<std::string> blueNames, redNames;
    };
    // The cases mix weapons made of one object with weapons made of two. Names on the blue side
    // end in 1 and on the red side in 2, and a second object repeats that digit. Comparing whole
    // sets also catches a weapon that should have been destroyed.
    const Case cases[] = {
        {2, 24, {"Marteau1", "Marteau11"}, {"Spear2", "Spear22"}},
        {1, 1, {"Sword1"}, {"Sword2"}},
        {30, 8, {"Pinceau1", "Pinceau11"}, {"Boot2", "Boot22"}},
    };
    for (const Case& k : cases) {
        hub->weaponB = k.blue;
        hub->weaponR = k.red;
        StartFight();
        EXPECT_EQ(LiveWeapons("Player"), k.blueNames) << k.blue;
        EXPECT_EQ(LiveWeapons("Player 2"), k.redNames) << k.red;
        // LiveWeapons counts hidden objects too, so being visible needs a check of its own.
        for (const auto& n : k.blueNames) EXPECT_TRUE(world.Find(n)->activeInHierarchy()) << n;
        // Weapon layers by side: 9 and 18 (the boots) blue, 12 and 19 red.
        for (GameObject* o : world.FindGameObjectsWithTag("arme")) {
            const bool blue = o->root()->name == "Player";
            const int l = o->layer();
            EXPECT_TRUE(blue ? (l == 9 || l == 18) : (l == 12 || l == 19)) << o->name << " on layer " << l;
        }
    }
}

}  // namespace
}  // namespace ka
