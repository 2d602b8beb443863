// SPDX-License-Identifier: MIT
#include "core/game_begin.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/time/time.h"
#include "platform/util/random.h"

namespace ka {
namespace {

// Checks how a round is prepared: which arena is drawn, and how the scene follows the hub's
// settings once loaded. The draw is tested alone by sampling it many times. The other tests set
// the hub first, load the fight and then read the scores, joysticks, fighters and arena from the
// scene.
TEST(GameBeginDraw, RandomArenaRulesWithAndWithoutHealthBars) {
    Random::Seed(5);
    std::set<int> withBars, without;
    // Far more draws than the 29 arenas expected, so the set sizes prove that each allowed arena
    // turns up, not just that the barred ones stay out. The fixed seed makes the result
    // repeatable.
    for (int i = 0; i < 4000; ++i) {
        withBars.insert(GameBegin::DrawRandomArena(0, true));
        without.insert(GameBegin::DrawRandomArena(0, false));
    }
    EXPECT_EQ(withBars.count(21), 0u);
    EXPECT_EQ(withBars.count(30), 0u);
    EXPECT_EQ(withBars.count(31), 0u);
    EXPECT_EQ(withBars.count(22), 1u) << "the menu's arena is played only with health bars";
    EXPECT_EQ(withBars.size(), 29u);
    EXPECT_EQ(without.count(21), 0u);
    EXPECT_EQ(without.count(22), 0u);
    EXPECT_EQ(without.count(31), 0u);
    EXPECT_EQ(without.size(), 29u);
}

}  // namespace
}  // namespace ka

#include "platform/render/ui.h"
#include "tests/fixtures/fight_fixture.h"

namespace ka {
namespace {

class GameBeginRound : public FightFixture {
protected:
    // Looked up on each call, because loading a fight replaces the object and a kept pointer would
    // go stale.
    GameBegin* Begin() { return world.FindObjectOfType<GameBegin>(true); }
};

// The victories live in the hub, which outlasts the scene, so the second load must show 4 where
// the first showed 3.
TEST_F(GameBeginRound, ScoreBoardsCarryTheVictoriesAcrossReloads) {
    hub->GaucheVictory = 3;
    hub->DroiteVictory = 1;
    StartFight();
    EXPECT_EQ(Begin()->ScoreGauche->text, "3");
    EXPECT_EQ(Begin()->ScoreDroite->text, "1");
    EXPECT_TRUE(Begin()->ScoreGauche->gameObject()->activeInHierarchy());
    hub->GaucheVictory = 4;
    StartFight();
    EXPECT_EQ(Begin()->ScoreGauche->text, "4");
}

// Loads the scene directly and steps it by hand to catch the hold at the start. Blue is frozen
// after 2 steps, has not moved after 32, and both bodies are free after 62.
TEST_F(GameBeginRound, FightersHangStillForTheDelayThenGoFree) {
    world.LoadSceneNow("GamePlay");
    world.StepFrames(2);
    RigidBody* blue = Part("Body");
    EXPECT_EQ(blue->constraints(), RigidbodyConstraints::FreezeAll);
    Vec2 held = blue->position();
    world.StepFrames(30);
    EXPECT_LT(Vec2::Distance(blue->position(), held), 1e-3f);
    world.StepFrames(30);
    EXPECT_EQ(blue->constraints(), RigidbodyConstraints::None);
    EXPECT_EQ(Part("Body d")->constraints(), RigidbodyConstraints::None);
}

// `LeftUser` picks the joystick that stays. Changing it during a round takes effect through
// `OnChangeJoystick`, with no reload.
TEST_F(GameBeginRound, SinglePlayerHidesTheJoystickNobodyUses) {
    hub->OnePlayer = true;
    hub->LeftUser = false;
    StartFight();
    EXPECT_FALSE(world.FindIncludingInactive("LeftJoystick")->activeSelf());
    EXPECT_TRUE(world.FindIncludingInactive("RightJoystick")->activeSelf());
    hub->LeftUser = true;
    Begin()->OnChangeJoystick();
    EXPECT_TRUE(world.FindIncludingInactive("LeftJoystick")->activeSelf());
    EXPECT_FALSE(world.FindIncludingInactive("RightJoystick")->activeSelf());
}

TEST_F(GameBeginRound, SurvivalHidesRedAndShowsNoScoreBoards) {
    hub->Survival = true;
    StartFight();
    // `Find` passes over inactive objects, so a null result means red is hidden or absent.
    EXPECT_EQ(world.Find("Player 2"), nullptr);
    EXPECT_EQ(Begin()->RandomMap, -1);
    EXPECT_FALSE(Begin()->ScoreGauche->gameObject()->activeSelf());
    hub->Survival = false;
}

// Arena 22 is set together with health bars, the one setting in which the random draw allows it
// too.
TEST_F(GameBeginRound, FixedArenaTwentyTwoIsBuiltAndPauseStopsTheClock) {
    hub->map = 22;
    hub->HealthBar = true;
    StartFight();
    ASSERT_NE(Begin()->arena, nullptr);
    EXPECT_EQ(Begin()->arena->name, "Arena 22");
    EXPECT_TRUE(world.FindIncludingInactive("Life Bar Frame")->activeInHierarchy());
    Begin()->ClickPause();
    world.StepFrames(1);
    EXPECT_EQ(world.time().timeScale, 0.0f);
    EXPECT_TRUE(Begin()->_popupSetting->activeSelf());
    // Sets the clock running again so that the pause does not outlive the test.
    Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace ka
