// knockabout: the game's executable. Parses the command line and wires the platform
// to the scenes; nothing else lives here.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/cli.h"
#include "platform/app/application.h"
#include "platform/render/sdl_render_backend.h"
#include "platform/render/render_system.h"
#include "platform/store/settings_store.h"
#include "platform/store/sqlite_settings_store.h"
#include "platform/util/log.h"
#include "platform/util/random.h"
#include "scenes/launch.h"
#include "scenes/scenes.h"
#include "scenes/sim/simulator.h"
#include "scenes/sim/survival_sim.h"

namespace {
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
        std::unique_ptr<SdlRenderBackend> camera;
        if (!sim.snapshots.empty()) {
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
        SimSummary summary = RunSimulator(so);
        std::fputs(sim.json ? (SummaryJson(summary) + "\n").c_str() : SummaryText(summary).c_str(), stdout);
        if (sim.json)
            for (const std::string& incident : summary.incidents) std::fprintf(stderr, "%s\n", incident.c_str());
        return summary.nanEvents == 0 && summary.lostBodies == 0 ? 0 : 1;
    }
    CliResult cli = ParseCommandLine(args);
    if (!cli.error.empty()) {
        std::fprintf(stderr, "knockabout: %s\n%s", cli.error.c_str(), UsageText().c_str());
        return 2;
    }
    const CliOptions& o = cli.options;
    if (o.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("knockabout %s\n", KA_VERSION);
        return 0;
    }

    Random::Seed(o.seed ? *o.seed
                        : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    if (o.headless) setenv("KNOCKABOUT_HEADLESS", "1", 0);

    const char* dataDir = std::getenv("KNOCKABOUT_DATA_DIR");
    std::string storePath = dataDir && *dataDir ? std::string(dataDir) + "/settings.db" : DefaultStorePath();
    auto store = std::make_unique<SqliteSettingsStore>(storePath);
    SetStore(store.get());

    FightLaunch& launch = PendingLaunch();
    launch.mode = o.mode;
    launch.weaponBlue = o.weaponBlue;
    launch.weaponRed = o.weaponRed;
    launch.arena = o.arena;
    launch.level = o.level;

    AppOptions ao;
    ao.headless = o.headless;
    ao.fullscreen = o.fullscreen;
    ao.width = o.width;
    ao.height = o.height;
    ao.frames = o.frames;
    ao.screenshot = o.screenshot;
    int code;
    {
        Application app(ao);
        if (!app.Open()) return 1;
        RegisterScenes(app.world());
        std::string scene = o.scene.empty() ? DefaultSceneName() : o.scene;
        if (!app.world().hasScene(scene)) {
            std::fprintf(stderr, "knockabout: no scene named '%s'\n", scene.c_str());
            return 2;
        }
        app.world().LoadSceneNow(scene);
        code = app.Run();
    }
    SetStore(nullptr);
    return code;
}
