// SPDX-License-Identifier: MIT
#pragma once
// The simulator's survival runs: blue is computer-driven through the real survival scene
// (course, spawners, enemies, bar) and each run lasts until the bar first empties.
#include <cstdint>
#include <string>
#include <vector>

namespace ka {

class World;

struct SurvivalSimOptions {
    int runs = 100;
    int blueLevel = 5;
    std::uint64_t seed = 1;
    float timeLimit = 900.0f;  // game seconds before a run is cut (counted as ended)
    bool json = false;
    bool progress = true;
};

struct SurvivalSimSummary {
    int runs = 0;
    double runSecondsMedian = 0.0, runSecondsP90 = 0.0;
    double scoreMedian = 0.0, scoreP90 = 0.0;
    long long knockedOut = 0;  // enemies knocked out by a weapon, over all runs
    int deathsEnemy = 0, deathsFall = 0, deathsHazard = 0, cut = 0;
    long long nanEvents = 0, lostBodies = 0;
    double stepsPerSecond = 0.0;
    long long steps = 0;
    // Median score of the runs still going at 30, 60, 90... seconds (how the score climbs).
    std::vector<double> scoreAt30s;
    std::vector<int> aliveAt30s;  // runs still going at each mark
    std::vector<std::string> incidents;
};

/// Hands the survival scene's blue fighter to the computer at `level`: it goes for the
/// nearest live enemy, or on along the course. Call once the scene is built; the level
/// takes hold once the controller has started.
void MakeBlueSurvivalPilot(World& world);
void SetBlueSurvivalLevel(World& world, int level);

SurvivalSimSummary RunSurvivalSimulator(const SurvivalSimOptions& options);
std::string SurvivalSummaryJson(const SurvivalSimSummary& s, bool wallClock = true);
std::string SurvivalSummaryText(const SurvivalSimSummary& s);

}  // namespace ka
