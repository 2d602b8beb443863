// SPDX-License-Identifier: MIT
// knockabout: the game's executable. Parses the command line and wires the platform
// to the scenes; nothing else lives here.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/cli.h"
#include "app/replay.h"
#include "app/window_memory.h"
#include "platform/app/application.h"
#include "platform/app/window_events.h"
#include "platform/device/native_bridge.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_render_backend.h"
#include "platform/store/memory_settings_store.h"
#include "platform/store/recording_settings_store.h"
#include "platform/store/settings_store.h"
#include "platform/util/log.h"
#include "platform/util/random.h"
#include "scenes/launch.h"
#include "scenes/plugin/desktop_plugin.h"
#include "scenes/scenes.h"
#include "scenes/sim/simulator.h"
#include "scenes/sim/survival_sim.h"
#include "scenes/splash/splash_scene.h"
#include "services/ads_manager.h"
#include "text/string_resource_manager.h"

namespace {
// Empty when a file can be written at `path`; otherwise why not. An existing file is left
// as it is, and a probe file made here is removed again.
std::string CannotWriteFile(const std::string& path) {
    const bool existed = ::access(path.c_str(), F_OK) == 0;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    if (!existed) ::unlink(path.c_str());
    return {};
}

// Empty when `dir` is a folder files can be written into.
std::string CannotWriteInto(const std::string& dir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return "no such folder";
    return CannotWriteFile((std::filesystem::path(dir) / ".knockabout-write-probe").string());
}

// The simulator's survival runs (knockabout sim --mode survival).
int RunSurvivalCommand(const ka::SimCliResult& sim) {
    ka::SurvivalSimOptions so;
    so.runs = sim.rounds;
    so.blueLevel = sim.blueLevel;
    so.seed = sim.seed;
    so.json = sim.json;
    ka::SurvivalSimSummary s = ka::RunSurvivalSimulator(so);
    std::fputs(sim.json ? (ka::SurvivalSummaryJson(s) + "\n").c_str() : ka::SurvivalSummaryText(s).c_str(), stdout);
    return s.nanEvents == 0 && s.lostBodies == 0 ? 0 : 1;
}

// Plays a simulator round kept with --save-replays again, through the same round set-up
// as the simulator; in a window (at the game's pace) unless --headless. Exit 0 when it
// ends as it did in the simulator, 1 when it does not.
int PlaySimReplay(const ka::SimReplay& kept, const ka::CliOptions& o) {
    using namespace ka;
    SimOptions so = SimOptionsFor(kept);
    std::unique_ptr<SdlRenderBackend> window;
    bool watching = !o.headless;
    auto next = std::chrono::steady_clock::now();  // when the next step is due on screen
    long long shown = 0;
    if (watching) {
        WindowOptions wo;
        wo.title = "Knockabout replay";
        wo.width = o.width;
        wo.height = o.height;
        wo.fullscreen = o.fullscreen;
        window = SdlRenderBackend::Create(wo);
        if (!window) return 1;
        so.stepsAfterDecision = 100;  // two seconds of the ending
        next = std::chrono::steady_clock::now();
        so.onStep = [&](World& world, int, long long) {
            if (!watching) return;
            if (WindowCloseAsked() || (o.frames > 0 && ++shown >= o.frames)) {
                watching = false;  // the round plays on unseen, to its end
                if (!o.screenshot.empty()) window->Screenshot(o.screenshot);
                return;
            }
            // Drawing sets the input's screen size to the window's; the round keeps its own,
            // whatever size the viewer's window has.
            const Vec2 screen = world.input().screenSize();
            world.render().Draw(*window);
            window->EndFrame();
            world.input().SetScreenSize(screen);
            next += std::chrono::microseconds(20000);  // one game step of real time
            std::this_thread::sleep_until(next);
        };
    }
    SimRound round = PlaySimRound(so, kept.round);
    if (watching && !o.screenshot.empty()) window->Screenshot(o.screenshot);  // the ending, as last shown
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
}  // namespace

int main(int argc, char** argv) {
    using namespace ka;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "sim") {
        SimCliResult sim = ParseSimCommandLine({args.begin() + 1, args.end()});
        if (!sim.error.empty()) {
            std::fprintf(stderr, "knockabout sim: %s\n%s", sim.error.c_str(), SimUsageText().c_str());
            return 2;
        }
        if (sim.help) {
            std::fputs(SimUsageText().c_str(), stdout);
            return 0;
        }
        if (sim.survival) return RunSurvivalCommand(sim);
        if (!sim.saveReplays.empty()) {
            if (std::string why = CannotWriteInto(sim.saveReplays); !why.empty()) {
                std::fprintf(stderr, "knockabout sim: cannot write replays into '%s': %s\n", sim.saveReplays.c_str(),
                             why.c_str());
                return 2;
            }
        }
        SimOptions so;
        so.rounds = sim.rounds;
        so.blueLevel = sim.blueLevel;
        so.redLevel = sim.redLevel;
        so.blueWeapon = sim.blueWeapon;
        so.redWeapon = sim.redWeapon;
        so.arena = sim.arena;
        so.healthBars = sim.healthBars;
        so.seed = sim.seed;
        so.timeLimit = sim.timeLimit;
        so.json = sim.json;
        so.breakdown = sim.breakdown;
        so.jobs = sim.jobs > 0 ? sim.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        std::unique_ptr<SdlRenderBackend> camera;
        if (!sim.snapshots.empty()) {
            if (std::string why = CannotWriteInto(sim.snapshots); !why.empty()) {
                std::fprintf(stderr, "knockabout sim: cannot write pictures into '%s': %s\n", sim.snapshots.c_str(),
                             why.c_str());
                return 2;
            }
            // Pictures of the first round, to watch what the computer players do.
            camera = SdlRenderBackend::Create({});
            if (!camera) return 1;
            std::string dir = sim.snapshots;
            so.onStep = [&camera, dir](World& world, int round, long long step) {
                if (round > 0 || step % 10 != 0) return;
                world.render().Draw(*camera);
                camera->EndFrame();
                char name[64];
                std::snprintf(name, sizeof name, "/step_%05lld.png", step);
                camera->Screenshot(dir + name);
            };
        }
        int unsaved = 0;
        if (!sim.saveReplays.empty()) {
            ReplayFilter filter;
            ParseReplayFilter(sim.saveIf, filter);  // checked with the command line
            so.onRound = [&so, &unsaved, filter, dir = sim.saveReplays](int index, const SimRound& round) {
                if (!filter.Keeps(so, round)) return;
                Replay kept;
                kept.kind = Replay::Kind::Sim;
                kept.sim = SimReplayOf(so, index, round);
                const std::string path = (std::filesystem::path(dir) / SimReplayFileName(so.seed, index)).string();
                if (std::string why = WriteReplayFile(path, kept); !why.empty()) {
                    if (unsaved++ == 0) std::fprintf(stderr, "knockabout sim: %s: %s\n", path.c_str(), why.c_str());
                }
            };
        }
        SimSummary summary = RunSimulator(so);
        if (unsaved > 0) std::fprintf(stderr, "knockabout sim: %d replays could not be written\n", unsaved);
        std::fputs(sim.json ? (SummaryJson(summary) + "\n").c_str() : SummaryText(summary).c_str(), stdout);
        if (sim.json)
            for (const std::string& incident : summary.incidents) std::fprintf(stderr, "%s\n", incident.c_str());
        return summary.nanEvents == 0 && summary.lostBodies == 0 && unsaved == 0 ? 0 : 1;
    }
    CliResult cli = ParseCommandLine(args);
    if (!cli.error.empty()) {
        std::fprintf(stderr, "knockabout: %s\n%s", cli.error.c_str(), UsageText().c_str());
        return 2;
    }
    CliOptions o = cli.options;
    if (o.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("knockabout %s\n", KA_VERSION);
        return 0;
    }
    if (o.verbosity != 0) Log::SetEchoLevel(o.verbosity > 0 ? LogLevel::Debug : LogLevel::Error);

