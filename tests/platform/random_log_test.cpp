// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <set>

#include "platform/util/log.h"
#include "platform/util/random.h"

namespace ka {
namespace {

// Checks the random ranges and the in-memory log, both reached through static calls whose state
// carries over between tests. The random tests therefore seed first, which also makes their
// results repeatable, and the log tests clear the captured messages before counting them.
TEST(RandomTest, IntegerRangeHasAnExclusiveTopAndCoversEveryValue) {
    Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // With the bounds checked above, five distinct values can only be -2 to 2.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(Random::Range(4, 4), 4) << "an empty range gives its bottom";
    EXPECT_EQ(Random::Range(5, 1), 5);
}

TEST(RandomTest, FloatRangeIsClosedAndSeedReplays) {
    Random::Seed(99);
    float lo = 1e9f, hi = -1e9f;
    std::vector<float> first;
    for (int i = 0; i < 5000; ++i) {
        float v = Random::Range(0.5f, 1.5f);
        ASSERT_GE(v, 0.5f);
        ASSERT_LE(v, 1.5f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        if (i < 10) first.push_back(v);
    }
    // Some 50 of the 5000 draws should land in each outer hundredth of the range.
    EXPECT_LT(lo, 0.51f);
    EXPECT_GT(hi, 1.49f);
    Random::Seed(99);
    for (float v : first) EXPECT_EQ(Random::Range(0.5f, 1.5f), v);
}

TEST(LogTest, KeepsMessagesInMemory) {
    Log::SetEcho(false);
    Log::ClearCaptured();
    Log::Warning("store moved aside");
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_EQ(Log::Captured()[0].level, LogLevel::Warning);
    EXPECT_TRUE(Log::Contains("moved aside"));
    EXPECT_FALSE(Log::Contains("nothing like it"));
    // Far more messages than the limit, so old or new ones must be dropped.
    for (int i = 0; i < 10000; ++i) Log::Info("spam");
    EXPECT_LE(Log::Captured().size(), 4096u) << "the in-memory log is bounded";
}

TEST(LogTest, EchoShowsOnlyLevelsAtOrAboveTheThresholdButCapturesAll) {
    struct Case {
        LogLevel threshold;
        const char* shown;  // the tags that reach standard error, in order
    };
    const Case cases[] = {
        {LogLevel::Debug, "[debug] a\n[info] b\n[warning] c\n[error] d\n"},
        {LogLevel::Info, "[info] b\n[warning] c\n[error] d\n"},
        {LogLevel::Error, "[error] d\n"},
    };
    // The threshold is shared, so it is saved here and put back at the end.
    const LogLevel before = Log::EchoLevel();
    Log::SetEcho(true);
    for (const Case& c : cases) {
        Log::SetEchoLevel(c.threshold);
        // Without this the second case would count eight messages instead of four.
        Log::ClearCaptured();
        // Must start before the first message; GetCapturedStderr ends the capture, so each case
        // reads its own output.
        testing::internal::CaptureStderr();
        Log::Debug("a");
        Log::Info("b");
        Log::Warning("c");
        Log::Error("d");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.shown);
        EXPECT_EQ(Log::Captured().size(), 4u) << "the developer console sees every level";
    }
    Log::SetEchoLevel(before);
    Log::SetEcho(false);
}

}  // namespace
}  // namespace ka
