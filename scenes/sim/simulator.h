// SPDX-License-Identifier: MIT
#pragma once
// The simulator: plays rounds headless, both fighters computer-driven, through the real
// menu and fight scenes and the real round flow, and reports how the game plays.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ka {

class World;

struct SimRound;

struct SimOptions {
    int rounds = 100;
    int blueLevel = 9;
    int redLevel = 9;
    int blueWeapon = 0;  // 0: random
    int redWeapon = 0;
    int arena = 21;  // 21: random
    bool healthBars = true;
    std::uint64_t seed = 1;
    float timeLimit = 60.0f;  // game seconds per round before it counts as undecided
    bool json = false;
    bool progress = true;    // a progress bar on standard error when it is a terminal
    bool breakdown = false;  // count damage by the object that dealt it, and power hits
    int jobs = 1;            // rounds played at once, each in its own worker process
    // Plays the rounds as a window shows them: hit-stops, slow motion and shakes on, the
    // game frames run by the paced loop at 60 display frames per second. The steps must
    // come out the same as without; tests compare the two.
    bool feel = false;
    // Called after every fight step with the round number (from 0) and the step within it;
    // the snapshot writer hangs here.
    std::function<void(World&, int round, long long step)> onStep;
    // Steps after the decision that onStep still sees (a watched replay shows the ending).
    int stepsAfterDecision = 0;
    // Called once per round, in round order, with how it ended (whichever process played
    // it); the replay keeper hangs here.
    std::function<void(int round, const SimRound&)> onRound;
};

struct SimSummary {
    int rounds = 0;
    int decidedContact = 0;
    int decidedBar = 0;
    int undecided = 0;
    int winsBlue = 0;
    int winsRed = 0;
    double roundSecondsMedian = 0.0;
    double roundSecondsP90 = 0.0;
    double uprightShare = 0.0;  // torso steps within 30 degrees of upright, outside stuns
    long long nanEvents = 0;
    long long lostBodies = 0;
    // What went wrong, once per round and body: "round 12: Arrow 3 at (81.2, 4.0)".
    std::vector<std::string> incidents;
    double stepsPerSecond = 0.0;
    long long steps = 0;
    // With `breakdown`: per side (0 blue, 1 red), hit points taken from the opponent by
    // each object that dealt them, and power-hit gestures completed, over all rounds.
    std::map<std::string, double> damageBy[2];
    long long powerHits[2] = {0, 0};
    // The part of damageBy dealt within kPowerHitWindow steps of the side's last power-hit
    // release, and the fight steps spent inside such windows and in all: what a second of
    // power hit is worth against a second of held hits.
    std::map<std::string, double> powerDamageBy[2];
    long long powerSteps[2] = {0, 0};
    long long fightSteps = 0;
    // Clinches: fight steps with the two torsos closer than kClinchDistance, how many
    // clinches lasted longer than a second, and the longest one in steps.
    long long clinchSteps = 0, longClinches = 0, longestClinch = 0;
};

/// Torso centres closer than this (a torso's width) are two fighters pressed into each other.
inline constexpr float kClinchDistance = 0.5f;
/// A clinch longer than this many steps (a second) is a tangle.
inline constexpr long long kLongClinch = 50;

/// Steps after a power-hit release in which the side's hits count as the power hit's
/// (1 s: a swing, a dash or a shot has struck by then).
inline constexpr long long kPowerHitWindow = 50;

/// What one round produced, before it is added to the summary.
struct SimRound {
    bool decided = false, byBar = false, undecided = false;
    int winner = -1;       // 0 blue, 1 red, -1 none
    double seconds = 0.0;  // game seconds from the start to the decision
    long long steps = 0, uprightSteps = 0, countedSteps = 0, nanEvents = 0, lostBodies = 0;
    std::vector<std::string> incidents;
    std::map<std::string, double> damageBy[2];
    long long powerHits[2] = {0, 0};
    long long heldFrames = 0;  // display frames begun in a hit-stop (with `feel`)
    std::map<std::string, double> powerDamageBy[2];
    long long powerSteps[2] = {0, 0}, fightSteps = 0;
    long long clinchSteps = 0, longClinches = 0, longestClinch = 0;
    long long lastRelease[2] = {-1000000, -1000000};  // step of each side's last release
};

/// The seed of round `roundIndex` (from 0) of a run seeded with `runSeed`.
std::uint64_t RoundSeed(std::uint64_t runSeed, int roundIndex);
/// Plays one round from a fresh start, seeded by RoundSeed. Uses the process-wide game
/// state (store, hub, generator), so one round at a time per process.
SimRound PlaySimRound(const SimOptions& options, int roundIndex);

/// Runs the rounds; the caller owns nothing but the options. Each round starts afresh
/// with its own seed, so a round plays the same whichever rounds come before it.
SimSummary RunSimulator(const SimOptions& options);
/// One JSON object with the summary's keys; `wallClock` false leaves out steps per second
/// (so two runs of one seed compare equal).
std::string SummaryJson(const SimSummary& s, bool wallClock = true);
std::string SummaryText(const SimSummary& s);

/// The `q` quantile (0..1) of `v`, linear between neighbours; 0 for no values.
double Percentile(std::vector<double> v, double q);

}  // namespace ka
