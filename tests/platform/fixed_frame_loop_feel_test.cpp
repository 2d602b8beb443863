// SPDX-License-Identifier: MIT
// The paced loop under a hit-stop and a slow motion: they only change how many display
// frames a game frame takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/fixed_frame_loop.h"
#include "platform/scene/world.h"
#include "platform/time/presentation.h"
#include "platform/util/log.h"

namespace ka {
namespace {

struct PaceCase {
    const char* name;
    float hold;                    // hit-stop asked after the first frame (real seconds)
    float slowSeconds, slowScale;  // slow motion asked with it (0: none)
    long long gameFrames;          // game frames in 10 s of 60 Hz display frames
};

class PacedFeel : public ::testing::TestWithParam<PaceCase> {
protected:
    void TearDown() override {
        Presentation::SetEnabled(false);
        Presentation::Reset();
    }
};

TEST_P(PacedFeel, HoldsAndSlowMotionTakeGameFramesOutOfRealTimeOnly) {
    const PaceCase& c = GetParam();
    Log::SetEcho(false);
    Presentation::SetEnabled(true);
    Presentation::Reset();
    World world;
    FixedFrameLoop loop(world, true);
    long long ran = loop.Advance(0.0);
    Presentation::HitStop(c.hold);
    if (c.slowSeconds > 0.0f) Presentation::SlowMotion(c.slowSeconds, c.slowScale);
    int heldDisplayFrames = 0;
    for (int i = 1; i < 601; ++i) {
        const bool holding = Presentation::holding();
        const int n = loop.Advance(1.0 / 60.0);
        if (holding && Presentation::holding()) {
            EXPECT_EQ(n, 0) << "a held display frame runs no game frame";
            ++heldDisplayFrames;
        }
        EXPECT_LE(n, 1);
        ran += n;
    }
    EXPECT_EQ(ran, c.gameFrames);
    EXPECT_EQ(world.time().stepCount, c.gameFrames) << "every game frame is still one whole step";
    EXPECT_NEAR(heldDisplayFrames, static_cast<int>(c.hold * 60.0f), 1);
}

// 10 s at 60 Hz are 501 game frames; a hold of h seconds takes h / 0.02 frames out of
// them, a slow motion of s seconds at k takes s (1 - k) / 0.02; asked together, the hold
// comes first and the slow motion runs on for the rest of its s: (h + (s - h)(1 - k)) / 0.02.
INSTANTIATE_TEST_SUITE_P(Feel, PacedFeel,
                         ::testing::Values(PaceCase{"none", 0.0f, 0.0f, 1.0f, 501},
                                           PaceCase{"hitStop80ms", 0.08f, 0.0f, 1.0f, 497},
                                           PaceCase{"hitStop100ms", 0.1f, 0.0f, 1.0f, 496},
                                           PaceCase{"slowMotion", 0.0f, 0.4f, 0.3f, 487},
                                           PaceCase{"bothAtOnce", 0.1f, 0.4f, 0.3f, 485}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PacedFeelOff, AnEffectAskedWhileOffChangesNothing) {
    Log::SetEcho(false);
    Presentation::SetEnabled(false);
    World world;
    FixedFrameLoop loop(world, false);
    long long ran = loop.Advance(0.0);
    Presentation::HitStop(1.0f);
    Presentation::SlowMotion(5.0f, 0.3f);
    for (int i = 1; i < 601; ++i) ran += loop.Advance(1.0 / 60.0);
    EXPECT_EQ(ran, 501);
}

}  // namespace
}  // namespace ka
