// SPDX-License-Identifier: MIT
// The sword's and the hammer's power hit: the gauge that a timer refills, the dash that a
// release with a full gauge starts and that drains it, the legs that follow the weapon,
// and the same in real rounds on both sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/endgame.h"
#include "core/game_manager.h"
#include "core/jambe.h"
#include "core/left_joystick.h"
#include "core/player_direction.h"
#include "core/right_joystick.h"
#include "modes/barre.h"
#include "platform/physics/collider.h"
#include "platform/physics/point_effector.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/world.h"
#include "platform/util/log.h"
#include "tests/fixtures/fight_fixture.h"
#include "weapons/charge_gauge.h"

namespace ka {
namespace {

constexpr Color kGaugeColour{0.2f, 0.6f, 1.0f};

// A bare world: the hub, both joysticks and player 2's controller (their own hooks off,
// the weapons only read their fields), and one gauge weapon on a free body.
class ChargeGaugeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        hub = world.CreateObject("GameManager")->AddComponent<GameManager>();
        hub->SetEnabled(false);
        left = world.CreateObject("LeftJoystick")->AddComponent<LeftJoystick>();
        left->SetEnabled(false);
        right = world.CreateObject("RightJoystick")->AddComponent<RightJoystick>();
        right->SetEnabled(false);
        red = world.CreateObject("Direction2")->AddComponent<PlayerDirection>();
        red->SetEnabled(false);
    }

    template <class T>
    T* Weapon(bool player2 = false) {
        GameObject* o = world.CreateObject("Blade");
        body = o->AddComponent<RigidBody>();
        body->SetGravityScale(0.0f);
        o->AddComponent<BoxCollider>()->SetSize({1.0f, 0.1f});
        auto* w = o->AddComponent<T>();
        w->PlayerOneOrTwo = player2;
        w->leftJoystick = left;
        w->rightJoystick = right;
        w->rbSword = body;
        w->speed2 = 40.0f;
        w->maniment = 1000.0f;
        gauge = world.CreateObject("Gauge", o)->AddComponent<LineRenderer>();
        gauge->useWorldSpace = false;
        gauge->points = {{0, 0}, {0, -3.2f}};
        gauge->startColor = kGaugeColour;
        w->SwordCharge = gauge;
        w->Gaz = world.CreateObject("Gaz", o);
        w->Gaz->SetActive(false);
        for (int i = 0; i < 2; ++i) legs[i] = world.CreateObject("Leg")->AddComponent<Jambe>();
        w->Jambe1 = legs[0]->gameObject();
        w->Jambe2 = legs[1]->gameObject();
        weapon = w;
        return w;
    }
    // The hammer's knockback: an inactive trigger circle with a point effector.
    void AddKnockBack() {
        GameObject* k = world.CreateObject("KnockBack", weapon->gameObject());
        auto* zone = k->AddComponent<CircleCollider>();
        zone->SetIsTrigger(true);
        weapon->knockBack = k->AddComponent<PointEffector>();
        weapon->knockBackForce = 1035.0f;
        weapon->knockBackRadius = 1.1f;
        k->SetActive(false);
    }
    static void Set(Joystick* s, Vec2 v, bool touching) {
        s->inputVector = {v.x, v.y, 0};
        s->IsTouching = touching;
    }
    // Steps the weapon's own hook only: no timer, no physics, so the gauge moves by the
    // dash alone.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) weapon->FixedUpdate();
    }
    // Warmed up and full, as a round a few seconds in.
    void Ready() {
        weapon->timeFirsAtt = 200;
        weapon->Propulsion = weapon->fullGauge;
    }
    // One step pushed, then one step let go with no finger: the power-hit gesture.
    void PushAndRelease(Vec2 stick) {
        Set(left, stick, true);
        Step();
        Set(left, {}, false);
        Step();
    }

    World world;
    GameManager* hub = nullptr;
    LeftJoystick* left = nullptr;
    RightJoystick* right = nullptr;
    PlayerDirection* red = nullptr;
    Sword* weapon = nullptr;
    RigidBody* body = nullptr;
    LineRenderer* gauge = nullptr;
    Jambe* legs[2] = {};
};

struct RefillCase {
    const char* name;
    bool hammer;
    float full;
};

