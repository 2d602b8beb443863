// SPDX-License-Identifier: MIT
// The stand-alone two-player sword: its gauge on the shared timer, the dash and the stick
// as kinematic moves, the clash lock, the pushes it deals itself, its on/off switch,
// each player's stick, and the fights that build it.
#include "scenes/prefabs/weapons/epe_double.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/left_joystick.h"
#include "core/player_direction.h"
#include "core/right_joystick.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/world.h"
#include "platform/util/log.h"
#include "scenes/launch.h"
#include "tests/fixtures/fight_fixture.h"
#include "weapons/charge_gauge.h"

namespace ka {
namespace {

// The length of one physics step. Expected moves are speed x kDt: 10 x 0.02 = 0.2 units a step on
// the stick.
constexpr float kDt = 0.02f;
constexpr float kSpeed = 10.0f;
constexpr float kDash = 40.0f;
constexpr float kPower = 200.0f;
// Any colour but black will do: firing turns the gauge black, and the tests tell the two apart.
constexpr Color kGaugeColour{0.2f, 0.6f, 1.0f};

// A bare world: the hub (set to one player on the right, which this sword must ignore),
// both joysticks, a computer-driven player 2 controller, and one free blade.
class EpeTest : public ::testing::Test {
protected:
    // The joysticks and the controller are disabled, so the values a test writes into them stay
    // until it changes them. The computer's wish points down, a move that would show if the blade
    // followed it.
    void SetUp() override {
        Log::SetEcho(false);
        hub = world.CreateObject("GameManager")->AddComponent<GameManager>();
        hub->SetEnabled(false);
        hub->OnePlayer = true;
        hub->LeftUser = false;
        left = world.CreateObject("LeftJoystick")->AddComponent<LeftJoystick>();
        left->SetEnabled(false);
        right = world.CreateObject("RightJoystick")->AddComponent<RightJoystick>();
        right->SetEnabled(false);
        red = world.CreateObject("Direction2")->AddComponent<PlayerDirection>();
        red->SetEnabled(false);
        red->AI = true;
        red->direction = {0, -1};
    }
    // Each call overwrites blade, body and gauge, so the helpers act on the latest blade. Tests
    // that build several destroy the old one first.
    EpeDoublePlayer* Blade(bool player2 = false, bool on = true) {
        GameObject* o = world.CreateObject("Epe");
        o->tag = "arme";
        body = o->AddComponent<RigidBody>();
        // Without gravity, only the blade's own moves and contacts shift it. The drag is what
        // slows it down in the stretch after a dash when it makes no move.
        body->SetGravityScale(0.0f);
        body->SetDrag(20.0f);
        o->AddComponent<BoxCollider>()->SetSize({1.0f, 0.1f});
        auto* w = o->AddComponent<EpeDoublePlayer>();
        w->PlayerOneOrTwo = player2;
        w->leftJoystick = left;
        w->rightJoystick = right;
        w->rb = body;
        w->speed = kSpeed;
        w->speed2 = kDash;
        w->chocpower = kPower;
        w->active = on;
        gauge = world.CreateObject("Gauge", o)->AddComponent<LineRenderer>();
        gauge->useWorldSpace = false;
        // The gauge is drawn downwards: the second point at -3.4 is a full one, the same scale on
        // which Propulsion runs from 0 to -3.4.
        gauge->points = {{0, 0}, {0, -3.4f}};
        gauge->startColor = kGaugeColour;
        w->SwordCharge = gauge;
        w->Gaz = world.CreateObject("Gaz", o);
        w->Gaz->SetActive(false);
        w->collision = world.CreateObject("Spark");
        w->collision->SetActive(false);
        blade = w;
        return w;
    }
    // A free body far from the blade, to be struck by hand-made contacts.
    RigidBody* Target(const char* tag, Vec2 at) {
        GameObject* o = world.CreateObject("Target");
        o->tag = tag;
        o->transform().SetPosition(at);
        auto* b = o->AddComponent<RigidBody>();
        b->SetGravityScale(0.0f);
        // At 1 kg, a force acting for one step changes the speed by force x 0.02, which lets the
        // hit tests read the force back from the velocity.
        b->SetMass(1.0f);
        o->AddComponent<CircleCollider>()->SetRadius(0.1f);
        return b;
    }
    // Writes the raw stick value. Tests use 0.25 for a fully pushed stick, which the blade turns
    // into a direction of length 1.
    static void Set(Joystick* s, Vec2 v, bool touching) {
        s->inputVector = {v.x, v.y, 0};
        s->IsTouching = touching;
    }
    // The two conditions for a dash: the warm-up is over and the gauge is full. Call it after the
    // blade's first step, so start-up cannot change the values.
    void Ready() {
        blade->timeFirsAtt = 200;
        blade->Propulsion = EpeDoublePlayer::kEpeFull;
    }
    // Runs the blade's fixed step alone, without physics and without the refill timer, so the
    // gauge does not grow in between.
    void Hook(int n = 1) {
        for (int i = 0; i < n; ++i) blade->FixedUpdate();
    }

