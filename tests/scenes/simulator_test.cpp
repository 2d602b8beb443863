// SPDX-License-Identifier: MIT
#include "scenes/sim/simulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "app/cli.h"
#include "core/player_direction.h"
#include "platform/audio/synth.h"
#include "platform/data/json.h"
#include "platform/scene/world.h"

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
    for (const char* key :
         {"rounds", "decided_contact", "decided_bar", "undecided", "wins_blue", "wins_red", "round_seconds_median",
          "round_seconds_p90", "upright_share", "nan_events", "lost_bodies", "steps_per_second"})
        EXPECT_TRUE(json->contains(key)) << key;
}

// A round plays the same whichever rounds were played before it in the process: its seed
// comes from the run seed and its index only, and it starts from a fresh world.
TEST(Simulator, ARoundDependsOnlyOnTheRunSeedAndItsIndex) {
    SimOptions o;
    o.timeLimit = 5.0f;
    o.seed = 8;
    o.progress = false;
    const SimRound first = PlaySimRound(o, 2);
    PlaySimRound(o, 0);
    o.seed = 9;
    PlaySimRound(o, 2);
    o.seed = 8;
    const SimRound again = PlaySimRound(o, 2);
    EXPECT_GT(first.steps, 100);
    EXPECT_EQ(again.steps, first.steps);
    EXPECT_EQ(again.seconds, first.seconds);
    EXPECT_EQ(again.winner, first.winner);
    EXPECT_EQ(again.uprightSteps, first.uprightSteps);
    EXPECT_EQ(again.countedSteps, first.countedSteps);
    std::set<std::uint64_t> seeds;
    for (std::uint64_t run : {0ull, 1ull, 2ull, 8ull})
        for (int round = 0; round < 50; ++round) seeds.insert(RoundSeed(run, round));
    EXPECT_EQ(seeds.size(), 200u) << "no two rounds of these runs share a seed";
}

// Rounds played by worker processes add up to the very summary one process gives, for
// any number of workers (more workers than rounds included), breakdown and all.
TEST(Simulator, SummaryIsTheSameForAnyNumberOfJobs) {
    SimOptions o;
    o.rounds = 5;
    o.timeLimit = 5.0f;
    o.seed = 12;
    o.progress = false;
    o.breakdown = true;
    const SimSummary one = RunSimulator(o);
    EXPECT_EQ(one.rounds, 5);
    EXPECT_FALSE(one.damageBy[0].empty() && one.damageBy[1].empty()) << "the breakdown has something to compare";
    for (int jobs : {2, 3, 8}) {
        SCOPED_TRACE(jobs);
        o.jobs = jobs;
        const SimSummary many = RunSimulator(o);
        EXPECT_EQ(SummaryJson(many, false), SummaryJson(one, false));
        EXPECT_EQ(SummaryText(many).substr(0, SummaryText(many).find("speed")),
                  SummaryText(one).substr(0, SummaryText(one).find("speed")));
        EXPECT_EQ(many.incidents, one.incidents);
        EXPECT_EQ(many.steps, one.steps);
    }
}

// Nothing is heard in the simulator, so no clip is synthesised (the library only lists
// them). Under ctest every test has a fresh process; run inside a longer run, an earlier
// test may have built clips already.
TEST(Simulator, SynthesisesNoSound) {
    if (Clips().builtCount() != 0) GTEST_SKIP() << "clips were built by an earlier test in this process";
    SimOptions o;
    o.rounds = 1;
    o.timeLimit = 6.0f;
    o.seed = 4;
    o.progress = false;
    SimSummary s = RunSimulator(o);
    ASSERT_GT(s.steps, 100);
    EXPECT_GT(Clips().size(), 10u);
    EXPECT_EQ(Clips().builtCount(), 0u);
}

