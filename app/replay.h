// SPDX-License-Identifier: MIT
#pragma once
// Replays: a fight written down as its seed, its options, the stored values it read and
// every input event per game frame (or, for a simulator round, the round's set-up), and
// played back the same way. The file format is in docs/replays.md.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_state.h"
#include "platform/store/recording_settings_store.h"
#include "scenes/sim/simulator.h"

namespace ka {

class World;

constexpr int kReplayVersion = 1;

/// One simulator round: its set-up and how it ended.
struct SimReplay {
    std::uint64_t runSeed = 1;
    int round = 0;  // from 0; the file counts from 1, as the simulator's reports do
    int blueLevel = 9, redLevel = 9;
    int blueWeapon = 0, redWeapon = 0;
    int arena = 21;
    bool healthBars = true;
    float timeLimit = 60.0f;
    // The ending: winner 0 blue, 1 red, -1 none; steps as the simulator counts them.
    int winner = -1;
    long long steps = 0;
    std::string ending = "undecided";  // contact, bar or undecided
};

struct Replay {
    enum class Kind { Game, Sim };
    Kind kind = Kind::Game;
    // A game: the seed, the command-line options that shaped it, the stored values it
    // read, its input, and the frame it ended on with the world's state hash then.
    std::uint64_t seed = 0;
    std::vector<std::string> args;
    std::vector<StoredValue> store;
    std::vector<InputFrame> frames;  // in frame order
    long long endFrame = 0;
    std::uint64_t endHash = 0;
    SimReplay sim;
};

/// The file's text.
std::string FormatReplay(const Replay& replay);
/// Reads a replay's text into `out`; an empty string when it reads, else why not (one
/// line, with the line number where it applies).
std::string ParseReplay(std::string_view text, Replay& out);
/// ParseReplay on a file's contents; the error also covers a file that cannot be read.
std::string ReadReplayFile(const std::string& path, Replay& out);
/// Writes the file (through a temporary beside it, so a failed write leaves no half
/// file); an empty string when written, else why not.
std::string WriteReplayFile(const std::string& path, const Replay& replay);

/// A hash of every body's position, rotation and velocities, bit for bit, and the frame
/// count: two runs that agree on it stand in the same place.
std::uint64_t WorldStateHash(World& world);

/// The simulator options that play `sim`'s round again (PlaySimRound(options, sim.round)).
SimOptions SimOptionsFor(const SimReplay& sim);
/// The replay of round `index` of a run with `options`, which ended as `round` did.
SimReplay SimReplayOf(const SimOptions& options, int index, const SimRound& round);
/// "blue won by contact after 1234 steps (24.7 s)" and the like.
std::string SimEndingText(const SimReplay& sim);

/// `knockabout sim --save-if`: which rounds keep their replay.
struct ReplayFilter {
    bool undecided = false, idleWon = false, upset = false;
    bool any() const { return undecided || idleWon || upset; }
    /// True when the round matches (every round when no filter is set).
    bool Keeps(const SimOptions& options, const SimRound& round) const;
};
/// Reads "undecided", "idle-won", "upset" or a comma-separated list of them; false on an
/// unknown name.
bool ParseReplayFilter(std::string_view text, ReplayFilter& out);
/// The file a saved round's replay goes to inside the folder: from the run's seed and the
/// round's number only.
std::string SimReplayFileName(std::uint64_t runSeed, int roundIndex);

}  // namespace ka