    World world;
    GameManager* hub = nullptr;
    LeftJoystick* left = nullptr;
    RightJoystick* right = nullptr;
    PlayerDirection* red = nullptr;
    EpeDoublePlayer* blade = nullptr;
    RigidBody* body = nullptr;
    LineRenderer* gauge = nullptr;
};

// Full is -3.4, which steps of 0.3 do not hit: the 11th gives -3.3, the 12th goes past to -3.6,
// and the 13th corrects it to -3.4. Code that tests for a full gauge must therefore compare with
// <= and not with equality.
TEST_F(EpeTest, RefillStepsByThreeTenthsTowardsItsOwnFullValue) {
    Blade();
    float expected = 0.0f;
    for (int call = 1; call <= 11; ++call) {  // 11 x 0.3 = 3.3: still short of full
        blade->recupstate();
        expected -= 0.3f;
        EXPECT_NEAR(blade->Propulsion, expected, 1e-5f) << "call " << call;
        // The drawn end point follows in the same call, so the line never lags behind the value.
        EXPECT_FLOAT_EQ(gauge->points[1].y, blade->Propulsion);
    }
    blade->recupstate();
    EXPECT_NEAR(blade->Propulsion, -3.6f, 1e-5f) << "the twelfth step overshoots";
    blade->recupstate();
    EXPECT_FLOAT_EQ(blade->Propulsion, -3.4f) << "and the next call snaps back";
}

struct TimerCase {
    const char* name;
    bool onAtStart;
    int switchOnAt;      // frame at which `active` is set (0: never touched)
    int offFrom, offTo;  // frames during which it is switched off (0, 0: never)
};

// Frames at which the gauge grew, stepping the whole world (timer and hooks).
std::vector<int> GrowthFrames(World& world, EpeDoublePlayer* b, const TimerCase& c, int frames) {
    // A refill is seen from outside as any change of Propulsion. This works only while nothing
    // else changes the gauge and it is not yet full: in 220 frames there are about 10 refills,
    // which reach about -3.0.
    std::vector<int> calls;
    for (int frame = 1; frame <= frames; ++frame) {
        // The switches come before the step, so the named frame already runs with the new state.
        // Frames count from 1, which is why 0 can stand for never.
        if (frame == c.switchOnAt) b->active = true;
        if (frame == c.offFrom) b->active = false;
        if (frame == c.offTo) b->active = true;
        const float before = b->Propulsion;
        world.StepFrames(1);
        if (b->Propulsion != before) calls.push_back(frame);
    }
    return calls;
}

TEST_F(EpeTest, TheRefillTimerKeepsItsBeatWhileTheBladeIsSwitchedOff) {
    const TimerCase cases[] = {
        {"on from the start", true, 0, 0, 0},
        {"off for a while in the middle", true, 0, 60, 130},
        {"off at start, switched on later", false, 50, 0, 0},
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.name);
        Blade(false, c.onAtStart);
        const std::vector<int> calls = GrowthFrames(world, blade, c, 220);
        ASSERT_GE(calls.size(), 4u);
        // 0.7 s (35 steps) after the timer starts, then every 0.4 s (20 steps).
        const int timerStart = c.onAtStart ? 1 : c.switchOnAt;
        // The first call is due 35 steps after the start; the window of 34 to 37 leaves room for
        // rounding of times and for the frame in which the timer is set.
        EXPECT_GE(calls[0] - timerStart, 34);
        EXPECT_LE(calls[0] - timerStart, 37);
        for (std::size_t i = 1; i < calls.size(); ++i) {
            const int gap = calls[i] - calls[i - 1];
            // Being off swallows calls but must not move the beat. When off from 60 to 130, the
            // refills go from about 56 straight to 136, a gap of 80, which is still a multiple of
            // 20. One step either way is allowed for rounding.
            const int phase = gap % 20;
            EXPECT_TRUE(gap >= 19 && (phase <= 1 || phase >= 19))
                << "call " << i << " is off the 20-step beat: gap " << gap;
            if (c.offFrom) {
                EXPECT_FALSE(calls[i] > c.offFrom && calls[i] <= c.offTo) << "grew while off at " << calls[i];
            }
        }
        if (c.offFrom) {
            // The calls after switching back on stay on the beat the first call set.
            bool after = false;
            for (int f : calls)
                if (f > c.offTo) {
                    after = true;
                    // Adding 20 before the second remainder keeps the phase from 0 to 19 whatever
                    // the sign of the difference.
                    const int phase = ((f - calls[0]) % 20 + 20) % 20;
                    EXPECT_TRUE(phase <= 1 || phase >= 19) << "frame " << f;
                }
            EXPECT_TRUE(after);
        }
        world.Destroy(blade->gameObject());
        world.StepFrames(1);
    }
}

// The values are chosen so that any activity would show: a warm-up already past, a part-filled
// gauge and a clash lock that would count down.
TEST_F(EpeTest, SwitchedOffTheBladeNeitherReadsNorMovesNorRefillsNorFires) {
    Blade(false, false);
    world.StepFrames(1);  // start: no timer while off
    EXPECT_FALSE(blade->Charging());
    blade->timeFirsAtt = 200;
    blade->Propulsion = -1.0f;
    blade->choctime = 5;
    const Vec2 p0 = body->position();
    // Push and release is the gesture that fires a dash; the 30 steps before the release also give
    // a moving blade time to leave its place.
    Set(left, {0.25f, 0}, true);
    world.StepFrames(30);
    Set(left, {}, false);
    world.StepFrames(2);
    EXPECT_EQ(blade->timeFirsAtt, 200) << "the hook did nothing";
    EXPECT_EQ(blade->direction, (Vec2{0, 0}));
    EXPECT_EQ(blade->choctime, 5);
    EXPECT_EQ(blade->RecupHit, 0);
    // A direct call is refused too, so the switch is tested inside the refill and not only by the
    // timer.
    blade->recupstate();
    EXPECT_FLOAT_EQ(blade->Propulsion, -1.0f);
    EXPECT_NEAR((body->position() - p0).magnitude(), 0.0f, 1e-5f);
    // Its contact handling still runs.
    RigidBody* t = Target("arme", p0 + Vec2{0, 5});
    Collision c;
    c.gameObject = t->gameObject();
    c.rigidbody = t;
    // A relative speed of 30 gives a lock of 30 / 1.5 = 20 steps, which replaces the 5 set above.
    // A blade that is off is still solid to others and must answer hits.
    c.relativeVelocity = {30, 0};
    c.contacts = {ContactPoint{p0 + Vec2{1, 0}, {}}};
    blade->OnCollisionEnter(c);
    EXPECT_EQ(blade->choctime, 20);
    EXPECT_EQ(blade->rbautre.get(), t);
}

struct FireCase {
    const char* name;
    float gauge;
    int warmedUp;
    bool fingerDown;  // a finger left on the stick at the centre: never read by this blade
    bool fires;
};

// The limit is -3.1, so a gauge just short of full already fires, while -3.0 does not. The warm-up
// is a separate condition: a full gauge at 50 still fails. A finger resting at the centre counts
// as a release.
TEST_F(EpeTest, ReleaseFiresFromJustShortOfFullWithNoTouchTest) {
    const FireCase cases[] = {
        {"full", -3.4f, 200, false, true},
        {"at -3.1 already", -3.1f, 200, false, true},
        {"short of -3.1: consumed", -3.0f, 200, false, false},
        {"in the warm-up", -3.4f, 50, false, false},
        {"finger still on the stick", -3.4f, 200, true, true},
    };
    for (const FireCase& c : cases) {
        SCOPED_TRACE(c.name);
        Blade();
        // Called by hand because the hooks below run without a world step, which would otherwise
        // have started the blade.
        blade->Start();
        blade->timeFirsAtt = c.warmedUp;
        blade->Propulsion = c.gauge;
        // One hook with the stick out readies the hit, and the next with the stick at the centre
        // releases it. Both are needed, as the release alone has nothing to fire.
        Set(left, {0.25f, 0}, true);
        Hook();
        Set(left, {}, c.fingerDown);
        Hook();
        EXPECT_EQ(blade->RecupHit, c.fires ? Sword::kDashSteps : 0);
        EXPECT_EQ(blade->Gaz->activeSelf(), c.fires);
        EXPECT_EQ(gauge->startColor, c.fires ? Color::Black() : kGaugeColour);
        // A release that does not fire still uses up the readied hit: the stick has to be pushed
        // again before another try.
        EXPECT_FALSE(blade->PowerhitReady) << "released either way";
        world.Destroy(blade->gameObject());
        world.StepFrames(1);
    }
}

// Follows one dash through its three stages: moving at a fixed 0.4 a step until the gauge is
// spent, coasting until the counter is under 31, then steering by the stick again.
TEST_F(EpeTest, DashIsAKinematicMoveThatDrainsTheGaugeThenTheStickSteersAgain) {
    Blade();
    world.StepFrames(1);
    Ready();
    Set(left, {0.25f, 0}, true);
    world.StepFrames(1);
    Set(left, {}, false);
    world.StepFrames(1);
    ASSERT_EQ(blade->RecupHit, Sword::kDashSteps);
    // Stored from the stick before the release and kept for the whole dash, at length 0.5 and not
    // 1 like a walking direction.
    EXPECT_EQ(blade->Powerhit, (Vec2{0.5f, 0}));
    // The stick pushed down does not turn the dash.
    Set(left, {0, -0.25f}, true);
    int steps = 0;
    while (blade->Dashing() && steps < 100) {
        const Vec2 p0 = body->position();
        const float g0 = blade->Propulsion;
        world.StepFrames(1);
        ++steps;
        // The step that ends the dash is left out, since its move and its drain need not be whole
        // ones.
        if (!blade->Dashing()) break;
        const Vec2 moved = body->position() - p0;
        EXPECT_NEAR(moved.x, 0.5f * kDash * kDt, 1e-3f) << "dash step " << steps;
        EXPECT_NEAR(moved.y, 0.0f, 1e-4f);
        // 0.07 out a step; a refill call may land in the same step.
        const float spent = blade->Propulsion - g0;
        EXPECT_TRUE(std::abs(spent - 0.07f) < 1e-4f || std::abs(spent - (0.07f - 0.3f)) < 1e-4f) << spent;
    }
    // A full gauge lasts 3.4 / 0.07, about 49 steps, and each refill on the way adds about four
    // more. The gauge thus ends the dash and not the counter, which is still at 31 or more.
    EXPECT_GE(steps, 45);
    EXPECT_LE(steps, 70) << "the gauge is spent before the dash counter runs out";
    EXPECT_TRUE(blade->zeroAtteintGaz);
    EXPECT_FALSE(blade->Gaz->activeSelf());
    // Spent: no move is made until RecupHit falls under 31, so the blade coasts and its
    // drag slows it; then it follows the stick again.
    float lastStep = 0.5f * kDash * kDt;
    while (blade->RecupHit >= 31) {
        const Vec2 p0 = body->position();
        world.StepFrames(1);
        const float step = (body->position() - p0).magnitude();
        // Strictly shorter each time: any move made by the blade in this stretch would break the
        // falling series.
        EXPECT_LT(step, lastStep) << "RecupHit " << blade->RecupHit;
        EXPECT_NEAR(body->position().y, p0.y, 1e-4f) << "the stick is not read yet";
        lastStep = step;
    }
    // One step is left out as the change from coasting to steering; the next must be a full stick
    // move of 0.2 downwards.
    world.StepFrames(1);
    const Vec2 p0 = body->position();
    world.StepFrames(1);
    EXPECT_NEAR(body->position().y - p0.y, -kSpeed * kDt, 1e-3f);
    EXPECT_NEAR(body->position().x - p0.x, 0.0f, 1e-3f);
}

struct MoveCase {
    const char* name;
    Vec2 stick;
    int choctime;
    Vec2 perStep;  // the move of each step once any clash lock has run out
};

// The stick gives a direction but no speed: 0.1 and 0.25 both move the blade 0.2 a step. A clash
// lock stops the moves and then lets them go on at full speed.
TEST_F(EpeTest, StickMovesTheBladeKinematicallyExceptWhileAClashHoldsIt) {
    const MoveCase cases[] = {
        {"full stick right", {0.25f, 0}, 0, {kSpeed * kDt, 0}},
        {"half stick up: normalised, same speed", {0, 0.1f}, 0, {0, kSpeed * kDt}},
        {"stick at rest holds it still", {0, 0}, 0, {0, 0}},
        {"locked for 4 steps by a clash", {-0.25f, 0}, 4, {-kSpeed * kDt, 0}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        Blade();
        world.StepFrames(1);
        Set(left, c.stick, true);
        blade->choctime = c.choctime;
        // The lock counts down by one a step, 4 to 3, 2, 1 and 0, and the blade stands still in
        // each of them, including the one that reaches 0.
        for (int i = 0; i < c.choctime; ++i) {
            const Vec2 p0 = body->position();
            world.StepFrames(1);
            EXPECT_NEAR((body->position() - p0).magnitude(), 0.0f, 1e-4f) << "locked step " << i;
            EXPECT_EQ(blade->choctime, c.choctime - 1 - i);
        }
        for (int i = 0; i < 3; ++i) {
            const Vec2 p0 = body->position();
            world.StepFrames(1);
            EXPECT_NEAR(body->position().x - p0.x, c.perStep.x, 1e-4f) << "step " << i;
            EXPECT_NEAR(body->position().y - p0.y, c.perStep.y, 1e-4f) << "step " << i;
        }
        world.Destroy(blade->gameObject());
        world.StepFrames(1);
    }
}

struct InputCase {
    const char* name;
    bool player2;
    Vec2 leftStick, rightStick;
    Vec2 expected;
};

// PlayerOneOrTwo alone picks the stick: false takes the left, true the right. Each case puts the
// answer in one stick and a different value in the other, so a mix-up changes the direction.
TEST_F(EpeTest, PlayerOneReadsTheLeftStickAndPlayerTwoTheRightWhateverTheHubSays) {
    // The hub says one player on the right and the computer drives red: neither applies.
    const InputCase cases[] = {
        {"player 1: left stick", false, {0.25f, 0}, {0, 0.25f}, {1, 0}},
        {"player 1: right stick ignored", false, {0, 0}, {0, 0.25f}, {0, 0}},
        {"player 2: right stick", true, {0.25f, 0}, {0, 0.25f}, {0, 1}},
        {"player 2: the computer's wish ignored", true, {0, 0}, {0, 0}, {0, 0}},
    };
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.name);
        Blade(c.player2);
        world.StepFrames(1);
        Set(left, c.leftStick, true);
        Set(right, c.rightStick, true);
        const Vec2 p0 = body->position();
        world.StepFrames(1);
        EXPECT_EQ(blade->direction, c.expected);
        EXPECT_FALSE(blade->JoystickOnZero) << "the touching flag is never read";
        EXPECT_NEAR(body->position().x - p0.x, c.expected.x * kSpeed * kDt, 1e-4f);
        EXPECT_NEAR(body->position().y - p0.y, c.expected.y * kSpeed * kDt, 1e-4f);
        world.Destroy(blade->gameObject());
        world.StepFrames(1);
    }
}