// The breakdown accounts for the hit points the bars lost: a round decided by a bar cost
// its loser at least the whole bar, and it is all put down to the winner's objects.
TEST(Simulator, BreakdownPutsEveryLostHitPointDownToTheObjectThatDealtIt) {
    SimOptions o;
    o.rounds = 1;
    o.seed = 4;  // a round of two knives on arena 0 that a bar decides
    o.progress = false;
    o.blueWeapon = o.redWeapon = 12;  // knives: a power hit with its own striking object
    o.arena = 0;
    o.breakdown = true;
    SimSummary s = RunSimulator(o);
    ASSERT_EQ(s.decidedBar, 1);
    const int winner = s.winsBlue == 1 ? 0 : 1;
    double dealt[2] = {0.0, 0.0};
    for (int side = 0; side < 2; ++side)
        for (const auto& [name, lost] : s.damageBy[side]) dealt[side] += lost;
    EXPECT_GE(dealt[winner], 1.0 - 1e-4);
    EXPECT_LT(dealt[1 - winner], 1.0) << "the winner's bar would have emptied";
    EXPECT_GT(s.powerHits[0] + s.powerHits[1], 0);  // two level-9 knives slash
    auto json = ParseJson(SummaryJson(s));
    ASSERT_TRUE(json.has_value());
    ASSERT_TRUE(json->contains("breakdown"));
    EXPECT_TRUE((*json)["breakdown"]["red"].contains("damage_per_round"));

    o.breakdown = false;  // off: nothing counted and the summary keeps its keys
    SimSummary plain = RunSimulator(o);
    EXPECT_TRUE(plain.damageBy[0].empty() && plain.damageBy[1].empty());
    EXPECT_FALSE(ParseJson(SummaryJson(plain))->contains("breakdown"));
}

// Level 0 is a fighter that gets no input: its wanted direction stays zero on every step,
// so it never steers, charges an ability or completes a power hit, while the computer on
// the other side does all of that in the same round.
TEST(Simulator, LevelZeroFighterReceivesNoInput) {
    struct Case {
        int blueLevel, redLevel;
        const char* idle;    // the idle side's controller
        const char* active;  // the other side's
        int idleSide;        // 0 blue, 1 red
    };
    for (const Case& c : {Case{0, 9, "Direction", "Direction2", 0}, Case{9, 0, "Direction2", "Direction", 1}}) {
        SCOPED_TRACE(c.idle);
        SimOptions o;
        o.rounds = 1;
        o.timeLimit = 6.0f;
        o.seed = 3;
        o.progress = false;
        o.arena = 0;
        o.blueWeapon = o.redWeapon = 12;  // knives slash as soon as they are armed
        o.blueLevel = c.blueLevel;
        o.redLevel = c.redLevel;
        o.breakdown = true;
        long long steps = 0, idleMoving = 0, activeMoving = 0;
        o.onStep = [&](World& world, int, long long) {
            GameObject* idle = world.Find(c.idle);
            GameObject* active = world.Find(c.active);
            if (!idle || !active) return;
            auto* idlePd = idle->GetComponent<PlayerDirection>();
            auto* activePd = active->GetComponent<PlayerDirection>();
            ASSERT_TRUE(idlePd && activePd);
            ++steps;
            if (idlePd->direction.sqrMagnitude() > 0.0f) ++idleMoving;
            if (activePd->direction.sqrMagnitude() > 0.0f) ++activeMoving;
        };
        SimSummary s = RunSimulator(o);
        ASSERT_GT(steps, 100);
        EXPECT_EQ(idleMoving, 0) << "the idle fighter was steered";
        EXPECT_GT(activeMoving, steps / 4) << "the computer fighter should be steering";
        EXPECT_EQ(s.powerHits[c.idleSide], 0);
        EXPECT_GT(s.powerHits[1 - c.idleSide], 0);
    }
}

// The step hook sees the round up to its decision and, when asked, that many steps more
// (a watched replay shows the ending); what it sees never changes how the round ends.
TEST(Simulator, StepHookSeesTheStepsAfterTheDecisionItAsksFor) {
    SimOptions o;
    o.rounds = 1;
    o.seed = 5;
    o.blueLevel = 9;
    o.redLevel = 0;
    o.progress = false;
    const SimRound plain = PlaySimRound(o, 0);
    ASSERT_TRUE(plain.decided);
    for (int after : {0, 30}) {
        SCOPED_TRACE(after);
        o.stepsAfterDecision = after;
        long long seen = 0, last = -1;
        o.onStep = [&](World&, int, long long step) {
            ++seen;
            last = step;
        };
        const SimRound r = PlaySimRound(o, 0);
        EXPECT_EQ(r.steps, plain.steps);
        EXPECT_EQ(r.winner, plain.winner);
        // Fight steps until the decision, counted on the round's own clock.
        const long long decisionStep = std::lround(plain.seconds / 0.02);
        EXPECT_NEAR(static_cast<double>(last), static_cast<double>(decisionStep + after), 2.0);
        EXPECT_NEAR(static_cast<double>(seen), static_cast<double>(decisionStep + after), 3.0);
    }
}

