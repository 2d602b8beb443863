// SPDX-License-Identifier: MIT
#include "scenes/scenes.h"

#include "platform/scene/world.h"
#include "scenes/demo/demo_scene.h"
#include "scenes/fight/fight_scene.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/splash/splash_scene.h"

namespace ka {

// Binds each scene's name and build index to its builder; DefaultSceneName must return a
// registered name.
void RegisterScenes(World& world) {
    world.RegisterScene("splpage", 0, BuildSplashScene);
    world.RegisterScene("Menu1", 1, BuildMenuScene);
    // The simulator compares the active scene's name with this string.
    world.RegisterScene("GamePlay", 2, BuildFightScene);
    world.RegisterScene("Demo", 90, BuildDemoScene);
}

const char* DefaultSceneName() { return "splpage"; }

}  // namespace ka
