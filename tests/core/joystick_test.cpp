// SPDX-License-Identifier: MIT
#include "core/camera_dual_joystick.h"
#include "core/desktop_controls.h"
#include "core/dual_joystick_touch_contoller.h"
#include "platform/render/camera.h"
#include "tests/fixtures/fight_fixture.h"

namespace ka {
namespace {

// Checks how touch, keyboard and gamepad input reach the two on-screen sticks, how the sticks
// steer the fighters, and how the camera frames both fighters. The fight is started during set-up,
// so sticks, controllers and camera exist before a test begins. The touch helpers send an event
// and then step the world, because the sticks take up input as frames run. Results are read from
// the stick, the position of its disk or a fighter's controller.
class JoystickTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        StartFight();
    }
    RectTransform* DiskRect(bool right) { return Stick(right)->gameObject()->GetComponent<RectTransform>(); }
    Vec2 DiskCentre(bool right) { return DiskRect(right)->screenRect().center(); }
    void Touch(int finger, Vec2 at) {
        world.input().TouchDown(finger, at);
        world.StepFrames(1);
    }
    void Move(int finger, Vec2 to) {
        world.input().TouchMove(finger, to);
        world.StepFrames(1);
    }
    void Lift(int finger, Vec2 at) {
        world.input().TouchUp(finger, at);
        // Two frames, so that the release has gone through and the disk has been hidden before a
        // test looks at it.
        world.StepFrames(2);
    }
};

// The disk is moved so that its centre lies at the touch. The finger is then exactly in the
// middle, so a touch alone gives no steering until it moves.
TEST_F(JoystickTest, FloatingDiskLandsUnderTheFingerAndTheCentreGivesZero) {
    Touch(1, {300, 300});
    Vec2 c = DiskCentre(false);
    EXPECT_NEAR(c.x, 300, 0.5f);
    EXPECT_NEAR(c.y, 300, 0.5f);
    Joystick* s = Stick(false);
    EXPECT_TRUE(s->IsTouching);
    EXPECT_NEAR(s->inputVector.x, 0.0f, 1e-4);
    EXPECT_NEAR(s->inputVector.y, 0.0f, 1e-4);
    EXPECT_TRUE(s->bgImage->enabled());
}

TEST_F(JoystickTest, FarFingerGivesAQuarterLengthAndTheDiskStaysInItsHalf) {
    Touch(1, {300, 300});
    // On a 1280 wide screen the middle is at 640, so 900 belongs to the right half. The finger
    // began on the left, and it goes on steering the left stick.
    Move(1, {900, 300});  // far into the other half
    Joystick* s = Stick(false);
    // The steering vector is capped at a length of 0.25, while the raw one, checked below, keeps
    // the larger distance.
    EXPECT_NEAR(s->inputVector.magnitude(), 0.25f, 1e-5);
    EXPECT_GT(s->inputVector.x, 0.24f);
    EXPECT_GT(s->unNormalizedInput.magnitude(), 0.25f);
    // The half pixel allowed on either side absorbs rounding in the layout.
    ScreenRect r = DiskRect(false)->screenRect();
    EXPECT_LE(r.max.x, 640.0f + 0.5f) << "the left disk never crosses the middle";
    EXPECT_GE(r.min.x, -0.5f);
    Lift(1, {900, 300});
    EXPECT_FALSE(s->IsTouching);
    EXPECT_EQ(s->inputVector.magnitude(), 0.0f);
    EXPECT_FALSE(s->bgImage->enabled()) << "hidden again unless always visible";
}

// The half in which a finger lands picks its stick: 200 is left of the middle, 1000 is right.
// Lifting finger 1 must release only its own stick.
TEST_F(JoystickTest, TwoFingersOneOnEachHalf) {
    Touch(1, {200, 250});
    Touch(2, {1000, 400});
    EXPECT_NEAR(DiskCentre(false).x, 200, 0.5f);
    EXPECT_NEAR(DiskCentre(true).x, 1000, 0.5f);
    EXPECT_NEAR(DiskCentre(true).y, 400, 0.5f);
    Lift(1, {200, 250});
    EXPECT_FALSE(Stick(false)->bgImage->enabled());
    EXPECT_TRUE(Stick(true)->bgImage->enabled());
    EXPECT_TRUE(Stick(true)->IsTouching);
}

