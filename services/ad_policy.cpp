// SPDX-License-Identifier: MIT
#include "services/ad_policy.h"

#include <string>

#include "platform/util/log.h"

namespace ka {

// Provides the logging fallback policy and the pointer through which the game reaches whichever
// policy is in force.
void AdPolicy::ChangeMusic(int idScene) { Log::Debug("ads: music for scene " + std::to_string(idScene)); }
void AdPolicy::SetMusicVolume(float volume) { Log::Debug("ads: music volume " + std::to_string(volume)); }
void AdPolicy::PreloadInterstitial(std::string_view p) { Log::Debug("ads: preload interstitial " + std::string(p)); }
void AdPolicy::ShowInterstitial(std::string_view p) { Log::Debug("ads: interstitial " + std::string(p)); }
void AdPolicy::ShowRewarded(std::string_view p, std::function<void(bool)> done) {
    Log::Debug("ads: no rewarded video for " + std::string(p));
    // Answers at once, so a caller waiting for the result is not left hanging.
    if (done) done(false);
}

namespace {
AdPolicy g_default;
AdPolicy* g_current = &g_default;
}  // namespace

AdPolicy& Ads() { return *g_current; }
// Null brings back the fallback, so Ads() has an object to return.
void SetAdPolicy(AdPolicy* policy) { g_current = policy ? policy : &g_default; }

}  // namespace ka
