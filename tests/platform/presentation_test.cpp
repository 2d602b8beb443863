// SPDX-License-Identifier: MIT
#include "platform/time/presentation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "platform/util/random.h"

namespace ka {
namespace {

// Exercises the timing and view effects held in Presentation's static state. Requests such as
// HitStop or ZoomOn start an effect, and each GameSeconds call then moves them on by real seconds
// and returns the game seconds to simulate. Because that state outlives a test, the fixture
// switches it on and resets it beforehand, and afterwards switches it off so that later tests get
// plain real time. The last tests look at the effects through a Camera and check that Reset ends
// them.
class PresentationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Presentation::SetEnabled(true);
        Presentation::Reset();
    }
    void TearDown() override {
        Presentation::SetEnabled(false);
        Presentation::Reset();
    }
    // Game seconds handed out over `frames` real frames of `dt` seconds.
    static double Run(int frames, double dt) {
        double game = 0.0;
        for (int i = 0; i < frames; ++i) game += Presentation::GameSeconds(dt);
        return game;
    }
};

TEST_F(PresentationTest, OffItIgnoresEveryRequestAndPassesRealTimeThrough) {
    Presentation::SetEnabled(false);
    Presentation::HitStop(0.5f);
    Presentation::SlowMotion(1.0f, 0.2f);
    Presentation::Shake(1.0f, 1.0f);
    Presentation::ZoomOn({5, 5}, 2.0f, 1.0f);
    // Covers a frame of no length and a long one of a quarter second: neither may be clamped or
    // altered.
    for (double dt : {0.0, 0.001, 1.0 / 60.0, 0.02, 0.25}) {
        EXPECT_DOUBLE_EQ(Presentation::GameSeconds(dt), dt);
        EXPECT_FALSE(Presentation::holding());
        EXPECT_FLOAT_EQ(Presentation::gameRate(), 1.0f);
        EXPECT_FLOAT_EQ(Presentation::zoom(), 1.0f);
        EXPECT_FLOAT_EQ(Presentation::shakeOffset().x, 0.0f);
        EXPECT_FLOAT_EQ(Presentation::shakeOffset().y, 0.0f);
    }
    // Switched on later, nothing asked while off comes back.
    Presentation::SetEnabled(true);
    // A hit-stop kept from before would return 0 here, and a kept slow motion 0.002.
    EXPECT_DOUBLE_EQ(Presentation::GameSeconds(0.01), 0.01);
}

struct PaceCase {
    const char* name;
    float hold;                    // hit-stop asked at the start
    float slowSeconds, slowScale;  // slow motion asked at the start (0: none)
    int frames;
    double dt;
    double game;  // game seconds handed out in all
};

TEST_F(PresentationTest, HoldsAndSlowMotionOnlyDelayGameTime) {
    // Holds and slow motion both run in real time from the start. In the last row the hold covers
    // the first 0.1 s of the slow motion, leaving 0.3 s at half speed and 0.2 s at full speed:
    // 0.35. In the split row the first frame gives 0.3 * 0.3 = 0.09 and the second 0.1 * 0.3 + 0.2
    // = 0.23, together 0.32.
    const std::vector<PaceCase> cases = {
        {"nothing", 0.0f, 0.0f, 1.0f, 30, 0.01, 0.30},
        {"hit-stop", 0.08f, 0.0f, 1.0f, 30, 0.01, 0.22},
        {"hit-stop longer than the run", 0.5f, 0.0f, 1.0f, 30, 0.01, 0.0},
        {"slow motion", 0.0f, 0.4f, 0.3f, 50, 0.01, 0.4 * 0.3 + 0.1},
        {"slow motion split inside a long frame", 0.0f, 0.4f, 0.3f, 2, 0.3, 0.4 * 0.3 + 0.2},
        {"hold, then the rest of a slow motion", 0.1f, 0.4f, 0.5f, 60, 0.01, 0.3 * 0.5 + 0.2},
    };
    for (const PaceCase& c : cases) {
        Presentation::Reset();
        // Rows without a hit-stop pass 0 here, which must have no effect.
        Presentation::HitStop(c.hold);
        if (c.slowSeconds > 0.0f) Presentation::SlowMotion(c.slowSeconds, c.slowScale);
        EXPECT_NEAR(Run(c.frames, c.dt), c.game, 1e-6) << c.name;
        // The clock counts real seconds, so it keeps going through a hold.
        EXPECT_NEAR(Presentation::clock(), c.frames * c.dt, 1e-9) << c.name;
    }
}

TEST_F(PresentationTest, TheLongestHoldWinsAndEndsOnTime) {
    Presentation::HitStop(0.1f);
    Presentation::HitStop(0.04f);  // a softer hit inside the hold does not shorten it
    EXPECT_TRUE(Presentation::holding());
    EXPECT_FLOAT_EQ(Presentation::gameRate(), 0.0f);
    EXPECT_DOUBLE_EQ(Run(9, 0.01), 0.0);
    EXPECT_TRUE(Presentation::holding());
    // The tenth frame uses up the hold and the eleventh passes whole. The tolerance absorbs the
    // sliver left because 0.1f is not exactly ten times 0.01.
    EXPECT_NEAR(Run(2, 0.01), 0.01, 1e-6);
    EXPECT_FALSE(Presentation::holding());
    EXPECT_FLOAT_EQ(Presentation::gameRate(), 1.0f);
}

