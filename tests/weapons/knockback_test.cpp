// SPDX-License-Identifier: MIT
#include "platform/physics/collider.h"
#include "platform/physics/point_effector.h"
#include "tests/fixtures/fight_fixture.h"

namespace ka {
namespace {

class KnockBackTest : public FightFixture {};

// Weapons that carry a knockback effector give it its force and reach when they start;
// it stays off until a power hit switches it on.
TEST_F(KnockBackTest, WeaponsSetTheirEffectorAtStart) {
    struct Case {
        int id;
        const char* object;
        float force, radius;
    };
    for (const Case& c : std::vector<Case>{{9, "Punch1", 1060, 1.1f},
                                           {2, "Marteau1", 1035, 1.1f},
                                           {12, "Knife1", 1006, 1.2f},
                                           {6, "Yoyo1", 1030, 1.26f},
                                           {8, "Boot1", 1045, 1.61f}}) {
        hub->weaponB = c.id;
        hub->weaponR = 1;
        StartFight();
        world.StepFrames(2);
        GameObject* weapon = world.Find(c.object);
        ASSERT_NE(weapon, nullptr) << c.object;
        GameObject* k = weapon->FindChild("KnockBack");
        ASSERT_NE(k, nullptr) << c.object;
        auto* e = k->GetComponent<PointEffector>();
        auto* zone = k->GetComponent<CircleCollider>();
        EXPECT_FLOAT_EQ(e->forceMagnitude, c.force) << c.object;
        EXPECT_FLOAT_EQ(zone->radius(), c.radius) << c.object;
        EXPECT_TRUE(zone->isTrigger());
        EXPECT_FALSE(k->activeSelf()) << "off until a power hit";
        EXPECT_EQ(e->colliderMask, 1u << 11) << "pushes only the red fighter's parts";
    }
}

}  // namespace
}  // namespace ka
