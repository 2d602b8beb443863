// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>

#include "core/analytics.h"
#include "platform/device/device.h"
#include "platform/device/native_bridge.h"
#include "platform/render/ui.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/store/memory_settings_store.h"
#include "platform/store/settings_store.h"
#include "scenes/splash/splash_scene.h"
#include "services/ads_manager.h"
#include "services/spl_page_control.h"

namespace ka {
namespace {

// The plug-in's side: answers the more-games request with a set text, records the rest.
class FakePlugin : public BridgeBackend {
public:
    // Can be changed after the backend is installed, because the fixture keeps a raw pointer. Left
    // empty, it means there is no update to announce.
    std::string moreGames;
    // Nothing has to be stored here, since NativeBridge keeps its own call log and Calls reads
    // that.
    void CallStatic(std::string_view, std::string_view, const std::vector<std::string>&) override {}
    std::string CallStaticString(std::string_view, std::string_view method, const std::vector<std::string>&) override {
        return method == "getMoreApp" ? moreGames : std::string();
    }
    int CallStaticInt(std::string_view, std::string_view, const std::vector<std::string>&) override { return 0; }
    bool CallStaticBool(std::string_view, std::string_view, const std::vector<std::string>&) override { return false; }
};

class RecordingAnalytics : public Analytics {
public:
    std::vector<std::string> events;
    void logEventFb(std::string_view n, std::string_view k, std::string_view v) override {
        events.push_back(std::string(n) + "/" + std::string(k) + "/" + std::string(v));
    }
    // Properties are dropped, so events holds nothing but logged events.
    void setUserProperty(std::string_view, std::string_view) override {}
};

class Splash : public ::testing::Test {
protected:
    // Everything global is set before the scene loads, because the splash calls the plug-in as
    // soon as it starts: the first test finds the init call in the log without stepping further.
    void SetUp() override {
        SetStore(&store);
        SetAnalytics(&analytics);
        SetNetworkReachableOverride(true);
        auto fake = std::make_unique<FakePlugin>();
        // Taken before the move; the bridge owns the plug-in from the next line until TearDown.
        plugin = fake.get();
        NativeBridge::SetBridgeBackend(std::move(fake));
        NativeBridge::ClearCallLog();
        world = std::make_unique<World>();
        world->RegisterScene("splpage", 0, BuildSplashScene);
        // A one-object scene under the menu's name is enough to see the hand-over without building
        // the real menu.
        world->RegisterScene("Menu1", 1, [](World& w) { w.CreateObject("Menu marker"); });
        world->LoadSceneNow("splpage");
        world->StepFrames(1);
    }
    void TearDown() override {
        // The world goes first, so scene objects are destroyed while the backend, analytics and
        // store they may use are still in place.
        world.reset();
        NativeBridge::SetBridgeBackend(nullptr);
        SetNetworkReachableOverride(std::nullopt);
        SetAnalytics(nullptr);
        SetStore(nullptr);
    }
    // Runs 50 frames of 0.02 s for each second and delivers callbacks before each frame, so a
    // posted answer is handled by the frame that follows.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 50.0f); ++i) {
            NativeBridge::DeliverCallbacks();
            world->Frame(0.02f);
        }
    }
    void PluginSays(std::string_view iface, std::string_view method, std::vector<std::string> args) {
        NativeBridge::PostCallback(iface, method, std::move(args));
        // Five frames, so a reaction that needs a frame or two, such as a scene change, has
        // happened when the call returns.
        Seconds(0.1f);
    }
    int Calls(std::string_view what) const {
        const auto& log = NativeBridge::CallLog();
        return static_cast<int>(std::count_if(log.begin(), log.end(),
                                              [&](const std::string& c) { return c.find(what) != std::string::npos; }));
    }
    // Counts exact matches of the hand-over event. The tests compare it with 1 to catch a splash
    // that hands over twice, for example on the timer and again on a dismissal.
    int HandOvers() const {
        return static_cast<int>(std::count(analytics.events.begin(), analytics.events.end(),
                                           "ui_interaction/go_to_main_screen/from_splash"));
    }
    // Also finds inactive objects, which the update tests need to look at a hidden Close button.
    // Gives the first match, or null if no object has the name.
    GameObject* Find(const char* name) const {
        for (GameObject* o : world->objects())
            if (o->name == name) return o;
        return nullptr;
    }
    // Reports that the plug-in has finished starting. After it the tests expect the first
    // interstitial request, the banner and the update check.
    void Started() { PluginSays("com.brakel.tovrin.RequestListener", "onFinish", {"1", ""}); }

    MemorySettingsStore store;
    RecordingAnalytics analytics;
    FakePlugin* plugin = nullptr;
    std::unique_ptr<World> world;
};

TEST_F(Splash, ASilentPluginHandsOverAfterSixSecondsOnlineAndAsksForTheNetworkOffline) {
    EXPECT_EQ(Calls("AdCenter.init(\"activity\", \"\", \"6\""), 1) << "no analytics key is built in";
    // 5.5 s stays under the six-second limit; the further second makes 6.5 s and passes it.
    Seconds(5.5f);
    EXPECT_EQ(world->activeSceneName(), "splpage");
    Seconds(1.0f);
    EXPECT_EQ(world->activeSceneName(), "Menu1");
    EXPECT_EQ(HandOvers(), 1);
    EXPECT_EQ(Calls("setRewardAdsListener"), 1) << "the ad policy starts its videos at the hand-over";
}

