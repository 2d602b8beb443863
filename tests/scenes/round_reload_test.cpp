// SPDX-License-Identifier: MIT
#include "modes/barre.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_system.h"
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

// A thousand reloads: the engine's own lists (objects, Box2D bodies, renderers, timers,
// routines) end where they began, so nothing piles up over a long session.
TEST_F(RoundReload, AThousandReloadsKeepEveryEngineListTheSameSize) {
    hub->weaponB = 3;
    hub->weaponR = 22;
    StartFight();
    struct Counts {
        std::size_t objects, bodies, renderers, timers, routines;
        bool operator==(const Counts&) const = default;
    };
    auto counts = [&] {
        return Counts{world.objectCount(), world.physics().bodies().size(), world.render().rendererCount(),
                      world.timerCount(), world.routineCount()};
    };
    world.LoadSceneNow("GamePlay");
    world.StepFrames(1);
    const Counts first = counts();
    EXPECT_GT(first.bodies, 20u) << "both fighters' bodies are listed";
    for (int round = 0; round < 1000; ++round) {
        world.LoadSceneNow("GamePlay");
        world.StepFrames(1);
        if (round % 100 == 99) {
            ASSERT_TRUE(counts() == first) << "after " << round + 1 << " reloads";
        }
    }
    EXPECT_TRUE(AllBodiesSane());
}

// A test may start a second fight while the first, just decided, still counts down to its
// own reload: the start waits on the round that is there at each step.
TEST_F(RoundReload, StartingAFightWhileADecidedRoundReloadsIsSafe) {
    hub->HealthBar = true;
    StartFight();
    for (barre* bar : world.FindObjectsOfType<barre>()) bar->Hp = 0.0f;
    for (int wait : {0, 5, 20, 38}) {
        world.StepFrames(wait);
        StartFight();
        ASSERT_TRUE(AllBodiesSane()) << "after waiting " << wait;
        ASSERT_NE(world.Find("Body"), nullptr);
        for (barre* bar : world.FindObjectsOfType<barre>()) bar->Hp = 0.0f;
    }
}

}  // namespace
}  // namespace ka
