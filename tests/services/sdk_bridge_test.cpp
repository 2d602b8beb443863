// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "core/analytics.h"
#include "platform/device/native_bridge.h"
#include "platform/util/log.h"
#include "services/ad_policy.h"
#include "services/sdk_control.h"

namespace ka {
namespace {

// Checks both directions of the native bridge. Outgoing, each wrapper call on SDKControl,
// InterstitialAdControl or RewaredAdControl is compared with the exact text it leaves in the
// bridge's call log. Incoming, posted callbacks are followed through the wrappers to the ad policy
// and to the event listeners, with their order checked. The choice between real and dummy clients
// is a static switch, so the fixture resets it around each test, and a test that wants dummies
// sets it before creating its SDKControl.
class SdkBridge : public ::testing::Test {
protected:
    void SetUp() override {
        NativeBridge::ClearCallLog();
        SDKClientFactory::useDummyClients = false;
    }
    void TearDown() override { SDKClientFactory::useDummyClients = false; }
    // The newest call the plug-in received.
    static std::string Last() {
        const auto& log = NativeBridge::CallLog();
        return log.empty() ? "" : log.back();
    }
};

TEST_F(SdkBridge, EveryCallReachesItsNativeClassWithTheArgumentOrderThePluginExpects) {
    // One set of wrappers serves the whole table; the lambdas hold references to them, so they
    // have to be declared before it and outlive it.
    SDKControl sdk;
    InterstitialAdControl inter;
    RewaredAdControl rewarded;
    struct Case {
        std::function<void()> call;
        const char* expected;
    };
    // A log entry reads class.method(arguments) with each argument in quotes, numbers included:
    // initSDK's 6 appears as "6". Listeners appear under their interface names. Some wrappers add
    // arguments of their own: startNotiSpecial appends "call back" and the activity class, and
    // CancelScheduledNotification passes 100. LogEventFirebase and logEventFb share the native
    // logEvent and differ in the number of texts.
    const Case cases[] = {
        {[&] { sdk.initSDK("ABCDEFGHIJ0123456789", 6); },
         R"(com.brakel.tovrin.AdCenter.init("activity", "ABCDEFGHIJ0123456789", "6", "com.brakel.tovrin.RequestListener"))"},
        {[&] { sdk.initializeFirebaseTracking("a", "b", "c", "d", "e"); },
         R"(com.brakel.tovrin.FB.initializeAppX("activity", "a", "b", "c", "d", "e"))"},
        {[&] { sdk.LogEventFirebase("x", "y"); }, R"(com.brakel.tovrin.FB.logEvent("activity", "x", "y"))"},
        {[&] { sdk.logEventFb("level_status", "mode_select", "survival"); },
         R"(com.brakel.tovrin.FB.logEvent("activity", "level_status", "mode_select", "survival"))"},
        {[&] { sdk.setUserProperty("level", "3"); },
         R"(com.brakel.tovrin.FB.setUserProperty("activity", "level", "3"))"},
        // The banner takes its placement before the activity; hide and change take none.
        {[&] { sdk.showBanner("home", 1); },
         R"(com.brakel.tovrin.AdCenter.showBannerG("home", "activity", "1", "com.brakel.tovrin.BannerGListener"))"},
        {[&] { sdk.HideBanner(); }, R"(com.brakel.tovrin.AdCenter.hideBanner())"},
        {[&] { sdk.changeBaner(2); }, R"(com.brakel.tovrin.AdCenter.changeBanner("2"))"},
        {[&] { sdk.shareGame("Choose Friend!", "Let's play this game with me!"); },
         R"(com.brakel.tovrin.AdCenter.shareGame("activity", "Choose Friend!", "Let's play this game with me!"))"},
        {[&] { sdk.getMoreApp(); }, R"(com.brakel.tovrin.AdCenter.getMoreApp("activity"))"},
        {[&] { sdk.startNotiSpecial(7, "t", "c", 1, 3600, "#fff", "#000"); },
         R"(com.brakel.velmora.PushUtil.startSpecial("activity", "7", "t", "c", "1", "3600", "#fff", "#000", "call back", "com.knockabout.duel.MainActivity"))"},
        {[&] { sdk.cancelAlarm(7); }, R"(com.brakel.velmora.PushUtil.cancelAlarm("activity", "7"))"},
        {[&] { sdk.CancelScheduledNotification(); },
         R"(com.brakel.velmora.PushUtil.CancelScheduledNotification("activity", "100"))"},
        {[&] { inter.setAdListener(); },
         R"(com.brakel.tovrin.AdCenter.setAdListener("com.brakel.tovrin.AdsListener"))"},
        {[&] { inter.loadAds("end_game"); }, R"(com.brakel.tovrin.AdCenter.loadAds("activity", "end_game"))"},
        {[&] { inter.loadAndShowAds("x"); }, R"(com.brakel.tovrin.AdCenter.loadAndShow("activity", "x"))"},
        {[&] { inter.showAds("Home_Screen"); }, R"(com.brakel.tovrin.AdCenter.showAds("activity", "Home_Screen"))"},
        {[&] { rewarded.setRewardedVideoListener(); },
         R"(com.brakel.tovrin.AdCenter.setRewardAdsListener("com.brakel.tovrin.RewardListener"))"},
        {[&] { rewarded.loadRewarded("free_coin"); },
         R"(com.brakel.tovrin.AdCenter.loadRewardVideo("activity", "free_coin"))"},
        {[&] { rewarded.showRewarded("survival"); },
         R"(com.brakel.tovrin.AdCenter.showRewardVideo("activity", "survival"))"},
        {[&] { Tracking().logEventFb("time_play", "4", "31"); },
         R"(com.brakel.tovrin.FB.logEvent("activity", "time_play", "4", "31"))"},
    };
    for (const Case& c : cases) {
        c.call();
        // Looks at the newest entry right after the call, so a wrapper that passes nothing on
        // fails too: the previous row's text would still be there.
        EXPECT_EQ(Last(), c.expected);
    }
    // Calls with nothing on the plug-in side give their fixed results and reach nothing.
    NativeBridge::ClearCallLog();
    EXPECT_FALSE(sdk.isExitAdsLoad());
    EXPECT_EQ(sdk.getRatingDialog(), "");
    sdk.exitApp();
    sdk.showExitAds();
    sdk.addTestDevice("d");
    EXPECT_TRUE(NativeBridge::CallLog().empty());
}

// Records what reaches the ad policy, in order.
class RecordingPolicy : public AdPolicy {
public:
    // Holds the policy's entries and, in the test below, those of the event listeners as well. One
    // shared list is what makes their relative order visible.
    std::vector<std::string> heard;
    void HandleVideoAdLoaded(const AdListenerEventAgr& e) override { heard.push_back("loaded " + e.param); }
    void HandleVideoFinish(const AdListenerEventAgr& e) override { heard.push_back("finish " + e.param); }
    void HandleVideoAdsCloseBeforeRewarded(const AdListenerEventAgr& e) override {
        heard.push_back("closed " + e.param);
    }
    void HandleVideoFailToLoad(const AdListenerEventAgr& e) override {
        // Adds the error text, which the close handler leaves out, so the two outcomes of onError
        // can't be confused.
        heard.push_back("failed " + e.param + " " + e.error);
    }
    void BannerLoaded(const BannerGListenerEventArgs& e) override { heard.push_back("banner " + e.paramString); }
    void BannerError(const BannerGListenerEventArgs& e) override { heard.push_back("banner error " + e.paramString); }
};

TEST_F(SdkBridge, PluginCallbacksArriveOnTheMainThreadAndVideoAnswersReachThePolicyBeforeTheEvents) {
    RecordingPolicy policy;
    // The policy is a local object behind a global pointer, so the last line of the test must
    // clear it again. The checks in between are EXPECTs, which don't leave the test early.
    SetAdPolicy(&policy);
    SDKControl sdk;
    RewaredAdControl rewarded;
    InterstitialAdControl inter;
    // These four calls hand the plug-in its listeners for videos, interstitials, start-up and the
    // banner. They have to come before the posts, or the callbacks would have no object to go to.
    rewarded.setRewardedVideoListener();
    inter.setAdListener();
    sdk.initSDK("K", 6);
    sdk.showBanner("b", 1);
    // Makes a listener that fits any of the event types. The label is captured as a pointer, which
    // is fine for the string literals passed below.
    auto record = [&](const char* what) {
        return [&policy, what](const auto& e) {
            // Picks the format by the fields an event has. Types with param also print their
            // error, if there is one. paramInt is tested before the plain paramString case because
            // the finish event has both: {"1", "ready"} becomes "event finish 1 ready".
            if constexpr (requires { e.param; })
                policy.heard.push_back(std::string("event ") + what + " " + e.param +
                                       (e.error.empty() ? "" : " " + e.error));
            else if constexpr (requires { e.paramInt; })
                policy.heard.push_back(std::string("event ") + what + " " + std::to_string(e.paramInt) + " " +
                                       e.paramString);
            else
                policy.heard.push_back(std::string("event ") + what + " " + e.paramString);
        };
    };
    rewarded.AdRewardedVideoLoaded.Add(record("loaded"));
    rewarded.AdRewardedVideoSuccess.Add(record("success"));
    rewarded.AdRewardedVideoErrors.Add(record("errors"));
    rewarded.AdRewardedVideoCloseBeforeFinish.Add(record("close"));
    inter.AdDismissed.Add(record("dismissed"));
    inter.AdError.Add(record("inter error"));
    sdk.onFinish.Add(record("finish"));
    sdk.onBannerLoaded.Add(record("banner"));

    // Callbacks may come from any thread; nothing happens until the frame delivers them.
    NativeBridge::PostCallback("com.brakel.tovrin.RewardListener", "onLoaded", {"free_coin"});
    // Both this post and the next use onError, and the error text tells them apart:
    // "onRewardedAdClosed" means closed early, while "no fill" is a failed load.
    NativeBridge::PostCallback("com.brakel.tovrin.RewardListener", "onError", {"free_coin", "onRewardedAdClosed"});
    NativeBridge::PostCallback("com.brakel.tovrin.RewardListener", "onError", {"survival", "no fill"});
    NativeBridge::PostCallback("com.brakel.tovrin.RewardListener", "onSuccess", {"unlock_skin"});
    // Interstitial answers go to the event listeners alone, so the expected list has no policy
    // entry beside them.
    NativeBridge::PostCallback("com.brakel.tovrin.AdsListener", "onDismissed", {"end_game"});
    NativeBridge::PostCallback("com.brakel.tovrin.AdsListener", "onError", {"Home_Screen", "timeout"});
    NativeBridge::PostCallback("com.brakel.tovrin.RequestListener", "onFinish", {"1", "ready"});
    NativeBridge::PostCallback("com.brakel.tovrin.BannerGListener", "onLoaded", {"b"});
    // Posting just queues; if a callback ran at once, something would already have been heard
    // here.
    EXPECT_TRUE(policy.heard.empty());
    NativeBridge::DeliverCallbacks();
    // Follows the order of posting. For videos the policy hears first, so its state is already up
    // to date when a listener runs; for the banner the listener entry comes first.
    EXPECT_EQ(policy.heard,
              (std::vector<std::string>{"loaded free_coin", "event loaded free_coin",
                                        // a video closed early takes the close path, never the failure one
                                        "closed free_coin", "event close free_coin onRewardedAdClosed",
                                        "failed survival no fill", "event errors survival no fill",
                                        "finish unlock_skin", "event success unlock_skin", "event dismissed end_game",
                                        "event inter error Home_Screen timeout", "event finish 1 ready",
                                        // the banner is the other way round: its listeners first
                                        "event banner b", "banner b"}));
    SetAdPolicy(nullptr);
}

TEST_F(SdkBridge, EventsWithoutListenersAreHarmlessAndDummyClientsOnlyLog) {
    InterstitialAdControl inter;
    RewaredAdControl rewarded;
    EXPECT_EQ(inter.AdNativeFailed.size(), 1u) << "starts with its empty handler";
    // There is nothing to compare for these three calls: the test passes if raising an event with
    // no listener of its own returns normally.
    inter.onBannerFailed("x");
    inter.onNativeFailed("x");
    rewarded.onSuccess("x");

    // Set before the SDKControl below is built, so that its client comes from the factory as a
    // dummy.
    SDKClientFactory::useDummyClients = true;
    SDKControl sdk;
    Log::ClearCaptured();
    EXPECT_EQ(sdk.getMoreApp(), "");
    EXPECT_EQ(sdk.getRatingDialog(), "");
    EXPECT_FALSE(sdk.isExitAdsLoad());
    sdk.showBanner("b", 1);
    // The log has been empty since SetUp, so this also covers the events raised above: they cause
    // no native call either.
    EXPECT_TRUE(NativeBridge::CallLog().empty()) << "a dummy reaches no plug-in";
    // Dummy calls are logged as client and method, which is the one trace they leave.
    EXPECT_TRUE(Log::Contains("DummyClient.showBanner"));
}

}  // namespace
}  // namespace ka
