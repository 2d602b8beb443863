// SPDX-License-Identifier: MIT
#pragma once
// What the game asks of the advertising and music policy. The game calls it where a
// screen needs music or an advert; until the real policy is plugged in, the default only
// logs the request.
#include <functional>
#include <string_view>

namespace ka {

struct AdListenerEventAgr;
struct BannerGListenerEventArgs;

class AdPolicy {
public:
    virtual ~AdPolicy() = default;
    /// Music for the scene being entered: 0 the menu, 1 the fight.
    virtual void ChangeMusic(int idScene);
    /// Volume of the background music, 0..1 (the sound setting sets 0 or 0.5).
    virtual void SetMusicVolume(float volume);
    virtual void PreloadInterstitial(std::string_view placement);
    virtual void ShowInterstitial(std::string_view placement);
    /// Shows a rewarded video; `done(true)` when the player watched it to the end.
    virtual void ShowRewarded(std::string_view placement, std::function<void(bool)> done);

    // What the plug-in reports about rewarded videos and the banner, in the order the
    // plug-in's wrappers receive it.
    virtual void HandleVideoAdLoaded(const AdListenerEventAgr&) {}
    virtual void HandleVideoFinish(const AdListenerEventAgr&) {}
    virtual void HandleVideoAdsCloseBeforeRewarded(const AdListenerEventAgr&) {}
    virtual void HandleVideoFailToLoad(const AdListenerEventAgr&) {}
    virtual void BannerLoaded(const BannerGListenerEventArgs&) {}
    virtual void BannerError(const BannerGListenerEventArgs&) {}
};

/// The policy in force; a logging stand-in until SetAdPolicy is called.
AdPolicy& Ads();
void SetAdPolicy(AdPolicy* policy);

}  // namespace ka
