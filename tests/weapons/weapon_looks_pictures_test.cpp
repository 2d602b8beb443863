// SPDX-License-Identifier: MIT
// Pictures of the power moves at play size (1280x720, the fight's own camera) for a look
// by eye (not run by default):
//   SDL_VIDEODRIVER=offscreen knockabout_tests --gtest_also_run_disabled_tests
//       --gtest_filter='WeaponLooksPictures*'
// writes docs/screenshots/look/<topic>_<KA_LOOK_SUFFIX>.png (suffix default "now") in the
// source tree. Every picture is the same moment of a seeded fight, so pictures taken
// before and after a change of looks can be laid side by side.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/render/render_system.h"
#include "platform/render/sdl_render_backend.h"
#include "tests/fixtures/fight_fixture.h"
#include "weapons/thrown.h"
#include "weapons/weapon_step.h"

namespace ka {
namespace {

struct Moment {
    const char* topic;
    int weapon;       // blue's; red holds a sword and gets no input
    Vec2 aim;         // where blue's stick is held
    int hold;         // steps the stick is held once the weapon has warmed up
    bool release;     // lift the stick after `hold` (the power hit), or picture while held
    int after;        // steps after the release
    bool rushReady;   // the shuriken's stars are spent, so the release rushes
    bool shieldDown;  // blue holds the stick down for the shield instead
};

const Moment kMoments[] = {
    {"rope", 3, {1, 0.3f}, 60, true, 6, false, false},
    {"yoyo", 6, {1, 0.2f}, 40, false, 0, false, false},
    {"bullets", 4, {1, 0.05f}, 2, false, 0, false, false},
    {"arrows", 7, {1, 0.15f}, 20, false, 0, false, false},
    {"sword_trail", 1, {1, 0.4f}, 200, true, 8, false, false},
    {"spear_trail", 24, {1, 0.2f}, 80, true, 8, false, false},
    {"lance_trail", 20, {1, 0.1f}, 80, true, 10, false, false},
    {"explosion", 26, {1, 0.05f}, 80, true, 9, false, false},
    {"saber", 25, {1, 0.5f}, 8, false, 0, false, false},
    {"shield", 1, {0, -1}, 0, true, 30, false, true},
    {"ghost_bow", 7, {1, 0.1f}, 80, true, 6, false, false},
    {"ghost_scythe", 17, {1, 0.1f}, 80, true, 6, false, false},
    {"ghost_shuriken", 28, {1, 0.1f}, 4, true, 6, true, false},
};

class WeaponLooksPictures : public FightFixture {
protected:
    WeaponStep* Blue() {
        for (WeaponStep* w : world.FindObjectsOfType<WeaponStep>())
            if (!w->PlayerOneOrTwo && w->gameObject()->activeInHierarchy()) return w;
        return nullptr;
    }
};

TEST_F(WeaponLooksPictures, DISABLED_PowerMovesAtPlaySize) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const char* suffixEnv = std::getenv("KA_LOOK_SUFFIX");
    const std::string suffix = suffixEnv ? suffixEnv : "now";
    const std::filesystem::path dir = std::filesystem::path(KA_SOURCE_DIR) / "docs/screenshots/look";
    std::filesystem::create_directories(dir);
    auto backend = SdlRenderBackend::Create({"Knockabout", 1280, 720, false, false});
    ASSERT_NE(backend, nullptr);
    const char* onlyEnv =
        std::getenv("KA_LOOK_ONLY");  // one topic, its hold and after from KA_LOOK_HOLD, KA_LOOK_AFTER
    for (Moment m : kMoments) {
        if (onlyEnv && std::string(onlyEnv) != m.topic) continue;
        if (onlyEnv && std::getenv("KA_LOOK_HOLD")) m.hold = std::atoi(std::getenv("KA_LOOK_HOLD"));
        if (onlyEnv && std::getenv("KA_LOOK_AFTER")) m.after = std::atoi(std::getenv("KA_LOOK_AFTER"));
        SCOPED_TRACE(m.topic);
        Random::Seed(1234);
        hub->weaponB = m.weapon;
        hub->weaponR = 1;
        StartFight();
        world.input().SetScreenSize({1280, 720});
        WeaponStep* w = Blue();
        ASSERT_NE(w, nullptr);
        if (m.shieldDown) {
            // The ability bar charges while the stick is held down; the shield goes up at 45.
            Hold(false, m.aim);
            world.StepFrames(50);
            Hold(false, {});
        } else {
            Hold(false, m.aim);
            for (int i = 0; i < 200 && w->timeFirsAtt <= 100; ++i) world.StepFrames(1);
            if (m.rushReady)
                if (auto* s = dynamic_cast<Shuriken*>(w)) s->NumberShuriken = Shuriken::kStarsBeforeRush;
            world.StepFrames(m.hold);
            if (m.release) Hold(false, {});
        }
        world.StepFrames(m.after);
        world.render().Draw(*backend);
        backend->EndFrame();
        EXPECT_TRUE(backend->Screenshot((dir / (std::string(m.topic) + "_" + suffix + ".png")).string()));
    }
}

}  // namespace
}  // namespace ka