TEST_F(PresentationTest, ShakeStaysWithinItsAmplitudeFadesAndLeavesTheGameRandomAlone) {
    Random::Seed(3);
    // The generator's first number after this seed; seeding again rewinds it, so any draw made by
    // the shake would show in the last check.
    const std::uint64_t expected = Random::Next();
    Random::Seed(3);
    Presentation::Shake(0.4f, 0.2f);
    float largest = 0.0f, lastHalf = 0.0f;
    for (int i = 0; i < 20; ++i) {
        Presentation::GameSeconds(0.01);
        const Vec2 o = Presentation::shakeOffset();
        // The limit holds per axis, so the length of the offset may exceed 0.4.
        EXPECT_LE(std::abs(o.x), 0.4f);
        EXPECT_LE(std::abs(o.y), 0.4f);
        largest = std::max(largest, o.magnitude());
        // Gathers the last five of the twenty frames, close to the end of the 0.2 s shake.
        if (i >= 15) lastHalf = std::max(lastHalf, o.magnitude());
    }
    EXPECT_GT(largest, 0.05f) << "the view did shake";
    EXPECT_LT(lastHalf, largest) << "and the shake faded";
    // One frame past the end, where the offset must be exactly zero and not merely small.
    Presentation::GameSeconds(0.01);
    EXPECT_FLOAT_EQ(Presentation::shakeOffset().magnitude(), 0.0f);
    EXPECT_EQ(Random::Next(), expected) << "the shake drew from the game's generator";
}

TEST_F(PresentationTest, ZoomGoesInHoldsAndComesBack) {
    Presentation::ZoomOn({10, -2}, 1.5f, 1.0f);
    EXPECT_FLOAT_EQ(Presentation::focusWeight(), 0.0f);
    struct At {
        double t;
        float weight;
    };
    double now = 0.0;
    for (const At& a : std::vector<At>{{0.1, 0.5f}, {0.2, 1.0f}, {0.5, 1.0f}, {0.8, 0.5f}, {1.0, 0.0f}}) {
        // The table holds absolute times while GameSeconds takes a step, hence the difference.
        Presentation::GameSeconds(a.t - now);
        now = a.t;
        EXPECT_NEAR(Presentation::focusWeight(), a.weight, 1e-4) << a.t;
        // The zoom follows the weight from 1 to the requested 1.5, so a weight of 0.5 shows 1.25.
        EXPECT_NEAR(Presentation::zoom(), 1.0f + 0.5f * a.weight, 1e-4) << a.t;
    }
}

TEST_F(PresentationTest, TheCameraShowsTheZoomWithoutMovingItsObject) {
    World world;
    GameObject* o = world.CreateObject("Main Camera");
    o->transform().SetPosition({0, 4});
    auto* cam = o->AddComponent<Camera>();
    cam->orthographicSize = 10.0f;
    world.input().SetScreenSize({1280, 720});
    Presentation::ZoomOn({8, 0}, 2.0f, 1.0f);
    Presentation::GameSeconds(0.5);  // fully in
    EXPECT_NEAR(cam->viewSize(), 5.0f, 1e-4);
    EXPECT_NEAR(cam->viewCenter().x, 8.0f, 1e-4);
    EXPECT_NEAR(cam->viewCenter().y, 0.0f, 1e-4);
    // orthographicSize is half the visible height: 720 pixels over 2 * 5 units give 72 per unit.
    EXPECT_NEAR(cam->pixelsPerUnit(), 720.0f / 10.0f, 1e-3);
    // What is shown is what a touch lands on.
    const Vec2 p = cam->ScreenToWorldPoint({640, 360});
    EXPECT_NEAR(p.x, 8.0f, 1e-4);
    EXPECT_NEAR(cam->WorldToScreenPoint({8, 0}).y, 360.0f, 1e-3);
    EXPECT_FLOAT_EQ(o->transform().position().x, 0.0f);
    EXPECT_FLOAT_EQ(o->transform().position().y, 4.0f);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 10.0f);
    Presentation::GameSeconds(0.6);  // over
    EXPECT_NEAR(cam->viewSize(), 10.0f, 1e-5);
    EXPECT_NEAR(cam->viewCenter().y, 4.0f, 1e-5);
}

TEST_F(PresentationTest, ResetEndsEveryEffectAndKeepsTheSwitch) {
    Presentation::HitStop(1.0f);
    Presentation::SlowMotion(1.0f, 0.5f);
    Presentation::ZoomOn({1, 1}, 2.0f, 1.0f);
    // Runs the effects into their middle, so Reset has to end ones under way and not just fresh
    // requests.
    Presentation::GameSeconds(0.3);
    Presentation::Reset();
    EXPECT_TRUE(Presentation::enabled());
    EXPECT_FALSE(Presentation::holding());
    EXPECT_FLOAT_EQ(Presentation::zoom(), 1.0f);
    // A surviving hold would give 0 and a surviving slow motion 0.025.
    EXPECT_DOUBLE_EQ(Presentation::GameSeconds(0.05), 0.05);
}

}  // namespace
}  // namespace ka
