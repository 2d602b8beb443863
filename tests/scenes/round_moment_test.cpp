// SPDX-License-Identifier: MIT
#include "scenes/fight/round_moment.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/time/presentation.h"
#include "tests/fixtures/fight_fixture.h"

namespace ka {
namespace {

// Checks the slow motion and zoom that mark a decided round, first in a real fight and then as
// plain framing arithmetic. The fight test runs once with the effects off and once with them on:
// the round's result and the count of moments must agree, while game rate and zoom may change only
// with them on. Presentation is shared static state, so TearDown switches it off and resets it
// before the world goes; otherwise a zoom or slow rate could leak into the next test.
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
    // Stops at the step that decides the round. The limit of 200 turns a round that is never
    // decided into a failed assertion instead of an endless loop.
    for (int i = 0; i < 200 && !hub->_isStop; ++i) world.StepFrames(1);
    ASSERT_TRUE(hub->_isStop);
    world.StepFrames(1);  // the frame hook sees the decision
    EXPECT_EQ(moment->played(), 1);
    EXPECT_EQ(hub->GaucheVictory, 1) << "blue won, whatever is shown";
    if (effects) {
        EXPECT_FLOAT_EQ(Presentation::gameRate(), round_moment::kSlowScale);
        const Vec2 redTorso = Part("Body d")->position();
        const Vec2 focus = Presentation::zoomFocus();
        // Half the height of the zoomed view, so focus.y - half is its bottom edge. The checks
        // below allow one unit of slack around the torso.
        const float half = Camera::main()->orthographicSize / round_moment::kZoomFactor;
        EXPECT_NEAR(focus.x, redTorso.x, 1.0f) << "the zoom goes to red, in the band";
        EXPECT_GE(redTorso.y, focus.y - half + round_moment::kFootRoom - 1.0f) << "red stays in the view";
        EXPECT_GE(focus.y, redTorso.y - 1.0f);
        Presentation::GameSeconds(0.3);
        EXPECT_GT(Presentation::zoom(), 1.2f);
        // Added to the 0.3 seconds already passed, a full kZoomSeconds goes beyond the end of the
        // zoom.
        Presentation::GameSeconds(round_moment::kZoomSeconds);
        EXPECT_FLOAT_EQ(Presentation::zoom(), 1.0f) << "and comes back";
        EXPECT_FLOAT_EQ(Presentation::gameRate(), 1.0f);
    } else {
        EXPECT_FLOAT_EQ(Presentation::gameRate(), 1.0f);
        EXPECT_FLOAT_EQ(Presentation::zoom(), 1.0f);
    }
    // The round is still stopped during these steps, so a moment that fired on the state and not
    // on the change would be counted again here.
    world.StepFrames(30);
    EXPECT_EQ(moment->played(), 1) << "one moment per round";
}

// The zoom keeps the fighters under the round's banner where the loser stays in view.
TEST(RoundMomentFraming, RaisesTheViewUnderTheBannerButKeepsTheDecisivePointInIt) {
    using namespace round_moment;
    const Vec2 half{8.0f, 4.5f};
    // kBannerFloor is a share of the view's height measured from the top. A share of 0.25, for
    // example, would put the banner's lower edge 2.25 above the centre of this 9 unit high view.
    const float floorAboveCentre = half.y * (1.0f - 2.0f * kBannerFloor);
    const float ownHead = std::max(0.0f, kHeadAbove - floorAboveCentre);  // the contact's own head clears it too
    // The contact is at the origin in each case, so wantY is simply how far the view is raised. In
    // the third case the winner at 20 would ask for far more than half.y - kFootRoom, and that cap
    // wins; in the last, x 30 lies well outside the half width of 8.
    struct Case {
        const char* name;
        Vec2 decisive, other;
        float wantY;
    } cases[] = {
        {"both low: the view stays on the contact", {0, 0}, {2, -1}, ownHead},
        {"the winner above: raised so its head clears the banner",
         {0, 0},
         {2, 2.5f},
         2.5f + kHeadAbove - floorAboveCentre},
        {"the winner far above: the contact stays in view", {0, 0}, {2, 20}, half.y - kFootRoom},
        {"the winner off to the side does not count", {0, 0}, {30, 2.5f}, ownHead},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec2 f = RoundMoment::FramedFocus(c.decisive, {c.decisive, c.other}, half);
        EXPECT_FLOAT_EQ(f.x, c.decisive.x);
        EXPECT_NEAR(f.y, c.wantY, 1e-4f);
        // Holds for each case: however far the view is raised, the contact stays at least
        // kFootRoom above its bottom edge.
        EXPECT_GE(c.decisive.y, f.y - half.y + kFootRoom - 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Effects, RoundMomentTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("on") : std::string("off"); });

}  // namespace
}  // namespace ka