TEST_F(ChargeGaugeTest, RefillStepsTowardsFullOvershootsOnceAndSnapsBack) {
    for (const RefillCase& c : {RefillCase{"sword", false, -3.2f}, RefillCase{"hammer", true, -3.4f}}) {
        SCOPED_TRACE(c.name);
        Sword* w = c.hammer ? static_cast<Sword*>(Weapon<Hammer>()) : Weapon<Sword>();
        EXPECT_EQ(w->Propulsion, 0.0f) << "a round starts with the gauge empty";
        float expected = 0.0f;
        for (int call = 1; call <= 9; ++call) {
            w->recupstate();
            expected -= 0.35f;
            EXPECT_FLOAT_EQ(w->Propulsion, expected) << "call " << call;
            EXPECT_FLOAT_EQ(gauge->points[1].y, w->Propulsion) << "the line shows the gauge";
            EXPECT_EQ(gauge->points[1].x, 0.0f);
        }
        w->recupstate();
        EXPECT_FLOAT_EQ(w->Propulsion, -3.5f) << "the tenth call passes the full value";
        w->recupstate();
        EXPECT_FLOAT_EQ(w->Propulsion, c.full) << "and the next one snaps to it";
        w->recupstate();
        EXPECT_FLOAT_EQ(w->Propulsion, c.full);
        EXPECT_FLOAT_EQ(gauge->points[1].y, c.full);
    }
}

TEST_F(ChargeGaugeTest, RefillTimerFirstCallsAfterSevenTenthsThenEveryFourTenths) {
    Weapon<Sword>();
    std::vector<int> calls;  // frames (one physics step each) at which the gauge grew
    float last = weapon->Propulsion;
    for (int frame = 1; frame <= 200; ++frame) {
        world.StepFrames(1);
        if (weapon->Propulsion != last) calls.push_back(frame);
        last = weapon->Propulsion;
    }
    ASSERT_GE(calls.size(), 8u);
    // 0.7 s is 35 steps; a wait resumes on the first frame after its time.
    EXPECT_GE(calls[0], 35);
    EXPECT_LE(calls[0], 37);
    for (std::size_t i = 1; i < calls.size(); ++i) {
        EXPECT_GE(calls[i] - calls[i - 1], 19) << "call " << i;
        EXPECT_LE(calls[i] - calls[i - 1], 21) << "call " << i;
    }
}

struct ReleaseCase {
    const char* name;
    float gaugeShort;  // how far the gauge is from full at the release
    int warmedUp;      // timeFirsAtt before the push
    bool fingerDown;   // the finger stays on the joystick at the centre
    bool fires;
    bool staysArmed;
};

TEST_F(ChargeGaugeTest, ReleaseFiresOnlyWithAFullGaugeAfterTheWarmUpAndNoFinger) {
    const ReleaseCase cases[] = {
        {"full, warmed up, finger lifted", 0.0f, 200, false, true, false},
        {"overshot past full counts as full", -0.3f, 200, false, true, false},
        {"one refill short: consumed", 0.35f, 200, false, false, false},
        {"still in the warm-up: never armed", 0.0f, 50, false, false, false},
        {"finger still down: stays armed", 0.0f, 200, true, false, true},
    };
    for (const ReleaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        Weapon<Sword>();
        weapon->Start();
        weapon->timeFirsAtt = c.warmedUp;
        weapon->Propulsion = weapon->fullGauge + c.gaugeShort;
        Set(left, {0.25f, 0}, true);
        Step();
        Set(left, {}, c.fingerDown);
        Step();
        EXPECT_EQ(weapon->RecupHit, c.fires ? Sword::kDashSteps : 0);
        EXPECT_EQ(weapon->Gaz->activeSelf(), c.fires);
        EXPECT_EQ(gauge->startColor, c.fires ? Color::Black() : kGaugeColour);
        EXPECT_EQ(weapon->PowerhitReady, c.staysArmed);
        EXPECT_FALSE(weapon->directionChosen);
        EXPECT_EQ(weapon->Cooldown, 0) << "the gauge stands in for the cooldown";
    }
}

TEST_F(ChargeGaugeTest, AConsumedReleaseNeedsANewPushEvenOnceFull) {
    Weapon<Sword>();
    weapon->timeFirsAtt = 200;
    weapon->Propulsion = -1.0f;
    PushAndRelease({0.25f, 0});
    EXPECT_EQ(weapon->RecupHit, 0);
    weapon->Propulsion = weapon->fullGauge;
    Step(5);  // no finger, no input: nothing armed, nothing fires
    EXPECT_EQ(weapon->RecupHit, 0);
    EXPECT_FALSE(weapon->Gaz->activeSelf());
    PushAndRelease({0, 0.25f});
    EXPECT_EQ(weapon->RecupHit, Sword::kDashSteps);
}

