// SPDX-License-Identifier: MIT
// The menu's start: building the menu scene, its first frame and the first draw of it; and
// opening the set-up screen with its two fighter previews. Pictures drawn once per run are
// kept between iterations, as between two visits of the menu in one run.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/game_manager.h"
#include "menus/menu_click.h"
#include "platform/render/null_render_backend.h"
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

struct Menu {
    MemorySettingsStore store;
    std::unique_ptr<World> world;
    NullRenderBackend screen{1280, 720};
    Menu() {
        Log::SetEcho(false);
        SetStore(&store);
        Random::Seed(7);
        GameManager::instance.reset();
        PendingLaunch().enabled = false;
        world = std::make_unique<World>();
        RegisterScenes(*world);
    }
    ~Menu() {
        world.reset();
        SetStore(nullptr);
        GameManager::instance.reset();
    }
    void FirstFrame() {
        world->LoadSceneNow("Menu1");
        world->StepFrames(1);
        world->render().Draw(screen);
        screen.EndFrame();
    }
};

void BM_MenuFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto menu = std::make_unique<Menu>();
        state.ResumeTiming();
        menu->FirstFrame();
        state.PauseTiming();
        menu.reset();
        state.ResumeTiming();
    }
}

void BM_MenuSetupScreen(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto menu = std::make_unique<Menu>();
        menu->FirstFrame();
        state.ResumeTiming();
        MenuClick::instance->OnSinglePlayClick();
        menu->world->StepFrames(1);
        menu->world->render().Draw(menu->screen);
        menu->screen.EndFrame();
        state.PauseTiming();
        menu.reset();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_MenuFirstFrame)->Iterations(20)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuSetupScreen)->Iterations(20)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace ka