struct HitCase {
    const char* name;
    const char* tag;
    float v;      // length of the relative velocity
    Vec2 offset;  // contact point from the blade
    Vec2 force;   // the push the struck body gets
    bool spark;
    int choctime;  // after the hit, from a start of 3
};

// A clash pushes by the direction of the offset only, so contacts 2 and 0.5 units away push alike,
// and it sets the lock: 10 / 1.5 rounds to 7, 30 gives 20, and 300 would give 200 but stops at 70.
// For body parts the offset's length counts as well, and the lock stays at 3.
TEST_F(EpeTest, TheBladeResolvesItsOwnHitsByTagSpeedAndStrength) {
    const float p = kPower;
    const HitCase cases[] = {
        // Blades: pushed along the offset's direction by v + chocpower; locked round(v / 1.5).
        {"slow clash", "arme", 10.0f, {2, 0}, {10.0f + p, 0}, false, 7},
        {"hard clash sparks", "arme", 30.0f, {0, -0.5f}, {0, -(30.0f + p)}, true, 20},
        {"clash lock capped at 70", "arme", 300.0f, {1, 0}, {300.0f + p, 0}, true, 70},
        // Weak point: offset x v / 7 x chocpower, sparking above 5.
        {"weak point, slow", "pointfaible", 14.0f, {0.5f, 0}, {0.5f * 2.0f * p, 0}, false, 3},
        {"weak point, fast", "pointfaible", 70.0f, {0.5f, 0}, {0.5f * 10.0f * p, 0}, true, 3},
        // Limb: offset x (v / 15 + 5.5) x chocpower; always sparks.
        {"limb, still", "membre", 0.0f, {0, 0.5f}, {0, 0.5f * 5.5f * p}, true, 3},
        {"limb, fast", "membre", 30.0f, {0, 0.5f}, {0, 0.5f * 7.5f * p}, true, 3},
        // Head: offset x (v / 10 + 6.5) x chocpower.
        {"head", "tete", 20.0f, {-0.5f, 0}, {-0.5f * 8.5f * p, 0}, true, 3},
        {"untagged: nothing", "Untagged", 50.0f, {1, 0}, {0, 0}, false, 3},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A running blade would count the lock down and move in the step after the hit; switched
        // off, it shows the hit's result alone.
        Blade(false, false);  // off: the hit handling alone
        world.StepFrames(1);
        const Vec2 at = body->position();
        // Twenty units away, so no real contact adds a push to the hand-made one.
        RigidBody* t = Target(c.tag, at + Vec2{0, 20});
        world.StepFrames(1);
        blade->choctime = 3;
        Collision hit;
        hit.gameObject = t->gameObject();
        hit.rigidbody = t;
        // The vector (0.6, 0.8) has length 1, so the relative speed is exactly v. It also points
        // away from the offsets, which shows that the push follows the offset and not the motion.
        hit.relativeVelocity = Vec2{0.6f, 0.8f} * c.v;
        hit.contacts = {ContactPoint{at + c.offset, {}}};
        blade->OnCollisionEnter(hit);
        EXPECT_EQ(blade->collision->activeSelf(), c.spark);
        if (c.spark) {
            EXPECT_NEAR((blade->collision->transform().position() - (at + c.offset)).magnitude(), 0.0f, 1e-4f);
        }
        EXPECT_EQ(blade->choctime, c.choctime);
        const bool struck = std::string(c.tag) != "Untagged";
        EXPECT_EQ(blade->rbautre.get(), struck ? t : nullptr);
        world.StepFrames(1);  // the continuous force acts over one step on the 1 kg body
        // For the slow clash the force is 10 + 200 = 210, which gives 210 x 0.02 = 4.2 units a
        // second. The limb at rest gets 0.5 x 5.5 x 200 = 550, or 11.
        EXPECT_NEAR(t->velocity().x, c.force.x * kDt, 1e-2f);
        EXPECT_NEAR(t->velocity().y, c.force.y * kDt, 1e-2f);
        world.Destroy(t->gameObject());
        world.Destroy(blade->gameObject());
        world.StepFrames(1);
    }
}