TEST_F(ChargeGaugeTest, DashSteersItselfDrainsTheGaugeAndEndsWhenItIsSpent) {
    Weapon<Sword>();
    weapon->Start();
    Ready();
    PushAndRelease({0.25f, 0});
    ASSERT_EQ(weapon->RecupHit, Sword::kDashSteps);
    const Vec2 dash = weapon->Powerhit;
    EXPECT_EQ(dash, (Vec2{0.5f, 0}));
    // The dash lasts while the gauge has not passed 0, spending 0.07 a step.
    int expectedSteps = 0;
    for (float p = weapon->fullGauge; p <= 0.0f; p += Sword::kDrainPerStep) ++expectedSteps;
    // The stick pushed elsewhere does not turn the dash while it runs.
    Set(left, {0, -0.25f}, true);
    float before = weapon->Propulsion;
    for (int i = 1; i <= expectedSteps; ++i) {
        Step();
        ASSERT_TRUE(weapon->Dashing()) << "step " << i;
        EXPECT_EQ(weapon->RecupHit, Sword::kDashSteps - i);
        EXPECT_NEAR(weapon->Propulsion - before, Sword::kDrainPerStep, 1e-5f);
        EXPECT_FLOAT_EQ(gauge->points[1].y, weapon->Propulsion);
        EXPECT_EQ(weapon->Powerhit, dash);
        EXPECT_EQ(weapon->direction, (Vec2{1, 0}));
        EXPECT_TRUE(weapon->Gaz->activeSelf());
        before = weapon->Propulsion;
    }
    EXPECT_GT(weapon->Propulsion, 0.0f);
    Step();  // the gauge has passed 0: spent
    EXPECT_FALSE(weapon->Dashing());
    EXPECT_TRUE(weapon->zeroAtteintGaz);
    EXPECT_EQ(weapon->Propulsion, 0.0f);
    EXPECT_EQ(weapon->Powerhit, (Vec2{0, 0}));
    EXPECT_FALSE(weapon->Gaz->activeSelf());
    EXPECT_EQ(gauge->startColor, Color::Black()) << "black until full again";
    EXPECT_GT(weapon->RecupHit, 0) << "the dash counter runs on";
    // The counter runs out; the stick is read again once it is under 30.
    Step(weapon->RecupHit);
    EXPECT_EQ(weapon->RecupHit, 0);
    EXPECT_EQ(weapon->direction, (Vec2{0, -1}));
    EXPECT_EQ(weapon->Powerhit, (Vec2{0, 0})) << "the legs wait for the gauge";
    // Armed again by that stick, released with the gauge nearly empty: spent for nothing.
    EXPECT_TRUE(weapon->PowerhitReady);
    Set(left, {}, false);
    Step();
    EXPECT_FALSE(weapon->PowerhitReady);
    EXPECT_EQ(weapon->RecupHit, 0);
}

TEST_F(ChargeGaugeTest, ReleaseArmedDuringTheDashIsSpentWithoutEffect) {
    Weapon<Sword>();
    weapon->Start();
    Ready();
    PushAndRelease({0.25f, 0});
    Step();
    EXPECT_TRUE(weapon->PowerhitReady) << "the dash's own direction arms the gesture";
    while (weapon->RecupHit > 0) Step();
    EXPECT_FALSE(weapon->PowerhitReady) << "the zero direction after the spent gauge released it";
    weapon->Propulsion = weapon->fullGauge;
    Step(5);
    EXPECT_EQ(weapon->RecupHit, 0);
}

struct RefillLegsCase {
    const char* name;
    bool hammer;
    float gauge;  // Propulsion while refilling after a dash
    bool legsFollowStick;
    bool colourBack;
};

