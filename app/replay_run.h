// SPDX-License-Identifier: MIT
#pragma once
// The executable's side of replays: recording a run, playing one back, keeping the
// simulator's rounds. main.cpp only wires these in.
#include <functional>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/replay.h"

namespace ka {

class World;

/// Plays a simulator round kept with --save-replays again, through the simulator's own
/// round set-up; in a window at the game's pace unless `view.headless` (`view.frames`
/// fight steps shown at most, `view.screenshot` the last one shown). Prints the ending;
/// returns 0 when it ends as it did in the simulator, 1 when not (or no window opens).
int PlaySimReplay(const SimReplay& kept, const CliOptions& view);

/// Makes the simulator write each round's replay into `dir` (those `saveIf` keeps; see
/// ParseReplayFilter) after the run; `unsaved` counts the files that could not be written
/// (the first one is told on standard error). `options` and `unsaved` must outlive the run.
void KeepSimReplays(SimOptions& options, const std::string& dir, const std::string& saveIf, int& unsaved);

/// Takes the game to play from a replay of a game into `o`: its options, seed, length
/// and window size (where the command line gave none). Empty when they read, else why not.
std::string TakeGameFromReplay(const Replay& replay, CliOptions& o);

/// The input of `replay` frame by frame, for InputState::SetPlayback; `replay` must
/// outlive it.
std::function<bool(long long frame, InputFrame& out)> ReplayInput(const Replay& replay);

/// What a recorded game needs at its end besides its input: the seed, the options that
/// shaped it, the stored values it read, and the world as it stands then.
Replay FinishRecording(std::uint64_t seed, std::vector<std::string> args, std::vector<StoredValue> store,
                       std::vector<InputFrame> frames, World& world);

/// At the end of a replayed game: logs whether it ended as recorded (or where it stopped);
/// 0 when it did or was stopped early, 1 (with an error line) when the world differs.
int ReplayVerdict(const Replay& replay, World& world);

}  // namespace ka
