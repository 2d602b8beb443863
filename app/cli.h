// SPDX-License-Identifier: MIT
#pragma once
// The command line of the knockabout executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ka {

struct CliOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    std::optional<std::uint64_t> seed;
    long long frames = -1;  // -1: run until the player quits
    std::string screenshot;
    std::optional<std::string> scene;  // unset: the default scene; never empty when set
    // The fight to start, as the set-up screen would.
    std::string mode = "multi";         // single, multi, survival
    int weaponBlue = 0, weaponRed = 0;  // 0 a random owned weapon
    int arena = 21;                     // 21 a random arena
    int level = 5;                      // opponent level 1 to 9
    std::string lang;                   // language code of the texts; empty: the system's language
    std::string ads = "rewarded";       // the desktop plug-in's adverts: rewarded, full or off
    std::optional<bool> healthBars;     // --health-bars on|off
    bool swordDuel = false;             // --sword-duel
    /// A fight option was given: the fight starts at once instead of the menu.
    bool fight = false;
    // Window habits: unset ones come from the settings store (the last run's).
    bool fullscreenGiven = false, widthGiven = false, heightGiven = false;
    bool vsync = true;
    int verbosity = 0;   // -1 --quiet (errors only), 1 --verbose (debug lines too)
    std::string record;  // --record FILE: write the run's replay there at the end
    std::string replay;  // --replay FILE: play that replay instead of a new game
    /// The options given that shape the game itself (mode, weapons, arena, level, bars,
    /// sword duel, scene, language, adverts), as words: what a recording keeps.
    std::vector<std::string> gameArgs;
};

struct CliResult {
    CliOptions options;
    std::string error;  // empty when the line parsed
};

/// `knockabout sim ...`: rounds played headless by two computer fighters.
struct SimCliResult {
    bool help = false;
    int rounds = 100;
    int blueLevel = 9, redLevel = 9;
    int blueWeapon = 0, redWeapon = 0;
    int arena = 21;
    bool healthBars = true;
    std::uint64_t seed = 1;
    float timeLimit = 60.0f;
    bool json = false;
    bool breakdown = false;
    int jobs = 0;             // rounds played at once; 0: one per core
    std::string snapshots;    // directory for pictures of the first round, empty: none
    bool survival = false;    // --mode survival: survival runs with blue computer-driven
    std::string saveReplays;  // directory that keeps the rounds' replays, empty: none
    std::string saveIf;       // undecided, idle-won, upset or a list of them; empty: every round
    std::string error;
};

SimCliResult ParseSimCommandLine(const std::vector<std::string>& args);
std::string SimUsageText();

/// Parses argv (without the program name).
CliResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace ka
