// SPDX-License-Identifier: MIT
#include "services/spl_page_control.h"

#include <charconv>
#include <cstdlib>

#include "core/analytics.h"
#include "platform/device/device.h"
#include "platform/render/ui.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/util/log.h"
#include "services/ads_manager.h"
#include "services/sdk_control.h"

namespace ka {

// Starts the plug-in and races it against timed waits until something opens the main menu. The
// first wait covers the plug-in's start-up; its answer, handled in HandleOnFinish, replaces that
// wait with a second one that covers the first interstitial. A loaded advert ends the second wait,
// and its dismissal then leads on. These paths meet in StartGame, which an open update notice
// holds back. Start has to come first, as HandleOnFinish relies on the facade it creates. Advert
// answers that arrive in another scene are passed to the ads manager.
std::string splPageControl::AnalyticsKey() {
    const char* env = std::getenv("KNOCKABOUT_ANALYTICS_KEY");
    if (!env || !*env) return {};
    std::string key(env);
    bool ok = key.size() == 20;
    for (char c : key) ok = ok && ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
    if (!ok) {
        Log::Warning("splash: KNOCKABOUT_ANALYTICS_KEY is not 20 capital letters and digits; none is used");
        return {};
    }
    return key;
}

void splPageControl::Start() {
    if (popupNetwork) popupNetwork->SetActive(false);
    if (_loading) _loading->SetActive(true);
    // Started before the plug-in, so the screen still moves on when onFinish never comes.
    m_check1 = StartRoutine(CheckNetWorkError1());
    ConstantSdk::sdkControl = std::make_unique<SDKControl>();
    ConstantSdk::sdkControl->initSDK(AnalyticsKey(), 6);
    // The facade can outlive this screen, so the handler tests the reference before it uses it.
    Ref<splPageControl> self = this;
    ConstantSdk::sdkControl->onFinish.Add([self](const SDKInitListenerEventArgs& e) {
        if (self) self->HandleOnFinish(e);
    });
}

// A pop-up that was never assigned counts as closed and holds nothing back.
bool splPageControl::UpdateHolds() const { return _popupUpdate && _popupUpdate->activeSelf(); }

// The network is tested first, so an offline player gets the network pop-up even while an update
// notice is open. Online with the notice open, the routine ends without doing anything, and the
// hand-over is left to another path.
Routine splPageControl::WaitThenGoOn() {
    co_await WaitSeconds{6.0f};
    if (!IsNetworkReachable()) {
        if (popupNetwork) popupNetwork->SetActive(true);
    } else if (!UpdateHolds()) {
        StartGame();
    }
}

Routine splPageControl::CheckNetWorkError1() { return WaitThenGoOn(); }
Routine splPageControl::CheckNetWorkError2() { return WaitThenGoOn(); }

// The values of the start-up answer are not looked at: whatever the plug-in reports, the second
// wait starts and the advert is requested.
void splPageControl::HandleOnFinish(const SDKInitListenerEventArgs&) {
    StopRoutine(m_check1);
    m_check2 = StartRoutine(CheckNetWorkError2());
    interAdControl = std::make_shared<InterstitialAdControl>();
    interAdControl->setAdListener();
    // The wrapper outlives this screen: later interstitial answers arrive here and go on
    // to the ad policy, so the handlers hold the wrapper's owner weakly.
    Ref<splPageControl> self = this;
    interAdControl->AdLoaded.Add([self](const AdListenerEventAgr& e) {
        if (self)
            self->onAdLoaded(e);
        else if (AdsManager::Instance)
            AdsManager::Instance->onAdLoaded(e);
    });
    interAdControl->AdError.Add([self](const AdListenerEventAgr& e) {
        if (self)
            self->onAdError(e);
        else if (AdsManager::Instance)
            AdsManager::Instance->onAdError(e);
    });
    interAdControl->AdDismissed.Add([self](const AdListenerEventAgr& e) {
        if (self)
            self->onAdDimissed(e);
        else if (AdsManager::Instance)
            AdsManager::Instance->onDismissed(e);
    });
    // Kept alive for the rest of the run, as the plug-in keeps calling its listener.
    static std::shared_ptr<InterstitialAdControl> keep;
    // Assigning the static pointer adds a second owner, so the wrapper survives when this screen
    // drops its own share.
    keep = interAdControl;
    // Requested only after the three handlers are attached, so a quick answer still finds them.
    interAdControl->loadAds("play_game");
    SDKControl& sdk = *ConstantSdk::sdkControl;
    sdk.showBanner("run_app", 1);
    if (AdsManager::Instance) AdsManager::Instance->Init(sdk.getMoreApp());
}

void splPageControl::onAdLoaded(const AdListenerEventAgr& e) {
    if (world().activeSceneName() != "splpage") {
        if (AdsManager::Instance) AdsManager::Instance->onAdLoaded(e);
        return;
    }
    // This screen shows one advert at most; a later load answer here is ignored.
    if (_checkFirstAds) return;
    _checkFirstAds = true;
    // Left running, the wait could open the menu while the advert is on screen. From here a
    // dismissal or an error moves the game on.
    StopRoutine(m_check2);
    interAdControl->showAds("play_game");
}

void splPageControl::onAdError(const AdListenerEventAgr& e) {
    if (world().activeSceneName() != "splpage") {
        if (AdsManager::Instance) AdsManager::Instance->onAdError(e);
        return;
    }
    // An error makes the rest of the wait pointless, so the choice WaitThenGoOn would make is made
    // at once.
    StopRoutine(m_check2);
    if (IsNetworkReachable()) {
        if (!UpdateHolds()) StartGame();
    } else if (popupNetwork) {
        popupNetwork->SetActive(true);
    }
}

void splPageControl::onAdDimissed(const AdListenerEventAgr& e) {
    if (world().activeSceneName() != "splpage") {
        if (AdsManager::Instance) AdsManager::Instance->onDismissed(e);
        return;
    }
    if (!UpdateHolds()) StartGame();
}

void splPageControl::CheckUpdate(const std::string& title, const std::string& des, const std::string& cover) {
    int announced = 0;
    auto [end, ec] = std::from_chars(title.data(), title.data() + title.size(), announced);
    // The whole title has to be a number. "12" passes, "12a" stops before the a, and "" is
    // reported as an error by from_chars.
    if (ec != std::errc() || end != title.data() + title.size()) return;  // no version code: no notice
    // With _versionGame 12, an announced 12 hides the notice and 13 shows it, which then makes
    // UpdateHolds true.
    if (_versionGame >= announced) {
        if (_popupUpdate) _popupUpdate->SetActive(false);
        return;
    }
    if (_popupUpdate) _popupUpdate->SetActive(true);
    if (_desUpdate) _desUpdate->text = des;
    auto place = [](GameObject* o, Vec2 at) {
        if (!o) return;
        o->SetActive(true);
        if (auto* rt = o->GetComponent<RectTransform>()) rt->anchoredPosition = at;
    };
    // "0" sets the two buttons side by side, mirrored about x = 0; "1" removes the close button
    // and centres the other. With another value both buttons stay as they were.
    if (cover == "0") {
        place(_btUpdate, {86.91f, -131.2f});
        place(_btClose, {-86.91f, -131.2f});
    } else if (cover == "1") {
        if (_btClose) _btClose->SetActive(false);
        place(_btUpdate, {0.0f, -131.2f});
    }
}

void splPageControl::StartGame() {
    // Both waits, a dismissal and the pop-up's buttons can each hand over; the menu opens once.
    if (m_handedOver) return;
    m_handedOver = true;
    // m_handedOver guards only this method. A wait still running could yet switch on the network
    // pop-up, so both are stopped.
    StopRoutine(m_check1);
    StopRoutine(m_check2);
    world().LoadScene(1);
    // Called here as well as in HandleOnFinish, so the manager is also set up when the plug-in
    // never answered.
    if (AdsManager::Instance) AdsManager::Instance->Init();
    Tracking().logEventFb("ui_interaction", "go_to_main_screen", "from_splash");
}

}  // namespace ka