// The breakdown tells the power hits' damage from the held hits': what a side dealt within
// a second of its releases is the power hits', the rest the held hits'. A side that never
// releases has no power-hit time and no power-hit damage; one that does has both, never
// more time than its releases open, and its two parts add up to everything it dealt.
TEST(Simulator, BreakdownSplitsPowerHitDamageFromHeldHitDamage) {
    struct Case {
        int blueLevel, redLevel;
        int idleSide;  // -1: both fight
    };
    for (const Case& c : {Case{9, 9, -1}, Case{0, 9, 0}, Case{9, 0, 1}}) {
        SCOPED_TRACE(c.idleSide);
        SimOptions o;
        o.rounds = 1;
        o.seed = 4;
        o.progress = false;
        o.arena = 0;
        o.blueWeapon = o.redWeapon = 12;  // knives: a slash of their own after every release
        o.blueLevel = c.blueLevel;
        o.redLevel = c.redLevel;
        o.timeLimit = 20.0f;
        o.breakdown = true;
        SimSummary s = RunSimulator(o);
        ASSERT_GT(s.fightSteps, 100);
        auto json = ParseJson(SummaryJson(s));
        ASSERT_TRUE(json.has_value());
        for (int side = 0; side < 2; ++side) {
            SCOPED_TRACE(side);
            double all = 0.0, power = 0.0;
            for (const auto& [name, lost] : s.damageBy[side]) all += lost;
            for (const auto& [name, lost] : s.powerDamageBy[side]) {
                power += lost;
                ASSERT_TRUE(s.damageBy[side].count(name)) << name;
                EXPECT_LE(lost, s.damageBy[side].at(name) + 1e-9) << name;
            }
            EXPECT_LE(s.powerSteps[side], s.fightSteps);
            EXPECT_LE(s.powerSteps[side], s.powerHits[side] * (kPowerHitWindow + 1));
            if (side == c.idleSide) {
                EXPECT_EQ(s.powerSteps[side], 0);
                EXPECT_TRUE(s.powerDamageBy[side].empty());
            } else {
                EXPECT_GT(s.powerSteps[side], 0);
                EXPECT_GT(power, 0.0) << "a slash that lands is the power hit's";
                EXPECT_GT(all - power, 0.0) << "the held knife strikes between slashes";
            }
            const Json& part = (*json)["breakdown"][side == 0 ? "blue" : "red"];
            EXPECT_NEAR(part["power_hit_damage_per_round"].get<double>(), power, 1e-3);
            EXPECT_NEAR(part["held_hit_damage_per_round"].get<double>(), all - power, 1e-3);
            ASSERT_TRUE(part.contains("power_hit_damage_per_second"));
            ASSERT_TRUE(part.contains("held_hit_damage_per_second"));
        }
    }
}

