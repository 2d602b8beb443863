// SPDX-License-Identifier: MIT
#include "services/sdk_clients.h"

#include "platform/device/native_bridge.h"
#include "platform/util/log.h"
#include "services/callback_proxies.h"

namespace ka {

// Read afresh by each Get function of the factory and by nothing else in this file. Set it before
// the clients are made: changing it later does not convert a client that already exists.
bool SDKClientFactory::useDummyClients = false;

namespace {

// The bridge calls below are given lists of strings, and a string_view does not convert to
// std::string implicitly, so the name constants pass through here.
std::string S(std::string_view v) { return std::string(v); }
// Numbers cross the bridge as decimal text, for example 30 as "30" and -1 as "-1".
std::string I(int v) { return std::to_string(v); }
// Built during static initialisation, so a client should not be called from the static
// initialisers of another source file, where this could still be unconstructed.
const std::string kAct = S(kActivity);

// The clients over the native bridge. Each holds the proxies it hands the plug-in; a proxy
// is handed over by its interface name, which the plug-in calls back through.
class AndroidSDKClient final : public SDKClient {
public:
    // Only wraps the two listeners in proxies; nothing reaches the plug-in yet. The listeners are
    // borrowed as raw pointers and must outlive their use by the proxies. A null one is allowed:
    // its proxy then drops every call.
    AndroidSDKClient(ISDKListener* listener, IBannerListener* bannerListener)
        : m_listener(listener), m_bngListener(bannerListener) {}

