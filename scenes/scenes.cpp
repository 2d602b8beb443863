#include "scenes/scenes.h"

#include "platform/scene/world.h"
#include "scenes/demo/demo_scene.h"

namespace ka {

void RegisterScenes(World& world) { world.RegisterScene("Demo", 0, BuildDemoScene); }

const char* DefaultSceneName() { return "Demo"; }

}  // namespace ka
