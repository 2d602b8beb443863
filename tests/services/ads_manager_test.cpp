// SPDX-License-Identifier: MIT
#include "services/ads_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>

#include "core/analytics.h"
#include "modes/message_popup.h"
#include "platform/audio/audio_system.h"
#include "platform/device/device.h"
#include "platform/device/native_bridge.h"
#include "platform/scene/world.h"
#include "platform/store/memory_settings_store.h"
#include "platform/store/settings_store.h"
#include "platform/util/log.h"
#include "services/sdk_control.h"

namespace ka {
namespace {

// Drives AdsManager through its public calls and through plug-in callbacks, and checks what comes
// out: native calls, analytics events, pop-ups, reminders and music. The fixture puts its
// recorders in the global slots before it creates the component, then steps one frame and calls
// Init. Plug-in answers go in through Plugin, which queues a callback and delivers it at once.
// Results are read from the bridge's call log, the recorders and the manager's static ready flags.
// The last test feeds text straight to ListMoregame::Parse and needs no fixture.
class RecordingAnalytics : public Analytics {
public:
    std::vector<std::string> events;
    void logEventFb(std::string_view n, std::string_view k, std::string_view v) override {
        events.push_back(std::string(n) + "/" + std::string(k) + "/" + std::string(v));
    }
    void setUserProperty(std::string_view n, std::string_view v) override {
        // The "property " prefix keeps user properties apart from events in the one list:
        // ads_count set to 1 is stored as "property ads_count=1", while an event has the form
        // name/key/value.
        events.push_back("property " + std::string(n) + "=" + std::string(v));
    }
};

class RecordingPopup : public MessagePopup {
public:
    std::vector<std::string> shown;
    void OpenConnectInternet(std::string_view title, std::string_view text, int kind, int index) override {
        // All four arguments are joined with '|', so one string comparison covers them; kind 1 and
        // index 3 end the entry with "|1|3".
        shown.push_back(std::string(title) + "|" + std::string(text) + "|" + std::to_string(kind) + "|" +
                        std::to_string(index));
    }
    void RewardNotReady() override { shown.push_back("not ready"); }
};

class AdsManagerTest : public ::testing::Test {
protected:
    // The globals must be in place before the component exists, because the manager may reach for
    // them as soon as it starts.
    void SetUp() override {
        SetStore(&store);
        SetAnalytics(&analytics);
        SetMessagePopup(&popup);
        // Forces the network state, so results don't depend on the machine that runs the tests;
        // nullopt in TearDown removes the override.
        SetNetworkReachableOverride(true);
        ads = world.CreateObject("AdsManager")->AddComponent<AdsManager>();
        world.StepFrames(1);
        ads->Init();
        // Drops whatever start-up and Init recorded, so Calls counts from zero and events.back()
        // belongs to the test body.
        NativeBridge::ClearCallLog();
        analytics.events.clear();
    }
    // The globals point at members of this fixture, which are destroyed after TearDown, so they
    // are cleared here before they can dangle.
    void TearDown() override {
        SetNetworkReachableOverride(std::nullopt);
        SetMessagePopup(nullptr);
        SetAnalytics(nullptr);
        SetStore(nullptr);
    }
    // Matches a part of the logged text, so a bare method name counts calls for any placement,
    // while a name with its arguments counts just that placement.
    int Calls(std::string_view what) const {
        const auto& log = NativeBridge::CallLog();
        return static_cast<int>(std::count_if(log.begin(), log.end(),
                                              [&](const std::string& c) { return c.find(what) != std::string::npos; }));
    }
    void Plugin(const char* method, std::vector<std::string> args) {
        NativeBridge::PostCallback("com.brakel.tovrin.RewardListener", method, std::move(args));
        NativeBridge::DeliverCallbacks();
    }

