#include <gtest/gtest.h>

#include "app/cli.h"
#include "platform/data/json.h"
#include "scenes/sim/simulator.h"

namespace ka {
namespace {

TEST(Simulator, SameSeedGivesTheSameSummary) {
    SimOptions o;
    o.rounds = 2;
    o.timeLimit = 4.0f;
    o.seed = 21;
    o.progress = false;
    SimSummary a = RunSimulator(o), b = RunSimulator(o);
    EXPECT_EQ(SummaryJson(a, false), SummaryJson(b, false));
    EXPECT_EQ(a.rounds, 2);
    EXPECT_EQ(a.decidedContact + a.decidedBar + a.undecided, 2);
    EXPECT_EQ(a.nanEvents, 0);
    EXPECT_EQ(a.lostBodies, 0);
    EXPECT_GT(a.steps, 0);
    auto json = ParseJson(SummaryJson(a));
    ASSERT_TRUE(json.has_value());
    for (const char* key : {"rounds", "decided_contact", "decided_bar", "undecided", "wins_blue", "wins_red",
                            "round_seconds_median", "round_seconds_p90", "upright_share", "nan_events", "lost_bodies",
                            "steps_per_second"})
        EXPECT_TRUE(json->contains(key)) << key;
}

TEST(Simulator, CommandLine) {
    SimCliResult r = ParseSimCommandLine({"--rounds", "200", "--blue-level", "9", "--red-level", "1", "--blue-weapon",
                                          "3", "--red-weapon", "0", "--arena", "5", "--health-bars", "off", "--seed",
                                          "7", "--time-limit", "30", "--json"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.rounds, 200);
    EXPECT_EQ(r.redLevel, 1);
    EXPECT_EQ(r.blueWeapon, 3);
    EXPECT_EQ(r.arena, 5);
    EXPECT_FALSE(r.healthBars);
    EXPECT_EQ(r.seed, 7u);
    EXPECT_FLOAT_EQ(r.timeLimit, 30.0f);
    EXPECT_TRUE(r.json);
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--rounds", "0"}, {"--blue-level", "10"}, {"--health-bars", "maybe"}, {"--arena"}, {"--frobnicate", "1"}})
        EXPECT_NE(ParseSimCommandLine(bad).error, "") << bad[0];
}

}  // namespace
}  // namespace ka