// A NaN speed would go through the head formula into the force and from there into the struck
// body, where every later sum would be NaN too. The hit must be dropped before the push.
TEST_F(EpeTest, ANonFiniteContactSpeedPushesNothing) {
    Blade(false, false);
    world.StepFrames(1);
    RigidBody* t = Target("tete", body->position() + Vec2{0, 20});
    Collision hit;
    hit.gameObject = t->gameObject();
    hit.rigidbody = t;
    hit.relativeVelocity = {std::nanf(""), 0};
    hit.contacts = {ContactPoint{body->position() + Vec2{1, 0}, {}}};
    blade->OnCollisionEnter(hit);
    world.StepFrames(1);
    EXPECT_TRUE(t->velocity().isFinite());
    EXPECT_NEAR(t->velocity().magnitude(), 0.0f, 1e-5f);
}

// ---------------------------------------------------------------- in fights

struct WantedCase {
    const char* name;
    bool asked, onePlayer, survival;
    bool wanted;
};

// Three conditions must hold together: asked for, not one player, not survival. The last case sets
// the survival flag without the one-player flag, which must be enough to refuse.
TEST(SwordDuelSetUp, OnlyATwoPlayerFightThatAsksGetsTheBlades) {
    const WantedCase cases[] = {
        {"two players, asked", true, false, false, true},
        {"two players, not asked", false, false, false, false},
        {"single player, asked", true, true, false, false},
        {"survival, asked", true, true, true, false},
        {"survival flag alone, asked", true, false, true, false},
    };
    for (const WantedCase& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        auto* hub = world.CreateObject("GameManager")->AddComponent<GameManager>();
        hub->SetEnabled(false);
        hub->SwordDuel = c.asked;
        hub->OnePlayer = c.onePlayer;
        hub->Survival = c.survival;
        EXPECT_EQ(SwordDuelWanted(hub), c.wanted);
    }
    // With no hub there is nobody who could have asked, so the answer is no and the pointer must
    // not be followed.
    EXPECT_FALSE(SwordDuelWanted(nullptr));
}