// What a power hit switches on (a burning blade, a flame) is the power hit's for as long as
// it stays on, even where it strikes after the first second; the blade held from the start
// still strikes held hits between the power hits.
TEST(Simulator, BreakdownCountsWhatAPowerHitSwitchesOnAsThePowerHitsWhileItStaysOn) {
    struct Case {
        int weapon;
        const char* effect;  // the hitter its power hit switches on
        const char* held;    // the held weapon's own hitter, on from the start
    };
    for (const Case& c : {Case{14, "Fire", "Katana"}, Case{29, "FlammeEffect", "IronHand"}}) {
        SCOPED_TRACE(c.effect);
        SimOptions o;
        o.rounds = 3;
        o.seed = 5;
        o.progress = false;
        o.arena = 0;
        o.blueWeapon = o.redWeapon = c.weapon;
        o.blueLevel = o.redLevel = 9;
        o.timeLimit = 20.0f;
        o.breakdown = true;
        SimSummary s = RunSimulator(o);
        double effect = 0.0, held = 0.0, heldAsPower = 0.0;
        for (int side = 0; side < 2; ++side) {
            for (const auto& [name, lost] : s.damageBy[side]) {
                const auto power = s.powerDamageBy[side].find(name);
                const double asPower = power == s.powerDamageBy[side].end() ? 0.0 : power->second;
                if (name.rfind(c.effect, 0) == 0) {
                    effect += lost;
                    EXPECT_NEAR(asPower, lost, 1e-9) << name << ": all it dealt is the power hit's";
                } else if (name.rfind(c.held, 0) == 0) {
                    held += lost;
                    heldAsPower += asPower;
                }
            }
        }
        EXPECT_GT(effect, 0.0) << "the power hit's effect never struck";
        EXPECT_LT(heldAsPower, held) << "the held weapon struck only inside power-hit windows";
    }
}

// Clinches: the steps the two torsos spend pressed together are counted within the fight's
// steps, the longest clinch within them, and a clinch over a second only once however long
// it lasts. Two computers chasing each other's torso on flat ground meet within a few rounds.
TEST(Simulator, CountsClinchesWithinTheFightSteps) {
    SimOptions o;
    o.rounds = 4;
    o.seed = 11;
    o.progress = false;
    o.arena = 0;
    o.healthBars = false;
    o.timeLimit = 20.0f;
    SimSummary s = RunSimulator(o);
    ASSERT_GT(s.fightSteps, 1000);
    EXPECT_GT(s.clinchSteps, 0) << "the fighters never met";
    EXPECT_LE(s.clinchSteps, s.fightSteps);
    EXPECT_LE(s.longestClinch, s.clinchSteps);
    EXPECT_LE(s.longClinches * (kLongClinch + 1), s.clinchSteps);
    EXPECT_EQ(s.longClinches > 0, s.longestClinch > kLongClinch);
    auto json = ParseJson(SummaryJson(s));
    ASSERT_TRUE(json.has_value());
    EXPECT_NEAR((*json)["clinch_share"].get<double>(),
                static_cast<double>(s.clinchSteps) / static_cast<double>(s.fightSteps), 1e-4);
    EXPECT_NEAR((*json)["longest_clinch_seconds"].get<double>(), static_cast<double>(s.longestClinch) * 0.02, 1e-3);
}

TEST(Simulator, CommandLine) {
    SimCliResult r = ParseSimCommandLine({"--rounds",      "200",         "--blue-level", "9", "--red-level",  "1",
                                          "--blue-weapon", "3",           "--red-weapon", "0", "--arena",      "5",
                                          "--health-bars", "off",         "--seed",       "7", "--time-limit", "30",
                                          "--json",        "--breakdown", "--jobs",       "6"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.rounds, 200);
    EXPECT_EQ(r.redLevel, 1);
    EXPECT_EQ(r.blueWeapon, 3);
    EXPECT_EQ(r.arena, 5);
    EXPECT_FALSE(r.healthBars);
    EXPECT_EQ(r.seed, 7u);
    EXPECT_FLOAT_EQ(r.timeLimit, 30.0f);
    EXPECT_TRUE(r.json);
    EXPECT_TRUE(r.breakdown);
    EXPECT_EQ(r.jobs, 6);
    EXPECT_EQ(ParseSimCommandLine({}).jobs, 0) << "one job per core unless told";
    EXPECT_EQ(ParseSimCommandLine({"--blue-level", "0"}).blueLevel, 0);
    EXPECT_EQ(ParseSimCommandLine({"--red-level", "0"}).redLevel, 0);
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{{"--rounds", "0"},
                                                                                     {"--blue-level", "10"},
                                                                                     {"--red-level", "-1"},
                                                                                     {"--jobs", "0"},
                                                                                     {"--jobs", "many"},
                                                                                     {"--health-bars", "maybe"},
                                                                                     {"--arena"},
                                                                                     {"--frobnicate", "1"}})
        EXPECT_NE(ParseSimCommandLine(bad).error, "") << bad[0];
}

}  // namespace
}  // namespace ka