    if (!o.screenshot.empty()) {
        if (std::string why = CannotWriteFile(o.screenshot); !why.empty()) {
            std::fprintf(stderr, "knockabout: cannot write the screenshot '%s': %s\n", o.screenshot.c_str(),
                         why.c_str());
            return 2;
        }
    }

    // A replay: the game, the seed and the stored values come from the file; the command
    // line only says how to show it.
    Replay replay;
    const bool replaying = !o.replay.empty();
    if (replaying) {
        if (std::string why = ReadReplayFile(o.replay, replay); !why.empty()) {
            std::fprintf(stderr, "knockabout: cannot play the replay '%s': %s\n", o.replay.c_str(), why.c_str());
            return 2;
        }
        if (replay.kind == Replay::Kind::Sim) return PlaySimReplay(replay.sim, o);
        CliResult shaped = ParseCommandLine(replay.args);
        if (!shaped.error.empty()) {
            std::fprintf(stderr, "knockabout: cannot play the replay '%s': its options do not read: %s\n",
                         o.replay.c_str(), shaped.error.c_str());
            return 2;
        }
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
        if (o.frames < 0 || o.frames > replay.endFrame) o.frames = replay.endFrame;
        // The window starts at the size the game was played at.
        if (!replay.frames.empty() && replay.frames.front().hasScreenSize) {
            if (!o.widthGiven) o.width = static_cast<int>(replay.frames.front().screenSize.x);
            if (!o.heightGiven) o.height = static_cast<int>(replay.frames.front().screenSize.y);
        }
        // Links a replayed click opens are only logged.
        setenv("KNOCKABOUT_HEADLESS", "1", 1);
    }
    if (!o.record.empty()) {
        if (std::string why = CannotWriteFile(o.record); !why.empty()) {
            std::fprintf(stderr, "knockabout: cannot write the replay '%s': %s\n", o.record.c_str(), why.c_str());
            return 2;
        }
    }