TEST_F(JoystickTest, DiskNearTheEdgeIsClampedInsideTheScreen) {
    // Centred on this point the disk would hang over the corner, so it is pushed back until its
    // lower bounds are at 0.
    Touch(1, {5, 5});
    ScreenRect r = DiskRect(false)->screenRect();
    EXPECT_NEAR(r.min.x, 0, 0.5f);
    EXPECT_NEAR(r.min.y, 0, 0.5f);
}

// With two players the left stick steers blue and the right one does not. With one player blue
// follows the stick of the chosen hand: left for a left-handed user, right otherwise, and the
// opposite stick leaves blue still.
TEST_F(JoystickTest, WhichJoystickSteersWhichFighter) {
    struct Case {
        bool onePlayer, leftUser, rightStick;
        bool moveBlue;
    };
    for (const Case& c : std::vector<Case>{{false, true, false, true},
                                           {false, true, true, false},
                                           {true, true, false, true},
                                           {true, false, true, true},
                                           {true, false, false, false}}) {
        hub->OnePlayer = c.onePlayer;
        hub->LeftUser = c.leftUser;
        // Both sticks are let go first, so that a deflection held in the previous row cannot move
        // blue in this one.
        Hold(false, {});
        Hold(true, {});
        Hold(c.rightStick, {1, 0});
        world.StepFrames(1);
        bool blueMoves = Controller(false)->direction.x > 0.5f;
        EXPECT_EQ(blueMoves, c.moveBlue) << c.onePlayer << c.leftUser << c.rightStick;
    }
}

TEST_F(JoystickTest, KeysDeflectFullyAndReleaseOnLetGo) {
    world.input().KeyEvent(Key::D, true);
    world.input().KeyEvent(Key::W, true);
    world.StepFrames(1);
    Joystick* s = Stick(false);
    // Two keys together are no stronger than one: the vector keeps the length 0.25, so on this
    // diagonal each part is about 0.177.
    EXPECT_NEAR(s->inputVector.magnitude(), 0.25f, 1e-5);
    EXPECT_NEAR(s->inputVector.x, s->inputVector.y, 1e-5);
    EXPECT_TRUE(s->IsTouching);
    // Pressed while D and W are still held, which shows that the two groups of keys steer separate
    // sticks at the same time.
    world.input().KeyEvent(Key::Left, true);
    world.StepFrames(1);
    EXPECT_LT(Stick(true)->inputVector.x, -0.24f) << "arrows steer player 2";
    world.input().KeyEvent(Key::D, false);
    world.input().KeyEvent(Key::W, false);
    world.StepFrames(1);
    EXPECT_FALSE(s->IsTouching);
    EXPECT_EQ(s->inputVector.magnitude(), 0.0f);
}

TEST_F(JoystickTest, GamepadSticksSteerWithADeadZone) {
    world.input().GamepadConnected(1, true);
    // 0.1 lies inside the dead zone and must not even count as touching. 0.9 below already gives
    // the full 0.25, so the pad need not be pushed to its limit.
    world.input().GamepadAxis(1, 0, 0.1f);
    world.StepFrames(1);
    EXPECT_FALSE(Stick(true)->IsTouching);
    world.input().GamepadAxis(1, 0, 0.9f);
    world.StepFrames(1);
    EXPECT_TRUE(Stick(true)->IsTouching);
    EXPECT_NEAR(Stick(true)->inputVector.x, 0.25f, 1e-5);
}

// With one right-handed player the letter keys move over to the right stick, and blue is still the
// fighter that moves.
TEST_F(JoystickTest, SinglePlayerKeysFollowTheHandSetting) {
    hub->OnePlayer = true;
    hub->LeftUser = false;
    world.input().KeyEvent(Key::D, true);
    world.StepFrames(1);
    EXPECT_TRUE(Stick(true)->IsTouching);
    EXPECT_FALSE(Stick(false)->IsTouching);
    EXPECT_GT(Controller(false)->direction.x, 0.5f);
}