TEST_F(ChargeGaugeTest, LegsWalkTheWeaponsWayExceptWhileTheSpentGaugeRefills) {
    const RefillLegsCase cases[] = {
        {"sword, just spent", false, -0.7f, false, false}, {"sword, past -3.1", false, -3.15f, true, false},
        {"sword, full again", false, -3.2f, true, true},   {"hammer, past -3.1", true, -3.15f, false, false},
        {"hammer, full again", true, -3.4f, true, true},
    };
    for (const RefillLegsCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.hammer)
            Weapon<Hammer>();
        else
            Weapon<Sword>();
        weapon->Start();
        weapon->timeFirsAtt = 200;
        weapon->zeroAtteintGaz = true;
        gauge->startColor = Color::Black();
        weapon->Propulsion = c.gauge;
        Set(left, {0.125f, 0.1f}, true);
        Step();
        const Vec2 expected = c.legsFollowStick ? Vec2{0.25f, 0.2f} : Vec2{};
        EXPECT_EQ(weapon->Powerhit, expected);
        EXPECT_EQ(weapon->zeroAtteintGaz, !c.colourBack);
        EXPECT_EQ(gauge->startColor, c.colourBack ? kGaugeColour : Color::Black());
        Step();  // the legs get it at the start of the next step
        EXPECT_EQ(legs[0]->WeaponMoove, expected);
        EXPECT_EQ(legs[1]->WeaponMoove, expected);
    }
}

struct DashSpeedCase {
    const char* name;
    bool computer;
    Vec2 input;  // the stick's vector, or the computer's wanted direction
    Vec2 expectedPowerhit;
};

TEST_F(ChargeGaugeTest, DashSpeedFollowsHowFarTheStickWasPushed) {
    const DashSpeedCase cases[] = {
        {"full stick", false, {0.25f, 0}, {0.5f, 0}},
        {"half stick", false, {0.125f, 0}, {0.25f, 0}},
        {"full stick up and back", false, {-0.15f, 0.2f}, {-0.3f, 0.4f}},
        {"computer: its direction over four, twice", true, {-0.6f, 0.8f}, {-0.3f, 0.4f}},
    };
    for (const DashSpeedCase& c : cases) {
        SCOPED_TRACE(c.name);
        Weapon<Sword>(c.computer);
        red->AI = c.computer;
        world.StepFrames(1);  // start
        Ready();
        if (c.computer)
            red->direction = c.input;
        else
            Set(left, c.input, true);
        world.StepFrames(1);
        red->direction = {};
        Set(left, {}, false);
        world.StepFrames(1);
        ASSERT_EQ(weapon->RecupHit, Sword::kDashSteps);
        EXPECT_NEAR(weapon->Powerhit.x, c.expectedPowerhit.x, 1e-5f);
        EXPECT_NEAR(weapon->Powerhit.y, c.expectedPowerhit.y, 1e-5f);
        // Each dash step moves the blade by Powerhit x speed2 x the step.
        const Vec2 p0 = body->position();
        world.StepFrames(1);
        const Vec2 moved = body->position() - p0;
        EXPECT_NEAR(moved.x, c.expectedPowerhit.x * 40.0f * 0.02f, 1e-3f);
        EXPECT_NEAR(moved.y, c.expectedPowerhit.y * 40.0f * 0.02f, 1e-3f);
        world.Destroy(weapon->gameObject());
        world.StepFrames(1);
    }
}

TEST_F(ChargeGaugeTest, ComputerReleasesOnItsFirstZeroDirectionWithoutAFinger) {
    Weapon<Sword>(true);
    weapon->DirPlayer = red;
    red->AI = true;
    Ready();
    // A finger on the right joystick is not the computer's: it is never read.
    Set(right, {0.2f, 0}, true);
    red->direction = {-1, 0};
    Step(30);
    EXPECT_TRUE(weapon->PowerhitReady);
    EXPECT_FALSE(weapon->JoystickOnZero);
    EXPECT_EQ(weapon->RecupHit, 0);
    red->direction = {};
    Step();
    EXPECT_EQ(weapon->RecupHit, Sword::kDashSteps);
    EXPECT_EQ(weapon->Powerhit, (Vec2{-0.5f, 0}));
}

TEST_F(ChargeGaugeTest, NonFiniteComputerDirectionNeverReachesTheBody) {
    Weapon<Sword>(true);
    red->AI = true;
    world.StepFrames(1);
    Ready();
    red->direction = {-1, 0};
    world.StepFrames(1);
    // A broken value is no input, which for the computer is its release.
    red->direction = {std::numeric_limits<float>::infinity(), 0};
    world.StepFrames(1);
    EXPECT_EQ(weapon->RecupHit, Sword::kDashSteps);
    EXPECT_EQ(weapon->Powerhit, (Vec2{-0.5f, 0}));
    world.StepFrames(3);
    EXPECT_EQ(weapon->RecupHit, Sword::kDashSteps - 3);
    EXPECT_TRUE(body->position().isFinite());
    EXPECT_TRUE(body->velocity().isFinite());
}

