#include "tests/fixtures/fight_fixture.h"

namespace ka {
namespace {

class RoundReload : public FightFixture {};

// Many rounds in a row leave nothing behind: the same objects, timers and routines each time.
TEST_F(RoundReload, RepeatedFightLoadsLeaveNothingBehind) {
    // Fixed weapons: a random draw would change how many weapon objects a round keeps.
    hub->weaponB = 7;
    hub->weaponR = 15;
    StartFight();
    world.StepFrames(5);
    const std::size_t objects = world.objectCount();
    const std::size_t timers = world.timerCount();
    const std::size_t routines = world.routineCount();
    const std::size_t bodies = world.FindObjectsOfType<RigidBody>(true).size();
    for (int round = 0; round < 60; ++round) {
        world.LoadScene("GamePlay");
        world.StepFrames(6);
        ASSERT_EQ(world.objectCount(), objects) << "round " << round;
        ASSERT_EQ(world.timerCount(), timers);
        ASSERT_EQ(world.routineCount(), routines);
        ASSERT_EQ(world.FindObjectsOfType<RigidBody>(true).size(), bodies);
        ASSERT_TRUE(AllBodiesSane());
    }
    EXPECT_EQ(GameManager::instance.get(), hub);
}

}  // namespace
}  // namespace ka
