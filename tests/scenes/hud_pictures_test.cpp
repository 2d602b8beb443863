// SPDX-License-Identifier: MIT
// Pictures of the fight's interface for a look by eye (not run by default):
//   SDL_VIDEODRIVER=offscreen KA_PICTURE_SUFFIX=after knockabout_tests
//       --gtest_also_run_disabled_tests --gtest_filter='HudPictures*'
// writes docs/screenshots/look/<moment>_<suffix>.png in the source tree (or in
// KA_PICTURE_DIR): a blow's damage text in flight and a decided round's banner.
#include <cstdlib>
#include <string>

#include "modes/barre.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_render_backend.h"
#include "tests/fixtures/fight_fixture.h"

namespace ka {
namespace {

class HudPictures : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        hub->OnePlayer = true;
        hub->HealthBar = true;
        hub->AiLevel = 6;
        hub->weaponB = 14;
        hub->weaponR = 2;
        hub->map = 5;
    }
    void Shoot(const std::string& moment) {
        const char* dir = std::getenv("KA_PICTURE_DIR");
        const char* suffix = std::getenv("KA_PICTURE_SUFFIX");
        const std::string path = (dir ? std::string(dir) : std::string(KA_SOURCE_DIR) + "/docs/screenshots/look") +
                                 "/" + moment + "_" + (suffix ? suffix : "after") + ".png";
        auto backend = SdlRenderBackend::Create({"Knockabout", 1280, 720, false, false});
        ASSERT_NE(backend, nullptr);
        world.render().Draw(*backend);
        backend->EndFrame();
        EXPECT_TRUE(backend->Screenshot(path)) << path;
    }
    barre* RedBar() {
        GameObject* o = world.FindIncludingInactive("Life Bar d");
        return o ? o->GetComponent<barre>() : nullptr;
    }
};

TEST_F(HudPictures, DISABLED_DamageTextInFlight) {
    StartFight();
    barre* red = RedBar();
    ASSERT_NE(red, nullptr);
    red->Hp -= 0.12f;
    world.StepFrames(12);  // about a third of the way up
    Shoot("damage_text");
}

TEST_F(HudPictures, DISABLED_RoundEndBanner) {
    StartFight();
    barre* red = RedBar();
    ASSERT_NE(red, nullptr);
    red->Hp = 0.0f;  // blue's win, with the coins it pays
    for (int i = 0; i < 20 && !hub->_isStop; ++i) world.StepFrames(1);
    ASSERT_TRUE(hub->_isStop);
    world.StepFrames(30);  // the coin panel is in, the coins are about to fly
    Shoot("round_end");
}

}  // namespace
}  // namespace ka