TEST_F(ChargeGaugeTest, StoppedPlayNeitherStartsNorDrivesADash) {
    for (bool hammer : {false, true}) {
        SCOPED_TRACE(hammer ? "hammer" : "sword");
        if (hammer)
            Weapon<Hammer>()->speed2 = 5000.0f;
        else
            Weapon<Sword>();
        world.StepFrames(1);
        Ready();
        hub->_isStop = true;
        Set(left, {0.25f, 0}, true);
        world.StepFrames(1);
        Set(left, {}, false);
        world.StepFrames(1);
        EXPECT_EQ(weapon->RecupHit, 0) << "a release while frozen is spent";
        EXPECT_FALSE(weapon->Gaz->activeSelf());
        // A dash started in play, then the round is decided.
        hub->_isStop = false;
        Ready();
        Set(left, {0.25f, 0}, true);
        world.StepFrames(1);
        Set(left, {}, false);
        world.StepFrames(1);
        ASSERT_EQ(weapon->RecupHit, Sword::kDashSteps);
        hub->_isStop = true;
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
        const float gauge0 = weapon->Propulsion;
        world.StepFrames(5);
        EXPECT_EQ(body->velocity(), (Vec2{0, 0})) << "not driven while frozen";
        EXPECT_GT(weapon->Propulsion, gauge0) << "the dash's timeline runs on";
        EXPECT_EQ(weapon->RecupHit, Sword::kDashSteps - 5);
        hub->_isStop = false;
        world.StepFrames(1);
        EXPECT_GT(body->velocity().magnitude(), 0.1f) << "driven again once play resumes";
        world.Destroy(weapon->gameObject());
        world.StepFrames(1);
    }
}

TEST_F(ChargeGaugeTest, HammerSteersOnlyWithoutADash) {
    Weapon<Hammer>();
    body->SetMass(2.0f);
    world.StepFrames(1);
    Ready();
    Set(left, {0, 0.25f}, true);
    body->SetVelocity({0, 0});
    world.StepFrames(1);
    // This step's direction x maniment x the step, as a force over one step of 2 kg.
    EXPECT_NEAR(body->velocity().y, 1000.0f * 0.02f * 0.02f / 2.0f, 1e-4f);
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-4f);
    Set(left, {}, false);
    world.StepFrames(1);
    ASSERT_EQ(weapon->RecupHit, Sword::kDashSteps);
    // A straight-up dash has no side to spin to, and the stick no longer steers.
    Set(left, {0.25f, 0}, true);
    body->SetVelocity({0, 0});
    world.StepFrames(3);
    EXPECT_NEAR(body->velocity().magnitude(), 0.0f, 1e-5f);
}

struct SpinCase {
    const char* name;
    Vec2 stick;
    float spinSide;
    Vec2 localPush;  // direction of the push in the head's own frame
};

TEST_F(ChargeGaugeTest, HammerSpinsTowardsTheDashSideAcrossItsOwnAxis) {
    const SpinCase cases[] = {
        {"dash right", {0.25f, 0}, 1.0f, {0, -1}},
        {"dash left", {-0.25f, 0.1f}, 1.0f, {0, 1}},
        {"mirrored copy, dash right", {0.25f, 0}, -1.0f, {0, 1}},
        {"mirrored copy, dash left", {-0.2f, -0.1f}, -1.0f, {0, -1}},
    };
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* hammer = Weapon<Hammer>();
        hammer->spinSide = c.spinSide;
        hammer->speed2 = 5000.0f;
        body->SetRotation(30.0f);
        world.StepFrames(1);
        Ready();
        Set(left, c.stick, true);
        world.StepFrames(1);
        Set(left, {}, false);
        world.StepFrames(1);
        ASSERT_EQ(weapon->RecupHit, Sword::kDashSteps);
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
        const float turn = body->rotation();
        world.StepFrames(1);
        // speed2 x the step as a force over one step of 1 kg, turned with the head.
        const Vec2 expected = Vec2::Rotate(c.localPush, turn) * (5000.0f * 0.02f * 0.02f);
        EXPECT_NEAR(body->velocity().x, expected.x, 1e-3f);
        EXPECT_NEAR(body->velocity().y, expected.y, 1e-3f);
        world.Destroy(weapon->gameObject());
        world.StepFrames(1);
    }
}