class SwordDuelFight : public FightFixture {
protected:
    EpeDoublePlayer* Live(bool red) {
        // Inactive objects are searched as well, so a blade that was built but is switched off is
        // found and then fails the checks on it instead of looking absent.
        for (EpeDoublePlayer* e : world.FindObjectsOfType<EpeDoublePlayer>(true))
            if (e->PlayerOneOrTwo == red) return e;
        return nullptr;
    }
};

struct FightCase {
    const char* name;
    bool asked, onePlayer;
    std::size_t blades;
};

// The fights follow one another in one world. The two without blades come first, and the exact
// count in the third shows that it built one blade for each player.
TEST_F(SwordDuelFight, BuiltOnlyForTwoPlayersWhoAskAndEachStickSteersItsOwnBlade) {
    const FightCase cases[] = {
        {"plain two-player fight", false, false, 0},
        {"single player asking", true, true, 0},
        {"two players asking", true, false, 2},
    };
    for (const FightCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The flags are set before StartFight, because they decide what the fight builds.
        hub->SwordDuel = c.asked;
        hub->OnePlayer = c.onePlayer;
        StartFight();
        ASSERT_EQ(world.FindObjectsOfType<EpeDoublePlayer>(true).size(), c.blades);
        if (!c.blades) continue;
        for (bool redSide : {false, true}) {
            SCOPED_TRACE(redSide ? "red" : "blue");
            EpeDoublePlayer* e = Live(redSide);
            ASSERT_NE(e, nullptr);
            EXPECT_TRUE(e->active);
            EXPECT_TRUE(e->Charging());
            EXPECT_LT(e->Propulsion, 0.0f) << "charging since the round began";
            EXPECT_EQ(e->gameObject()->layer(), redSide ? 12 : 9);
            EpeDoublePlayer* other = Live(!redSide);
            // Both blades are noted at the start of each turn, since the first turn has already
            // moved one of them.
            const Vec2 mine0 = e->rb->position(), other0 = other->rb->position();
            Hold(redSide, {0, -1});
            world.StepFrames(20);
            Hold(redSide, {});
            // Only one stick is held for the 20 steps. Its blade must come down by more than 2
            // units while the other may shift by 0.05 at most, so crossed sticks fail for both
            // sides.
            EXPECT_LT(e->rb->position().y, mine0.y - 2.0f) << "its own stick brings it down";
            EXPECT_NEAR((other->rb->position() - other0).magnitude(), 0.0f, 0.05f) << "the other one stays";
            ASSERT_TRUE(AllBodiesSane());
        }
    }
}

