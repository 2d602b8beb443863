// SPDX-License-Identifier: MIT
// Pictures of a survival run for a look by eye (not run by default):
//   SDL_VIDEODRIVER=offscreen knockabout_tests --gtest_also_run_disabled_tests
//       --gtest_filter='SurvivalScreenshot*'
// writes docs/screenshots/survival_run.png, survival_offer.png and survival_final.png.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/ai_hp.h"
#include "modes/barre.h"
#include "modes/game_over_click.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_render_backend.h"
#include "scenes/sim/survival_sim.h"
#include "tests/fixtures/fight_fixture.h"

namespace ka {
namespace {

class SurvivalScreenshot : public FightFixture {};

TEST_F(SurvivalScreenshot, DISABLED_RunOfferAndFinalPanel) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto backend = SdlRenderBackend::Create({"Knockabout", 1280, 720, false, false});
    ASSERT_NE(backend, nullptr);
    auto shot = [&](const char* name) {
        world.render().Draw(*backend);
        backend->EndFrame();
        EXPECT_TRUE(backend->Screenshot(std::string(KA_SOURCE_DIR) + "/docs/screenshots/" + name));
    };
    PendingLaunch() = FightLaunch{};
    PendingLaunch().mode = "survival";
    PendingLaunch().weaponBlue = 3;
    for (int i = 0; i < 400 && !(world.activeSceneName() == "GamePlay" && world.Find("Body")); ++i) world.StepFrames(1);
    MakeBlueSurvivalPilot(world);
    world.StepFrames(2);
    SetBlueSurvivalLevel(world, 7);
    barre* bar = world.Find("Life Bar")->GetComponent<barre>();
    // The bar is kept up so that the picture catches a run well under way: a few enemies
    // near blue and some already scored.
    auto near = [&] {
        int n = 0;
        const Vec2 me = world.Find("Body")->transform().position();
        for (Ai_HP* e : world.FindObjectsOfType<Ai_HP>())
            if (!e->HasTouch && Vec2::Distance(e->transform().position(), me) < 12.0f) ++n;
        return n;
    };
    for (int i = 0; i < 50 * 120 && !(bar->_scoreValue >= 4.0f && near() >= 3); ++i) {
        bar->Hp = std::max(bar->Hp, 0.6f);
        world.StepFrames(1);
    }
    ASSERT_FALSE(hub->_isStop);
    shot("survival_run.png");
    bar->Hp = 0.0f;
    world.StepFrames(60);
    shot("survival_offer.png");
    world.FindObjectOfType<GameOverClick>(true)->CloseRevival();
    world.StepFrames(70);
    shot("survival_final.png");
}

}  // namespace
}  // namespace ka
