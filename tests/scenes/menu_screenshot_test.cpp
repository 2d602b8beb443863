// SPDX-License-Identifier: MIT
// Pictures of the main menu for a look by eye (not run by default):
//   SDL_VIDEODRIVER=offscreen knockabout_tests --gtest_also_run_disabled_tests
//       --gtest_filter='MenuScreenshot*'
// writes docs/screenshots/menu_*.png in the source tree.
#include <cstdlib>

#include "menus/menu_click.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_render_backend.h"
#include "tests/fixtures/fight_fixture.h"
#include "text/string_resource_manager.h"

namespace ka {
namespace {

// Takes the pictures by calling MenuClick's handlers directly, with no pointer in play. Fresh
// reloads the menu scene and writes fixed choices to the hub, a handler then opens a view, and
// some stepped frames let it settle before Shoot draws the world and saves it. The saving backend
// is shared between shots, so the video driver has to be chosen before the first one.
class MenuScreenshot : public FightFixture {
protected:
    void Shoot(const char* file) {
        static std::unique_ptr<SdlRenderBackend> backend;
        // Created on the first shot and kept for the rest of the process. If creation fails, the
        // assertion leaves Shoot only, and the next shot tries again.
        if (!backend) backend = SdlRenderBackend::Create({"Knockabout", 1280, 720, false, false});
        ASSERT_NE(backend, nullptr);
        world.render().Draw(*backend);
        backend->EndFrame();
        EXPECT_TRUE(backend->Screenshot(std::string(KA_SOURCE_DIR) + "/docs/screenshots/" + file));
    }
    void Fresh() {
        world.LoadSceneNow("Menu1");
        world.StepFrames(2);
        hub->map = 5;
        hub->weaponB = 14;
        hub->weaponR = 3;
        hub->AiLevel = 6;
    }
};

TEST_F(MenuScreenshot, DISABLED_MainScreenEveryModeAndTheWeaponPopup) {
    // The final 0 keeps a driver already set in the environment, so offscreen is only the default.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ResourceManager::Init("");
    Fresh();
    // The keyboard focus on the first mode button.
    world.input().KeyEvent(Key::Down, true);
    world.StepFrames(1);
    world.input().KeyEvent(Key::Down, false);
    world.StepFrames(1);
    Shoot("menu_main.png");
    struct Mode {
        void (MenuClick::*fn)();
        const char* file;
        int map;
    };
    for (Mode m : {Mode{&MenuClick::OnSinglePlayClick, "menu_setup_single.png", 5},
                   Mode{&MenuClick::OnMultiplayClick, "menu_setup_multi.png", 21},
                   Mode{&MenuClick::OnSurvivalClick, "menu_setup_survival.png", 5},
                   Mode{&MenuClick::OnChampionClick, "menu_setup_championship.png", 5}}) {
        Fresh();
        // Has to follow Fresh, which sets the map to 5; the two-player row needs 21.
        hub->map = m.map;
        (MenuClick::instance.get()->*m.fn)();
        world.StepFrames(30);
        Shoot(m.file);
    }
    Fresh();
    MenuClick::instance->OnSinglePlayClick();
    world.StepFrames(30);
    MenuClick::instance->OnSelectWeaponClick(true);
    world.StepFrames(30);
    Shoot("menu_weapon_popup.png");
    MenuClick::instance->ClosePopupWeapon();
    world.StepFrames(40);
    MenuClick::instance->OnSelectSkinsClick(true);
    world.StepFrames(30);
    if (GameObject* card = world.Find("Skin 5"))
        if (auto* b = card->GetComponent<Button>()) b->Click();
    world.StepFrames(2);
    Shoot("menu_skin_popup.png");
    // The strings are static and would otherwise outlast this test in the same process.
    ResourceManager::stringResources.ClearStrings();
}

}  // namespace
}  // namespace ka