struct LaunchCase {
    const char* mode;
    bool swordDuel;
    std::size_t blades;
};

TEST_F(SwordDuelFight, TheLaunchOptionReachesTwoPlayerFightsOnly) {
    const LaunchCase cases[] = {
        {"multi", true, 2},
        {"multi", false, 0},
        {"single", true, 0},
        {"survival", true, 0},
    };
    for (const LaunchCase& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.swordDuel ? " with the option" : " without it"));
        // Each launch starts from the menu, so the wait below cannot be satisfied by the fight of
        // the case before.
        world.LoadSceneNow("Menu1");
        world.StepFrames(1);
        FightLaunch& l = PendingLaunch();
        // The pending launch is one shared object. Resetting it first keeps options of the
        // previous case from leaking into this one.
        l = FightLaunch{};
        l.enabled = true;
        l.mode = c.mode;
        l.arena = fight_tuning::kTrainingArena;
        l.swordDuel = c.swordDuel;
        // The scene changes some frames after the request. The limit of 200 ends the wait, and the
        // ASSERT then reports a launch that never arrived.
        for (int i = 0; i < 200 && world.activeSceneName() != "GamePlay"; ++i) world.StepFrames(1);
        ASSERT_EQ(world.activeSceneName(), "GamePlay");
        world.StepFrames(2);
        EXPECT_EQ(world.FindObjectsOfType<EpeDoublePlayer>(true).size(), c.blades);
    }
}

