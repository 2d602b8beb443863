// SPDX-License-Identifier: MIT
#include "scenes/sim/survival_sim.h"

#include <gtest/gtest.h>

#include "app/cli.h"
#include "platform/data/json.h"

namespace ka {
namespace {

// Plays the same two seeded runs twice and compares the summaries as JSON text, so a difference in
// any reported figure fails the test.
TEST(SurvivalSimulator, SameSeedSameRunsAndEveryRunAccountedFor) {
    SurvivalSimOptions o;
    o.runs = 2;
    o.blueLevel = 5;
    o.seed = 3;
    o.timeLimit = 40.0f;
    o.progress = false;
    SurvivalSimSummary a = RunSurvivalSimulator(o), b = RunSurvivalSimulator(o);
    // Passing false selects the form used for comparing; the key check below takes the default
    // form, which must also carry steps_per_second.
    EXPECT_EQ(SurvivalSummaryJson(a, false), SurvivalSummaryJson(b, false));
    EXPECT_EQ(a.runs, 2);
    // Each run has to land in exactly one of these four counts, so two runs must add up to 2.
    EXPECT_EQ(a.deathsEnemy + a.deathsFall + a.deathsHazard + a.cut, 2);
    EXPECT_GT(a.runSecondsMedian, 0.0);
    // The slack lets a run end slightly past its 40 second limit, up to 40.05.
    EXPECT_LE(a.runSecondsP90, 40.0 + 0.05);
    EXPECT_GE(a.scoreP90, a.scoreMedian);
    EXPECT_EQ(a.nanEvents, 0);
    EXPECT_EQ(a.lostBodies, 0);
    EXPECT_GT(a.steps, 0);
    auto json = ParseJson(SurvivalSummaryJson(a));
    ASSERT_TRUE(json.has_value());
    for (const char* key :
         {"runs", "run_seconds_median", "run_seconds_p90", "score_median", "score_p90", "knocked_out", "deaths_enemy",
          "deaths_fall", "deaths_hazard", "nan_events", "lost_bodies", "steps_per_second"})
        EXPECT_TRUE(json->contains(key)) << key;
    // A different seed plays different runs.
    o.seed = 4;
    EXPECT_NE(SurvivalSummaryJson(RunSurvivalSimulator(o), false), SurvivalSummaryJson(a, false));
}

TEST(SurvivalSimulator, CommandLineMode) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        bool survival;
    };
    // No arguments at all means a duel, while an unknown mode or a missing value must give an
    // error.
    const Case cases[] = {
        {{"--mode", "survival", "--blue-level", "5", "--runs", "7"}, true, true},
        {{"--mode", "duel"}, true, false},
        {{}, true, false},
        {{"--mode", "arcade"}, false, false},
        {{"--mode"}, false, false},
    };
    for (const Case& c : cases) {
        SimCliResult r = ParseSimCommandLine(c.args);
        EXPECT_EQ(r.error.empty(), c.ok) << r.error;
        if (c.ok) {
            EXPECT_EQ(r.survival, c.survival);
        }
    }
    // The run count is read back from rounds, the field that --rounds fills too.
    EXPECT_EQ(ParseSimCommandLine({"--mode", "survival", "--runs", "7"}).rounds, 7);
}

}  // namespace
}  // namespace ka
