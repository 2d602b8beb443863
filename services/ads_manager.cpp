// SPDX-License-Identifier: MIT
#include "services/ads_manager.h"

#include <cmath>
#include <ctime>

#include "core/analytics.h"
#include "core/game_manager.h"
#include "core/stored_keys.h"
#include "modes/message_popup.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/synth.h"
#include "platform/data/json.h"
#include "platform/device/device.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/util/log.h"
#include "platform/util/random.h"
#include "services/sdk_control.h"
#include "services/store_links.h"
#include "text/string_resource_manager.h"

namespace ka {

// Links the game's requests for music, adverts and reminders to the audio backend and the plug-in.
// One instance stays alive across scenes: Start claims the role and installs it as the ad policy,
// and OnDestroy gives both up. Init must create the two ad wrappers before adverts can be
// requested. Interstitial answers set one of two ready flags, chosen by the placement last passed
// to LoadFullAds. For a rewarded video the payout is held until the plug-in reports a finish, an
// early close or a failed load.
Ref<AdsManager> AdsManager::Instance;
std::function<void()> AdsManager::reward;
bool AdsManager::_fullAdsIsReady = false;
bool AdsManager::_full1AdsIsReady = false;
bool AdsManager::_rewradIsReady = false;
// False while a load started by a player's request is still unanswered; a loaded or failed report
// sets it again.
bool AdsManager::_readyToClickReward = true;
bool AdsManager::_bannerLoaded = false;

namespace {
constexpr const char* kRewardId = "reward_ads";

// One reminder of the week: its id, whether it is due at this hour, the days after today's
// 08:00, and which text list it draws from.
struct Reminder {
    int id;
    // Tested against the local hour at which the schedule is made, not the hour of the reminder.
    bool (*when)(int hour);
    float days;  // single precision on purpose: the schedule keeps those exact instants
    bool midday;
};
bool Before9(int h) { return h < 9; }
// Hour 14 is included, so this holds until 14:59.
bool From9To14(int h) { return h >= 9 && h <= 14; }
bool Always(int) { return true; }
// Half a day after 08:00 is 20:00, and 0.167 days is about noon. A start at 10:00 skips ids 0 and
// 1 and takes id 2 for 20:00; from 15:00 on, nothing is set for the same day. Ids 1 and 2 share a
// time, but their hours exclude each other.
constexpr Reminder kWeek[] = {
    {0, Before9, 0.167f, true}, {1, Before9, 0.5f, false}, {2, From9To14, 0.5f, false},
    {3, Always, 1.167f, true},  {4, Always, 1.5f, false},  {5, Always, 2.5f, false},
    {6, Always, 3.5f, false},   {7, Always, 4.5f, false},  {8, Always, 5.5f, false},
};
}  // namespace

// Bad input gives an empty list, not an error. Empty text is accepted silently; text that is not
// JSON or has no apps array logs a warning.
ListMoregame ListMoregame::Parse(std::string_view json) {
    ListMoregame list;
    if (json.empty()) return list;
    std::optional<Json> doc = ParseJson(json);
    if (!doc) {
        Log::Warning("more games: the list is not JSON; no entries");
        return list;
    }
    if (!doc->is_object() || !doc->contains("apps") || !(*doc)["apps"].is_array()) {
        Log::Warning("more games: the list has no \"apps\" array; no entries");
        return list;
    }
    for (const Json& app : (*doc)["apps"]) {
        // A missing field becomes an empty string and the entry is kept.
        list.apps.push_back({JsonString(app, "pkm", ""), JsonString(app, "title", ""), JsonString(app, "des", ""),
                             JsonString(app, "icon", ""), JsonString(app, "cover", "")});
    }
    return list;
}

AdsManager::AdsManager() = default;
AdsManager::~AdsManager() = default;

void AdsManager::Start() {
    if (Instance && Instance.get() != this) {
        // Tells OnDestroy that this object never held the role, so its removal leaves the live
        // manager and policy in place.
        m_duplicate = true;
        world().Destroy(gameObject());
        return;
    }
    Instance = this;
    SetAdPolicy(this);
    // The root is kept because a child cannot outlive its parent.
    world().DontDestroyOnLoad(gameObject()->root());
    world().time().targetFrameRate = 50;
    _listMoregame = {};
    // The menu tune plays from the first screen on, as a source set to play on awake
    // would; a fresh install starts silent, so its volume is 0 until the player turns
    // the sound on.
    ChangeMusic(0);
    // Set separately because ChangeMusic returns early, without touching the volume, when it has
    // no clip.
    world().audio().backend().SetMusicVolume(MusicVolume());
    CallNoti();
}

void AdsManager::OnDestroy() {
    if (m_duplicate || Instance.get() != this) return;
    // Puts the logging policy back, so Ads() does not refer to a destroyed object.
    SetAdPolicy(nullptr);
    Instance = nullptr;
}

// A stored 0 gives silence and 1 gives 0.5.
float AdsManager::MusicVolume() const { return 0.5f * static_cast<float>(keys::SoundOn.Get()); }

void AdsManager::Init() {
    rewardAds = std::make_unique<RewaredAdControl>();
    // The listener goes in before the first load, so that an early answer is not missed.
    rewardAds->setRewardedVideoListener();
    rewardAds->loadRewarded(kRewardId);
    // Interstitial callbacks keep arriving through the splash's wrapper, whose listener is
    // the one registered; this one only carries requests.
    interAds = std::make_unique<InterstitialAdControl>();
    // The flags are static and outlive an instance, so they are reset along with the new wrappers.
    _fullAdsIsReady = false;
    _full1AdsIsReady = false;
    _rewradIsReady = false;
    _readyToClickReward = true;
}

void AdsManager::Init(const std::string& dataMoreGame) {
    _listMoregame = ListMoregame::Parse(dataMoreGame);
    if (!_listMoregame.apps.empty() && _splPage) {
        // The first entry doubles as the update notice, and UpdateGame opens the store page of the
        // same entry.
        const OneMoregame& notice = _listMoregame.apps[0];
        _splPage(notice.title, notice.des, notice.cover);
    }
}

void AdsManager::ListenToInterstitials() {
    if (!interAds) return;
    interAds->setAdListener();
    // The wrapper's callbacks test this reference, so an event arriving after the manager is gone
    // is ignored.
    Ref<AdsManager> self = this;
    interAds->AdLoaded.Add([self](const AdListenerEventAgr& e) {
        if (self) self->onAdLoaded(e);
    });
    interAds->AdError.Add([self](const AdListenerEventAgr& e) {
        if (self) self->onAdError(e);
    });
    interAds->AdDismissed.Add([self](const AdListenerEventAgr& e) {
        if (self) self->onDismissed(e);
    });
}

// "end_game" has its own flag and every other placement shares the second. Returning a reference
// lets the callbacks assign through it.
bool& AdsManager::GroupFlag(const std::string& placement) {
    return placement == "end_game" ? _fullAdsIsReady : _full1AdsIsReady;
}

void AdsManager::LoadFullAds(const std::string& param) {
    // The callbacks do not read a placement from their event; they use this one to find the flag.
    _paramAds = param;
    if (!GroupFlag(param) && interAds) interAds->loadAds(param);
}

void AdsManager::ShowAds(const std::string& param) {
    // Every request goes to the plug-in, which decides whether an advert is shown.
    if (interAds) interAds->showAds(param);
    Tracking().logEventFb("internet_connect", param, IsNetworkReachable() ? "True" : "False");
}

void AdsManager::CloseHubLoading() {
    if (GameManager* hub = GameManager::instance.get())
        if (hub->_loadingMain && hub->_loadingMain->activeSelf()) hub->_loadingMain->SetActive(false);
}

void AdsManager::onAdLoaded(const AdListenerEventAgr&) { GroupFlag(_paramAds) = true; }

void AdsManager::onAdError(const AdListenerEventAgr&) {
    GroupFlag(_paramAds) = false;
    CloseHubLoading();
}

void AdsManager::onDismissed(const AdListenerEventAgr&) {
    // The end_game flag is cleared whichever placement was dismissed, so both groups may load
    // again.
    _fullAdsIsReady = false;
    GroupFlag(_paramAds) = false;
    CloseHubLoading();
}

void AdsManager::ShowRewarded(std::function<void()> rewardFn, const std::string& nameEvent) {
    if (_rewradIsReady) {
        _nameEvent = nameEvent;
        // Stored before the video is shown, so that an answer given during the call already finds
        // it.
        reward = std::move(rewardFn);
        if (rewardAds) rewardAds->showRewarded(kRewardId);
        Tracking().setUserProperty("ads_count", std::to_string(_countEndgame + 1));
        return;
    }
    if (IsNetworkReachable())
        Popup().RewardNotReady();
    else
        Popup().OpenConnectInternet("Not Internet", "Please connect internet to own many beautiful skins!", 1, 3);
    // One load request until the plug-in answers, however often the player taps.
    if (_readyToClickReward) {
        _readyToClickReward = false;
        LoadRewarded();
    }
}

void AdsManager::ShowRewarded(std::string_view placement, std::function<void(bool)> done) {
    if (!_rewradIsReady) {
        // With nothing ready, the other overload only shows the message and requests a load; the
        // empty function has nothing to pay.
        ShowRewarded(std::function<void()>{}, std::string(placement));
        if (done) done(false);
        return;
    }
    m_pendingDone = std::move(done);
    ShowRewarded(
        [this] {
            // The callback is taken out before it is called, so it runs once and may itself ask
            // for another video.
            if (auto d = std::exchange(m_pendingDone, {})) d(true);
        },
        std::string(placement));
}

void AdsManager::LoadRewarded() {
    if (rewardAds) rewardAds->loadRewarded(kRewardId);
}

void AdsManager::HandleVideoAdLoaded(const AdListenerEventAgr&) {
    _rewradIsReady = true;
    _readyToClickReward = true;
}

void AdsManager::HandleVideoFailToLoad(const AdListenerEventAgr&) {
    Tracking().logEventFb("ads_reward", _nameEvent, "load_fail");
    _rewradIsReady = false;
    _readyToClickReward = true;
    reward = nullptr;
    // A policy caller still waiting is told the video was not watched.
    if (auto d = std::exchange(m_pendingDone, {})) d(false);
}

void AdsManager::HandleVideoAdsCloseBeforeRewarded(const AdListenerEventAgr&) {
    reward = nullptr;
    // After a finished video the callback has already been taken, so closing does not also report
    // false.
    if (auto d = std::exchange(m_pendingDone, {})) d(false);
    // Without a ready video there is nothing to use up, so a repeated close does not request
    // another load.
    if (!_rewradIsReady) return;
    _rewradIsReady = false;
    LoadRewarded();
    Tracking().logEventFb("ads_reward", _nameEvent, "close_before");
}

void AdsManager::HandleVideoFinish(const AdListenerEventAgr&) {
    // One watched video pays once: a repeated answer from the plug-in finds no reward.
    if (auto r = std::exchange(reward, {})) r();
}

void AdsManager::BannerLoaded(const BannerGListenerEventArgs&) { _bannerLoaded = true; }
void AdsManager::BannerError(const BannerGListenerEventArgs&) { _bannerLoaded = false; }

void AdsManager::UpdateGame() {
    if (_listMoregame.apps.empty()) return;
    OpenStorePage(_listMoregame.apps[0].pkm);
}

void AdsManager::ChangeMusic(int idScene) {
    // An unknown scene number or a missing clip leaves the current music playing.
    if (idScene < 0 || idScene >= static_cast<int>(_musicBG.size())) return;
    ClipPtr clip = Clips().Get(_musicBG[static_cast<std::size_t>(idScene)]);
    if (!clip) return;
    world().audio().backend().PlayMusic(clip, MusicVolume(), true);
    m_musicPlaying = idScene;
}

void AdsManager::SetMusicVolume(float volume) { world().audio().backend().SetMusicVolume(volume); }

// Cancels all nine reminders and sets them anew from now, so each start of the game pushes the
// week ahead and none are doubled.
void AdsManager::CallNoti(std::chrono::system_clock::time_point now) {
    SDKControl& sdk = ConstantSdk::Get();
    for (int id = 0; id <= 8; ++id) sdk.cancelAlarm(id);
    const std::time_t nowT = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&nowT, &local);
    const int hour = local.tm_hour;
    std::tm baseTm = local;
    baseTm.tm_hour = 8;
    baseTm.tm_min = 0;
    baseTm.tm_sec = 0;
    // Lets mktime work out whether summer time applies at 08:00, which can differ from now on the
    // day the clocks change.
    baseTm.tm_isdst = -1;
    const auto base = std::chrono::system_clock::from_time_t(std::mktime(&baseTm));
    for (const Reminder& r : kWeek) {
        if (!r.when(hour)) continue;
        const auto offset = std::chrono::milliseconds(std::llround(static_cast<double>(r.days) * 86400000.0));
        // At 10:00 the base lies two hours back, so id 2 gets 12 h less 2 h, or 36000 s. The hour
        // tests keep the delays positive.
        const long long delay =
            std::chrono::duration_cast<std::chrono::seconds>(base + offset - now).count();  // fraction dropped
        const std::vector<std::string>& texts = r.midday ? _noti12h : _noti20h;
        // An empty list gives an empty message instead of indexing into nothing.
        const std::string text =
            texts.empty() ? std::string()
                          : Tr(texts[static_cast<std::size_t>(Random::Range(0, static_cast<int>(texts.size())))]);
        sdk.startNotiSpecial(r.id, "Comback my Hero!", text, -1, static_cast<int>(delay), "#FFFFFF", "#ffcc00");
    }
}

}  // namespace ka