TEST_F(SwordDuelFight, ADashIntoTheOtherFighterStrikesAndShovesIt) {
    for (bool redSide : {false, true}) {
        SCOPED_TRACE(redSide ? "red dashes" : "blue dashes");
        hub->SwordDuel = true;
        hub->OnePlayer = false;
        StartFight();
        EpeDoublePlayer* e = Live(redSide);
        ASSERT_NE(e, nullptr);
        RigidBody* victim = Part(redSide ? "Body" : "Body d");
        ASSERT_NE(victim, nullptr);
        // Laid level with the other fighter's torso, its hilt 5.5 units short of it.
        const float forward = redSide ? -1.0f : 1.0f;
        // Behind the victim as seen from the dash: for blue forward is 1 and the blade lies 5.5 to
        // the left, for red it is -1 and 5.5 to the right. The rotation turns the red blade to
        // face its target.
        e->rb->SetPosition(victim->position() + Vec2{-forward * 5.5f, 0.3f});
        e->rb->SetRotation(redSide ? 180.0f : 0.0f);
        // Gauge values are negative, so full means at or below fullGauge. Waiting for the real
        // timer and warm-up, instead of writing the values, proves that a fight reaches a ready
        // blade by itself.
        for (int i = 0; i < 400 && !(e->Propulsion <= e->fullGauge && e->timeFirsAtt > 100); ++i) world.StepFrames(1);
        ASSERT_LE(e->Propulsion, e->fullGauge);
        const Vec2 victim0 = victim->position();
        // Three steps on the stick ready the hit, and the release that follows fires it. The
        // ASSERT on the counter makes sure that what comes after is a dash and not just a push of
        // the stick.
        for (int i = 0; i < 3; ++i) {
            Hold(redSide, {forward, 0});
            world.StepFrames(1);
        }
        Hold(redSide, {});
        world.StepFrames(1);
        ASSERT_EQ(e->RecupHit, Sword::kDashSteps);
        float shoved = 0.0f;
        for (int i = 0; i < 60; ++i) {
            world.StepFrames(1);
            ASSERT_TRUE(AllBodiesSane());
            // Multiplied by forward, a move away from the attacker is positive for both sides. The
            // largest value is kept, because the fighter may swing back within the 60 steps.
            shoved = std::max(shoved, (victim->position().x - victim0.x) * forward);
        }
        ASSERT_TRUE(e->rbautre) << "the blade struck a body";
        EXPECT_EQ(e->rbautre->gameObject()->layer(), redSide ? 8 : 11) << "a part of the other fighter";
        EXPECT_GT(shoved, 1.0f) << "driven back by the blade and its push";
    }
}

}  // namespace
}  // namespace ka