TEST_F(ChargeGaugeTest, HammerKnockbackIsSetAtStartAndOnOnlyWhileTheDashRuns) {
    auto* hammer = Weapon<Hammer>();
    AddKnockBack();
    gauge->sortingOrder = 8;
    hammer->foregroundOrder = 20;
    hammer->Start();
    EXPECT_EQ(gauge->sortingOrder, 20) << "the gauge is drawn in the foreground";
    EXPECT_FLOAT_EQ(weapon->knockBack->forceMagnitude, 1035.0f);
    EXPECT_FLOAT_EQ(weapon->knockBack->gameObject()->GetComponent<CircleCollider>()->radius(), 1.1f);
    GameObject* zone = weapon->knockBack->gameObject();
    Ready();
    PushAndRelease({0.25f, 0});
    ASSERT_TRUE(weapon->Dashing());
    EXPECT_TRUE(zone->activeSelf());
    while (weapon->Dashing()) Step();
    EXPECT_FALSE(zone->activeSelf()) << "off once the gauge is spent";
    EXPECT_FALSE(weapon->Gaz->activeSelf());
}

// ---------------------------------------------------------------- in real rounds

class ChargeGaugeFight : public FightFixture {
protected:
    // A round whose spikes and edges end nothing: the gauge's timeline runs over several
    // seconds, and a fighter knocked into the spikes would end the round and load the
    // next one under the test.
    void StartDuel() {
        StartFight();
        for (endgame* zone : world.FindObjectsOfType<endgame>(true)) zone->SetEnabled(false);
    }
    Sword* Live(bool red) {
        for (Sword* s : world.FindObjectsOfType<Sword>())
            if (s->PlayerOneOrTwo == red) return s;
        return nullptr;
    }
    barre* Bar(bool ofRed) {
        for (barre* b : world.FindObjectsOfType<barre>())
            if (b->playerOne == ofRed) return b;
        return nullptr;
    }
    RigidBody* Torso(bool red) { return Part(red ? "Body d" : "Body"); }
    // Pushes the side's stick (or lets the computer aim at blue) or lets go.
    void Drive(bool red, bool computer, Vec2 d) {
        if (computer)
            Controller(true)->ability = d.sqrMagnitude() > 0 ? 1.0f : 0.0f;
        else
            Hold(red, d);
    }
    // Steps until the gauge is full, at most `limit` frames; every body stays sane.
    ::testing::AssertionResult WaitFull(Sword* s, int limit = 400) {
        for (int i = 0; i < limit; ++i) {
            if (s->Propulsion <= s->fullGauge && s->timeFirsAtt > 100 && !s->zeroAtteintGaz)
                return ::testing::AssertionSuccess();
            world.StepFrames(1);
            if (auto r = AllBodiesSane(); !r) return r;
        }
        return ::testing::AssertionFailure() << "the gauge never filled: " << s->Propulsion;
    }
    // Walks `red`'s fighter towards the other until their torsos are `gap` apart.
    void Close(bool red, float gap) {
        for (int i = 0; i < 400; ++i) {
            if (std::abs(Torso(true)->position().x - Torso(false)->position().x) <= gap) break;
            Hold(red, {red ? -1.0f : 1.0f, 0});
            world.StepFrames(1);
        }
        // Stopped with the finger kept at the centre: nothing is released yet.
        Joystick* stick = Stick(red);
        stick->inputVector = {};
        stick->IsTouching = true;
    }
    // The gesture: pushed for five steps, then let go.
    void Fire(bool red, bool computer, Vec2 d) {
        for (int i = 0; i < 5; ++i) {
            Drive(red, computer, d);
            world.StepFrames(1);
        }
        Drive(red, computer, {});
        world.StepFrames(1);
    }
};

struct SideCase {
    int weapon;
    bool red, computer;
    const char* name;
};

