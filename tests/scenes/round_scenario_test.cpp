// SPDX-License-Identifier: MIT
#include "core/endgame.h"
#include "modes/round_end_view.h"
#include "platform/physics/collider.h"
#include "services/ad_policy.h"
#include "tests/fixtures/fight_fixture.h"

namespace ka {
namespace {

class RoundScenario : public FightFixture {};

// Two players; the right stick walks red into the spikes on the right wall. Blue's
// victory is counted, the blue-wins picture shows, and 2.5 s later a fresh round runs
// with the score at 1 to 0.
TEST_F(RoundScenario, RedDrivenIntoTheSpikesLosesAndTheNextRoundLoads) {
    hub->OnePlayer = false;
    hub->weaponB = 7;
    hub->weaponR = 15;
    StartFight();
    world.StepFrames(30);  // both stand
    ASSERT_NE(world.Find("Spikes R"), nullptr);
    const ObjectId firstSpikes = world.Find("Spikes R")->id();

    Hold(true, {1, 0});
    int decidedAt = -1;
    for (int i = 0; i < 1500 && decidedAt < 0; ++i) {
        world.StepFrames(1);
        if (hub->_isStop) decidedAt = i;
    }
    ASSERT_GE(decidedAt, 0) << "red never reached the spikes";
    Hold(true, {0, 0});
    EXPECT_GT(Part("Body d")->position().x, 15.0f);
    EXPECT_EQ(hub->GaucheVictory, 1);
    EXPECT_EQ(hub->DroiteVictory, 0);
    auto* view = world.FindObjectOfType<RoundEndView>(true);
    EXPECT_EQ(view->shownPicture(), end_picture::kBlueWins);
    EXPECT_TRUE(view->_messEndgame->activeInHierarchy());

    // 2.5 s of game time: 125 steps, the load at the end of that frame.
    world.StepFrames(124);
    EXPECT_EQ(world.Find("Spikes R")->id(), firstSpikes);
    world.StepFrames(2);
    GameObject* spikes = world.Find("Spikes R");
    ASSERT_NE(spikes, nullptr);
    EXPECT_FALSE(spikes->id() == firstSpikes);
    EXPECT_EQ(world.activeSceneName(), "GamePlay");
    EXPECT_FALSE(hub->_isStop);
    EXPECT_EQ(hub->GaucheVictory, 1);
    EXPECT_EQ(hub->DroiteVictory, 0);
    EXPECT_EQ(world.FindObjectOfType<RoundEndView>(true)->shownPicture(), -1);
    EXPECT_TRUE(spikes->GetComponent<Collider>()->enabled());
    EXPECT_TRUE(AllBodiesSane());
}

}  // namespace
}  // namespace ka
