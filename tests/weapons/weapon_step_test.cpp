// SPDX-License-Identifier: MIT
// The shared weapon step: which input a weapon reads, the arming and release gesture,
// the Yoyo-style aim memory and the spear's throw.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "core/left_joystick.h"
#include "core/player_direction.h"
#include "core/right_joystick.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "platform/util/log.h"
#include "weapons/lancier.h"
#include "weapons/melee.h"

namespace ka {
namespace {

// Exposes the input rule for the table below.
class InputProbe : public WeaponStep {
public:
    using WeaponStep::ReadInput;
};

// A bare world with a hub, both joysticks and player 2's controller, stepped by hand.
class WeaponStepTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        hub = world.CreateObject("GameManager")->AddComponent<GameManager>();
        left = world.CreateObject("LeftJoystick")->AddComponent<LeftJoystick>();
        right = world.CreateObject("RightJoystick")->AddComponent<RightJoystick>();
        red = world.CreateObject("Direction2")->AddComponent<PlayerDirection>();
    }
    template <class T>
    T* Weapon(bool player2) {
        GameObject* o = world.CreateObject("Weapon");
        auto* w = o->AddComponent<T>();
        w->PlayerOneOrTwo = player2;
        w->isBlue = !player2;
        w->leftJoystick = left;
        w->rightJoystick = right;
        w->SkinChoose = hub;
        return w;
    }
    static void Set(Joystick* s, Vec2 v, bool touching) {
        s->inputVector = {v.x, v.y, 0};
        s->IsTouching = touching;
    }

    World world;
    GameManager* hub = nullptr;
    LeftJoystick* left = nullptr;
    RightJoystick* right = nullptr;
    PlayerDirection* red = nullptr;
};

struct InputCase {
    const char* name;
    bool player2, onePlayer, leftUser, ai;
    char expected;  // 'L' left stick, 'R' right stick, 'A' the computer's direction
};

TEST_F(WeaponStepTest, InputRuleReadsTheRightSource) {
    const InputCase cases[] = {
        {"two players, blue", false, false, true, false, 'L'},
        {"two players, blue, right-hand setting ignored", false, false, false, false, 'L'},
        {"one player on the left", false, true, true, false, 'L'},
        {"one player on the right", false, true, false, false, 'R'},
        {"two players, red", true, false, true, false, 'R'},
        {"red by hand in a one-player game", true, true, false, false, 'R'},
        {"red driven by the computer", true, true, true, true, 'A'},
    };
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* w = Weapon<InputProbe>(c.player2);
        w->DirPlayer = red;
        hub->OnePlayer = c.onePlayer;
        hub->LeftUser = c.leftUser;
        red->AI = c.ai;
        red->direction = {0, -1};
        Set(left, {0.25f, 0}, true);
        Set(right, {0, 0.1f}, true);
        w->ReadInput();
        const Vec2 expected = c.expected == 'L' ? Vec2{1, 0} : c.expected == 'R' ? Vec2{0, 1} : Vec2{0, -1};
        EXPECT_NEAR(w->direction.x, expected.x, 1e-5f);
        EXPECT_NEAR(w->direction.y, expected.y, 1e-5f);
        // The computer's side never reads the touching flag.
        EXPECT_EQ(w->JoystickOnZero, c.expected != 'A');
    }
}

TEST_F(WeaponStepTest, ComputerDirectionIsReadAQuarterStrong) {
    auto* w = Weapon<InputProbe>(true);
    w->DirPlayer = red;
    red->AI = true;
    // A quarter of this is below what normalising keeps: the weapon sees no input.
    red->direction = {3e-5f, 0};
    w->ReadInput();
    EXPECT_EQ(w->direction, (Vec2{0, 0}));
    red->direction = {8e-5f, 0};
    w->ReadInput();
    EXPECT_NEAR(w->direction.x, 1.0f, 1e-5f);
}

// The spear in its hands: two arms and a spear to throw.
class SpearTest : public WeaponStepTest {
protected:
    void SetUp() override {
        WeaponStepTest::SetUp();
        spear = Weapon<Lancier>(false);
        spear->Bras = world.CreateObject("Arm")->AddComponent<RigidBody>();
        spear->AutreBras = world.CreateObject("Other arm")->AddComponent<RigidBody>();
        spear->maniment = 1000;
        spear->ReculLance = 500;
        spear->symboleUlt = spear->gameObject()->AddComponent<SpriteRenderer>();
        thrown = world.CreateObject("Montagne");
        thrownBody = thrown->AddComponent<RigidBody>();
        thrownBody->SetMass(0.5f);
        thrownBody->SetGravityScale(0);
        thrown->SetActive(false);
        spear->Montagne = thrown;
        spear->transform().SetPosition({2, 3});
        spear->transform().SetRotation(30);
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) spear->FixedUpdate();
    }

    Lancier* spear = nullptr;
    GameObject* thrown = nullptr;
    RigidBody* thrownBody = nullptr;
};

