// SPDX-License-Identifier: MIT
#pragma once
// The advert and music policy for the whole run: when interstitials and rewarded videos
// are loaded and shown, the reward of a watched video, the week of reminders, the
// more-games list and the background music. Created with the splash; survives every scene.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"
#include "services/ad_policy.h"
#include "services/sdk_events.h"

namespace ka {

class InterstitialAdControl;
class RewaredAdControl;

struct OneMoregame {
    std::string pkm, title, des, icon, cover;
};

struct ListMoregame {
    std::vector<OneMoregame> apps;
    /// The plug-in's more-games text. A text that is not JSON, or not an object whose
    /// "apps" is an array, gives an empty list and one log line; missing or non-text
    /// members read as "".
    static ListMoregame Parse(std::string_view json);
};

class AdsManager : public Behaviour, public AdPolicy {
public:
    static Ref<AdsManager> Instance;
    /// The reward of the pending rewarded video.
    static std::function<void()> reward;
    static bool _fullAdsIsReady, _full1AdsIsReady, _rewradIsReady, _readyToClickReward, _bannerLoaded;

    std::unique_ptr<InterstitialAdControl> interAds;
    std::unique_ptr<RewaredAdControl> rewardAds;
    int _countEndgame = 0;
    std::string _paramAds;
    std::string _nameEvent;
    ListMoregame _listMoregame;
    /// Clip names of the music: 0 the menu, 1 the fight.
    std::vector<std::string> _musicBG{"music_menu", "music_fight"};
    /// String-table keys of the midday and evening reminder texts.
    std::vector<std::string> _noti12h{"notify_noon", "notify_noon_2", "notify_noon_3"};
    std::vector<std::string> _noti20h{"notify_evening", "notify_evening_2", "notify_evening_3"};
    /// Receives more-games entry 0 as the update notice (the splash's CheckUpdate).
    std::function<void(const std::string& title, const std::string& des, const std::string& cover)> _splPage;

    AdsManager();
    ~AdsManager() override;
    void Start() override;
    void OnDestroy() override;

    void Init();
    void Init(const std::string& dataMoreGame);
    /// Registers this policy's own interstitial wrapper with the plug-in, for runs that
    /// skipped the splash (whose wrapper otherwise carries the answers). After Init.
    void ListenToInterstitials();
    void LoadFullAds(const std::string& param);
    void ShowAds(const std::string& param);
    void ShowRewarded(std::function<void()> rewardFn, const std::string& nameEvent);
    void LoadRewarded();
    void onAdLoaded(const AdListenerEventAgr& e);
    void onAdError(const AdListenerEventAgr& e);
    void onDismissed(const AdListenerEventAgr& e);
    /// Opens the store page of the announced update.
    void UpdateGame();
    /// Cancels reminders 0 to 8 and schedules the week ahead from `now` (local time).
    void CallNoti(std::chrono::system_clock::time_point now);
    void CallNoti() { CallNoti(std::chrono::system_clock::now()); }
    /// The music volume: half the stored sound switch.
    float MusicVolume() const;

    // AdPolicy: what the screens call.
    void ChangeMusic(int idScene) override;
    void SetMusicVolume(float volume) override;
    void PreloadInterstitial(std::string_view placement) override { LoadFullAds(std::string(placement)); }
    void ShowInterstitial(std::string_view placement) override { ShowAds(std::string(placement)); }
    void ShowRewarded(std::string_view placement, std::function<void(bool)> done) override;
    void HandleVideoAdLoaded(const AdListenerEventAgr& e) override;
    void HandleVideoFinish(const AdListenerEventAgr& e) override;
    void HandleVideoAdsCloseBeforeRewarded(const AdListenerEventAgr& e) override;
    void HandleVideoFailToLoad(const AdListenerEventAgr& e) override;
    void BannerLoaded(const BannerGListenerEventArgs& e) override;
    void BannerError(const BannerGListenerEventArgs& e) override;

private:
    bool& GroupFlag(const std::string& placement);
    void CloseHubLoading();
    // A caller that asked through ShowRewarded(placement, done) hears how its video ended.
    std::function<void(bool)> m_pendingDone;
    bool m_duplicate = false;
    int m_musicPlaying = -1;
};

}  // namespace ka
