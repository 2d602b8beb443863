// SPDX-License-Identifier: MIT
// What drawing between physics steps costs: a fight scene drawn on the null backend as
// the last step left it, beside the same draw with every pose blended and put back, in
// the same run; and remembering the poses before a game frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "core/game_manager.h"
#include "platform/render/null_render_backend.h"
#include "platform/render/pose_interpolation.h"
#include "platform/render/render_system.h"
#include "platform/scene/world.h"
#include "platform/store/memory_settings_store.h"
#include "platform/store/settings_store.h"
#include "platform/util/log.h"
#include "platform/util/random.h"
#include "scenes/launch.h"
#include "scenes/scenes.h"

namespace ka {
namespace {

double g_plainSeconds = 0.0, g_blendedSeconds = 0.0;

struct DrawnFight {
    MemorySettingsStore store;
    std::unique_ptr<World> world;
    NullRenderBackend screen{1280, 720};
    PoseInterpolation poses;
    DrawnFight() {
        Log::SetEcho(false);
        SetStore(&store);
        Random::Seed(11);
        GameManager::instance.reset();
        PendingLaunch().enabled = false;
        world = std::make_unique<World>();
        RegisterScenes(*world);
        world->LoadSceneNow("Menu1");
        world->StepFrames(1);
        GameManager* hub = GameManager::instance.get();
        hub->map = 0;
        hub->weaponB = 1;
        hub->weaponR = 14;
        world->LoadSceneNow("GamePlay");
        world->StepFrames(120);
        poses.Remember(*world);
        world->StepFrames(1);  // the fighters moved since: most poses blend
    }
    ~DrawnFight() {
        world.reset();
        SetStore(nullptr);
        GameManager::instance.reset();
    }
};

void BM_DrawAsStepped(benchmark::State& state) {
    DrawnFight fight;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        fight.world->render().Draw(fight.screen);
        fight.screen.EndFrame();
    }
    g_plainSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                     static_cast<double>(state.iterations());
}

void BM_DrawBlended(benchmark::State& state) {
    DrawnFight fight;
    int blended = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        blended = fight.poses.Blend(*fight.world, 0.5f);
        fight.world->render().Draw(fight.screen);
        fight.poses.Restore();
        fight.screen.EndFrame();
    }
    g_blendedSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                       static_cast<double>(state.iterations());
    state.counters["objects"] = static_cast<double>(fight.world->objectCount());
    state.counters["blended"] = blended;
}

// Both draws taken turn about in one loop, so a busy machine or a warming cache weighs
// on both alike; the ratio is the figure to read.
void BM_DrawBlendRatio(benchmark::State& state) {
    DrawnFight fight;
    using Clock = std::chrono::steady_clock;
    Clock::duration plain{}, blended{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        fight.world->render().Draw(fight.screen);
        fight.screen.EndFrame();
        auto t1 = Clock::now();
        fight.poses.Blend(*fight.world, 0.5f);
        fight.world->render().Draw(fight.screen);
        fight.poses.Restore();
        fight.screen.EndFrame();
        auto t2 = Clock::now();
        plain += t1 - t0;
        blended += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    const double p = std::chrono::duration<double>(plain).count() / n;
    const double b = std::chrono::duration<double>(blended).count() / n;
    char buf[160];
    std::snprintf(buf, sizeof buf, "blended/plain = %.3f (%.1f us vs %.1f us per draw; cost %.2f us)", b / p, b * 1e6,
                  p * 1e6, (b - p) * 1e6);
    state.SetLabel(buf);
    state.counters["blended_over_plain"] = b / p;
    state.counters["separate_runs_ratio"] = g_plainSeconds > 0.0 ? g_blendedSeconds / g_plainSeconds : 0.0;
}

// Once per game frame (50 a second), whatever the display rate.
void BM_RememberPoses(benchmark::State& state) {
    DrawnFight fight;
    for (auto _ : state) fight.poses.Remember(*fight.world);
}

BENCHMARK(BM_DrawAsStepped)->Iterations(5000)->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawBlended)->Iterations(5000)->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawBlendRatio)->Iterations(5000)->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RememberPoses)->Iterations(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ka
