// SPDX-License-Identifier: MIT
#include "scenes/plugin/desktop_plugin.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/analytics.h"
#include "core/stored_keys.h"
#include "modes/message_popup.h"
#include "platform/data/json.h"
#include "platform/device/device.h"
#include "platform/render/ui.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/store/memory_settings_store.h"
#include "platform/store/settings_store.h"
#include "services/ads_manager.h"
#include "services/sdk_control.h"

namespace ka {
namespace {

namespace fs = std::filesystem;

// Runs AdsManager and SDKControl against DesktopPlugin, which serves as the native bridge's
// backend and shows its breaks as objects in the world. Tests on the fixture call Start first,
// because it picks the ads mode and builds the plug-in, the SDK control and the manager in that
// order. Seconds then moves time on, delivering plug-in callbacks before each frame. Outcomes are
// read from the manager's static ready flags, the plug-in's break state, the world's time scale,
// the settings store and the analytics file in a temporary directory.
class RecordingPopup : public MessagePopup {
public:
    std::vector<std::string> shown;
    void OpenConnectInternet(std::string_view t, std::string_view, int, int) override { shown.emplace_back(t); }
    void RewardNotReady() override { shown.emplace_back("not ready"); }
    // Keeps the title and the text, unlike the connect pop-up above, since the sharing test looks
    // for "Choose Friend!: " at the front.
    void ShowNotice(std::string_view t, std::string_view x) override {
        shown.push_back(std::string(t) + ": " + std::string(x));
    }
};

class DesktopPluginTest : public ::testing::Test {
protected:
    // Called by the tests instead of SetUp because the mode differs between them. The bridge
    // backend is installed before SDKControl and AdsManager are created, so their first native
    // calls already reach the plug-in.
    void Start(AdsMode mode) {
        // The process id keeps test processes that run side by side out of each other's files; a
        // directory left by an earlier run with the same id is removed first.
        dir = fs::temp_directory_path() / ("ka-plugin-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        SetStore(&store);
        SetMessagePopup(&popup);
        SetNetworkReachableOverride(true);
        auto p = std::make_unique<DesktopPlugin>(world, mode, dir.string());
        // The bridge takes ownership two lines below, so this raw pointer is valid until TearDown
        // replaces the backend.
        plugin = p.get();
        NativeBridge::SetBridgeBackend(std::move(p));
        ConstantSdk::sdkControl = std::make_unique<SDKControl>();
        ads = world.CreateObject("AdsManager")->AddComponent<AdsManager>();
        world.StepFrames(1);
        ads->Init();
        ads->ListenToInterstitials();
    }
    void TearDown() override {
        // The plug-in holds a reference to world, so it is destroyed here while that member still
        // exists, and before its directory is deleted.
        NativeBridge::SetBridgeBackend(nullptr);
        ConstantSdk::sdkControl.reset();
        SetNetworkReachableOverride(std::nullopt);
        SetMessagePopup(nullptr);
        SetStore(nullptr);
        fs::remove_all(dir);
    }
    void Seconds(float s) {
        // Frames last 0.02 s, so one second is 50 of them. Adding 0.5 rounds to the nearest count,
        // so a product that lands just under a whole number doesn't lose a frame.
        for (int i = 0; i < static_cast<int>(s * 50.0f + 0.5f); ++i) {
            NativeBridge::DeliverCallbacks();
            world.Frame(0.02f);
        }
        // Brings in answers that the last frame posted, which would otherwise wait for the next
        // call.
        NativeBridge::DeliverCallbacks();
    }
    // Reads one JSON value per line. A line that doesn't parse becomes an empty Json instead of
    // being dropped, so counts and positions from the end still hold. The plug-in is alive while
    // this runs, so its lines must have reached the disk by then.
    std::vector<Json> AnalyticsLines() const {
        std::vector<Json> out;
        std::ifstream in(dir / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) out.push_back(ParseJson(line).value_or(Json()));
        return out;
    }

    fs::path dir;
    MemorySettingsStore store;
    RecordingPopup popup;
    World world;
    DesktopPlugin* plugin = nullptr;
    AdsManager* ads = nullptr;
};

TEST_F(DesktopPluginTest, AWatchedBreakPaysOnceAndOneClosedEarlyPaysNothing) {
    Start(AdsMode::Rewarded);
    Seconds(0.5f);
    ASSERT_TRUE(AdsManager::_rewradIsReady) << "the first video loads shortly after the hand-over";
    int coins = 0;
    ads->ShowRewarded([&] { coins += 100; }, "free_coin");
    EXPECT_TRUE(plugin->breakShowing());
    Seconds(0.1f);
    EXPECT_EQ(world.time().timeScale, 0.0f) << "the game waits while the break runs";
    // The countdown reaches zero although the time scale is 0, so the break has to run on unscaled
    // time.
    Seconds(DesktopPlugin::kBreakSeconds);
    EXPECT_EQ(plugin->breakRemaining(), 0.0f);
    plugin->CloseBreak();
    // The reward travels back as a bridge callback, so the coins are there only after callbacks
    // have been delivered.
    Seconds(0.1f);
    EXPECT_EQ(coins, 100);
    EXPECT_EQ(world.time().timeScale, 1.0f);

    // The next video loads; this one is closed after two seconds.
    ads->ShowRewarded([&] { coins += 100; }, "free_coin");
    EXPECT_TRUE(plugin->breakShowing()) << "no flag changes after a completed video";
    Seconds(2.0f);
    // Closing with time left on the countdown takes the early-close path; the same call after the
    // countdown paid the 100 coins above.
    plugin->CloseBreak();
    // Leaves time for the close to be reported and for the replacement video to load, which the
    // last check needs.
    Seconds(1.0f);
    EXPECT_EQ(coins, 100);
    std::vector<Json> lines = AnalyticsLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["event"], "ads_reward");
    EXPECT_EQ(lines.back()["key"], "free_coin");
    EXPECT_EQ(lines.back()["value"], "close_before");
    EXPECT_TRUE(AdsManager::_rewradIsReady) << "a closed break is replaced by a fresh one";
}

TEST_F(DesktopPluginTest, WithNoFillEveryLoadFailsAndTheFlowsStayUsable) {
    Start(AdsMode::Off);
    Seconds(1.0f);
    EXPECT_FALSE(AdsManager::_rewradIsReady);
    int coins = 0;
    ads->ShowRewarded([&] { ++coins; }, "unlock_weapon");
    EXPECT_FALSE(plugin->breakShowing());
    EXPECT_EQ(popup.shown.back(), "not ready");
    ads->LoadFullAds("end_game");
    // Shown right after the load request, before the failing answer has been delivered, so neither
    // the early show nor the late answer may open a break.
    ads->ShowAds("end_game");
    Seconds(1.0f);
    EXPECT_FALSE(plugin->breakShowing());
    EXPECT_FALSE(AdsManager::_fullAdsIsReady);
    EXPECT_EQ(coins, 0);
    EXPECT_EQ(world.time().timeScale, 1.0f);
}

TEST_F(DesktopPluginTest, HouseCardsShowOnlyWhenLoadedAndSkipAfterOneSecond) {
    Start(AdsMode::Full);
    ads->LoadFullAds("end_game");
    Seconds(0.5f);
    EXPECT_TRUE(AdsManager::_fullAdsIsReady);
    ads->ShowAds("end_game");
    EXPECT_TRUE(plugin->breakShowing());
    world.CreateObject("probe");
    // After 0.5 s the click below is ignored. A further 0.6 s brings the total to 1.1 s, past the
    // one-second limit, and the same button then closes the card.
    Seconds(0.5f);
    // Too early: the skip button does nothing yet.
    Button* skip = nullptr;
    for (GameObject* o : world.objects())
        if (o->name == "Skip Card") skip = o->GetComponent<Button>();
    // The button is looked up by object name among the world's objects; without it the clicks
    // below would go through a null pointer.
    ASSERT_NE(skip, nullptr);
    skip->Click();
    EXPECT_TRUE(plugin->breakShowing());
    Seconds(0.6f);
    skip->Click();
    Seconds(0.1f);
    EXPECT_FALSE(plugin->breakShowing());
    EXPECT_FALSE(AdsManager::_fullAdsIsReady) << "dismissed";
    // Loading counts per placement: just "end_game" was requested, so a show for "Home_Screen"
    // finds nothing.
    ads->ShowAds("Home_Screen");
    EXPECT_FALSE(plugin->breakShowing()) << "nothing loaded for that placement";
}

TEST_F(DesktopPluginTest, AnalyticsSharingAndTheMoreGamesList) {
    Start(AdsMode::Rewarded);
    // No analytics object is set in this fixture, so Tracking() takes its default route over the
    // bridge and ends up in the plug-in's file.
    Tracking().logEventFb("level_status", "mode_select", "survival");
    Tracking().setUserProperty("level", "2");
    std::vector<Json> lines = AnalyticsLines();
    ASSERT_GE(lines.size(), 2u);
    // Counts from the end because start-up may already have written lines of its own.
    EXPECT_EQ(lines[lines.size() - 2]["event"], "level_status");
    EXPECT_EQ(lines[lines.size() - 2]["value"], "survival");
    EXPECT_EQ(lines.back()["property"], "level");

    ConstantSdk::sdkControl->shareGame("Choose Friend!", "Let's play this game with me!");
    EXPECT_EQ(ClipboardText(), "Let's play this game with me!");
    ASSERT_FALSE(popup.shown.empty());
    // rfind with position 0 tests for a prefix, so the rest of the notice is free to change.
    EXPECT_EQ(popup.shown.back().rfind("Choose Friend!: ", 0), 0u);

    // The first entry of the list doubles as the update notice: its title holds the version code
    // and its cover says whether the update is required.
    ListMoregame list = ListMoregame::Parse(ConstantSdk::sdkControl->getMoreApp());
    ASSERT_GE(list.apps.size(), 2u);
    EXPECT_EQ(list.apps[0].title, "2") << "this build is up to date";
    // The variables are read when getMoreApp is called, so the plug-in need not be rebuilt. They
    // are removed right after the call, before the checks, so that later tests in this process
    // don't see them.
    setenv("KNOCKABOUT_ANNOUNCE_VERSION", "40", 1);
    setenv("KNOCKABOUT_ANNOUNCE_REQUIRED", "1", 1);
    list = ListMoregame::Parse(ConstantSdk::sdkControl->getMoreApp());
    unsetenv("KNOCKABOUT_ANNOUNCE_VERSION");
    unsetenv("KNOCKABOUT_ANNOUNCE_REQUIRED");
    EXPECT_EQ(list.apps[0].title, "40");
    EXPECT_EQ(list.apps[0].cover, "1");
}

TEST_F(DesktopPluginTest, RemindersAreKeptAndTheOnesDueGreetTheNextStartInTheMenu) {
    Start(AdsMode::Rewarded);
    // Id 4 is an hour away, id 9 is due at once, and id 5 would be due too but is cancelled. They
    // are kept in the settings store as one JSON object with the ids as text keys.
    ConstantSdk::sdkControl->startNotiSpecial(4, "Comback my Hero!", "later", -1, 3600, "#FFFFFF", "#ffcc00");
    ConstantSdk::sdkControl->startNotiSpecial(9, "Comback my Hero!", "due now", -1, 0, "#FFFFFF", "#ffcc00");
    ConstantSdk::sdkControl->startNotiSpecial(5, "x", "cancelled", -1, 0, "", "");
    ConstantSdk::sdkControl->cancelAlarm(5);
    std::optional<Json> stored = ParseJson(keys::DesktopReminders.Get());
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->contains("4"));
    EXPECT_TRUE(stored->contains("9"));
    EXPECT_FALSE(stored->contains("5"));