TEST_F(Splash, OfflineTheNetworkPopupOpensAndNothingHandsOver) {
    SetNetworkReachableOverride(false);
    Seconds(7.0f);
    EXPECT_EQ(world->activeSceneName(), "splpage");
    ASSERT_NE(Find("popupNetwork"), nullptr);
    EXPECT_TRUE(Find("popupNetwork")->activeSelf());
    // The network is still forced off here, so the button itself lets the player through and no
    // connection is needed.
    Find("popupNetwork")->GetComponentInChildren<Button>()->Click();
    Seconds(0.1f);
    EXPECT_EQ(world->activeSceneName(), "Menu1");
}

TEST_F(Splash, TheFirstInterstitialShowsOnceAndItsDismissalHandsOver) {
    Started();
    EXPECT_EQ(Calls("loadAds(\"activity\", \"play_game\")"), 1);
    EXPECT_EQ(Calls("showBannerG(\"run_app\", \"activity\", \"1\""), 1);
    PluginSays("com.brakel.tovrin.AdsListener", "onLoaded", {"play_game"});
    // A repeated answer must not show the advert again, so showAds is still counted once.
    PluginSays("com.brakel.tovrin.AdsListener", "onLoaded", {"play_game"});
    EXPECT_EQ(Calls("showAds(\"activity\", \"play_game\")"), 1);
    // Well beyond the six seconds that would end a silent splash, so the timer must not fire while
    // the advert is up.
    Seconds(10.0f);
    EXPECT_EQ(world->activeSceneName(), "splpage") << "a showing advert holds the splash";
    PluginSays("com.brakel.tovrin.AdsListener", "onDismissed", {"play_game"});
    EXPECT_EQ(world->activeSceneName(), "Menu1");
    EXPECT_EQ(HandOvers(), 1);

    // Later answers belong to the ad policy, not to the splash that is gone.
    AdsManager::Instance->LoadFullAds("end_game");
    PluginSays("com.brakel.tovrin.AdsListener", "onLoaded", {"end_game"});
    EXPECT_TRUE(AdsManager::_fullAdsIsReady);
    PluginSays("com.brakel.tovrin.AdsListener", "onDismissed", {"end_game"});
    EXPECT_FALSE(AdsManager::_fullAdsIsReady);
    // The second dismissal lowered the manager's flag but added no hand-over, so the splash's own
    // listeners are gone.
    EXPECT_EQ(HandOvers(), 1);
}

TEST_F(Splash, ARequiredUpdateHoldsTheSplashUntilThePlayerActs) {
    // Title 99 is the offered version code, des the text, cover "1" makes the update required, and
    // pkm names the store page. It is set before Started because the start-up answer triggers the
    // request.
    plugin->moreGames = R"({"apps":[{"pkm":"io.example.newer","title":"99","des":"A new arena!","cover":"1"}]})";
    Started();
    GameObject* popup = Find("popupUpdate");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_FALSE(Find("Close")->activeSelf()) << "a required update cannot be put off";
    // With Close hidden, Update sits alone in the middle at x = 0; with both buttons shown, Close
    // moves left to x = -86.91.
    EXPECT_EQ(Find("Update")->GetComponent<RectTransform>()->anchoredPosition, (Vec2{0.0f, -131.2f}));
    // A failed advert, and then a wait far past the timer, would each end a normal splash; neither
    // may do so while the required update is open.
    PluginSays("com.brakel.tovrin.AdsListener", "onError", {"play_game", "no fill"});
    Seconds(20.0f);
    EXPECT_EQ(world->activeSceneName(), "splpage");
    EXPECT_EQ(HandOvers(), 0);
    Find("Update")->GetComponent<Button>()->Click();
    EXPECT_EQ(LastOpenedUrl(), "market://details?id=io.example.newer");
}

TEST_F(Splash, AnUpdateThatMayWaitOffersBothButtonsAndAnOlderNoticeNone) {
    plugin->moreGames = R"({"apps":[{"pkm":"io.example.newer","title":"99","des":"Soon","cover":"0"}]})";
    Started();
    EXPECT_TRUE(Find("popupUpdate")->activeSelf());
    EXPECT_EQ(Find("Close")->GetComponent<RectTransform>()->anchoredPosition, (Vec2{-86.91f, -131.2f}));
    Find("Close")->GetComponent<Button>()->Click();
    Seconds(0.1f);
    EXPECT_EQ(world->activeSceneName(), "Menu1");

    // From here CheckUpdate is tried alone on bare objects. Its arguments are the offered version
    // code, the text and the required flag, and _versionGame is the running build.
    auto* control = world->CreateObject("c")->AddComponent<splPageControl>();
    GameObject* popup = world->CreateObject("p");
    control->_popupUpdate = popup;
    control->_versionGame = 5;
    // An offer equal to the running version 5 isn't newer, so the pop-up is hidden even with the
    // required flag set.
    control->CheckUpdate("5", "same", "1");
    EXPECT_FALSE(popup->activeSelf());
    // Shown again on purpose: with the pop-up still hidden, the next check couldn't tell "left
    // alone" from "hidden".
    popup->SetActive(true);
    control->CheckUpdate("not a number", "x", "1");
    EXPECT_TRUE(popup->activeSelf()) << "no version code, no change";
}

}  // namespace
}  // namespace ka
