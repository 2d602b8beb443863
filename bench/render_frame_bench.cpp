// SPDX-License-Identifier: MIT
// One recorded 1280x720 fight frame of every arena (and of the training ground, whose
// window-wide sky gradient is the costliest fill), drawn again and again through the
// real SDL renderer: the software renderer with its fast fills against its plain path
// (every triangle sent to SDL blended) in the same run, and the OpenGL renderer when the
// machine offers one. A change that slows frames shows here. The smooth edges (soft
// rims on slanted edges) are measured against the same fast fills with them off.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "arenas/arena_loader.h"
#include "core/game_manager.h"
#include "platform/render/recording_render_backend.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_render_backend.h"
#include "platform/scene/world.h"
#include "platform/store/memory_settings_store.h"
#include "platform/store/settings_store.h"
#include "platform/util/log.h"
#include "platform/util/random.h"
#include "scenes/fight/fight_tuning.h"
#include "scenes/launch.h"
#include "scenes/scenes.h"

namespace ka {
namespace {

constexpr int kFrameW = 1280, kFrameH = 720;

enum class Path { SoftwarePlain, SoftwareFast, OpenGl, SoftwareHard };

// Windows stay open for the whole run: opening one costs far more than a frame.
SdlRenderBackend* Backend(Path path) {
    static std::map<Path, std::unique_ptr<SdlRenderBackend>> backends;
    static std::map<Path, bool> tried;
    if (tried[path]) return backends[path].get();
    tried[path] = true;
    Log::SetEcho(false);
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const char* forced = std::getenv("SDL_RENDER_DRIVER");
    const std::string saved = forced ? forced : "";
    setenv("SDL_RENDER_DRIVER", path == Path::OpenGl ? "opengl" : "software", 1);
    WindowOptions options;
    options.title = "render frame bench";
    options.width = kFrameW;
    options.height = kFrameH;
    std::unique_ptr<SdlRenderBackend> backend = SdlRenderBackend::Create(options);
    if (forced)
        setenv("SDL_RENDER_DRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_RENDER_DRIVER");
    if (backend && (path == Path::OpenGl) == backend->isSoftware()) backend.reset();
    if (backend) {
        backend->SetFastFills(path != Path::SoftwarePlain);
        backend->SetAntialiasing(path != Path::SoftwareHard);
    }
    backends[path] = std::move(backend);
    return backends[path].get();
}

// One frame of a fight on `arena`, a second into the round, text measured by a real font.
const RecordedFrame& FightFrame(int arena) {
    static std::map<int, RecordedFrame> frames;
    if (auto it = frames.find(arena); it != frames.end()) return it->second;
    Log::SetEcho(false);
    MemorySettingsStore store;
    SetStore(&store);
    Random::Seed(11);
    GameManager::instance.reset();
    PendingLaunch().enabled = false;
    RecordedFrame frame;
    {
        World world;
        RegisterScenes(world);
        world.LoadSceneNow("Menu1");
        world.StepFrames(1);
        GameManager* hub = GameManager::instance.get();
        hub->map = arena;
        hub->weaponB = 1;
        hub->weaponR = 14;
        hub->HealthBar = true;
        world.LoadSceneNow("GamePlay");
        world.StepFrames(130);
        RecordingRenderBackend recorder(kFrameW, kFrameH, Backend(Path::SoftwareFast));
        world.render().Draw(recorder);
        recorder.EndFrame();
        frame = recorder.frame();
    }
    SetStore(nullptr);
    GameManager::instance.reset();
    return frames[arena] = std::move(frame);
}

// The measured draw, apart from the warm-up one, so that an instruction count can be
// limited to it (valgrind --tool=callgrind --toggle-collect='*DrawMeasuredFrame*').
[[gnu::noinline]] void DrawMeasuredFrame(const RecordedFrame& frame, RenderBackend& backend) { frame.Replay(backend); }

// Seconds per frame of each arena and path, for the ratios below.
std::map<std::pair<int, Path>, double> g_seconds;

void BM_RenderFrame(benchmark::State& state, Path path) {
    const int arena = static_cast<int>(state.range(0));
    const RecordedFrame& frame = FightFrame(arena);
    SdlRenderBackend* backend = Backend(path);
    if (!backend) {
        state.SkipWithError("no such renderer here (OpenGL needs a GL driver under the video driver)");
        return;
    }
    frame.Replay(*backend);  // fills the text cache, as a running game has
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) DrawMeasuredFrame(frame, *backend);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    g_seconds[{arena, path}] = seconds / static_cast<double>(state.iterations());
    state.counters["triangles"] = static_cast<double>(frame.triangleCount());
}

// The fast fills against the plain path, and OpenGL against the fast software path.
void BM_RenderFrameRatio(benchmark::State& state) {
    const int arena = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(g_seconds.size());
    const double plain = g_seconds[{arena, Path::SoftwarePlain}];
    const double fast = g_seconds[{arena, Path::SoftwareFast}];
    const double gl = g_seconds[{arena, Path::OpenGl}];
    const double hard = g_seconds[{arena, Path::SoftwareHard}];
    if (plain <= 0.0 || fast <= 0.0) return;
    char buf[160];
    std::snprintf(buf, sizeof buf, "fast/plain = %.2f (%.2f ms vs %.2f ms)", fast / plain, fast * 1e3, plain * 1e3);
    std::string label = buf;
    state.counters["fast_over_plain"] = fast / plain;
    if (hard > 0.0) {
        std::snprintf(buf, sizeof buf, ", smooth/hard = %.2f (%.2f ms)", fast / hard, hard * 1e3);
        label += buf;
        state.counters["smooth_over_hard"] = fast / hard;
    }
    if (gl > 0.0) {
        std::snprintf(buf, sizeof buf, ", gl/fast = %.2f (%.2f ms)", gl / fast, gl * 1e3);
        label += buf;
        state.counters["gl_over_fast"] = gl / fast;
    }
    state.SetLabel(label);
}

// Every arena of the game and the training ground.
void Arenas(benchmark::internal::Benchmark* b) {
    for (int arena = 0; arena < kArenaCount; ++arena) b->Arg(arena);
    b->Arg(fight_tuning::kTrainingArena);
    b->ArgName("arena")->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_RenderFrame, software_plain, Path::SoftwarePlain)->Apply(Arenas);
BENCHMARK_CAPTURE(BM_RenderFrame, software_fast, Path::SoftwareFast)->Apply(Arenas);
BENCHMARK_CAPTURE(BM_RenderFrame, software_hard_edges, Path::SoftwareHard)->Apply(Arenas);
BENCHMARK_CAPTURE(BM_RenderFrame, opengl, Path::OpenGl)->Apply(Arenas);
BENCHMARK(BM_RenderFrameRatio)->Apply(Arenas)->Iterations(1);

}  // namespace
}  // namespace ka