    MemorySettingsStore store;
    RecordingAnalytics analytics;
    RecordingPopup popup;
    World world;
    AdsManager* ads = nullptr;
};

TEST_F(AdsManagerTest, NoVideoReadySendsOneLoadRequestHoweverOftenThePlayerTaps) {
    int paid = 0;
    // Each of the four taps finds no video and opens the "not ready" pop-up, but the first tap's
    // request is still pending, so the other three send no second load.
    for (int tap = 0; tap < 4; ++tap) ads->ShowRewarded([&] { ++paid; }, "free_coin");
    EXPECT_EQ(popup.shown, std::vector<std::string>(4, "not ready"));
    EXPECT_EQ(Calls("loadRewardVideo"), 1);
    EXPECT_EQ(Calls("showRewardVideo"), 0);
    // Offline, the pop-up asks to connect.
    SetNetworkReachableOverride(false);
    ads->ShowRewarded([&] { ++paid; }, "free_coin");
    EXPECT_EQ(popup.shown.back(), "Not Internet|Please connect internet to own many beautiful skins!|1|3");
    // A failed load lets the next tap ask again, once.
    Plugin("onError", {"reward_ads", "no fill"});
    ads->ShowRewarded([&] { ++paid; }, "free_coin");
    // The tap before this one already sent the new request, so the total is 2, not 3.
    ads->ShowRewarded([&] { ++paid; }, "free_coin");
    EXPECT_EQ(Calls("loadRewardVideo"), 2);
    EXPECT_EQ(paid, 0);
}

TEST_F(AdsManagerTest, AWatchedVideoPaysOnceAndOneClosedEarlyNeverPays) {
    Plugin("onLoaded", {"reward_ads"});
    int paid = 0;
    ads->ShowRewarded([&] { ++paid; }, "unlock_weapon");
    // The plug-in is given the fixed placement "reward_ads"; the name passed to ShowRewarded, here
    // "unlock_weapon", doesn't reach this call. That name serves analytics, as the
    // "ads_reward/survival/close_before" event below shows.
    EXPECT_EQ(Calls("showRewardVideo(\"activity\", \"reward_ads\")"), 1);
    EXPECT_NE(std::find(analytics.events.begin(), analytics.events.end(), "property ads_count=1"),
              analytics.events.end());
    Plugin("onSuccess", {"reward_ads"});
    Plugin("onSuccess", {"reward_ads"});  // a repeated answer pays nothing more
    EXPECT_EQ(paid, 1);

    // No new onLoaded is needed, since a completed video leaves the ready flag up. Adding 10
    // rather than 1 makes a wrong payment easy to tell: paid would become 11.
    ads->ShowRewarded([&] { paid += 10; }, "survival");
    Plugin("onError", {"reward_ads", "onRewardedAdClosed"});
    // A success that arrives after the early close must find no pending reward, so paid stays at
    // 1.
    Plugin("onSuccess", {"reward_ads"});
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(analytics.events.back(), "ads_reward/survival/close_before");
    EXPECT_FALSE(AdsManager::_rewradIsReady);
    EXPECT_EQ(Calls("loadRewardVideo"), 1) << "a closed video is replaced";

    // The interface form hears how the video ended.
    Plugin("onLoaded", {"reward_ads"});
    std::vector<bool> ends;
    // Here the placement comes first and the callback takes a bool: onSuccess gives true and an
    // early close gives false, so the two shows below leave {true, false}.
    ads->ShowRewarded("free_coin", [&](bool ok) { ends.push_back(ok); });
    Plugin("onSuccess", {"reward_ads"});
    ads->ShowRewarded("free_coin", [&](bool ok) { ends.push_back(ok); });
    Plugin("onError", {"reward_ads", "onRewardedAdClosed"});
    EXPECT_EQ(ends, (std::vector<bool>{true, false}));
}

TEST_F(AdsManagerTest, InterstitialGroupsAreSeparateAndEveryShowIsReported) {
    ads->LoadFullAds("end_game");
    // The event is empty and can't tell which group has loaded; the test relies on the LoadFullAds
    // call just before it to decide which flag goes up.
    ads->onAdLoaded({});
    EXPECT_TRUE(AdsManager::_fullAdsIsReady);
    ads->LoadFullAds("end_game");
    EXPECT_EQ(Calls("loadAds(\"activity\", \"end_game\")"), 1) << "already loaded";
    ads->LoadFullAds("Home_Screen");
    EXPECT_EQ(Calls("loadAds(\"activity\", \"Home_Screen\")"), 1) << "its own group";
    ads->onAdLoaded({});
    EXPECT_TRUE(AdsManager::_full1AdsIsReady);
    SetNetworkReachableOverride(false);
    // Being offline doesn't hold back an interstitial: the show still goes to the plug-in, and the
    // connection state is reported beside it as the text "False".
    ads->ShowAds("Home_Screen");
    EXPECT_EQ(Calls("showAds(\"activity\", \"Home_Screen\")"), 1);
    EXPECT_EQ(analytics.events.back(), "internet_connect/Home_Screen/False");
    // One dismissal lowers both group flags, although just Home_Screen was shown.
    ads->onDismissed({});
    EXPECT_FALSE(AdsManager::_fullAdsIsReady);
    EXPECT_FALSE(AdsManager::_full1AdsIsReady);
}

// Local time on the day of the test at hh:mm.
std::chrono::system_clock::time_point Today(int hour, int minute) {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = 0;
    // Lets mktime work out daylight saving for the requested hour. Keeping the flag that
    // localtime_r set for the present moment could move the result by an hour on a changeover day.
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

// The delays count from the given time to fixed points. Evening reminders aim at 20:00: from 8:30
// that is 11.5 h, or 41400 s, and ids 4 to 8 follow at steps of 86400 s. Ids 0 and 3 count from
// 8:00, so at 8:30 id 0 gets 14428.799 - 1800 = 12628.799, cut to 12628. At 15:00 no reminder is
// left for the same day.
TEST_F(AdsManagerTest, RemindersForTheWeekDependOnTheHour) {
    struct Case {
        int hour, minute;
        std::vector<std::pair<int, long long>> expected;  // id, delay in seconds
    };
    // 0.167 and 1.167 days are single-precision values: 14428.799 s and 100828.805 s.
    const Case cases[] = {
        {8, 30, {{0, 12628}, {1, 41400}, {3, 99028}, {4, 127800}, {5, 214200}, {6, 300600}, {7, 387000}, {8, 473400}}},
        {15, 0, {{3, 75628}, {4, 104400}, {5, 190800}, {6, 277200}, {7, 363600}, {8, 450000}}},
        {9, 0, {{2, 39600}, {3, 97228}, {4, 126000}, {5, 212400}, {6, 298800}, {7, 385200}, {8, 471600}}},
    };
    for (const Case& c : cases) {
        NativeBridge::ClearCallLog();
        ads->CallNoti(Today(c.hour, c.minute));
        // Nine cancels match ids 0 to 8, more than any one case schedules, so reminders left from
        // an earlier call with another hour are removed too.
        EXPECT_EQ(Calls("cancelAlarm"), 9);
        std::vector<std::pair<int, long long>> scheduled;
        for (const std::string& call : NativeBridge::CallLog()) {
            if (call.find("startSpecial") == std::string::npos) continue;
            // startSpecial("activity", "id", "title", "text", "color", "delay", ...)
            std::vector<std::string> args;
            // Steps from one opening quote to the next by skipping past the closing quote between
            // them. This works as long as no argument contains a quote itself; args[0] is then
            // "activity" and args[1] the id.
            for (std::size_t p = call.find('"'); p != std::string::npos; p = call.find('"', call.find('"', p + 1) + 1))
                args.push_back(call.substr(p + 1, call.find('"', p + 1) - p - 1));
            // Stops the test here if the split came up short, because args[7] is read below.
            ASSERT_GE(args.size(), 8u);
            EXPECT_EQ(args[2], "Comback my Hero!");
            EXPECT_EQ(args[4], "-1");
            EXPECT_EQ(args[6], "#FFFFFF");
            EXPECT_EQ(args[7], "#ffcc00");
            EXPECT_TRUE(!args[3].empty() && args[3].front() != '[') << "a text from the table: " << args[3];
            scheduled.emplace_back(std::stoi(args[1]), std::stoll(args[5]));
        }
        // Compares the order as well as the values, so reminders have to be scheduled by rising
        // id.
        EXPECT_EQ(scheduled, c.expected) << c.hour << ":" << c.minute;
    }
}

TEST_F(AdsManagerTest, MusicPlaysFromTheStartAndFollowsTheSoundSwitch) {
    // The null backend plays nothing but remembers the current track and volume, which is what the
    // test reads.
    const NullAudioBackend& audio = AudioSystem::BuiltInNullBackend();
    EXPECT_EQ(audio.currentMusic(), "music_menu");
    EXPECT_EQ(audio.musicVolume(), 0.0f) << "a fresh install starts silent";
    ads->ChangeMusic(1);
    EXPECT_EQ(audio.currentMusic(), "music_fight");
    store.SetInt("SoundOn", 1);
    // With the switch stored as 1, MusicVolume is passed back through SetMusicVolume so that the
    // backend gets the new level, 0.5 instead of 0.
    ads->SetMusicVolume(ads->MusicVolume());
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.5f);
    ads->ChangeMusic(7);  // no such track: the music goes on
    EXPECT_EQ(audio.currentMusic(), "music_fight");
}

TEST(ListMoregame, ParsesEntriesAndRefusesWhatIsNotAList) {
    // The second entry has a number for its title and no icon. Both fields become empty text and
    // the entry itself is kept, so the list still has two apps.
    ListMoregame ok = ListMoregame::Parse(
        R"({"apps":[{"pkm":"a.b","title":"12","des":"New!","cover":"1"},{"pkm":"c.d","title":5}]})");
    ASSERT_EQ(ok.apps.size(), 2u);
    EXPECT_EQ(ok.apps[0].title, "12");
    EXPECT_EQ(ok.apps[0].cover, "1");
    EXPECT_EQ(ok.apps[1].title, "") << "a number is not text";
    EXPECT_EQ(ok.apps[1].icon, "");
    for (const char* bad : {"", "not json", "[]", R"({"apps":3})", R"({"other":[]})"}) {
        // Clears the log for each input; otherwise a message from an earlier one would satisfy the
        // check below.
        Log::ClearCaptured();
        EXPECT_TRUE(ListMoregame::Parse(bad).apps.empty()) << bad;
        // Empty text gives an empty list without a message, while the other four inputs must also
        // leave a "more games" log entry.
        EXPECT_EQ(Log::Contains("more games"), std::string_view(bad) != "") << bad;
    }
}

}  // namespace
}  // namespace ka