TEST_F(JoystickTest, CameraZoomFollowsTheDistanceInBothModes) {
    auto* framing = world.FindObjectOfType<cameraDualJoystick>();
    ASSERT_NE(framing, nullptr);
    struct Case {
        bool onePlayer;
        float distance, size;
    };
    // Both modes give 11.69 at a distance of 16.9 but grow at different rates. Over the next 8
    // units two players gain 2.0, or 0.25 a unit, and one player gains 1.6, or 0.2 a unit.
    for (const Case& c : std::vector<Case>{
             {false, 16.9f, 11.69f}, {true, 16.9f, 11.69f}, {true, 24.9f, 13.29f}, {false, 24.9f, 13.69f}}) {
        hub->OnePlayer = c.onePlayer;
        GameObject* a = world.CreateObject("A");
        GameObject* b = world.CreateObject("B");
        // Placed evenly about the origin, so the gap between the two is exactly the row's
        // distance.
        a->transform().SetPosition({-c.distance / 2, 0});
        b->transform().SetPosition({c.distance / 2, 0});
        framing->Joueur = a;
        framing->Joueur2 = b;
        world.StepFrames(1);
        EXPECT_NEAR(framing->tailleCamera, c.size, 1e-3);
        // Compared after a single frame, so the camera must take the computed size at once,
        // without easing towards it.
        EXPECT_NEAR(framing->cam->orthographicSize, c.size, 1e-3);
        world.Destroy(a);
        world.Destroy(b);
        world.StepFrames(1);
    }
}

// In a window narrower than 16:9 (portrait) the camera keeps the width it shows on a
// 16:9 screen, so two fighters apart stay in view; wider screens keep the size.
TEST_F(JoystickTest, CameraKeepsBothFightersInViewInAPortraitWindow) {
    auto* framing = world.FindObjectOfType<cameraDualJoystick>();
    ASSERT_NE(framing, nullptr);
    struct Case {
        float width, height, size;
    };
    GameObject* a = world.CreateObject("A");
    GameObject* b = world.CreateObject("B");
    // 16.9 apart, the distance at which the zoom test expects 11.69 on a 16:9 screen.
    a->transform().SetPosition({-8.45f, 0});
    b->transform().SetPosition({8.45f, 0});
    framing->Joueur = a;
    framing->Joueur2 = b;
    hub->OnePlayer = false;
    // Narrow windows scale the size by 16/9 over their own aspect. At 1024x768 that is 11.69 x
    // 1.778 x 0.75, about 15.59; at 720x1280 it is about 36.95. The 2560x1080 window is wider than
    // 16:9 and keeps 11.69.
    for (const Case& c : std::vector<Case>{{1280, 720, 11.69f},
                                           {2560, 1080, 11.69f},
                                           {720, 1280, 11.69f * (16.0f / 9.0f) * (1280.0f / 720.0f)},
                                           {1024, 768, 11.69f * (16.0f / 9.0f) * 0.75f}}) {
        world.input().SetScreenSize({c.width, c.height});
        world.StepFrames(1);
        EXPECT_NEAR(framing->cam->orthographicSize, c.size, 1e-3) << c.width << "x" << c.height;
        // Both fighters inside the view's width (half-width = size x aspect).
        const float halfWidth = framing->cam->orthographicSize * c.width / c.height;
        // Measured from the camera's own position, not from the origin. In the portrait row the
        // half-width is about 36.95 x 0.5625 = 20.78, the same as at 1280x720.
        const float centre = framing->transform().position().x;
        EXPECT_LT(std::abs(a->transform().position().x - centre), halfWidth);
        EXPECT_LT(std::abs(b->transform().position().x - centre), halfWidth);
    }
    world.input().SetScreenSize({1280, 720});
}

}  // namespace
}  // namespace ka
