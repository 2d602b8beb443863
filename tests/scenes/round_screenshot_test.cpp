// SPDX-License-Identifier: MIT
// Pictures of a decided round for a look by eye (not run by default):
//   SDL_VIDEODRIVER=offscreen knockabout_tests --gtest_also_run_disabled_tests
//       --gtest_filter='RoundScreenshot*'
// writes docs/screenshots/round_decided.png in the source tree.
#include <cstdlib>

#include "platform/render/render_system.h"
#include "platform/render/sdl_render_backend.h"
#include "tests/fixtures/fight_fixture.h"

namespace ka {
namespace {

class RoundScreenshot : public FightFixture {};

TEST_F(RoundScreenshot, DISABLED_DecidedSinglePlayerRound) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    hub->OnePlayer = true;
    hub->AiLevel = 6;
    hub->weaponB = 14;
    hub->weaponR = 2;
    hub->map = 5;
    StartFight();
    GameObject* red = world.Find("Player 2");
    red->transform().SetPosition(red->transform().position() + Vec2{0, -30});  // into the bottom edge
    for (int i = 0; i < 200 && !hub->_isStop; ++i) world.StepFrames(1);
    ASSERT_TRUE(hub->_isStop);
    world.StepFrames(70);  // the coins fly
    auto backend = SdlRenderBackend::Create({"Knockabout", 1280, 720, false, false});
    ASSERT_NE(backend, nullptr);
    world.render().Draw(*backend);
    backend->EndFrame();
    EXPECT_TRUE(backend->Screenshot(std::string(KA_SOURCE_DIR) + "/docs/screenshots/round_decided.png"));
}

}  // namespace
}  // namespace ka
