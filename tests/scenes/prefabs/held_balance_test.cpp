// SPDX-License-Identifier: MIT
// The per-weapon held balance reaches the held weapon on both sides: its damage and its
// push on the opponent's parts scale, the clash between weapons does not.
#include <gtest/gtest.h>

#include <string>

#include "core/collision_weapon.h"
#include "scenes/prefabs/weapons/firearms_tuning.h"
#include "scenes/prefabs/weapons/melee_tuning.h"
#include "scenes/prefabs/weapons/weapon_tuning.h"
#include "tests/fixtures/fight_fixture.h"

namespace ka {
namespace {

using namespace weapon_tuning;

class HeldBalanceTest : public FightFixture {};

const HeldBalance& Entry(const std::string& weapon) {
    for (const HeldBalance& b : kHeldBalance)
        if (weapon == b.weapon) return b;
    ADD_FAILURE() << weapon << " has no held balance";
    return kHeldBalance[0];
}

TEST_F(HeldBalanceTest, ScalesDamageAndPushOfTheHeldWeaponButNotTheClash) {
    struct Case {
        int id;
        const char* held;
        float damage;             // the held object's own hit before the balance
        float head, limb, torso;  // and its own push
    };
    const float d = kHeldHit.damage, h = kHeldHit.chocpowerTete, l = kHeldHit.chocpowerMember,
                t = kHeldHit.chocpowerSmallMember, shove = melee_tuning::kSpearShove;
    // Weapons that push less than they were built to, and one that keeps its push.
    for (Case c : {Case{13, "Guitare", d, h, l, t}, Case{14, "Katana", d, h, l, t},
                   Case{21, "Sniper", firearms_tuning::kSniperKnock, h, l, t},
                   Case{26, "Bazouka", firearms_tuning::kBazoukaKnock, h, l, t}, Case{17, "Faux", d, h, l, t},
                   Case{24, "Spear", d, shove, shove, shove}, Case{2, "Marteau", d, h, l, t}}) {
        SCOPED_TRACE(c.held);
        hub->weaponB = hub->weaponR = c.id;
        StartFight();
        const HeldBalance& b = Entry(c.held);
        for (const char* side : {"1", "2"}) {
            GameObject* held = world.FindIncludingInactive(std::string(c.held) + side);
            ASSERT_NE(held, nullptr) << side;
            auto* hit = held->GetComponent<CollisionWeapon>();
            ASSERT_NE(hit, nullptr);
            EXPECT_FLOAT_EQ(hit->DAMAGE, c.damage * b.scale);
            EXPECT_FLOAT_EQ(hit->chocpowerTete, c.head * b.push);
            EXPECT_FLOAT_EQ(hit->chocpowerMember, c.limb * b.push);
            EXPECT_FLOAT_EQ(hit->chocpowerSmallMember, c.torso * b.push);
            EXPECT_FLOAT_EQ(hit->chocpowerWeapon, kHeldHit.chocpowerWeapon);
        }
    }
}

}  // namespace
}  // namespace ka
