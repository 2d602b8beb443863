// SPDX-License-Identifier: MIT
#include "services/sdk_control.h"

#include "modes/round_end_view.h"
#include "services/ad_policy.h"
#include "services/store_links.h"

namespace ka {

namespace {
// The identifier this application is known by in the store, and the class of the screen a
// reminder opens.
constexpr std::string_view kPackageName = kApplicationId;
constexpr const char* kMainActivity = "com.knockabout.duel.MainActivity";
constexpr int kReminderId = 100;

// The braces fill adsType, param and error in that order, so adsType stays "" and an answer that
// gives no error text carries "" there too.
AdListenerEventAgr Agr(const std::string& param, const std::string& error = {}) { return {"", param, error}; }
}  // namespace

std::unique_ptr<SDKControl> ConstantSdk::sdkControl;
std::string ConstantSdk::listMoreApp, ConstantSdk::rewardAds, ConstantSdk::dataJson, ConstantSdk::IDRewarded;

// Only creates the facade; initSDK is left to the splash. Don't keep the reference for long: the
// splash's Start puts a new object in the same pointer, which destroys the earlier one together
// with the handlers added to it.
SDKControl& ConstantSdk::Get() {
    if (!sdkControl) sdkControl = std::make_unique<SDKControl>();
    return *sdkControl;
}

SDKControl::SDKControl() {
    // Set before the factory sees the listener, because StartListener::onFinish uses owner without
    // a null test.
    m_startListener.owner = this;
    m_client = SDKClientFactory::GetISDKClient(&m_startListener, this);
}

SDKControl::~SDKControl() = default;

void SDKControl::startNotiSpecial(int id, const std::string& title, const std::string& content, int color, int timeShow,
                                  const std::string& colorTitle, const std::string& colorDes) {
    m_client->startSpecial(id, title, content, color, timeShow, colorTitle, colorDes, "call back", kMainActivity);
}

void SDKControl::CancelScheduledNotification() { m_client->CancelScheduledNotification(kReminderId); }

std::string SDKControl::GetPackageName() const { return std::string(kPackageName); }

// packagename is empty until the first call here. The result of OpenStorePage is dropped, so a
// refused identifier shows up only in the log.
void SDKControl::RateGame() {
    packagename = GetPackageName();
    OpenStorePage(packagename);
}

void SDKControl::Finish(int intfinish, const std::string& str) { onFinish.Raise({intfinish, str}); }

// The event's own listeners run first and the ad policy second, the reverse of the rewarded
// adverts below. onError keeps the same order.
void SDKControl::onLoaded(const std::string& str) {
    BannerGListenerEventArgs e{str};
    onBannerLoaded.Raise(e);
    Ads().BannerLoaded(e);
}

void SDKControl::onError(const std::string& str) {
    BannerGListenerEventArgs e{str};
    onBannerError.Raise(e);
    Ads().BannerError(e);
}

// The client is given this object as its listener, so the object has to stay alive for as long as
// callbacks can arrive; the splash holds it in a static pointer for that reason.
InterstitialAdControl::InterstitialAdControl() : m_client(SDKClientFactory::GetIAdClient(this)) {}

void InterstitialAdControl::onLoaded(const std::string& param) { AdLoaded.Raise(Agr(param)); }
// Of the six interstitial answers, this one alone fills the error field.
void InterstitialAdControl::onError(const std::string& param, const std::string& error) {
    AdError.Raise(Agr(param, error));
}
void InterstitialAdControl::onDismissed(const std::string& param) { AdDismissed.Raise(Agr(param)); }
void InterstitialAdControl::onStartLoad(const std::string& param) { AdStartLoad.Raise(Agr(param)); }
void InterstitialAdControl::onBannerFailed(const std::string& param) { AdBannerFailed.Raise(Agr(param)); }
void InterstitialAdControl::onNativeFailed(const std::string& param) { AdNativeFailed.Raise(Agr(param)); }

RewaredAdControl::RewaredAdControl() : m_client(SDKClientFactory::GetRewardedAdClient(this)) {}

// The ad policy hears each answer before the listeners of the event do.
void RewaredAdControl::onLoaded(const std::string& param) {
    AdListenerEventAgr e = Agr(param);
    Ads().HandleVideoAdLoaded(e);
    AdRewardedVideoLoaded.Raise(e);
}

void RewaredAdControl::onSuccess(const std::string& param) {
    AdListenerEventAgr e = Agr(param);
    Ads().HandleVideoFinish(e);
    AdRewardedVideoSuccess.Raise(e);
}

void RewaredAdControl::onError(const std::string& param, const std::string& error) {
    AdListenerEventAgr e = Agr(param, error);
    // The plug-in reports an early close through the error callback, told apart by this exact
    // text. "onRewardedAdClosed" goes to the close handlers; a different text, even one that
    // differs in case, counts as a failure to load.
    if (error == "onRewardedAdClosed") {
        Ads().HandleVideoAdsCloseBeforeRewarded(e);
        AdRewardedVideoCloseBeforeFinish.Raise(e);
    } else {
        Ads().HandleVideoFailToLoad(e);
        AdRewardedVideoErrors.Raise(e);
    }
}

}  // namespace ka