    const std::uint64_t seed =
        o.seed ? *o.seed : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Random::Seed(seed);
    if (o.headless) setenv("KNOCKABOUT_HEADLESS", "1", 0);

    const char* dataDir = std::getenv("KNOCKABOUT_DATA_DIR");
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<RecordingSettingsStore> recordingStore;
    MemorySettingsStore replayStore;
    if (replaying) {
        // The values the recorded run read, in memory: a replay never reads or writes the
        // player's progress.
        for (const StoredValue& v : replay.store) WriteStoredValue(replayStore, v);
        SetStore(&replayStore);
    } else {
        store = OpenPlayerStore(dataDir ? dataDir : "");
        if (!o.record.empty()) recordingStore = std::make_unique<RecordingSettingsStore>(*store);
        SetStore(recordingStore ? static_cast<SettingsStore*>(recordingStore.get()) : store.get());
    }

    // The English texts; a language on top of them comes with the language option.
    if (ResourceManager::stringResources.strings.empty()) ResourceManager::Init("");

    FightLaunch& launch = PendingLaunch();
    launch.enabled = o.fight;
    launch.healthBars = o.healthBars;
    launch.mode = o.mode;
    launch.weaponBlue = o.weaponBlue;
    launch.weaponRed = o.weaponRed;
    launch.arena = o.arena;
    launch.level = o.level;
    launch.swordDuel = o.swordDuel;

