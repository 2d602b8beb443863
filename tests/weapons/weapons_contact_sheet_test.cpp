// SPDX-License-Identifier: MIT
// Renders every weapon held by the blue fighter into one picture for a look by eye
// (not run by default):
//   SDL_VIDEODRIVER=offscreen knockabout_tests --gtest_also_run_disabled_tests
//       --gtest_filter='WeaponsContactSheet*'
// KA_WEAPON_SHEET (default docs/screenshots/weapons_contact_sheet.png in the source tree).
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/png_writer.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_render_backend.h"
#include "tests/fixtures/fight_fixture.h"

namespace ka {
namespace {

class WeaponsContactSheet : public FightFixture {};

TEST_F(WeaponsContactSheet, DISABLED_AllThirtyWeaponsHeld) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const char* pathEnv = std::getenv("KA_WEAPON_SHEET");
    const std::string path =
        pathEnv ? pathEnv : std::string(KA_SOURCE_DIR) + "/docs/screenshots/weapons_contact_sheet.png";
    constexpr int kCell = 240, kCols = 6, kRows = 5;
    WindowOptions window;
    window.width = window.height = kCell;
    auto backend = SdlRenderBackend::Create(window);
    ASSERT_NE(backend, nullptr);
    std::vector<std::uint8_t> sheet(static_cast<std::size_t>(kCell * kCols * kCell * kRows * 4), 255);
    for (int id = 1; id <= 30; ++id) {
        hub->weaponB = hub->weaponR = id;
        StartFight();
        world.input().SetScreenSize({kCell, kCell});
        // A pose per cell: the stick held forward and up, the weapon raised towards it
        // (held, not let go, so no power hit goes off).
        Hold(false, {1, 0.6f});
        world.StepFrames(40);
        if (GameObject* ui = world.Find("Joystick Canvas")) ui->SetActive(false);
        GameObject* camObject = world.Find("Main Camera");
        camObject->transform().SetPosition(world.Find("Body")->transform().position() + Vec2{0.6f, -0.3f});
        camObject->GetComponent<Camera>()->orthographicSize = 2.4f;
        world.render().Draw(*backend);
        backend->EndFrame();
        std::vector<std::uint8_t> cell;
        int w = 0, h = 0;
        ASSERT_TRUE(backend->ReadPixels(cell, w, h));
        const int cx = (id - 1) % kCols, cy = (id - 1) / kCols;
        for (int y = 0; y < std::min(h, kCell); ++y)
            for (int x = 0; x < std::min(w, kCell); ++x)
                for (int c = 0; c < 4; ++c)
                    sheet[static_cast<std::size_t>(((cy * kCell + y) * kCell * kCols + cx * kCell + x) * 4 + c)] =
                        cell[static_cast<std::size_t>((y * w + x) * 4 + c)];
    }
    EXPECT_TRUE(SavePng(path, sheet, kCell * kCols, kCell * kRows));
}

}  // namespace
}  // namespace ka
