// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/input/input_state.h"
#include "platform/render/ui.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/util/log.h"

namespace ka {
namespace {

// The interface grows with the screen's height while the screen is at least as wide as
// the reference, and with its width on narrower (portrait) screens, so a layout made for
// 1280x720 always fits inside the window.
TEST(CanvasScale, FitsTheReferenceLayoutInsideEveryWindow) {
    Log::SetEcho(false);
    World world;
    GameObject* o = world.CreateObject("canvas");
    auto* canvas = o->AddComponent<Canvas>();
    canvas->referenceResolution = {1280, 720};
    struct Case {
        float width, height, scale;
    };
    for (const Case& c : std::vector<Case>{{1280, 720, 1.0f},
                                           {1920, 1080, 1.5f},
                                           {2560, 1080, 1.5f},    // wider: the height decides
                                           {720, 1280, 0.5625f},  // portrait: the width decides
                                           {1024, 768, 0.8f},
                                           {640, 360, 0.5f}}) {
        world.input().SetScreenSize({c.width, c.height});
        const float s = canvas->scaleFactor();
        EXPECT_NEAR(s, c.scale, 1e-5f) << c.width << "x" << c.height;
        EXPECT_LE(1280.0f * s, c.width + 1e-3f);
        EXPECT_LE(720.0f * s, c.height + 1e-3f);
    }
}

}  // namespace
}  // namespace ka