TEST_F(ChargeGaugeFight, EachGaugeWeaponDashesFromTheGestureAndRechargesOnEachSide) {
    const SideCase cases[] = {
        {1, false, false, "sword, blue"},  {1, true, false, "sword, red"},  {1, true, true, "sword, computer"},
        {2, false, false, "hammer, blue"}, {2, true, false, "hammer, red"}, {2, true, true, "hammer, computer"},
    };
    for (const SideCase& c : cases) {
        SCOPED_TRACE(c.name);
        hub->weaponB = hub->weaponR = c.weapon;
        hub->OnePlayer = c.computer;
        StartDuel();
        Sword* s = Live(c.red);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(dynamic_cast<Hammer*>(s) != nullptr, c.weapon == 2);
        ASSERT_NE(s->SwordCharge, nullptr);
        ASSERT_NE(s->Gaz, nullptr);
        EXPECT_GT(s->Propulsion, s->fullGauge) << "charging from the round's start";
        EXPECT_FALSE(s->Gaz->activeSelf());
        if (c.computer) {
            PlayerDirection* pd = Controller(true);
            ASSERT_TRUE(pd->AI);
            pd->CancelInvoke();  // decisions by hand
            pd->Devx = pd->Devy = 0.0f;
        }
        ASSERT_TRUE(WaitFull(s));
        EXPECT_FLOAT_EQ(s->SwordCharge->points[1].y, s->Propulsion);
        const Color ready = s->SwordCharge->startColor;
        EXPECT_EQ(ready, s->Base);
        Fire(c.red, c.computer, {c.red ? -1.0f : 1.0f, 0.3f});
        ASSERT_EQ(s->RecupHit, Sword::kDashSteps) << "the release starts the dash in its step";
        EXPECT_TRUE(s->Gaz->activeSelf());
        EXPECT_EQ(s->SwordCharge->startColor, Color::Black());
        EXPECT_GT(s->Powerhit.magnitude(), 0.45f);
        EXPECT_EQ(s->Powerhit.x < 0, c.red) << "towards the opponent";
        GameObject* zone = s->knockBack ? s->knockBack->gameObject() : nullptr;
        EXPECT_EQ(zone != nullptr, c.weapon == 2);
        if (zone) {
            EXPECT_TRUE(zone->activeSelf());
        }
        int dashSteps = 0;
        while (s->Dashing() && dashSteps < Sword::kDashSteps) {
            world.StepFrames(1);
            ++dashSteps;
            ASSERT_TRUE(AllBodiesSane()) << "dash step " << dashSteps;
        }
        EXPECT_FALSE(s->Dashing());
        // Drained 0.07 a step against a refill of 0.35 every 20: about sixty steps.
        EXPECT_GE(dashSteps, 50);
        EXPECT_LE(dashSteps, 75);
        EXPECT_FALSE(s->Gaz->activeSelf());
        if (zone) {
            EXPECT_FALSE(zone->activeSelf());
        }
        EXPECT_EQ(s->SwordCharge->startColor, Color::Black());
        ASSERT_TRUE(WaitFull(s));
        EXPECT_EQ(s->SwordCharge->startColor, ready) << "the colour is back once full";
        EXPECT_EQ(s->RecupHit, 0);
    }
}

struct StrikeCase {
    int weapon;
    bool red;
    float gap;  // torso distance the dash starts from
    const char* name;
};

TEST_F(ChargeGaugeFight, DashCarriesTheBlowIntoTheOpponent) {
    const StrikeCase cases[] = {
        {1, false, 12.0f, "sword, blue, from the spawn"},
        {1, true, 12.0f, "sword, red, from the spawn"},
        {2, false, 2.5f, "hammer, blue, close in"},
        {2, true, 2.5f, "hammer, red, close in"},
    };
    for (const StrikeCase& c : cases) {
        SCOPED_TRACE(c.name);
        hub->weaponB = hub->weaponR = c.weapon;
        hub->HealthBar = true;
        StartDuel();
        Sword* s = Live(c.red);
        ASSERT_NE(s, nullptr);
        Close(c.red, c.gap);
        ASSERT_TRUE(WaitFull(s));
        barre* victim = Bar(!c.red);
        ASSERT_NE(victim, nullptr);
        const float hp0 = victim->Hp;
        const Vec2 dasher0 = Torso(c.red)->position();
        const Vec2 other0 = Torso(!c.red)->position();
        const float forward = c.red ? -1.0f : 1.0f;
        Fire(c.red, false, {forward, 0});
        ASSERT_TRUE(s->Dashing());
        float carried = 0.0f, shoved = 0.0f;
        const float turn0 = s->rbSword->rotation();
        float spun = 0.0f;                                // degrees turned towards the opponent: clockwise for blue
        for (int i = 0; i < 150 && !hub->_isStop; ++i) {  // an emptied bar ends the round
            world.StepFrames(1);
            ASSERT_TRUE(AllBodiesSane());
            carried = std::max(carried, (Torso(c.red)->position().x - dasher0.x) * forward);
            shoved = std::max(shoved, std::abs(Torso(!c.red)->position().x - other0.x));
            if (s->Dashing()) spun = std::max(spun, (turn0 - s->rbSword->rotation()) * forward);
        }
        if (c.weapon == 1) {
            EXPECT_GT(carried, 4.0f) << "the sword drags its fighter along";
        } else {
            EXPECT_GT(spun, 270.0f) << "the hammer swings over and round towards the opponent";
        }
        EXPECT_TRUE(victim->Hp < hp0 || shoved > 1.5f) << "hp " << hp0 << " -> " << victim->Hp << ", shoved " << shoved;
    }
}

