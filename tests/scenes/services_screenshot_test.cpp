// SPDX-License-Identifier: MIT
// Pictures of the services a player meets, for a look by eye (not run by default):
//   SDL_VIDEODRIVER=offscreen knockabout_tests --gtest_also_run_disabled_tests
//       --gtest_filter='ServicesScreenshot*'
// writes docs/screenshots/splash.png, splash_update.png, sponsor_break.png, house_card.png
// and reminder_menu.png in the source tree.
#include <cstdlib>
#include <memory>
#include <string>

#include "core/stored_keys.h"
#include "modes/message_popup.h"
#include "platform/device/native_bridge.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_render_backend.h"
#include "scenes/plugin/desktop_plugin.h"
#include "scenes/splash/splash_scene.h"
#include "services/ads_manager.h"
#include "services/sdk_control.h"
#include "tests/fixtures/fight_fixture.h"
#include "tests/fixtures/ui_press.h"
#include "text/string_resource_manager.h"

namespace ka {
namespace {

// Walks the splash, advert and reminder screens through a desktop plug-in and saves a picture of
// each stage. A test creates the plug-in, loads a scene, lets game time pass with Seconds, and
// calls Shoot at the moment it wants. The plug-in answers through NativeBridge, so its callbacks
// reach the game only while Seconds delivers them. SetUp and TearDown replace process-wide state
// such as the settings store, the GameManager instance and the bridge backend, which would
// otherwise pass from test to test.
class ServicesScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Log::SetEcho(false);
        SetStore(&store);
        ResourceManager::Init("");
        GameManager::instance.reset();
        PendingLaunch().enabled = false;
        RegisterScenes(world);
    }
    void TearDown() override {
        // Dropping the backend releases the plug-in, which was built on this world, while the
        // world still exists. The plugin pointer must not be used afterwards.
        NativeBridge::SetBridgeBackend(nullptr);
        unsetenv("KNOCKABOUT_ANNOUNCE_VERSION");
        SetStore(nullptr);
    }
    void Plugin(AdsMode mode) {
        auto p = std::make_unique<DesktopPlugin>(world, mode, "");
        // The bridge takes ownership on the next line, so the raw pointer is taken before the
        // move. It stays valid only as long as this backend is installed.
        plugin = p.get();
        NativeBridge::SetBridgeBackend(std::move(p));
    }
    void Seconds(float s) {
        // Fifty frames to the second. Adding 0.5 rounds to the nearest frame, so 2.2 seconds gives
        // 110 even if the float product falls just short. Callbacks are delivered before each
        // frame so that the frame can act on them.
        for (int i = 0; i < static_cast<int>(s * 50.0f + 0.5f); ++i) {
            NativeBridge::DeliverCallbacks();
            world.Frame(0.02f);
        }
    }
    void Shoot(const std::string& name) {
        auto backend = SdlRenderBackend::Create({"Knockabout", 1280, 720, false, false});
        // A fatal assertion in a helper leaves only the helper, so the calling test goes on to its
        // next step.
        ASSERT_NE(backend, nullptr);
        world.render().Draw(*backend);
        backend->EndFrame();
        EXPECT_TRUE(backend->Screenshot(std::string(KA_SOURCE_DIR) + "/docs/screenshots/" + name + ".png"));
    }
    // Declared before the world, so it is destroyed after it.
    MemorySettingsStore store;
    World world;
    DesktopPlugin* plugin = nullptr;
};

TEST_F(ServicesScreenshot, DISABLED_SplashAndItsUpdateNotice) {
    Plugin(AdsMode::Rewarded);
    world.LoadSceneNow("splpage");
    Seconds(0.1f);
    Shoot("splash");
    // Set only after the plain splash has been taken, and before the time in which the plug-in
    // starts, so the notice appears in the second picture alone.
    setenv("KNOCKABOUT_ANNOUNCE_VERSION", "9", 1);
    Seconds(0.4f);  // the plug-in starts and hands the more-games list over
    ASSERT_TRUE(world.FindIncludingInactive("popupUpdate")->activeSelf());
    Shoot("splash_update");
}

TEST_F(ServicesScreenshot, DISABLED_SponsorBreakAndHouseCard) {
    Plugin(AdsMode::Full);
    store.SetInt("controls_seen", 1);
    world.LoadSceneNow("Menu1");
    EnsureAdsManager(world);
    Seconds(1.0f);
    AdsManager::Instance->ShowRewarded([] {}, "free_coin");
    // The picture is taken while the break is still open. CloseBreak then ends it, so that it does
    // not cover the house card.
    Seconds(2.2f);
    Shoot("sponsor_break");
    plugin->CloseBreak();
    Seconds(0.5f);
    // The advert is requested first and given 0.6 seconds to arrive before it is shown.
    AdsManager::Instance->LoadFullAds("Home_Screen");
    Seconds(0.6f);
    AdsManager::Instance->ShowAds("Home_Screen");
    Seconds(0.3f);
    Shoot("house_card");
}

TEST_F(ServicesScreenshot, DISABLED_ADueReminderGreetsTheMenu) {
    // The reminder is in the store before the plug-in is created and the menu loads, so it is
    // already waiting when they start.
    store.SetString(
        "desktop_reminders",
        R"({"3":{"due":1,"title":"Comback my Hero!","content":"Your rival is waiting. One quick fight?"}})");
    store.SetInt("controls_seen", 1);
    Plugin(AdsMode::Rewarded);
    world.LoadSceneNow("Menu1");
    EnsureAdsManager(world);
    Seconds(1.0f);
    Shoot("reminder_menu");
}

}  // namespace
}  // namespace ka
