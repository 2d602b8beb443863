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
#include "app/replay_run.h"
#include "app/window_memory.h"
#include "platform/app/application.h"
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
        int unsaved = 0;  // replays that could not be written
        if (!sim.saveReplays.empty()) KeepSimReplays(so, sim.saveReplays, sim.saveIf, unsaved);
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
        if (std::string why = TakeGameFromReplay(replay, o); !why.empty()) {
            std::fprintf(stderr, "knockabout: cannot play the replay '%s': %s\n", o.replay.c_str(), why.c_str());
            return 2;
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
        if (replaying) app.world().input().SetPlayback(ReplayInput(replay));
        code = app.Run();
        if (!o.record.empty()) {
            Replay out =
                FinishRecording(seed, gameArgs, recordingStore->firstValues(), std::move(recorded), app.world());
            if (std::string why = WriteReplayFile(o.record, out); !why.empty()) {
                std::fprintf(stderr, "knockabout: cannot write the replay '%s': %s\n", o.record.c_str(), why.c_str());
                code = 1;
            } else {
                Log::Info("replay of " + std::to_string(out.endFrame) + " frames written to " + o.record);
            }
        }
        if (replaying && ReplayVerdict(replay, app.world()) != 0) code = 1;
        plan();
        NativeBridge::SetBridgeBackend(nullptr);
    }
    SetStore(nullptr);
    return code;
}
