// SPDX-License-Identifier: MIT
// Pictures of the ragdoll under the heaviest power hits and of two idle fighters, for a
// look by eye (not run by default):
//   SDL_VIDEODRIVER=offscreen knockabout_tests --gtest_also_run_disabled_tests
//       --gtest_filter='FighterPictures*'
// writes docs/screenshots/look/ragdoll_*.png in the source tree (RAGDOLL_PICTURE_SUFFIX,
// when set, goes before ".png").
#include <cstdlib>
#include <string>

#include "core/endgame.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_render_backend.h"
#include "tests/fixtures/fight_fixture.h"

namespace ka {
namespace {

// One power hit of blue's into red standing `gap` units away, pictured `after` steps
// past the release: the moments the ragdolls came apart worst before they were mended.
struct PowerShot {
    const char* name;
    int weapon;
    Vec2 aim;
    float gap;
    int after;
};

class FighterPictures : public FightFixture {
protected:
    void Take(const PowerShot& s) {
        SCOPED_TRACE(s.name);
        hub->weaponB = hub->weaponR = s.weapon;
        hub->HealthBar = false;
        StartFight();
        for (endgame* zone : world.FindObjectsOfType<endgame>(true)) zone->SetEnabled(false);
        world.StepFrames(260);
        GameObject* red = world.Find("Player 2");
        const float dx = Part("Body")->position().x + s.gap - Part("Body d")->position().x;
        red->transform().SetPosition(red->transform().position() + Vec2{dx, 0});
        world.StepFrames(10);
        for (int i = 0; i < 3; ++i) {
            Hold(false, s.aim);
            world.StepFrames(1);
        }
        Hold(false, {});
        world.StepFrames(s.after + 1);
        Shoot(s.name);
    }
    void Shoot(const std::string& name) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        auto backend = SdlRenderBackend::Create({"Knockabout", 1280, 720, false, false});
        ASSERT_NE(backend, nullptr);
        world.render().Draw(*backend);
        backend->EndFrame();
        const char* suffix = std::getenv("RAGDOLL_PICTURE_SUFFIX");
        const std::string path =
            std::string(KA_SOURCE_DIR) + "/docs/screenshots/look/ragdoll_" + name + (suffix ? suffix : "") + ".png";
        EXPECT_TRUE(backend->Screenshot(path)) << path;
    }
};

TEST_F(FighterPictures, DISABLED_HeavyPowerHits) {
    const PowerShot shots[] = {
        {"axe_slam", 19, {1, 0}, 3.0f, 48},
        {"yoyo_blast", 6, {1, 0}, 1.6f, 0},
        {"hammer", 2, {1, 0.6f}, 1.6f, 47},
    };
    for (const PowerShot& s : shots) Take(s);
}

// The sword's dash into red from close and a little up: of all thirty power hits it
// opened a joint worst (red's knee, 0.71 units), seven steps after the release, as red
// landed.
TEST_F(FighterPictures, DISABLED_SwordDash) { Take({"dash", 1, {1, 0.6f}, 1.6f, 7}); }

TEST_F(FighterPictures, DISABLED_IdleFightersAfterFortyFiveSeconds) {
    hub->weaponB = hub->weaponR = 1;
    hub->HealthBar = false;
    StartFight();
    world.StepFrames(45 * 50);
    Shoot("idle_45s");
}

}  // namespace
}  // namespace ka
