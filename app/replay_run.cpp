// SPDX-License-Identifier: MIT
#include "app/replay_run.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "platform/app/window_events.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_render_backend.h"
#include "platform/scene/world.h"
#include "platform/util/log.h"

namespace ka {

// Plays recorded runs again and checks that they end as they did, and prepares such recordings.
// PlaySimReplay runs one simulator round, with or without a window, and compares winner, steps and
// ending. For a game, TakeGameFromReplay sets the options, ReplayInput hands out the stored input
// frame by frame, and ReplayVerdict compares the final world with the hash FinishRecording stored.
// KeepSimReplays hooks into a simulator run to write a file for each round its filter keeps.
int PlaySimReplay(const SimReplay& kept, const CliOptions& view) {
    SimOptions so = SimOptionsFor(kept);
    std::unique_ptr<SdlRenderBackend> window;
    bool watching = !view.headless;
    auto next = std::chrono::steady_clock::now();  // when the next step is due on screen
    long long shown = 0;
    if (watching) {
        WindowOptions wo;
        wo.title = "Knockabout replay";
        wo.width = view.width;
        wo.height = view.height;
        wo.fullscreen = view.fullscreen;
        window = SdlRenderBackend::Create(wo);
        if (!window) return 1;
        so.stepsAfterDecision = 100;  // two seconds of the ending
        // Opening the window takes time; without this fresh start the first steps would already be
        // overdue and rush past.
        next = std::chrono::steady_clock::now();
        so.onStep = [&](World& world, int, long long) {
            if (!watching) return;
            if (WindowCloseAsked() || (view.frames > 0 && ++shown >= view.frames)) {
                watching = false;  // the round plays on unseen, to its end
                if (!view.screenshot.empty()) window->Screenshot(view.screenshot);
                return;
            }
            // Drawing sets the input's screen size to the window's; the round keeps its own,
            // whatever size the viewer's window has.
            const Vec2 screen = world.input().screenSize();
            world.render().Draw(*window);
            window->EndFrame();
            world.input().SetScreenSize(screen);
            // Added to the last due time and not to the present, so short delays are made up
            // instead of piling up.
            next += std::chrono::microseconds(20000);  // one game step of real time
            std::this_thread::sleep_until(next);
        };
    }
    SimRound round = PlaySimRound(so, kept.round);
    // When watching ended early the callback has already taken the screenshot, so this one is for
    // a round seen to its end.
    if (watching && !view.screenshot.empty()) window->Screenshot(view.screenshot);  // the ending, as last shown
    SimReplay again = SimReplayOf(so, kept.round, round);
    char head[96];
    std::snprintf(head, sizeof head, "round %d of simulator seed %llu: ", kept.round + 1,
                  static_cast<unsigned long long>(kept.runSeed));
    if (again.winner != kept.winner || again.steps != kept.steps || again.ending != kept.ending) {
        std::fprintf(stderr, "knockabout: %sthe replay went another way: %s, recorded %s\n", head,
                     SimEndingText(again).c_str(), SimEndingText(kept).c_str());
        return 1;
    }
    std::printf("%s%s, as recorded\n", head, SimEndingText(again).c_str());
    return 0;
}

void KeepSimReplays(SimOptions& so, const std::string& dir, const std::string& saveIf, int& unsaved) {
    ReplayFilter filter;
    ParseReplayFilter(saveIf, filter);  // checked with the command line; empty keeps every round
    // so and unsaved are held by reference and must outlive the callback's use, though the
    // callback itself is stored in so. filter and dir are copies.
    so.onRound = [&so, &unsaved, filter, dir](int index, const SimRound& round) {
        if (!filter.Keeps(so, round)) return;
        Replay kept;
        kept.kind = Replay::Kind::Sim;
        kept.sim = SimReplayOf(so, index, round);
        const std::string path = (std::filesystem::path(dir) / SimReplayFileName(so.seed, index)).string();
        if (std::string why = WriteReplayFile(path, kept); !why.empty()) {
            // Each failure is counted but only the first is printed, so a bad folder does not
            // flood the output.
            if (unsaved++ == 0) std::fprintf(stderr, "knockabout sim: %s: %s\n", path.c_str(), why.c_str());
        }
    };
}

std::string TakeGameFromReplay(const Replay& replay, CliOptions& o) {
    CliResult shaped = ParseCommandLine(replay.args);
    if (!shaped.error.empty()) return "its options do not read: " + shaped.error;
    const CliOptions& g = shaped.options;
    o.mode = g.mode;
    o.weaponBlue = g.weaponBlue;
    o.weaponRed = g.weaponRed;
    o.arena = g.arena;
    o.level = g.level;
    o.healthBars = g.healthBars;
    o.swordDuel = g.swordDuel;
    o.fight = g.fight;
    o.scene = g.scene;
    o.lang = g.lang;
    o.ads = g.ads;
    o.seed = replay.seed;
    // A frame limit can shorten the replay but not run past its input: with endFrame 900, both -1
    // and 2000 become 900, while 300 stays.
    if (o.frames < 0 || o.frames > replay.endFrame) o.frames = replay.endFrame;
    // The window starts at the size the game was played at.
    if (!replay.frames.empty() && replay.frames.front().hasScreenSize) {
        // A width or height given by the viewer wins over the recorded one.
        if (!o.widthGiven) o.width = static_cast<int>(replay.frames.front().screenSize.x);
        if (!o.heightGiven) o.height = static_cast<int>(replay.frames.front().screenSize.y);
    }
    return {};
}

std::function<bool(long long, InputFrame&)> ReplayInput(const Replay& replay) {
    // The replay is held by reference and must outlive the function. next only moves forward, so
    // frames have to be asked for in rising order: with entries for frames 3 and 7, asking for 1
    // to 7 answers true twice.
    return [&replay, next = std::size_t{0}](long long frame, InputFrame& out) mutable {
        while (next < replay.frames.size() && replay.frames[next].frame < frame) ++next;
        if (next >= replay.frames.size() || replay.frames[next].frame != frame) return false;
        out = replay.frames[next++];
        return true;
    };
}

Replay FinishRecording(std::uint64_t seed, std::vector<std::string> args, std::vector<StoredValue> store,
                       std::vector<InputFrame> frames, World& world) {
    Replay out;
    out.seed = seed;
    out.args = std::move(args);
    out.store = std::move(store);
    out.frames = std::move(frames);
    // The hash includes the frame count, so both must be taken from the world at the same moment.
    out.endFrame = world.time().frameCount;
    out.endHash = WorldStateHash(world);
    return out;
}

int ReplayVerdict(const Replay& replay, World& world) {
    const long long endFrame = world.time().frameCount;
    // Stopping on another frame is not counted as a mismatch: the stored hash belongs to endFrame
    // alone, so there is nothing to compare.
    if (endFrame != replay.endFrame) {
        Log::Info("replay stopped on frame " + std::to_string(endFrame) + " of " + std::to_string(replay.endFrame));
        return 0;
    }
    if (WorldStateHash(world) != replay.endHash) {
        std::fprintf(stderr,
                     "knockabout: the replay went another way: the world on frame %lld is not the one recorded\n",
                     endFrame);
        return 1;
    }
    Log::Info("the replay ended as recorded, on frame " + std::to_string(endFrame));
    return 0;
}

}  // namespace ka
