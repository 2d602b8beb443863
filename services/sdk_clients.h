// SPDX-License-Identifier: MIT
#pragma once
// The game's side of the native plug-in: the callback interfaces the game implements, the
// client interfaces it calls, the clients that carry those calls to the plug-in's native
// classes over the bridge, and the dummy clients for builds without a plug-in.
#include <memory>
#include <string>
#include <string_view>

namespace ka {

// Native classes and the callback interfaces they call back through.
inline constexpr std::string_view kAdCenterClass = "com.brakel.tovrin.AdCenter";
// Target of the logEvent, initializeAppX and setUserProperty calls.
inline constexpr std::string_view kFbClass = "com.brakel.tovrin.FB";
// Sits in a different package from the other native classes, so the prefix cannot be shared
// between them.
inline constexpr std::string_view kPushUtilClass = "com.brakel.velmora.PushUtil";
// Each listener name serves twice: as the key the proxy is registered under and as the text sent
// to the plug-in. Using the same constant in both places keeps them equal.
inline constexpr std::string_view kRequestListener = "com.brakel.tovrin.RequestListener";
inline constexpr std::string_view kBannerGListener = "com.brakel.tovrin.BannerGListener";
inline constexpr std::string_view kAdsListener = "com.brakel.tovrin.AdsListener";
// Two proxy classes answer to this interface, AdRewardedListener and RewardAdsListener; the
// clients register the first.
inline constexpr std::string_view kRewardListener = "com.brakel.tovrin.RewardListener";
/// What stands for the current activity in a bridge call: the plug-in is handed the running
/// game itself.
inline constexpr std::string_view kActivity = "activity";

// Answers to SDKClient::initSDK, which registers the proxy that forwards them.
class ISDKListener {
public:
    virtual ~ISDKListener() = default;
    // `intfinish` is parsed from text by the proxy; a missing or unreadable number arrives as 0.
    virtual void onFinish(int intfinish, const std::string& str) = 0;
    // True only when the plug-in sent exactly "true" or "1"; any other text, or none, arrives as
    // false.
    virtual void onUpdate(bool b) = 0;
};

// Answers to SDKClient::showBanner. BannerAdClient does not use this interface.
class IBannerListener {
public:
    virtual ~IBannerListener() = default;
    virtual void onLoaded(const std::string& str) = 0;
    virtual void onError(const std::string& str) = 0;
};

// Interstitial answers, each carrying a `param` text first. An implementer must define all six
// methods, including the two the proxy never forwards.
class IAdListener {
public:
    virtual ~IAdListener() = default;
    virtual void onLoaded(const std::string& param) = 0;
    // Either text may be "" when the plug-in sent fewer arguments.
    virtual void onError(const std::string& param, const std::string& error) = 0;
    virtual void onDismissed(const std::string& param) = 0;
    virtual void onStartLoad(const std::string& param) = 0;
    virtual void onBannerFailed(const std::string& param) = 0;
    virtual void onNativeFailed(const std::string& param) = 0;
};

// Rewarded-video answers. There is no method for a dismissal, so this interface by itself reports
// success, failure or loading and nothing about a video closed early.
class RAdListener {
public:
    virtual ~RAdListener() = default;
    virtual void onError(const std::string& param, const std::string& error) = 0;
    virtual void onSuccess(const std::string& param) = 0;
    virtual void onLoaded(const std::string& param) = 0;
};

// Differs from RAdListener in onError, which has one string and so no separate error text. No
// client in the factory accepts it.
class IRewardListener {
public:
    virtual ~IRewardListener() = default;
    virtual void onLoaded(const std::string& param) = 0;
    virtual void onError(const std::string& param) = 0;
    virtual void onSuccess(const std::string& param) = 0;
};

// The general plug-in calls. Over the bridge some of them do nothing, namely the exit-ad, test,
// default-ad and rating calls, so an effect should be checked in AndroidSDKClient before relying
// on it.
class SDKClient {
public:
    // The factory hands out unique_ptrs to the interface, so deletion goes through the base class
    // and needs a virtual destructor here, as in the other client interfaces.
    virtual ~SDKClient() = default;
    virtual void initSDK(const std::string& flurryId, int timeOut) = 0;
    virtual void initializeAppX(const std::string& s1, const std::string& s2, const std::string& s3,
                                const std::string& s4, const std::string& s5) = 0;
    virtual void logEvent(const std::string& s1, const std::string& s2) = 0;
    virtual void exitApp() = 0;
    virtual void showTest(const std::string& s) = 0;
    virtual void showExitAds() = 0;
    virtual void loadExitAds() = 0;
    virtual bool isExitAdLoaded() = 0;
    // Returns the text directly instead of through a listener; empty from the dummy.
    virtual std::string getMoreApp() = 0;
    virtual std::string getRatingDialog() = 0;
    // Six ints in a row follow the strings, so swapped arguments would compile without complaint.
    virtual void setDefaultAds(const std::string& param, const std::string& type, const std::string& idads, int first,
                               int next, int freAds, int freBottomAds, int back, int color) = 0;
    virtual void setDefaultAdsAllParam(const std::string& type, const std::string& idads, int first, int next,
                                       int freAds, int freBottomAds, int back, int color) = 0;
    // `param` is the placement and `pos` the position; the answer comes later through
    // IBannerListener.
    virtual void showBanner(const std::string& param, int pos) = 0;
    virtual void HideBanner() = 0;
    virtual void changeBanner(int pos) = 0;
    virtual void shareGame(const std::string& letchose, const std::string& intro) = 0;
    virtual void addTestDevice(const std::string& s) = 0;
    virtual void setDefaultBanner(bool b, const std::string& idam, const std::string& idfb) = 0;
    // `id` is the handle by which cancelAlarm and CancelScheduledNotification name an entry
    // afterwards.
    virtual void startSpecial(int id, const std::string& title, const std::string& content, int color, int timeShow,
                              const std::string& colorTitle, const std::string& colorDes, const std::string& callBack,
                              const std::string& name) = 0;
    virtual void cancelAlarm(int id) = 0;
    virtual void CancelScheduledNotification(int id) = 0;
    virtual void logEventFb(const std::string& name, const std::string& key, const std::string& value) = 0;
    virtual void setUserProperty(const std::string& name, const std::string& value) = 0;
};

// Call setAdListener once after creation and before the others. All methods return nothing, so
// success or failure is known only from IAdListener.
class IntertitialAdClient {
public:
    virtual ~IntertitialAdClient() = default;
    virtual void setAdListener() = 0;
    virtual void loadAds(const std::string& param) = 0;
    // A single native call, not a loadAds followed by a showAds on the game's side.
    virtual void loadAndShowAds(const std::string& param) = 0;
    virtual void showAds(const std::string& param) = 0;
};

// Follows the same pattern as IntertitialAdClient, with RAdListener receiving the results.
class RewardedAdClient {
public:
    virtual ~RewardedAdClient() = default;
    virtual void setRewardedVideoListener() = 0;
    virtual void loadRewarded(const std::string& video_ads_id) = 0;
    virtual void showRewarded(const std::string& id) = 0;
};

// A banner without placement or callbacks; for either of those use SDKClient::showBanner.
class BannerAdClient {
public:
    virtual ~BannerAdClient() = default;
    virtual void showBanner(int position) = 0;
    virtual void hideBanner() = 0;
};

/// Makes the clients: the ones over the native bridge, or the dummies that only log.
class SDKClientFactory {
public:
    /// True: every client is a dummy (a build without a plug-in, or tests that want none).
    static bool useDummyClients;
    // Listeners are borrowed, not owned. Keep them alive for as long as the returned client may
    // receive answers; the same holds for the two other functions that take one.
    static std::unique_ptr<SDKClient> GetISDKClient(ISDKListener* listener, IBannerListener* bannerListener);
    static std::unique_ptr<IntertitialAdClient> GetIAdClient(IAdListener* listener);
    static std::unique_ptr<BannerAdClient> GetIAdBannerClient();
    static std::unique_ptr<RewardedAdClient> GetRewardedAdClient(RAdListener* listener);
};

}  // namespace ka
