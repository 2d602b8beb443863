// SPDX-License-Identifier: MIT
#pragma once
// The one facade of the native plug-in for the whole run, and the facades of its two kinds
// of full-screen advert. They forward the game's calls to a client and turn the plug-in's
// callbacks into events.
#include <memory>
#include <string>

#include "services/sdk_clients.h"
#include "services/sdk_events.h"

namespace ka {

class SDKControl final : public IBannerListener {
public:
    SDKControl();
    ~SDKControl() override;

    SdkEvent<SDKInitListenerEventArgs> onFinish;
    SdkEvent<BannerGListenerEventArgs> onBannerLoaded;
    SdkEvent<BannerGListenerEventArgs> onBannerError;
    /// This application's identifier, once RateGame asked for it.
    std::string packagename;

    void initSDK(const std::string& flurryId, int timeOut) { m_client->initSDK(flurryId, timeOut); }
    void initializeFirebaseTracking(const std::string& s1, const std::string& s2, const std::string& s3,
                                    const std::string& s4, const std::string& s5) {
        m_client->initializeAppX(s1, s2, s3, s4, s5);
    }
    void LogEventFirebase(const std::string& s1, const std::string& s2) { m_client->logEvent(s1, s2); }
    void exitApp() { m_client->exitApp(); }
    void showBanner(const std::string& param, int pos) { m_client->showBanner(param, pos); }
    void HideBanner() { m_client->HideBanner(); }
    void changeBaner(int pos) { m_client->changeBanner(pos); }
    void shareGame(const std::string& letchose, const std::string& intro) { m_client->shareGame(letchose, intro); }
    void addTestDevice(const std::string& s) { m_client->addTestDevice(s); }
    void setDefaultBanner(bool b, const std::string& idam, const std::string& idfb) {
        m_client->setDefaultBanner(b, idam, idfb);
    }
    void cancelAlarm(int id) { m_client->cancelAlarm(id); }
    void setUserProperty(const std::string& name, const std::string& value) { m_client->setUserProperty(name, value); }
    void showTest(const std::string& s) { m_client->showTest(s); }
    void showExitAds() { m_client->showExitAds(); }
    void loadExitAds() { m_client->loadExitAds(); }
    bool isExitAdsLoad() { return m_client->isExitAdLoaded(); }
    std::string getMoreApp() { return m_client->getMoreApp(); }
    std::string getRatingDialog() { return m_client->getRatingDialog(); }
    void setDefaultAds(const std::string& param, const std::string& type, const std::string& idads, int first, int next,
                       int freAds, int freBottomAds, int back, int color) {
        m_client->setDefaultAds(param, type, idads, first, next, freAds, freBottomAds, back, color);
    }
    void setDefaultAdsAllParam(const std::string& type, const std::string& idads, int first, int next, int freAds,
                               int freBottomAds, int back, int color) {
        m_client->setDefaultAdsAllParam(type, idads, first, next, freAds, freBottomAds, back, color);
    }
    void logEventFb(const std::string& name, const std::string& key, const std::string& value) {
        m_client->logEventFb(name, key, value);
    }

    /// Schedules reminder `id` to show `timeShow` seconds from now, opening the game.
    void startNotiSpecial(int id, const std::string& title, const std::string& content, int color, int timeShow,
                          const std::string& colorTitle, const std::string& colorDes);
    /// Cancels the scheduled reminder (always id 100).
    void CancelScheduledNotification();
    /// The running application's identifier.
    std::string GetPackageName() const;
    /// Opens this application's store page.
    void RateGame();

    /// The plug-in's start-up answer: raises `onFinish` with both values.
    void Finish(int intfinish, const std::string& str);
    /// The plug-in's banner answers.
    void onLoaded(const std::string& str) override;
    void onError(const std::string& str) override;

private:
    // The start-up listener the plug-in calls; a member of its own because its callback
    // shares its name with the facade's `onFinish` event.
    struct StartListener final : ISDKListener {
        SDKControl* owner = nullptr;
        void onFinish(int intfinish, const std::string& str) override { owner->Finish(intfinish, str); }
        void onUpdate(bool) override {}
    };
    StartListener m_startListener;
    std::unique_ptr<SDKClient> m_client;
};

class InterstitialAdControl final : public IAdListener {
public:
    InterstitialAdControl();

    SdkEvent<AdListenerEventAgr> AdLoaded, AdError, AdDismissed, AdStartLoad, AdBannerFailed, AdNativeFailed;

    void setAdListener() { m_client->setAdListener(); }
    void loadAds(const std::string& param) { m_client->loadAds(param); }
    void loadAndShowAds(const std::string& param) { m_client->loadAndShowAds(param); }
    void showAds(const std::string& param) { m_client->showAds(param); }

    void onLoaded(const std::string& param) override;
    void onError(const std::string& param, const std::string& error) override;
    void onDismissed(const std::string& param) override;
    void onStartLoad(const std::string& param) override;
    void onBannerFailed(const std::string& param) override;
    void onNativeFailed(const std::string& param) override;

private:
    std::unique_ptr<IntertitialAdClient> m_client;
};

class RewaredAdControl final : public RAdListener {
public:
    RewaredAdControl();

    SdkEvent<AdListenerEventAgr> AdRewardedVideoLoaded, AdRewardedVideoSuccess, AdRewardedVideoErrors,
        AdRewardedVideoCloseBeforeFinish;

    void setRewardedVideoListener() { m_client->setRewardedVideoListener(); }
    void loadRewarded(const std::string& id) { m_client->loadRewarded(id); }
    void showRewarded(const std::string& id) { m_client->showRewarded(id); }

    void onError(const std::string& param, const std::string& error) override;
    void onSuccess(const std::string& param) override;
    void onLoaded(const std::string& param) override;

private:
    std::unique_ptr<RewardedAdClient> m_client;
};

/// Where the facade lives for the whole run.
struct ConstantSdk {
    /// Empty until the splash (or the first caller) creates it.
    static std::unique_ptr<SDKControl> sdkControl;
    /// The facade, created on first use when the splash has not made it yet.
    static SDKControl& Get();
    static std::string listMoreApp, rewardAds, dataJson, IDRewarded;
};

}  // namespace ka
