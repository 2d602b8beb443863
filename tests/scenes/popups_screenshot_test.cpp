// SPDX-License-Identifier: MIT
// Pictures of the pop-ups for a look by eye (not run by default):
//   SDL_VIDEODRIVER=offscreen knockabout_tests --gtest_also_run_disabled_tests
//       --gtest_filter='PopupsScreenshot*'
// writes docs/screenshots/settings_*.png, message_*.png, shop.png and end_of_match.png in
// the source tree.
#include <cstdlib>
#include <string>

#include "modes/popup_amazing.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_render_backend.h"
#include "platform/render/ui.h"
#include "scenes/prefabs/popups.h"
#include "tests/fixtures/fight_fixture.h"
#include "tests/fixtures/ui_press.h"
#include "text/string_resource_manager.h"

namespace ka {
namespace {

// Stages pop-ups in a running world and saves what the renderer draws as PNG files in the source
// tree. The setup loads the string resources before the fight fixture builds its scene, then lets
// the menu settle. A test brings its pop-up up, either by tapping through the interface or by
// calling it directly, steps at least two frames so that the change reaches the screen, and calls
// Shoot. The assertions guard only the staging and the writing of the file; how a picture looks is
// left to the eye.
class PopupsScreenshot : public FightFixture {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver that is already set in the environment, so offscreen
        // is only the fallback.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ResourceManager::Init("");
        FightFixture::SetUp();
        world.StepFrames(30);  // the menu's fade has cleared
    }
    // Draws the world as it stands into a backend made for this one picture. A failed ASSERT
    // returns from this helper alone, so the calling test goes on to its next picture, though it
    // is marked as failed.
    void Shoot(const std::string& name) {
        auto backend = SdlRenderBackend::Create({"Knockabout", 1280, 720, false, false});
        ASSERT_NE(backend, nullptr);
        world.render().Draw(*backend);
        backend->EndFrame();
        EXPECT_TRUE(backend->Screenshot(std::string(KA_SOURCE_DIR) + "/docs/screenshots/" + name + ".png"));
    }
};

TEST_F(PopupsScreenshot, DISABLED_SettingsInAPausedFight) {
    hub->OnePlayer = true;
    hub->weaponB = 14;
    hub->weaponR = 2;
    hub->map = 5;
    StartFight();
    world.StepFrames(30);
    ASSERT_TRUE(Tap(world, world.Find("Pause Button")));
    world.StepFrames(2);
    Shoot("settings_fight");
}

TEST_F(PopupsScreenshot, DISABLED_EndOfMatchBar) {
    hub->OnePlayer = true;
    hub->weaponB = 14;
    hub->weaponR = 2;
    hub->map = 5;
    StartFight();
    GameObject* red = world.Find("Player 2");
    // Dropping red 30 units ends the round without a blow. The loop leaves as soon as the hub
    // reports the stop, and the assertion after it catches 200 steps running out.
    red->transform().SetPosition(red->transform().position() + Vec2{0, -30});
    for (int i = 0; i < 200 && !hub->_isStop; ++i) world.StepFrames(1);
    ASSERT_TRUE(hub->_isStop);
    world.StepFrames(60);
    ASSERT_TRUE(world.FindIncludingInactive("PopupEndgame")->activeInHierarchy());
    Shoot("end_of_match");
}

TEST_F(PopupsScreenshot, DISABLED_ControlsCardFromAPausedFight) {
    StartFight();
    world.StepFrames(30);
    ASSERT_TRUE(Tap(world, world.Find("Pause Button")));
    world.StepFrames(2);
    GameObject* canvas = world.FindIncludingInactive("Settings Canvas");
    ASSERT_NE(canvas, nullptr);
    GameObject* help = canvas->FindChild("Settings")->FindChild("Panel")->FindChild("Controls");
    ASSERT_TRUE(Tap(world, help));
    world.StepFrames(2);
    Shoot("controls_card");
}

TEST_F(PopupsScreenshot, DISABLED_SettingsInTheMenu) {
    hub->_popupSettings->SetActive(true);
    world.StepFrames(2);
    Shoot("settings_menu");
}

TEST_F(PopupsScreenshot, DISABLED_MessageForms) {
    auto* popup = hub->_popupAmazing->GetComponent<PopupAmazing>();
    popup->Init(Tr("popup_congratulation"), "You already own a new weapon!", 2, 13);
    world.StepFrames(2);
    Shoot("message_reward");
    // The same pop-up is used for all four pictures without being closed in between, so each call
    // must replace what the one before it left showing.
    popup->OpenConnectInternet(Tr("popup_oops"), "Please connect internet to get more free coins!", 3, 0);
    world.StepFrames(2);
    Shoot("message_connect");
    popup->Init("YOUR HERO", "", 1, 20);
    world.StepFrames(2);
    Shoot("message_write");
    popup->ComingSoon();
    world.StepFrames(2);
    Shoot("message_coming_soon");
}

TEST_F(PopupsScreenshot, DISABLED_Shop) {
    GameObject* canvasObj = world.CreateObject("Menu Canvas");
    auto* canvas = canvasObj->AddComponent<Canvas>();
    canvas->sortingOrder = 10;
    canvasObj->AddComponent<RectTransform>();
    BuildShopPopup(world, canvasObj)->SetActive(true);
    world.StepFrames(2);
    Shoot("shop");
}

}  // namespace
}  // namespace ka