    void initSDK(const std::string& flurryId, int timeOut) override {
        // The proxy is registered before init is called, because init hands the plug-in the very
        // name it answers through; in the other order an early answer could find no receiver.
        NativeBridge::RegisterProxy(kRequestListener, &m_listener);
        NativeBridge::CallStatic(kAdCenterClass, "init", {kAct, flurryId, I(timeOut), S(kRequestListener)});
    }
    void initializeAppX(const std::string& s1, const std::string& s2, const std::string& s3, const std::string& s4,
                        const std::string& s5) override {
        // The five strings go through in the order given, after the activity, and are not checked
        // or interpreted here.
        NativeBridge::CallStatic(kFbClass, "initializeAppX", {kAct, s1, s2, s3, s4, s5});
    }
    void logEvent(const std::string& s1, const std::string& s2) override {
        // Shares the native method name "logEvent" with logEventFb; the two differ in the number
        // of arguments, three here and four there.
        NativeBridge::CallStatic(kFbClass, "logEvent", {kAct, s1, s2});
    }
    // This and the other empty overrides below satisfy the interface without any bridge call, so
    // calling them has no effect on the plug-in and, unlike the dummy, leaves no log line.
    void exitApp() override {}
    void showTest(const std::string&) override {}
    void showExitAds() override {}
    void loadExitAds() override {}
    // A fixed answer, in keeping with loadExitAds doing nothing: a caller that waits for true
    // would wait forever.
    bool isExitAdLoaded() override { return false; }
    // One of the few calls with a result: the text comes straight back from the bridge, unparsed.
    std::string getMoreApp() override { return NativeBridge::CallStaticString(kAdCenterClass, "getMoreApp", {kAct}); }
    std::string getRatingDialog() override { return {}; }
    void setDefaultAds(const std::string&, const std::string&, const std::string&, int, int, int, int, int,
                       int) override {}
    void setDefaultAdsAllParam(const std::string&, const std::string&, int, int, int, int, int, int) override {}
    void showBanner(const std::string& param, int pos) override {
        // The banner proxy is registered here and not in initSDK, so banner answers have a
        // receiver only from the first showBanner on. Repeating the call registers the same proxy
        // under the same name again.
        NativeBridge::RegisterProxy(kBannerGListener, &m_bngListener);
        // This one call takes the placement before the activity.
        NativeBridge::CallStatic(kAdCenterClass, "showBannerG", {param, kAct, I(pos), S(kBannerGListener)});
    }
    // Sends no arguments at all, while AndroidBannerAdClient::hideBanner calls the same native
    // method with the activity. Keep the two lists distinct when editing either.
    void HideBanner() override { NativeBridge::CallStatic(kAdCenterClass, "hideBanner", {}); }
    // Like HideBanner this goes without the activity; the position is the only argument.
    void changeBanner(int pos) override { NativeBridge::CallStatic(kAdCenterClass, "changeBanner", {I(pos)}); }
    void shareGame(const std::string& letchose, const std::string& intro) override {
        NativeBridge::CallStatic(kAdCenterClass, "shareGame", {kAct, letchose, intro});
    }
    void addTestDevice(const std::string&) override {}
    void setDefaultBanner(bool, const std::string&, const std::string&) override {}
    void startSpecial(int id, const std::string& title, const std::string& content, int color, int timeShow,
                      const std::string& colorTitle, const std::string& colorDes, const std::string& callBack,
                      const std::string& name) override {
        // Ten arguments, matched by position: the activity first, then the nine parameters in the
        // order of the signature. Both colour texts are strings already, while `color` and
        // `timeShow` are ints and need converting.
        NativeBridge::CallStatic(
            kPushUtilClass, "startSpecial",
            {kAct, I(id), title, content, I(color), I(timeShow), colorTitle, colorDes, callBack, name});
    }
    // Goes to a different native method from CancelScheduledNotification, though both take the
    // activity and an id; one does not call the other.
    void cancelAlarm(int id) override { NativeBridge::CallStatic(kPushUtilClass, "cancelAlarm", {kAct, I(id)}); }
    void CancelScheduledNotification(int id) override {
        NativeBridge::CallStatic(kPushUtilClass, "CancelScheduledNotification", {kAct, I(id)});
    }
    void logEventFb(const std::string& name, const std::string& key, const std::string& value) override {
        // The four-argument form of the native "logEvent": activity, event name, then one key and
        // its value.
        NativeBridge::CallStatic(kFbClass, "logEvent", {kAct, name, key, value});
    }
    void setUserProperty(const std::string& name, const std::string& value) override {
        NativeBridge::CallStatic(kFbClass, "setUserProperty", {kAct, name, value});
    }

private:
    // The proxies are members, so they live exactly as long as the client and need no other owner.
    // Destroying the client destroys the receiving ends that were registered with the bridge.
    SDKListener m_listener;
    BannerGListener m_bngListener;
};

// Interstitial calls over the bridge. Construction only stores the listener in its proxy;
// setAdListener has to be called before answers can reach it, and the load and show calls do not
// do that themselves.
class AndroidInterstitialAdClient final : public IntertitialAdClient {
public:
    explicit AndroidInterstitialAdClient(IAdListener* listener) : m_listener(listener) {}
    void setAdListener() override {
        // Registered first, then announced by name, for the same reason as in initSDK: the name
        // must already lead to a receiver when the plug-in learns it.
        NativeBridge::RegisterProxy(kAdsListener, &m_listener);
        NativeBridge::CallStatic(kAdCenterClass, "setAdListener", {S(kAdsListener)});
    }
    void loadAds(const std::string& param) override {
        NativeBridge::CallStatic(kAdCenterClass, "loadAds", {kAct, param});
    }
    void loadAndShowAds(const std::string& param) override {
        // The native method is named "loadAndShow", without the "Ads" of the C++ name. The names
        // are plain text, so the compiler cannot catch a mismatch.
        NativeBridge::CallStatic(kAdCenterClass, "loadAndShow", {kAct, param});
    }
    void showAds(const std::string& param) override {
        NativeBridge::CallStatic(kAdCenterClass, "showAds", {kAct, param});
    }

private:
    AdListener m_listener;
};

// Rewarded-video counterpart of the interstitial client, with the same order of use:
// setRewardedVideoListener first, then load and show. Results arrive later through the RAdListener
// and not as return values.
class AndroidRewaredAdClient final : public RewardedAdClient {
public:
    explicit AndroidRewaredAdClient(RAdListener* listener) : m_listener(listener) {}
    void setRewardedVideoListener() override {
        // This proxy takes the kRewardListener name. RewardAdsListener is meant for the same
        // interface name, so the two would compete for one registration.
        NativeBridge::RegisterProxy(kRewardListener, &m_listener);
        NativeBridge::CallStatic(kAdCenterClass, "setRewardAdsListener", {S(kRewardListener)});
    }
    void loadRewarded(const std::string& id) override {
        NativeBridge::CallStatic(kAdCenterClass, "loadRewardVideo", {kAct, id});
    }
    void showRewarded(const std::string& id) override {
        NativeBridge::CallStatic(kAdCenterClass, "showRewardVideo", {kAct, id});
    }

private:
    AdRewardedListener m_listener;
};

// Takes no listener and registers no proxy, so a caller is not told whether the banner loaded. Its
// showBanner calls the native "showBanner" with a position only, whereas SDKClient::showBanner
// calls "showBannerG" with a placement and a callback name.
class AndroidBannerAdClient final : public BannerAdClient {
public:
    void showBanner(int position) override {
        NativeBridge::CallStatic(kAdCenterClass, "showBanner", {kAct, I(position)});
    }
    void hideBanner() override { NativeBridge::CallStatic(kAdCenterClass, "hideBanner", {kAct}); }
};

// Builds without a plug-in: every call is one log line and the fixed result.
void Note(std::string_view client, std::string_view call) {
    // Logged at debug level, since with the dummies chosen these calls are expected and not
    // errors.
    Log::Debug("sdk: " + std::string(client) + "." + std::string(call) + " (no plug-in)");
}

// Stands in for AndroidSDKClient without keeping the listeners: onFinish, onUpdate and the banner
// answers never come from it. Code that must go on in such a build cannot depend on a callback to
// do so.
class DummyClient final : public SDKClient {
public:
    void initSDK(const std::string&, int) override { Note("DummyClient", "initSDK"); }
    void initializeAppX(const std::string&, const std::string&, const std::string&, const std::string&,
                        const std::string&) override {
        Note("DummyClient", "initializeAppX");
    }
    void logEvent(const std::string&, const std::string&) override { Note("DummyClient", "logEvent"); }
    void exitApp() override { Note("DummyClient", "exitApp"); }
    void showTest(const std::string&) override { Note("DummyClient", "showTest"); }
    void showExitAds() override { Note("DummyClient", "showExitAds"); }
    void loadExitAds() override { Note("DummyClient", "loadExitAds"); }
    bool isExitAdLoaded() override {
        Note("DummyClient", "isExitAdLoaded");
        return false;
    }
    // An empty text is not JSON, so ListMoregame::Parse makes an empty list of it.
    std::string getMoreApp() override {
        Note("DummyClient", "getMoreApp");
        return {};
    }
    std::string getRatingDialog() override {
        Note("DummyClient", "getRatingDialog");
        return {};
    }
    void setDefaultAds(const std::string&, const std::string&, const std::string&, int, int, int, int, int,
                       int) override {
        Note("DummyClient", "setDefaultAds");
    }
    void setDefaultAdsAllParam(const std::string&, const std::string&, int, int, int, int, int, int) override {
        Note("DummyClient", "setDefaultAdsAllParam");
    }
    void showBanner(const std::string&, int) override { Note("DummyClient", "showBanner"); }
    void HideBanner() override { Note("DummyClient", "HideBanner"); }
    void changeBanner(int) override { Note("DummyClient", "changeBanner"); }
    void shareGame(const std::string&, const std::string&) override { Note("DummyClient", "shareGame"); }
    void addTestDevice(const std::string&) override { Note("DummyClient", "addTestDevice"); }
    void setDefaultBanner(bool, const std::string&, const std::string&) override {
        Note("DummyClient", "setDefaultBanner");
    }
    void startSpecial(int, const std::string&, const std::string&, int, int, const std::string&, const std::string&,
                      const std::string&, const std::string&) override {
        Note("DummyClient", "startSpecial");
    }
    void cancelAlarm(int) override { Note("DummyClient", "cancelAlarm"); }
    void CancelScheduledNotification(int) override { Note("DummyClient", "CancelScheduledNotification"); }
    void logEventFb(const std::string&, const std::string&, const std::string&) override {
        Note("DummyClient", "logEventFb");
    }
    void setUserProperty(const std::string&, const std::string&) override { Note("DummyClient", "setUserProperty"); }
};

// Neither load nor show produces onLoaded, onError or onDismissed here, so a flow that resumes on
// one of them needs another way forward when dummies are in use.
class DummyAdClient final : public IntertitialAdClient {
public:
    void setAdListener() override { Note("DummyAdClient", "setAdListener"); }
    void loadAds(const std::string&) override { Note("DummyAdClient", "loadAds"); }
    void loadAndShowAds(const std::string&) override { Note("DummyAdClient", "loadAndShowAds"); }
    void showAds(const std::string&) override { Note("DummyAdClient", "showAds"); }
};

// Since onSuccess is never sent, asking this client to show a video cannot lead to a reward.
class DummyRewardedAdClient final : public RewardedAdClient {
public:
    void setRewardedVideoListener() override { Note("DummyRewardedAdClient", "setRewardedVideoListener"); }
    void loadRewarded(const std::string&) override { Note("DummyRewardedAdClient", "loadRewarded"); }
    void showRewarded(const std::string&) override { Note("DummyRewardedAdClient", "showRewarded"); }
};

// Banner calls end in the log; there is no state, so hiding without showing first is fine.
class DummyBannerAdClient final : public BannerAdClient {
public:
    void showBanner(int) override { Note("DummyBannerAdClient", "showBanner"); }
    void hideBanner() override { Note("DummyBannerAdClient", "hideBanner"); }
};

}  // namespace

// The caller owns the returned client but keeps ownership of both listeners. With dummies on, the
// listeners are dropped unused.
std::unique_ptr<SDKClient> SDKClientFactory::GetISDKClient(ISDKListener* listener, IBannerListener* bannerListener) {
    if (useDummyClients) return std::make_unique<DummyClient>();
    return std::make_unique<AndroidSDKClient>(listener, bannerListener);
}

// The returned client is not yet listening; call setAdListener on it before the first load.
std::unique_ptr<IntertitialAdClient> SDKClientFactory::GetIAdClient(IAdListener* listener) {
    if (useDummyClients) return std::make_unique<DummyAdClient>();
    return std::make_unique<AndroidInterstitialAdClient>(listener);
}

// The only Get function without a listener, because neither banner client reports back.
std::unique_ptr<BannerAdClient> SDKClientFactory::GetIAdBannerClient() {
    if (useDummyClients) return std::make_unique<DummyBannerAdClient>();
    return std::make_unique<AndroidBannerAdClient>();
}

// As with the interstitials, setRewardedVideoListener must follow before answers can arrive.
std::unique_ptr<RewardedAdClient> SDKClientFactory::GetRewardedAdClient(RAdListener* listener) {
    if (useDummyClients) return std::make_unique<DummyRewardedAdClient>();
    return std::make_unique<AndroidRewaredAdClient>(listener);
}

}  // namespace ka
