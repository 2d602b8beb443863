// SPDX-License-Identifier: MIT
#include "scenes/fight/round_moment.h"

#include "platform/time/presentation.h"
#include "tests/fixtures/fight_fixture.h"

namespace ka {
namespace {

class RoundMomentTest : public FightFixture, public ::testing::WithParamInterface<bool> {
protected:
    void TearDown() override {
        Presentation::SetEnabled(false);
        Presentation::Reset();
        FightFixture::TearDown();
    }
};

// Red dropped into the band under the world: the round is decided by that contact, and
// the moment (only with the effects on) slows down and zooms there, once.
TEST_P(RoundMomentTest, ADecidedRoundSlowsAndZoomsOnTheDecisiveContactOnce) {
    const bool effects = GetParam();
    hub->OnePlayer = true;
    hub->map = 5;
    StartFight();
    Presentation::SetEnabled(effects);
    Presentation::Reset();
    auto* moment = world.FindObjectOfType<RoundMoment>();
    ASSERT_NE(moment, nullptr);
    world.StepFrames(5);
    EXPECT_EQ(moment->played(), 0) << "nothing before the round is decided";
    EXPECT_FLOAT_EQ(Presentation::gameRate(), 1.0f);
    GameObject* red = world.Find("Player 2");
    red->transform().SetPosition(red->transform().position() + Vec2{0, -30});
    for (int i = 0; i < 200 && !hub->_isStop; ++i) world.StepFrames(1);
    ASSERT_TRUE(hub->_isStop);
    world.StepFrames(1);  // the frame hook sees the decision
    EXPECT_EQ(moment->played(), 1);
    EXPECT_EQ(hub->GaucheVictory, 1) << "blue won, whatever is shown";
    if (effects) {
        EXPECT_FLOAT_EQ(Presentation::gameRate(), round_moment::kSlowScale);
        const Vec2 redTorso = Part("Body d")->position();
        EXPECT_LT(Vec2::Distance(Presentation::zoomFocus(), redTorso), 1.0f) << "the zoom goes to red, in the band";
        Presentation::GameSeconds(0.3);
        EXPECT_GT(Presentation::zoom(), 1.2f);
        Presentation::GameSeconds(round_moment::kZoomSeconds);
        EXPECT_FLOAT_EQ(Presentation::zoom(), 1.0f) << "and comes back";
        EXPECT_FLOAT_EQ(Presentation::gameRate(), 1.0f);
    } else {
        EXPECT_FLOAT_EQ(Presentation::gameRate(), 1.0f);
        EXPECT_FLOAT_EQ(Presentation::zoom(), 1.0f);
    }
    world.StepFrames(30);
    EXPECT_EQ(moment->played(), 1) << "one moment per round";
}

INSTANTIATE_TEST_SUITE_P(Effects, RoundMomentTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("on") : std::string("off"); });

}  // namespace
}  // namespace ka