    AppOptions ao;
    ao.headless = o.headless;
    ao.fullscreen = o.fullscreen;
    ao.width = o.width;
    ao.height = o.height;
    if (!replaying) ApplyRememberedWindow(o, ao);
    ao.vsync = o.vsync;
    ao.frames = o.frames;
    ao.screenshot = o.screenshot;
    int code;
    {
        Application app(ao);
        if (!app.Open()) return 1;
        // On the desktop our own plug-in answers the adverts, analytics, reminders and
        // sharing a phone's plug-in would; its analytics file lives beside the progress.
        AdsMode ads = AdsMode::Rewarded;
        ParseAdsMode(o.ads, ads);
        NativeBridge::SetBridgeBackend(
            std::make_unique<DesktopPlugin>(app.world(), ads, replaying ? "" : PlayerDataDir(dataDir ? dataDir : "")));
        // A phone pauses the game when it goes to the background: the week of reminders is
        // planned again then, and at quit.
        auto plan = [] {
            if (AdsManager::Instance) AdsManager::Instance->CallNoti();
        };
        app.SetPauseListener(plan);
        // The texts: --lang, else the system's language, over the English defaults.
        // A recording keeps the language the texts came in, so a replay lays them out alike.
        std::vector<std::string> gameArgs = o.gameArgs;
        if (o.lang.empty()) {
            const std::string system = StringResourceManager::GetISOCodeFromSystemLanguage();
            if (ParseCommandLine({"--lang", system}).error.empty()) gameArgs.insert(gameArgs.end(), {"--lang", system});
        }
        ResourceManager::SetLanguageOverride(o.lang);
        ResourceManager::Init(o.lang.empty() ? StringResourceManager::GetISOCodeFromSystemLanguage() : o.lang);
        RegisterScenes(app.world());
        // The splash opens every ordinary start; a fight asked for on the command line goes
        // straight to the menu, which starts it.
        std::string scene = o.scene.value_or(o.fight ? "Menu1" : DefaultSceneName());
        if (!app.world().hasScene(scene)) {
            std::fprintf(stderr, "knockabout: no scene named '%s'; the scenes are %s\n", scene.c_str(),
                         app.world().sceneList().c_str());
            SetStore(nullptr);
            return 2;
        }
        app.world().LoadSceneNow(scene);
        // The splash brings the ad policy; a run that starts elsewhere gets it at once.
        if (scene != "splpage") EnsureAdsManager(app.world());
        std::vector<InputFrame> recorded;
        if (!o.record.empty())
            app.world().input().SetRecorder([&recorded](const InputFrame& f) { recorded.push_back(f); });
        if (replaying) {
            app.world().input().SetPlayback([&replay, next = std::size_t{0}](long long frame, InputFrame& out) mutable {
                while (next < replay.frames.size() && replay.frames[next].frame < frame) ++next;
                if (next >= replay.frames.size() || replay.frames[next].frame != frame) return false;
                out = replay.frames[next++];
                return true;
            });
        }
        code = app.Run();
        const long long endFrame = app.world().time().frameCount;
        if (!o.record.empty()) {
            Replay out;
            out.seed = seed;
            out.args = gameArgs;
            out.store = recordingStore->firstValues();
            out.frames = std::move(recorded);
            out.endFrame = endFrame;
            out.endHash = WorldStateHash(app.world());
            if (std::string why = WriteReplayFile(o.record, out); !why.empty()) {
                std::fprintf(stderr, "knockabout: cannot write the replay '%s': %s\n", o.record.c_str(), why.c_str());
                code = 1;
            } else {
                Log::Info("replay of " + std::to_string(endFrame) + " frames written to " + o.record);
            }
        }
        if (replaying && endFrame == replay.endFrame) {
            if (WorldStateHash(app.world()) == replay.endHash) {
                Log::Info("the replay ended as recorded, on frame " + std::to_string(endFrame));
            } else {
                std::fprintf(stderr,
                             "knockabout: the replay went another way: the world on frame %lld is not the one "
                             "recorded\n",
                             endFrame);
                code = 1;
            }
        } else if (replaying) {
            Log::Info("replay stopped on frame " + std::to_string(endFrame) + " of " + std::to_string(replay.endFrame));
        }
        plan();
        NativeBridge::SetBridgeBackend(nullptr);
    }
    SetStore(nullptr);
    return code;
}