TEST_F(SpearTest, ReleasingDuringTheWarmUpNeverFires) {
    Set(left, {0.25f, 0}, true);
    Step(100);  // timeFirsAtt reaches 100: not above it yet
    EXPECT_FALSE(spear->PowerhitReady);
    Set(left, {}, false);
    Step(5);
    EXPECT_FALSE(spear->directionChosen);
    EXPECT_FALSE(thrown->activeSelf());
    EXPECT_LE(spear->Cooldown, 0) << "the window was open all along";
}

TEST_F(SpearTest, ArmedStaysArmedWhilePushedAndFiresOnlyWithNoFinger) {
    Step(101);
    Set(left, {0, 0.25f}, true);
    Step(1);
    EXPECT_TRUE(spear->PowerhitReady);
    Set(left, {-0.25f, 0.25f}, true);
    Step(60);
    EXPECT_TRUE(spear->PowerhitReady);
    EXPECT_FALSE(thrown->activeSelf());
    // Back at the centre with the finger still down: still armed, nothing thrown.
    Set(left, {}, true);
    Step(3);
    EXPECT_TRUE(spear->PowerhitReady);
    EXPECT_FALSE(thrown->activeSelf());
    Set(left, {}, false);
    Step(1);
    EXPECT_FALSE(spear->PowerhitReady);
    EXPECT_FALSE(spear->directionChosen) << "consumed by the throw in the same step";
    ASSERT_TRUE(thrown->activeSelf());
    // Aimed where the stick was last pushed, not at zero.
    const float h = 1.0f / std::sqrt(2.0f);
    EXPECT_NEAR(spear->Power.x, -h, 1e-5f);
    EXPECT_NEAR(spear->Power.y, h, 1e-5f);
}

TEST_F(SpearTest, ThrowLaunchesTheSpearWithTwentyFivePerUnitAndCoolsDownTwoHundredSteps) {
    EXPECT_EQ(spear->symboleUlt->color, Color::White()) << "start steps have not run";
    spear->Start();
    EXPECT_EQ(spear->symboleUlt->color, (Color{0, 1, 1}));
    Step(101);
    Set(left, {0.25f, 0}, true);
    Step(1);
    Set(left, {}, false);
    Step(1);
    ASSERT_TRUE(thrown->activeSelf());
    EXPECT_EQ(spear->Cooldown, 200);
    EXPECT_EQ(spear->symboleUlt->color, Color::Black());
    EXPECT_NEAR(thrownBody->velocity().x, 25.0f / 0.5f, 1e-3f);
    EXPECT_NEAR(thrownBody->velocity().y, 0.0f, 1e-3f);
    EXPECT_NEAR(thrown->transform().position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(thrown->transform().position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(thrown->transform().rotation(), 30.0f, 1e-3f);
    // No second throw during the cooldown, however the stick moves.
    Set(left, {0, 0.25f}, true);
    Step(50);
    Set(left, {}, false);
    Step(1);
    EXPECT_FALSE(spear->PowerhitReady);
    EXPECT_EQ(spear->symboleUlt->color, Color::Black());
    Step(149);
    EXPECT_EQ(spear->Cooldown, 0);
    EXPECT_EQ(spear->symboleUlt->color, (Color{0, 1, 1})) << "ready again";
}

TEST_F(SpearTest, RedSpearIsYellowWhenReady) {
    spear->isBlue = false;
    spear->Start();
    Step(1);
    EXPECT_EQ(spear->symboleUlt->color, (Color{1, 1, 0}));
}

TEST_F(WeaponStepTest, YoyoStyleAimIsFrozenFromCooldownOneHundredFifty) {
    auto* lance = Weapon<Lance>(false);
    lance->timeFirsAtt = 500;
    Set(left, {0.25f, 0}, true);
    lance->Cooldown = 151;  // the step's decrement brings it to 150
    lance->FixedUpdate();
    EXPECT_EQ(lance->YoyoPower, (Vec2{0, 0})) << "the aim keeps its old value";
    lance->Cooldown = 150;  // 149 after the decrement
    lance->FixedUpdate();
    EXPECT_EQ(lance->YoyoPower, (Vec2{1, 0}));
    EXPECT_FALSE(lance->PowerhitReady) << "no arming during a cooldown";
    // With the window open the gesture runs; at 150 or more it is skipped even so.
    lance->Cooldown = 1;
    lance->FixedUpdate();
    EXPECT_TRUE(lance->PowerhitReady);
}

}  // namespace
}  // namespace ka
