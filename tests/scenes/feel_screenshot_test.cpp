// SPDX-License-Identifier: MIT
// Pictures of the fight camera and the round's decisive moment for a look by eye (not run
// by default):
//   SDL_VIDEODRIVER=offscreen KA_PICTURE_SUFFIX=after knockabout_tests
//       --gtest_also_run_disabled_tests --gtest_filter='FeelScreenshot*'
// writes docs/screenshots/look/<moment>_<suffix>.png in the source tree. With the suffix
// "after" the windowed effects are on and frames run through the paced loop at 60 Hz, as
// in a window; with any other suffix they stay off, as in a headless run.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/app/fixed_frame_loop.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_render_backend.h"
#include "platform/time/presentation.h"
#include "tests/fixtures/fight_fixture.h"

namespace ka {
namespace {

class FeelScreenshot : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        const char* s = std::getenv("KA_PICTURE_SUFFIX");
        suffix = s ? s : "before";
        effects = suffix == "after";
        world.input().SetScreenSize({1280, 720});
    }
    void TearDown() override {
        Presentation::SetEnabled(false);
        Presentation::Reset();
        FightFixture::TearDown();
    }
    void Begin(bool onePlayer, int arena, int blueWeapon, int redWeapon) {
        hub->OnePlayer = onePlayer;
        hub->AiLevel = 9;
        hub->weaponB = blueWeapon;
        hub->weaponR = redWeapon;
        hub->map = arena;
        StartFight();
        Presentation::SetEnabled(effects);
        Presentation::Reset();
        loop = std::make_unique<FixedFrameLoop>(world, false);
    }
    // One game frame, through the paced loop when the effects are on.
    void Frame() {
        if (!effects) return world.StepFrames(1);
        for (int i = 0; i < 1000 && loop->Advance(1.0 / 60.0) == 0; ++i) {
        }
    }
    void Shoot(const std::string& moment) {
        auto backend = SdlRenderBackend::Create({"Knockabout", 1280, 720, false, false});
        ASSERT_NE(backend, nullptr);
        world.render().Draw(*backend);
        backend->EndFrame();
        EXPECT_TRUE(backend->Screenshot(std::string(KA_SOURCE_DIR) + "/docs/screenshots/look/" + moment + "_" + suffix +
                                        ".png"));
    }
    std::string suffix;
    bool effects = false;
    std::unique_ptr<FixedFrameLoop> loop;
};

// The stick held up charges a power jump every 45 steps, in the air too: three in a row
// take a fighter far higher than the camera's easing follows.
// Against the computer the camera leans five to one towards blue, so the computer's own
// power jump off the training ground's spring (its stick held up: the jump charges again
// in the air) is the one that used to leave the top of the view.
TEST_F(FeelScreenshot, DISABLED_PowerJumpAtItsApex) {
    Begin(true, fight_tuning::kTrainingArena, 1, 1);
    GameObject* red = world.Find("Player 2");
    RigidBody* torso = Part("Body d");
    red->transform().SetPosition(red->transform().position() + Vec2{-torso->position().x, 0.0f});
    PlayerDirection* ai = Controller(true);
    ai->CancelInvoke();  // no more decisions: the stick stays up
    ai->Devx = 0.0f;
    ai->Devy = 1.0f;
    bool apex = false;
    float top = -1e9f;
    bool released = false;
    for (int i = 0; i < 600 && !apex; ++i) {
        Frame();
        // Let go once it is high: the jumps charged in the air take it there.
        if (!released && torso->position().y > 7.0f) {
            released = true;
            ai->Devy = 0.0f;
        }
        top = std::max(top, torso->position().y);
        apex = released && torso->velocity().y <= 0.0f;
    }
    EXPECT_GT(top, 15.0f);
    ASSERT_TRUE(apex);
    Shoot("jump_apex");
}

TEST_F(FeelScreenshot, DISABLED_FallingOffACliff) {
    Begin(false, 0, 1, 1);
    GameObject* blue = world.Find("Player");
    blue->transform().SetPosition(blue->transform().position() + Vec2{-12.0f, 1.0f});
    RigidBody* torso = Part("Body");
    for (int i = 0; i < 400 && torso->position().y > -6.5f; ++i) Frame();
    Shoot("cliff_fall");
}

TEST_F(FeelScreenshot, DISABLED_TwoFightersClose) {
    Begin(false, 5, 1, 1);
    Hold(false, {1, 0});
    Hold(true, {-1, 0});
    for (int i = 0; i < 400 && std::abs(Part("Body")->position().x - Part("Body d")->position().x) > 2.5f; ++i) Frame();
    Hold(false, {});
    Hold(true, {});
    for (int i = 0; i < 10; ++i) Frame();
    Shoot("close_fighters");
}

TEST_F(FeelScreenshot, DISABLED_TheDecisiveMoment) {
    Begin(true, 0, 1, 1);
    for (int i = 0; i < 3000 && !hub->_isStop; ++i) Frame();
    ASSERT_TRUE(hub->_isStop);
    for (int i = 0; i < 4; ++i) Frame();  // well into the slow motion, the zoom in
    Shoot("decisive_moment");
}

}  // namespace
}  // namespace ka
