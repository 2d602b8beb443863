// SPDX-License-Identifier: MIT
#include "platform/app/fixed_frame_loop.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "platform/input/input_state.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/null_render_backend.h"
#include "platform/scene/world.h"
#include "platform/store/memory_settings_store.h"
#include "platform/store/settings_store.h"
#include "platform/util/log.h"
#include "platform/util/random.h"
#include "scenes/fight/fight_tuning.h"
#include "scenes/launch.h"
#include "scenes/scenes.h"

namespace ka {
namespace {

// ---------------------------------------------------------------- the clock alone

struct ClockCase {
    const char* name;
    double displayRate;  // display frames per second
    int displayFrames;
    long long gameFrames;  // the first display frame runs one, then one per 0.02 s
};

class FixedFrameClock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(FixedFrameClock, GameFramesFollowRealTimeNotDisplayFrames) {
    const ClockCase& c = GetParam();
    Log::SetEcho(false);
    World world;
    FixedFrameLoop loop(world, true);
    long long ran = loop.Advance(0.0);
    EXPECT_EQ(ran, 1);
    int most = 0;
    for (int i = 1; i < c.displayFrames; ++i) {
        int n = loop.Advance(1.0 / c.displayRate);
        most = std::max(most, n);
        ran += n;
        EXPECT_GE(loop.alpha(), 0.0f);
        EXPECT_LT(loop.alpha(), 1.0f);
    }
    EXPECT_EQ(ran, c.gameFrames);
    EXPECT_EQ(loop.gameFrames(), c.gameFrames);
    EXPECT_EQ(world.time().frameCount, c.gameFrames);
    EXPECT_EQ(world.time().stepCount, c.gameFrames);
    // A display faster than the steps never runs two game frames in one go.
    if (c.displayRate > 50.0) {
        EXPECT_EQ(most, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, FixedFrameClock,
                         ::testing::Values(ClockCase{"at60Hz", 60.0, 601, 501},  // 10 s
                                           ClockCase{"at144Hz", 144.0, 1441, 501}, ClockCase{"at50Hz", 50.0, 501, 501},
                                           ClockCase{"at30Hz", 30.0, 301, 501}),
                         [](const auto& info) { return std::string(info.param.name); });

// A run asked for N frames (a replay's length) stops on frame N even when the display frame
// that reaches it would run several.
TEST(FixedFrameClockLimits, AFrameLimitStopsOnExactlyThatFrame) {
    Log::SetEcho(false);
    struct Case {
        long long limit;
        double displaySeconds;  // each display frame after the first
        long long frames;       // game frames run after ten display frames
    };
    for (const Case& c :
         {Case{5, 0.05, 5}, Case{6, 0.1, 6}, Case{1, 0.1, 1}, Case{-1, 0.05, 23}, Case{100, 0.05, 23}}) {
        World world;
        FixedFrameLoop loop(world, false);
        loop.SetFrameLimit(c.limit);
        loop.Advance(0.0);
        for (int i = 1; i < 10; ++i) loop.Advance(c.displaySeconds);
        EXPECT_EQ(loop.gameFrames(), c.frames) << "limit " << c.limit;
        EXPECT_EQ(world.time().frameCount, c.frames) << "limit " << c.limit;
    }
}

TEST(FixedFrameClockLimits, ALongStallIsCutToTheWorldsLongestFrame) {
    Log::SetEcho(false);
    World world;
    FixedFrameLoop loop(world, false);
    loop.Advance(0.0);
    // 5 s frozen (a dragged window, a debugger): at most 1/3 s is caught up.
    EXPECT_EQ(loop.Advance(5.0), 16);
    EXPECT_EQ(loop.Advance(-1.0), 0);
}

// ---------------------------------------------------------------- a whole round

// Blue's keys, scripted by physics step (counted from the round's load).
struct KeyAt {
    long long step;
    Key key;
    bool down;
};
const KeyAt kScript[] = {
    {40, Key::D, true},   {140, Key::D, false}, {141, Key::W, true}, {190, Key::W, false},  {200, Key::A, true},
    {203, Key::A, false}, {204, Key::D, true},  {330, Key::S, true}, {335, Key::S, false},  {420, Key::D, false},
    {421, Key::W, true},  {600, Key::W, false}, {601, Key::D, true}, {1500, Key::D, false},
};

struct RoundRecord {
    bool decided = false;
    long long decidedAtStep = -1;
    int blueWins = 0, redWins = 0;
    long long steps = 0;
    std::vector<std::uint32_t> poses;  // every body's x, y and angle, as bits
};

// Plays one single-player round against the level-9 computer, seed fixed. A display
// rate of 0 runs one step per frame, as the simulator and the tests do.
RoundRecord PlayRound(double displayRate) {
    Log::SetEcho(false);
    MemorySettingsStore store;
    SetStore(&store);
    Random::Seed(77);
    GameManager::instance.reset();
    PendingLaunch().enabled = false;
    RoundRecord out;
    {
        World world;
        RegisterScenes(world);
        world.LoadSceneNow("Menu1");
        world.StepFrames(1);
        GameManager* hub = GameManager::instance.get();
        if (!hub) return out;
        hub->OnePlayer = true;
        hub->AiLevel = 9;
        hub->weaponB = 7;
        hub->weaponR = 15;
        hub->map = fight_tuning::kTrainingArena;
        world.LoadSceneNow("GamePlay");
        const long long start = world.time().stepCount;
        std::size_t next = 0;
        auto feed = [&] {
            const long long step = world.time().stepCount - start;
            for (; next < std::size(kScript) && kScript[next].step <= step; ++next)
                world.input().KeyEvent(kScript[next].key, kScript[next].down);
        };
        auto watch = [&] {
            if (!out.decided && hub->_isStop) {
                out.decided = true;
                out.decidedAtStep = world.time().stepCount - start;
            }
        };
        constexpr long long kSteps = 2200;
        FixedFrameLoop loop(world, true);
        NullRenderBackend screen(1280, 720);
        if (displayRate <= 0.0) {
            while (world.time().stepCount - start < kSteps) {
                feed();
                world.StepFrames(1);
                watch();
            }
        } else {
            loop.Advance(0.0, feed);
            while (world.time().stepCount - start < kSteps) {
                // Input and the round's state are looked at once per game frame, as the
                // game's own hooks do; drawing happens at the display's rate.
                loop.Advance(1.0 / displayRate, [&] {
                    watch();
                    feed();
                });
                loop.Draw(screen);
                screen.EndFrame();
            }
            watch();
        }
        out.blueWins = hub->GaucheVictory;
        out.redWins = hub->DroiteVictory;
        out.steps = world.time().stepCount - start;
        for (RigidBody* b : world.FindObjectsOfType<RigidBody>(true)) {
            out.poses.push_back(std::bit_cast<std::uint32_t>(b->position().x));
            out.poses.push_back(std::bit_cast<std::uint32_t>(b->position().y));
            out.poses.push_back(std::bit_cast<std::uint32_t>(b->rotation()));
        }
    }
    GameManager::instance.reset();
    SetStore(nullptr);
    return out;
}

// The display rate decides how often the screen is drawn, never what happens: the same
// seed and keys give the same round, bit for bit, at 60 and 144 Hz as one step per frame.
TEST(FixedFrameRound, TheSameRoundAtEveryDisplayRate) {
    const RoundRecord steps = PlayRound(0.0);
    ASSERT_TRUE(steps.decided) << "the scripted round was not decided; the comparison needs an end";
    ASSERT_FALSE(steps.poses.empty());
    for (double rate : {60.0, 144.0}) {
        SCOPED_TRACE(rate);
        const RoundRecord r = PlayRound(rate);
        EXPECT_EQ(r.decided, steps.decided);
        EXPECT_EQ(r.decidedAtStep, steps.decidedAtStep);
        EXPECT_EQ(r.blueWins, steps.blueWins);
        EXPECT_EQ(r.redWins, steps.redWins);
        EXPECT_EQ(r.steps, steps.steps);
        EXPECT_EQ(r.poses, steps.poses);
    }
}

}  // namespace
}  // namespace ka