TEST_F(ChargeGaugeFight, HalfPushedStickDashesShorter) {
    float travel[2] = {};
    for (int half = 0; half < 2; ++half) {
        hub->weaponB = hub->weaponR = 1;
        StartDuel();
        Sword* s = Live(false);
        ASSERT_TRUE(WaitFull(s));
        Joystick* stick = Stick(false);
        const float x0 = Torso(false)->position().x;
        for (int i = 0; i < 5; ++i) {
            stick->inputVector = {half ? -0.125f : -0.25f, 0, 0};
            stick->IsTouching = true;
            world.StepFrames(1);
        }
        Hold(false, {});
        world.StepFrames(1);
        ASSERT_TRUE(s->Dashing());
        EXPECT_NEAR(s->Powerhit.x, half ? -0.25f : -0.5f, 1e-5f);
        for (int i = 0; i < 70; ++i) world.StepFrames(1);
        travel[half] = x0 - Torso(false)->position().x;
    }
    EXPECT_GT(travel[0], 3.0f);
    EXPECT_LT(travel[1], travel[0] * 0.75f) << "full " << travel[0] << ", half " << travel[1];
}

TEST_F(ChargeGaugeFight, UpwardDashStaysWellInsideTheArena) {
    for (int id : {1, 2}) {
        SCOPED_TRACE("weapon " + std::to_string(id));
        hub->weaponB = hub->weaponR = id;
        StartDuel();
        Sword* s = Live(false);
        ASSERT_TRUE(WaitFull(s));
        Fire(false, false, {0, 1});
        ASSERT_TRUE(s->Dashing());
        float top = 0.0f;
        for (int i = 0; i < 200; ++i) {
            world.StepFrames(1);
            ASSERT_TRUE(AllBodiesSane());
            top = std::max(top, Torso(false)->position().y);
        }
        // The arena's ceiling is at 24; the top edge that ends a round at 31.
        EXPECT_LT(top, 16.0f);
        EXPECT_LT(Torso(false)->position().y, 4.0f) << "back on the ground";
        EXPECT_FALSE(hub->_isStop) << "nobody left the arena";
    }
}

TEST_F(ChargeGaugeFight, RoundReloadMidDashStartsTheNextRoundClean) {
    for (int id : {1, 2}) {
        SCOPED_TRACE("weapon " + std::to_string(id));
        hub->weaponB = hub->weaponR = id;
        StartDuel();
        Sword* s = Live(false);
        ASSERT_TRUE(WaitFull(s));
        Fire(false, false, {1, 0});
        ASSERT_TRUE(s->Dashing());
        world.StepFrames(10);
        const std::size_t gauges = world.FindObjectsOfType<Sword>(true).size();
        StartDuel();
        Sword* next = Live(false);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(world.FindObjectsOfType<Sword>(true).size(), gauges) << "one set of weapons per round";
        EXPECT_EQ(next->RecupHit, 0);
        EXPECT_FALSE(next->zeroAtteintGaz);
        EXPECT_GT(next->Propulsion, next->fullGauge) << "charging again from empty";
        EXPECT_FALSE(next->Gaz->activeSelf());
        if (next->knockBack) {
            EXPECT_FALSE(next->knockBack->gameObject()->activeSelf());
        }
        EXPECT_EQ(next->SwordCharge->startColor, next->Base);
        // One refill timer per live gauge: two calls' worth in 40 more steps, not four.
        const float p0 = next->Propulsion;
        world.StepFrames(40);
        EXPECT_NEAR(p0 - next->Propulsion, 0.7f, 1e-4f);
    }
}

}  // namespace
}  // namespace ka