    // The next start: what has come due is shown once, in the menu, and forgotten.
    World next;
    // Built directly and not installed in the bridge, so the first plug-in stays in place. Both
    // use the same store, which is how this one finds the saved reminders, and its constructor
    // already collects the due ones.
    DesktopPlugin again(next, AdsMode::Rewarded, dir.string());
    ASSERT_EQ(again.dueReminders().size(), 1u);
    EXPECT_EQ(again.dueReminders()[0].second, "due now");
    stored = ParseJson(keys::DesktopReminders.Get());
    // Id 9 is taken out of the store once collected, so a further start wouldn't show it again,
    // while id 4 stays for its own time.
    EXPECT_FALSE(stored->contains("9"));
    EXPECT_TRUE(stored->contains("4"));
}

TEST(AdsModeTest, ParsesTheThreeModesOnly) {
    AdsMode m = AdsMode::Off;
    EXPECT_TRUE(ParseAdsMode("rewarded", m));
    EXPECT_EQ(m, AdsMode::Rewarded);
    EXPECT_TRUE(ParseAdsMode("full", m));
    EXPECT_EQ(m, AdsMode::Full);
    // The mode is Full at this point, so the check below proves that "off" is really written and
    // not left over from the initial value.
    EXPECT_TRUE(ParseAdsMode("off", m));
    EXPECT_EQ(m, AdsMode::Off);
    // Matching is case-sensitive: "full" is accepted above, "Full" is refused.
    EXPECT_FALSE(ParseAdsMode("Full", m));
    EXPECT_FALSE(ParseAdsMode("", m));
}

}  // namespace
}  // namespace ka
