// SPDX-License-Identifier: MIT
#pragma once
// "splpage": the first screen, with our logo, the plug-in start-up, the update and network
// pop-ups, and the ad policy that lives on for the whole run.
#include "platform/scene/world.h"

namespace ka {
class AdsManager;
void BuildSplashScene(World& world);
/// The ad policy's object, kept across scenes; runs where the splash was skipped (a scene
/// or a fight asked for on the command line). Returns the live one if there is one.
AdsManager* EnsureAdsManager(World& world);
}  // namespace ka
