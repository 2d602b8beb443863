// SPDX-License-Identifier: MIT
// The power hits of the weapons on a line: the grappling hook's throw, hold and haul,
// the yoyo's blast and its braking, the brush's ink with its lasso, plank and crate,
// and the crate's shape. Bare worlds pin the timelines; fights check that each power
// hit fires from the gesture on both sides and matters.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/collision_weapon.h"
#include "core/destroy_in_time.h"
#include "core/game_manager.h"
#include "core/left_joystick.h"
#include "core/player_direction.h"
#include "core/right_joystick.h"
#include "modes/barre.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/point_effector.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "platform/util/log.h"
#include "scenes/prefabs/round_ui.h"
#include "tests/fixtures/fight_fixture.h"
#include "weapons/tethered.h"

namespace ka {
namespace {

// The step length in seconds behind the expected numbers below: a speed times kDt is the distance
// covered in one stepped frame. The hook's 32 units per second make 0.64 units per step, the ink
// blob's 40 make 0.8.
constexpr float kDt = 0.02f;

// A bare world with both joysticks, stepped by hand. No hub: blue weapons read the left
// stick and play is never stopped.
class TetheredWorld : public ::testing::Test {
protected:
    // The hub is reached through a static pointer that outlives a test, so it is cleared before a
    // weapon starts. The weapons here then really run without a hub, whatever ran before. Derived
    // fixtures call this first, because they hand `left` and `right` to their weapons.
    void SetUp() override {
        Log::SetEcho(false);
        GameManager::instance.reset();
        left = world.CreateObject("LeftJoystick")->AddComponent<LeftJoystick>();
        right = world.CreateObject("RightJoystick")->AddComponent<RightJoystick>();
    }
    static void Set(Joystick* s, Vec2 v, bool touching) {
        s->inputVector = {v.x, v.y, 0};
        s->IsTouching = touching;
    }
    // A dynamic body gravity leaves alone, optionally with a circle.
    RigidBody* Body(GameObject* o, float mass, float radius = 0.0f) {
        auto* b = o->AddComponent<RigidBody>();
        b->SetMass(mass);
        b->SetGravityScale(0.0f);
        // A radius of zero leaves the body without a collider. The arm and the brush are made that
        // way, so what is launched from beside them cannot strike them on its way out.
        if (radius > 0.0f) o->AddComponent<CircleCollider>(radius);
        return b;
    }
    // A static box across the x axis at `x`, tall enough that nothing flies past it.
    GameObject* Wall(const char* tag, int layer, float x, bool dynamic = false) {
        GameObject* w = world.CreateObject(std::string("Wall ") + tag);
        w->tag = tag;
        w->SetLayer(layer);
        w->transform().SetPosition({x, 0});
        // At 100 kg the dynamic wall is heavy against the 3.5 kg blob, so a strike barely moves
        // it, and a force of 100 newtons on it gives an easy acceleration of one unit per second
        // squared.
        if (dynamic) Body(w, 100.0f);
        w->AddComponent<BoxCollider>(Vec2{1.0f, 6.0f});
        return w;
    }
    // Past the warm-up, pushes `aim` for a step and lets go: the power hit runs in the
    // step of the release.
    void Fire(Joystick* stick, Vec2 aim) {
        // Only the direction of `aim` counts, as its length is replaced by 0.25. The first step
        // arms the gesture and the second sees the stick let go, so a call always costs two steps,
        // which the step counts in the tests have to include.
        Set(stick, aim.normalized() * 0.25f, true);
        world.StepFrames(1);
        Set(stick, {}, false);
        world.StepFrames(1);
    }

    World world;
    LeftJoystick* left = nullptr;
    RightJoystick* right = nullptr;
};

// ---------------------------------------------------------------- grappin

// The arm at the origin, the held hook and the flying hook half a unit to its right.
class GrappinTest : public TetheredWorld {
protected:
    void SetUp() override {
        TetheredWorld::SetUp();
        arm = world.CreateObject("Arm");
        armBody = Body(arm, 1.0f);
        GameObject* gun = world.CreateObject("Launcher");
        held = world.CreateObject("Held hook");
        held->transform().SetPosition({0.5f, 0});
        Body(held, 0.15f, 0.1f);
        held->AddComponent<SpriteRenderer>();
        flying = world.CreateObject("Flying hook");
        flying->tag = "arme";
        flying->transform().SetPosition({0.5f, 0});
        hookBody = Body(flying, 0.15f, 0.1f);
        // The hook covers 0.64 units in a step, several times its radius of 0.1. Continuous
        // collision keeps it from jumping past a thin obstacle between two steps.
        hookBody->SetBullet(true);
        flying->AddComponent<SpriteRenderer>();
        rope = world.CreateObject("Rope")->AddComponent<LineRenderer>();
        hook = gun->AddComponent<grappin>();
        hook->leftJoystick = left;
        hook->rightJoystick = right;
        hook->bras = arm;
        hook->GrabStatic = held;
        hook->GrabShoot = flying;
        hook->rb = hookBody;
        hook->filDuGrappin = rope;
        hook->speed = 9.0f;
        hook->shoot = 4.0f;
        // Contacts are reported to components on the object that was struck, here the flying hook,
        // while the weapon sits on the launcher. This component needs its owner set before the
        // first throw to pass the strike on.
        flying->AddComponent<GrabShootContact>()->owner = hook;
        world.StepFrames(101);  // start and warm-up
    }
    // Both parts have to be on, so an object that is only half switched off counts as not shown.
    // The object must carry a collider and a sprite renderer, since neither lookup is checked for
    // null.
    bool Shown(GameObject* o) const {
        return o->GetComponent<Collider>()->enabled() && o->GetComponent<SpriteRenderer>()->enabled();
    }
    // Steps until the hook has caught something (at most `limit` steps); the step count.
    int StepUntilCaught(int limit = 40) {
        // A throw leaves timeGrab at 59 and counting down, so 200 marks a catch. The count falls
        // again in the very next step, so the value has to be looked for after each single step.
        // The result is the number of steps taken, or -1 when nothing was caught within the limit.
        for (int i = 1; i <= limit; ++i) {
            world.StepFrames(1);
            if (hook->timeGrab == 200) return i;
        }
        return -1;
    }

    GameObject *arm = nullptr, *held = nullptr, *flying = nullptr;
    RigidBody *armBody = nullptr, *hookBody = nullptr;
    LineRenderer* rope = nullptr;
    grappin* hook = nullptr;
};

TEST_F(GrappinTest, HomeAtStartWithTheFlyingHookFrozenAndHidden) {
    EXPECT_TRUE(hook->isGrab);
    EXPECT_EQ(hook->rb, hookBody);
    EXPECT_EQ(hookBody->constraints(), RigidbodyConstraints::FreezeAll);
    EXPECT_FALSE(Shown(flying));
    EXPECT_TRUE(Shown(held));
    EXPECT_FALSE(rope->gameObject()->activeSelf());
}

// The clock reads 59 after the step of the release and the hook comes home when it reaches 1.
// After 57 more steps it reads 2 and the hook still flies; the 58th ends the flight. Counting the
// step of the release, that makes 59.
TEST_F(GrappinTest, ThrowThatStrikesNothingIsReeledInAfterFiftyNineSteps) {
    Fire(left, {0, 1});
    ASSERT_FALSE(hook->isGrab) << "thrown in the step of the release";
    EXPECT_FALSE(hook->directionChosen);
    EXPECT_EQ(hook->timeGrab, 59);
    EXPECT_EQ(hookBody->constraints(), RigidbodyConstraints::None);
    EXPECT_TRUE(Shown(flying));
    EXPECT_FALSE(Shown(held));
    EXPECT_TRUE(rope->gameObject()->activeSelf());
    // Impulse power x shoot x 1.2 on a 0.15 kg hook, upwards.
    EXPECT_NEAR(hookBody->velocity().y, 4.0f * 1.2f / 0.15f, 0.05f);
    EXPECT_NEAR(hookBody->velocity().x, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(hookBody->drag(), 0.0f);
    EXPECT_FLOAT_EQ(hookBody->angularDrag(), 1.0f);
    // The count falls by one each step from zero: 101 steps in SetUp and two in Fire give -103. A
    // throw that set a cooldown would show here as another value.
    EXPECT_EQ(hook->Cooldown, -103) << "the hook never sets a cooldown";
    world.StepFrames(57);
    EXPECT_FALSE(hook->isGrab);
    ASSERT_EQ(rope->points.size(), 2u);
    // Set before the step's motion: the hook has flown one step (0.64) further since.
    EXPECT_NEAR(rope->points[0].y, flying->transform().position().y - 32.0f * kDt, 0.02f)
        << "the rope ends at the hook";
    EXPECT_NEAR(rope->points[1].y, 0.0f, 1e-4f) << "and starts at the arm";
    world.StepFrames(1);
    EXPECT_TRUE(hook->isGrab) << "reeled in 59 steps after the throw";
    EXPECT_EQ(hook->GrabCount, 0);
    EXPECT_EQ(hookBody->constraints(), RigidbodyConstraints::FreezeAll);
    EXPECT_FALSE(Shown(flying));
    EXPECT_TRUE(Shown(held));
    EXPECT_FALSE(rope->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(armBody->position().x, 0.0f) << "nothing was struck: no haul";
}

struct ContactCase {
    const char* tag;
    int layer;
    char outcome;  // 'C' caught, 'R' reeled in at once, 'F' flies on
};
void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.tag << " on layer " << c.layer; }

class GrappinContact : public GrappinTest, public ::testing::WithParamInterface<ContactCase> {};

// The three outcomes are told apart by isGrab and timeGrab together. A catch leaves the hook out
// with its clock raised to 200 and heavy drag, a reel-in brings it home in the same step, and
// otherwise the flight clock simply runs on below 60 with no drag added.
TEST_P(GrappinContact, WhatTheHookStrikesDecidesWhetherItHolds) {
    const ContactCase& c = GetParam();
    Wall(c.tag, c.layer, 4.0f);
    Fire(left, {1, 0});
    ASSERT_FALSE(hook->isGrab);
    bool struck = false;
    // The strike shows as a sudden loss of forward speed or as the hook being home, whichever the
    // case brings. Stepping stops right there, because the checks below read values that hold only
    // just after the contact. The wall is at most 3.5 units away, under six steps at 0.64 each, so
    // twenty are plenty.
    for (int i = 0; i < 20 && !struck; ++i) {
        const float vx = hookBody->velocity().x;
        world.StepFrames(1);
        struck = hookBody->velocity().x < vx - 1.0f || hook->isGrab;
    }
    ASSERT_TRUE(struck) << "the hook never reached the wall";
    switch (c.outcome) {
        case 'C':
            EXPECT_FALSE(hook->isGrab);
            EXPECT_EQ(hook->timeGrab, 200);
            // The haul count is taken from the rope's length at the catch, 100 for each unit: a
            // distance of 2.9 gives 290. The check above 200 therefore also says that the rope was
            // longer than two units, the length at which the hook would be reeled in.
            EXPECT_EQ(hook->GrabCount, static_cast<int>(std::lround(100.0f * hook->Distance)));
            EXPECT_GT(hook->GrabCount, 200);
            EXPECT_FLOAT_EQ(hookBody->drag(), 100.0f);
            EXPECT_FLOAT_EQ(hookBody->angularDrag(), 50.0f);
            break;
        case 'R':
            EXPECT_TRUE(hook->isGrab);
            EXPECT_EQ(hook->GrabCount, 0);
            EXPECT_EQ(hookBody->constraints(), RigidbodyConstraints::FreezeAll);
            break;
        default:
            EXPECT_FALSE(hook->isGrab);
            EXPECT_LT(hook->timeGrab, 60);
            EXPECT_LT(hook->GrabCount, 0);
            EXPECT_FLOAT_EQ(hookBody->drag(), 0.0f);
    }
}

// Neither tag nor layer decides alone. "efface" holds on layer 16 but is ignored on layer 3, while
// an untagged object sends the hook home on either of the two layers tried. A new tag or layer
// rule needs a row for both sides of its condition.
const ContactCase kHookContacts[] = {
    {"mur", 10, 'C'},    {"sol", 10, 'C'},     {"rebond", 10, 'C'},   {"arme", 12, 'C'},
    {"blue", 0, 'C'},    {"red", 0, 'C'},      {"membre", 11, 'C'},   {"tete", 8, 'C'},
    {"efface", 16, 'C'}, {"Untagged", 0, 'R'}, {"Untagged", 11, 'R'}, {"efface", 3, 'F'},
};
INSTANTIATE_TEST_SUITE_P(Table, GrappinContact, ::testing::ValuesIn(kHookContacts));

// Each step is compared with the formula instead of checking only the end, so a wrong rate cannot
// hide behind an arrival. At a distance of 5 the arm moves 9 x ln 5 x 0.02, about 0.29 units in
// the step; at 2 it is down to about 0.12.
TEST_F(GrappinTest, CaughtHookHaulsTheArmAlongTheRopeUntilItIsClose) {
    Wall("mur", 10, 8.0f);
    Fire(left, {1, 0});
    ASSERT_GT(StepUntilCaught(), 0);
    int steps = 0;
    bool hookPulled = false;
    while (!hook->isGrab && steps < 300) {
        const Vec2 arm0 = armBody->position();
        const Vec2 hook0 = hookBody->position();
        world.StepFrames(1);
        ++steps;
        if (hook->isGrab) break;
        // Distance is read after the step, yet it is the value the haul of that same step used.
        // The arm's movement since `arm0` can therefore be checked against it directly. The step
        // that reels the hook in is left out above, as it does not haul.
        const float d = hook->Distance;
        ASSERT_GT(d, 1.0f);
        // Drawn towards the hook by speed x ln(distance) per second.
        EXPECT_NEAR(armBody->position().x - arm0.x, 9.0f * std::log(d) * kDt, 2e-3f) << "step " << steps;
        // Only on a rope longer than 5 is the hook itself drawn back too, by 9 x 0.25 x 0.02 =
        // 0.045 units per step. `hookPulled` makes sure that this branch was reached at least
        // once.
        if (d > 5.0f) {
            EXPECT_NEAR(hookBody->position().x - hook0.x, -9.0f * 0.25f * kDt, 2e-3f) << "step " << steps;
            hookPulled = true;
        }
    }
    EXPECT_TRUE(hookPulled);
    ASSERT_TRUE(hook->isGrab) << "never reeled in";
    EXPECT_LT(hook->Distance, 2.0f);
    // The hold's clock ends a catch when it reaches 1. A larger value at the moment of the reel-in
    // shows that the short rope ended it and not the time.
    EXPECT_GT(hook->timeGrab, 1) << "the arm arrived before the hold ran out";
    EXPECT_GT(armBody->position().x, 5.0f);
    EXPECT_TRUE(armBody->position().isFinite());
    // Home again: the arm is not hauled any more.
    const Vec2 armHome = armBody->position();
    // The arm still carries the speed of the haul. With that removed, and with no gravity on the
    // body, movement in the next five steps could come only from a haul that had not stopped.
    armBody->SetVelocity({0, 0});
    world.StepFrames(5);
    EXPECT_NEAR(armBody->position().x, armHome.x, 1e-4f);
}

// With a speed of zero the haul's formula gives no movement, so the rope never gets short enough
// to bring the hook home. The clock starts at 200 and ends the hold at 1: 198 steps leave it at 2,
// and the 199th reels the hook in.
TEST_F(GrappinTest, HoldWithoutHaulEndsAfterOneHundredNinetyNineSteps) {
    hook->speed = 0.0f;  // nothing hauls: only the hold's clock ends it
    Wall("mur", 10, 6.0f);
    Fire(left, {1, 0});
    ASSERT_GT(StepUntilCaught(), 0);
    world.StepFrames(198);
    EXPECT_FALSE(hook->isGrab);
    EXPECT_EQ(hook->timeGrab, 2);
    world.StepFrames(1);
    EXPECT_TRUE(hook->isGrab);
    EXPECT_EQ(hook->GrabCount, 0);
}

class GrappinClose : public GrappinTest, public ::testing::WithParamInterface<float> {};

// Below a distance of one the haul's logarithm would push the arm away (or be undefined);
// the hook is reeled in below two instead.
TEST_P(GrappinClose, ArmCloseToTheHookIsNeverPushedAwayNorMadeNaN) {
    const float gap = GetParam();
    Wall("mur", 10, 6.0f);
    Fire(left, {1, 0});
    ASSERT_GT(StepUntilCaught(), 0);
    world.StepFrames(1);
    // Put the arm right by the hook, still; the next step reels the hook in.
    armBody->SetPosition(hookBody->position() - Vec2{gap, 0});
    // The speed left from the haul would move the arm by itself. At rest, a change from `at` after
    // the next step can only be a push that the step should not have given.
    armBody->SetVelocity({0, 0});
    const Vec2 at = armBody->position();
    world.StepFrames(1);
    EXPECT_TRUE(hook->isGrab);
    EXPECT_TRUE(armBody->position().isFinite());
    EXPECT_TRUE(armBody->velocity().isFinite());
    EXPECT_NEAR(armBody->position().x, at.x, 1e-4f);
}

// The logarithm misbehaves differently at each gap: it has no finite value at 0, is about -0.69 at
// 0.5, which at speed 9 would push the arm 0.12 units away in a step, and is zero at 1.
INSTANTIATE_TEST_SUITE_P(Gaps, GrappinClose, ::testing::Values(0.0f, 0.5f, 1.0f));

// A release made during a flight is remembered in directionChosen but cannot throw while the hook
// is out. If the flight then ends without a catch, the reel-in clears the flag, so the player has
// to make the gesture again.
TEST_F(GrappinTest, SecondReleaseInFlightWaitsAndIsDroppedWhenTheFlightEnds) {
    Fire(left, {0, 1});
    const Vec2 v = hookBody->velocity();
    Fire(left, {1, 0});
    EXPECT_TRUE(hook->directionChosen) << "left pending";
    EXPECT_FALSE(hook->isGrab);
    // The stick only nudges a hook in flight; a second throw would add 32 units/s.
    EXPECT_NEAR(hookBody->velocity().x, v.x, 0.1f) << "no second throw";
    EXPECT_NEAR(hookBody->velocity().y, v.y, 0.1f);
    // The second Fire has used two steps of the flight, so the clock reads 57. After 55 more it is
    // at 2 with the release still pending, and the next step brings the hook home.
    world.StepFrames(55);
    EXPECT_FALSE(hook->isGrab);
    EXPECT_TRUE(hook->directionChosen);
    world.StepFrames(1);
    EXPECT_TRUE(hook->isGrab) << "the flight ends 59 steps after the throw";
    EXPECT_FALSE(hook->directionChosen) << "and drops the pending release";
    world.StepFrames(3);
    EXPECT_TRUE(hook->isGrab) << "and nothing is thrown after";
}

// This is the counterpart of the release in mid-flight. When the hook has caught something, coming
// home keeps the pending release, and the step after that throws in the direction chosen during
// the haul.
TEST_F(GrappinTest, ReleaseDuringAHaulThrowsAgainOnceTheHookIsHome) {
    Wall("mur", 10, 5.0f);
    Fire(left, {1, 0});
    ASSERT_GT(StepUntilCaught(), 0);
    Fire(left, {0, 1});
    ASSERT_TRUE(hook->directionChosen);
    // Bounds the wait at 300 steps, more than the 199 a hold can last, so a hook that never comes
    // home fails the test instead of hanging it.
    int steps = 0;
    while (!hook->isGrab && steps++ < 300) world.StepFrames(1);
    ASSERT_TRUE(hook->isGrab);
    EXPECT_LT(hook->Distance, 2.0f);
    world.StepFrames(1);
    EXPECT_FALSE(hook->isGrab) << "the pending release throws";
    EXPECT_FALSE(hook->directionChosen);
    EXPECT_EQ(hook->timeGrab, 59);
    EXPECT_GT(hookBody->velocity().y, 20.0f);
}

// ---------------------------------------------------------------- Yoyo

class YoyoTest : public TetheredWorld {
protected:
    void SetUp() override {
        TetheredWorld::SetUp();
        hand = world.CreateObject("Hand");
        GameObject* o = world.CreateObject("Yoyo");
        body = Body(o, 0.35f);
        // The collider sits off the body's origin by the same amount as YoyoOffset below. The two
        // have to agree, or the position the yoyo reports and the circle that strikes would drift
        // apart.
        o->AddComponent<CircleCollider>(0.22f)->SetOffset({0.5f, -0.5f});
        yoyo = o->AddComponent<Yoyo>();
        yoyo->leftJoystick = left;
        yoyo->rightJoystick = right;
        yoyo->rb = body;
        yoyo->speed = 1000.0f;
        yoyo->Bras = hand;
        yoyo->YoyoOffset = {0.5f, -0.5f};
        yoyo->ImageIsReady = o->AddComponent<SpriteRenderer>();
        yoyo->ImageIsReady->color = yoyo->_ulti;
        yoyo->YOYO = world.CreateObject("Trail", o)->AddComponent<ParticleSystem>();
        yoyo->filDuYoyo = world.CreateObject("String", o)->AddComponent<LineRenderer>();
        blast = world.CreateObject("Blast", o);
        // Both blast objects start switched off, so finding them active later can only mean that a
        // power hit went off.
        blast->SetActive(false);
        blastCollider = world.CreateObject("Blast collider");
        blastCollider->SetActive(false);
        yoyo->ExplosionYoyo = blast;
        yoyo->ExplosionYoyoCollider = blastCollider;
        world.StepFrames(101);
    }
    GameObject* hand = nullptr;
    GameObject* blast = nullptr;
    GameObject* blastCollider = nullptr;
    RigidBody* body = nullptr;
    Yoyo* yoyo = nullptr;
};

// The freeze is tied to the cooldown: it holds while the count is above 150. From 200 after the
// release, 49 steps bring it to 151 with the body still frozen, and the 50th lets go. Changing the
// cooldown's length without that threshold would change how long the yoyo hangs.
TEST_F(YoyoTest, BlastHoldsTheYoyoStillForFiftyStepsThenLetsItSwing) {
    body->transform().SetPosition({1, 2});
    Fire(left, {1, 0});
    const Vec2 at = yoyo->YoyoPosition();  // frozen there since the release
    EXPECT_EQ(yoyo->Cooldown, 200);
    EXPECT_EQ(yoyo->yoyoPower, 30);
    EXPECT_TRUE(blast->activeSelf());
    ASSERT_TRUE(blastCollider->activeSelf());
    EXPECT_NEAR(blastCollider->transform().position().x, at.x, 1e-3f) << "put on the yoyo, not its grip";
    EXPECT_NEAR(blastCollider->transform().position().y, at.y, 1e-3f);
    // The body was put at a height of 2 and the yoyo hangs 0.5 below it, which gives 1.5. A blast
    // placed on the body's own position would be half a unit too high.
    EXPECT_NEAR(at.y, 1.5f, 0.05f);
    EXPECT_EQ(yoyo->ImageIsReady->color, yoyo->_nor);
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeAll);
    // Held still while Cooldown is above 150, however the stick pushes.
    Set(left, {0, 0.25f}, true);
    const Vec2 still = body->position();
    world.StepFrames(49);
    EXPECT_EQ(yoyo->Cooldown, 151);
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeAll);
    EXPECT_NEAR((body->position() - still).magnitude(), 0.0f, 1e-3f);
    world.StepFrames(1);
    EXPECT_EQ(yoyo->Cooldown, 150);
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::None);
    world.StepFrames(10);
    EXPECT_GT(body->position().y - still.y, 0.1f) << "steered by the stick again";
    // The string runs from the yoyo itself to the hand.
    ASSERT_EQ(yoyo->filDuYoyo->points.size(), 2u);
    EXPECT_NEAR(yoyo->filDuYoyo->points[0].x, yoyo->YoyoPosition().x, 0.1f);
    EXPECT_NEAR(yoyo->filDuYoyo->points[1].x, 0.0f, 1e-4f);
    EXPECT_NEAR(yoyo->Distance, yoyo->YoyoPosition().magnitude(), 0.5f);
}

TEST_F(YoyoTest, IndicatorAndSecondBlastWaitForTheCooldown) {
    Fire(left, {1, 0});
    // The blast objects are switched off by hand, so that if one is active afterwards a second
    // blast must have switched it on.
    blast->SetActive(false);
    blastCollider->SetActive(false);
    // A gesture during the cooldown does nothing.
    world.StepFrames(60);
    // The count is at 140 here, below the 150 where the yoyo stops being held, so it is the
    // cooldown alone that refuses this gesture. A refused gesture must not stay armed either, or
    // it would go off as soon as the count ran out.
    Fire(left, {0, 1});
    EXPECT_FALSE(blast->activeSelf());
    EXPECT_FALSE(yoyo->PowerhitReady);
    EXPECT_EQ(yoyo->ImageIsReady->color, yoyo->_nor);
    // The 60 steps of waiting and the two of the refused gesture have been used, which leaves 138.
    // All but one of them bring the count to 1, where the indicator must still show the waiting
    // colour; the change belongs to the step that reaches zero.
    world.StepFrames(200 - 62 - 1);
    EXPECT_EQ(yoyo->Cooldown, 1);
    EXPECT_EQ(yoyo->ImageIsReady->color, yoyo->_nor);
    world.StepFrames(1);
    EXPECT_EQ(yoyo->ImageIsReady->color, yoyo->_ulti) << "ready again";
    EXPECT_EQ(yoyo->YOYO->startColor, (Color{0, 1, 1}));
    Fire(left, {0, 1});
    EXPECT_TRUE(blast->activeSelf());
    EXPECT_EQ(yoyo->Cooldown, 200);
}

TEST_F(YoyoTest, StrikingAWeaponBrakesAtOnceAndForThreeSteps) {
    GameObject* other = world.CreateObject("Other weapon");
    // The contact is built by hand and passed straight to the handler, so no real impact changes
    // the speed and the exact divisors can be checked. Only the struck object is filled in.
    Collision c;
    c.gameObject = other;
    body->SetVelocity({10, 0});
    other->tag = "membre";
    yoyo->OnCollisionEnter(c);
    EXPECT_NEAR(body->velocity().x, 10.0f, 1e-4f) << "only weapons brake it";
    other->tag = "arme";
    yoyo->OnCollisionEnter(c);
    EXPECT_EQ(yoyo->stopCounter, 3);
    // The strike itself divides the speed by 1.3 and each of the next three steps by 1.4. From 10
    // that gives 7.69, then 5.49, 3.92 and 2.80, and there it stays. The sticks are at rest, so no
    // steering disturbs the numbers.
    float v = 10.0f / 1.3f;
    EXPECT_NEAR(body->velocity().x, v, 1e-4f);
    for (int i = 0; i < 3; ++i) {
        world.StepFrames(1);
        v /= 1.4f;
        EXPECT_NEAR(body->velocity().x, v, 1e-4f) << "step " << i;
    }
    world.StepFrames(1);
    EXPECT_NEAR(body->velocity().x, v, 1e-4f) << "braking is over";
    EXPECT_EQ(yoyo->stopCounter, 0);
}

// ---------------------------------------------------------------- Pinceau and Encre

// The brush at (1, 0) with its tip 0.3 further on, the blob, three bars, and player 1's
// controller (switched off so only the test moves its direction).
class InkTest : public TetheredWorld {
protected:
    void SetUp() override {
        TetheredWorld::SetUp();
        // The handle, the brush, the blob and the bars share layer 9. Without this rule the blob,
        // which starts on the brush, could strike its owner's own things as it leaves.
        world.physics().IgnoreLayerCollision(9, 9);
        GameObject* handle = world.CreateObject("Handle");
        handle->SetLayer(9);
        RigidBody* handleBody = Body(handle, 0.35f);
        brush = world.CreateObject("Brush");
        brush->SetLayer(9);
        brush->transform().SetPosition({1, 0});
        Body(brush, 0.15f);
        lasso = brush->AddComponent<DistanceJoint>();
        // As a limit on the greatest distance only, the joint acts like a rope: it can hang slack
        // but does not stretch. It starts disabled and takes effect only once the blob has caught
        // a body.
        lasso->SetMaxDistanceOnly(true);
        lasso->SetEnabled(false);
        tip = world.CreateObject("Tip", brush);
        tip->transform().SetLocalPosition({0.3f, 0});
        pinceau = handle->AddComponent<Pinceau>();
        pinceau->leftJoystick = left;
        pinceau->rightJoystick = right;
        pinceau->rb = handleBody;
        pinceau->ImageIsReady = handle->AddComponent<SpriteRenderer>();
        pinceau->brush = brush;

        GameObject* steer = world.CreateObject("Direction");
        dir = steer->AddComponent<PlayerDirection>();
        dir->SetEnabled(false);

        blob = world.CreateObject("Blob", handle);
        blob->SetLayer(9);
        blobBody = Body(blob, 3.5f, 0.18f);
        blobBody->SetBullet(true);
        world.CreateObject("Look", blob)->AddComponent<SpriteRenderer>();
        line = blob->AddComponent<LineRenderer>();
        ink = blob->AddComponent<Encre>();
        ink->encreOrigin = &tip->transform();
        ink->Pinceau = brush;
        ink->Dir = dir;
        life = blob->AddComponent<DestroyInTime>();
        life->timeToDesactive = 120;
        blob->SetActive(false);
        pinceau->Encre = blob;
        for (int i = 0; i < 3; ++i) {
            GameObject* bar = world.CreateObject("Bar " + std::to_string(i));
            bar->SetLayer(9);
            // The bars wait well below the x axis and two units apart, out of the way of the
            // flight along it. With no gravity on them they also stay there if a test switches
            // them on.
            bar->transform().SetPosition({0, -20.0f - 2.0f * i});
            Body(bar, 3.0f);
            bar->AddComponent<BoxCollider>(Vec2{1, 1});
            auto* shape = bar->AddComponent<solidEncre>();
            shape->Box = world.CreateObject("Crate look", bar)->AddComponent<SpriteRenderer>();
            shape->barAcier = world.CreateObject("Plank look", bar)->AddComponent<SpriteRenderer>();
            bar->AddComponent<CollisionWeapon>();
            bar->AddComponent<DestroyInTime>()->timeToDesactive = 120;
            // An inactive bar counts as free to be taken. `bars` and `Solid` are filled in the
            // same order, which lets the tests expect that bars[0] is the first one used.
            bar->SetActive(false);
            bars.push_back(bar);
            ink->Solid.push_back(bar);
        }
        world.StepFrames(101);
    }
    // Steps until the blob is no longer flying (at most `limit` steps).
    void StepWhileFlying(int limit = 60) {
        // The count is saved before each step, so after the loop lastCount is the value the blob
        // had going into its last step of flight. The loop also stops when the blob is switched
        // off, since it then no longer counts.
        for (int i = 0; i < limit && blob->activeSelf() && ink->state == 0; ++i) {
            lastCount = ink->count;
            world.StepFrames(1);
        }
    }
    Vec2 TipPosition() const { return tip->transform().position(); }

    GameObject *brush = nullptr, *tip = nullptr, *blob = nullptr;
    DistanceJoint* lasso = nullptr;
    Pinceau* pinceau = nullptr;
    PlayerDirection* dir = nullptr;
    RigidBody* blobBody = nullptr;
    LineRenderer* line = nullptr;
    Encre* ink = nullptr;
    DestroyInTime* life = nullptr;
    std::vector<GameObject*> bars;
    int lastCount = 0;  // the blob's count before its last step of flight
};

TEST_F(InkTest, PowerHitThrowsTheBlobFromTheBrush) {
    EXPECT_EQ(pinceau->ImageIsReady->color, (Color{0, 1, 1})) << "ready in the side colour";
    Fire(left, {1, 0});
    ASSERT_TRUE(blob->activeSelf());
    // Put on the brush at (1, 0) and flown one step since.
    EXPECT_NEAR(blob->transform().position().x, 1.0f + 40.0f * kDt, 0.02f) << "leaves from the brush";
    EXPECT_NEAR(blob->transform().position().y, 0.0f, 1e-3f);
    // An impulse of 140 on 3.5 kg gives 40 units per second, or 0.8 units in a step. That is why
    // the blob, put at x = 1, is already found at 1.8 after the step of the release.
    EXPECT_NEAR(blobBody->velocity().x, 140.0f / 3.5f, 0.05f);
    EXPECT_EQ(pinceau->Cooldown, 225);
    EXPECT_EQ(pinceau->yoyoPower, 30);
    EXPECT_EQ(pinceau->ImageIsReady->color, Color::White());
    EXPECT_EQ(ink->state, 0);
    world.StepFrames(5);
    // The ink line runs from the brush tip to the blob.
    ASSERT_EQ(line->points.size(), 2u);
    EXPECT_NEAR(line->points[0].x, TipPosition().x, 1e-4f);
    EXPECT_NEAR(line->points[1].x, blob->transform().position().x, 1e-4f);
    // Five steps have already gone into watching the line, so the remaining 220 complete the
    // cooldown of 225 and bring the count to exactly zero.
    world.StepFrames(225 - 5);
    EXPECT_EQ(pinceau->Cooldown, 0);
    EXPECT_EQ(pinceau->ImageIsReady->color, (Color{0, 1, 1})) << "ready again";
}

TEST_F(InkTest, BlobThatStrikesNothingBecomesAFallingCrateAtStepThirty) {
    Fire(left, {1, 0});
    StepWhileFlying();
    EXPECT_EQ(lastCount, 29) << "turned on its 30th step";
    EXPECT_EQ(ink->state, 3);
    EXPECT_FALSE(blob->activeSelf());
    GameObject* bar = bars[0];
    ASSERT_TRUE(bar->activeSelf());
    // Laid along the ink line from the tip to where the blob was.
    const Vec2 from = TipPosition(), to = blob->transform().position();
    EXPECT_NEAR(bar->transform().position().x, (from.x + to.x) * 0.5f, 1e-3f);
    EXPECT_NEAR(bar->transform().localScale().x, (to - from).magnitude(), 1e-3f);
    EXPECT_NEAR(bar->transform().localScale().y, 1.0f, 1e-4f);
    EXPECT_NEAR(WrapAngle(bar->transform().rotation()), 0.0f, 1e-3f);
    EXPECT_EQ(bar->tag, "arme");
    auto* body = bar->GetComponent<RigidBody>();
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::None);
    auto* shape = bar->GetComponent<solidEncre>();
    EXPECT_TRUE(shape->enabled());
    EXPECT_TRUE(shape->Box->enabled());
    EXPECT_FALSE(shape->barAcier->enabled());
    EXPECT_EQ(shape->Box->color, (Color{0, 1, 1}));
    auto* hit = bar->GetComponent<CollisionWeapon>();
    EXPECT_TRUE(hit->enabled());
    EXPECT_EQ(hit->TimeCollision, 0);
    // The lifetime is lengthened by starting the clock below zero. From -30 to the limit of 120 it
    // takes 150 steps: the 30 and 118 steps below leave the crate standing at 148, and two more
    // take it away.
    EXPECT_EQ(bar->GetComponent<DestroyInTime>()->time, -30);
    // Its shape draws together into a square and shrinks to a side of 5.
    world.StepFrames(30);
    // Thirty steps are enough for a long bar. One of 24 by 1 has a gap of 23 that halves each
    // step, so it falls below 0.1 in eight; the side of 12.5 then needs fifteen steps of 0.5 to
    // get down to 5.
    const Vec2 s = bar->transform().localScale();
    EXPECT_NEAR(s.x, s.y, 0.11f);
    EXPECT_LE(s.x, 5.0f + 1e-3f);
    EXPECT_GT(s.x, 0.5f);
    // It lives its lifetime plus 30 steps.
    world.StepFrames(120 + 30 - 30 - 2);
    EXPECT_TRUE(bar->activeSelf());
    world.StepFrames(2);
    EXPECT_FALSE(bar->activeSelf());
}

struct InkCase {
    const char* name;
    const char* tag;
    int layer;
    bool dynamic;
    bool otherBlob;
    float x;    // where the obstacle stands
    int state;  // what the blob became
};
void PrintTo(const InkCase& c, std::ostream* os) { *os << c.name; }

class InkContact : public InkTest, public ::testing::WithParamInterface<InkCase> {};

// The state says what became of the blob: 0 still flying, 1 a lasso, 2 a plank, 3 a crate. Planks
// and crates both use up a bar and switch the blob off, while a lasso leaves the bars alone and
// keeps the blob with its joint active.
TEST_P(InkContact, WhatTheBlobStrikesDecidesWhatItBecomes) {
    const InkCase& c = GetParam();
    GameObject* w = Wall(c.tag, c.layer, c.x, c.dynamic);
    // The component is there only to mark the obstacle as another ink blob. Disabled, it does not
    // run its own flight, which would need the origin, bars and direction that are not set here.
    if (c.otherBlob) w->AddComponent<Encre>()->SetEnabled(false);
    Fire(left, {1, 0});
    StepWhileFlying();
    EXPECT_EQ(ink->state, c.state);
    const bool barUsed = c.state == 2 || c.state == 3;
    EXPECT_EQ(bars[0]->activeSelf(), barUsed);
    EXPECT_EQ(blob->activeSelf(), c.state == 1) << "only a lasso keeps the blob";
    EXPECT_EQ(lasso->isJointActive(), c.state == 1);
}

// Most obstacles stand at 8, seven units from the brush, so the blob is there in about nine steps,
// long before it would turn by itself on its thirtieth. The same wall at 2 gives a crate instead
// of a plank, and a fighter part without a body gives a plank, as a lasso needs a body to tie.
const InkCase kInkContacts[] = {
    {"wall", "mur", 10, false, false, 8, 2},
    {"ground", "sol", 10, false, false, 8, 2},
    {"untagged scenery", "Untagged", 10, false, false, 8, 3},
    {"untagged thing elsewhere", "Untagged", 0, false, false, 8, 2},
    {"red fighter part", "membre", 11, true, false, 8, 1},
    {"blue fighter part", "tete", 8, true, false, 8, 1},
    {"red weapon", "arme", 12, true, false, 8, 1},
    {"blue boot", "arme", 18, true, false, 8, 1},
    {"layer sixteen", "Untagged", 16, true, false, 8, 1},
    {"another ink blob", "Untagged", 12, true, true, 8, 3},
    {"fixed part with no body", "membre", 11, false, false, 8, 2},
    {"wall right at the brush", "mur", 10, false, false, 2, 3},
};
INSTANTIATE_TEST_SUITE_P(Table, InkContact, ::testing::ValuesIn(kInkContacts));

TEST_F(InkTest, BlobOnSceneryHardensIntoAFixedSteelPlank) {
    Wall("mur", 10, 8.0f);
    Fire(left, {1, 0});
    StepWhileFlying();
    ASSERT_EQ(ink->state, 2);
    GameObject* bar = bars[0];
    ASSERT_TRUE(bar->activeSelf());
    EXPECT_EQ(bar->tag, "rebond");
    auto* body = bar->GetComponent<RigidBody>();
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeAll);
    auto* shape = bar->GetComponent<solidEncre>();
    EXPECT_FALSE(shape->enabled()) << "a plank keeps its length";
    EXPECT_TRUE(shape->barAcier->enabled());
    EXPECT_EQ(shape->barAcier->color, Color::Black());
    EXPECT_FALSE(shape->Box->enabled());
    auto* hit = bar->GetComponent<CollisionWeapon>();
    EXPECT_FALSE(hit->enabled());
    EXPECT_EQ(hit->TimeCollision, 20);
    // A start at -80 with a limit of 120 gives the plank 200 steps. The 40 steps and the 158 after
    // them leave it active at 198, and the last two end it.
    EXPECT_EQ(bar->GetComponent<DestroyInTime>()->time, -80);
    const float length = bar->transform().localScale().x;
    EXPECT_NEAR(length, (blob->transform().position() - TipPosition()).magnitude(), 1e-3f);
    EXPECT_GT(length, 5.0f);
    world.StepFrames(40);
    EXPECT_NEAR(bar->transform().localScale().x, length, 1e-4f);
    EXPECT_NEAR(body->position().y, 0.0f, 1e-3f) << "fixed in place";
    world.StepFrames(120 + 80 - 40 - 2);
    EXPECT_TRUE(bar->activeSelf());
    world.StepFrames(2);
    EXPECT_FALSE(bar->activeSelf()) << "it lives its lifetime plus 80 steps";
}

TEST_F(InkTest, LassoTiesTheStruckBodyToTheBrushAndDragsIt) {
    GameObject* victim = Wall("membre", 11, 8.0f, true);
    RigidBody* victimBody = victim->GetComponent<RigidBody>();
    Fire(left, {1, 0});
    // Read before each step, this ends up as the blob's clock just ahead of the strike. The change
    // made by the catch can then be separated from the ordinary tick of the same step.
    int before = 0;
    for (int i = 0; i < 40 && ink->state == 0; ++i) {
        before = life->time;
        world.StepFrames(1);
    }
    ASSERT_EQ(ink->state, 1);
    EXPECT_TRUE(blob->activeSelf()) << "kept for the line";
    EXPECT_FALSE(blob->GetComponent<Collider>()->enabled());
    EXPECT_FALSE(blob->GetComponentInChildren<SpriteRenderer>(true)->enabled());
    EXPECT_TRUE(lasso->isJointActive());
    EXPECT_EQ(lasso->connectedBody(), victimBody);
    EXPECT_EQ(ink->CorpsGrab.get(), victimBody);
    EXPECT_EQ(ink->traitFin.get(), victim);
    const float length = (victim->transform().position() - TipPosition()).magnitude();
    EXPECT_NEAR(ink->Dist, length, 0.05f);
    // The clock takes its usual tick and is then set back by two for each whole unit of rope. At a
    // length of 6.7 only the 6 counts, so the lasso gains 12 steps; the cast drops the fraction
    // and does not round.
    EXPECT_EQ(life->time, before + 1 - 2 * static_cast<int>(ink->Dist)) << "a longer lasso lasts longer";
    EXPECT_FALSE(bars[0]->activeSelf());
    // Unseen and untouchable, the blob does not fly on: it stays where it struck.
    const Vec2 struck = blob->transform().position();
    // The owner's wanted direction drags what it caught: Dist / 7 x 100 newtons.
    dir->direction = {0, 1};
    const float vy = victimBody->velocity().y;
    world.StepFrames(1);
    // The force of Dist / 7 x 100 newtons is divided by the victim's 100 kg and multiplied by the
    // step. A rope of 7 units would therefore add 0.02 to the speed in each step, and a shorter
    // one proportionally less.
    EXPECT_NEAR(victimBody->velocity().y - vy, ink->Dist / 7.0f * 100.0f / 100.0f * kDt, 2e-3f);
    world.StepFrames(1);
    ASSERT_EQ(line->points.size(), 2u);
    EXPECT_NEAR(line->points[1].x, victim->transform().position().x, 1e-4f) << "the line ends on the body";
    EXPECT_NEAR((blob->transform().position() - struck).magnitude(), 0.0f, 1e-4f);
    // Once the body's object goes, the lasso ends in the next step.
    victim->SetActive(false);
    world.StepFrames(1);
    EXPECT_FALSE(blob->activeSelf());
    EXPECT_FALSE(lasso->isJointActive());
    EXPECT_EQ(lasso->connectedBody(), nullptr);
    // The reference to the body is dropped along with the joint. Left in place, it could tie or
    // drag a stale body when the same blob is fired again.
    EXPECT_EQ(ink->CorpsGrab.get(), nullptr);
}

TEST_F(InkTest, LassoEndsWithTheBlobsLifetime) {
    Wall("membre", 11, 8.0f, true);
    Fire(left, {1, 0});
    StepWhileFlying();
    ASSERT_EQ(ink->state, 1);
    // The catch has already set the clock back for the rope's length, so the remaining steps are
    // worked out from the live clock and not from the lifetime of 120. The lasso must hold up to
    // the last of them and end exactly with it.
    const int remaining = life->timeToDesactive - life->time;
    world.StepFrames(remaining - 1);
    EXPECT_TRUE(lasso->isJointActive());
    world.StepFrames(1);
    EXPECT_FALSE(blob->activeSelf());
    EXPECT_FALSE(lasso->isJointActive());
}

TEST_F(InkTest, RefiringMidLassoLetsGoAndStartsAFreshBlob) {
    Wall("membre", 11, 8.0f, true);
    Fire(left, {1, 0});
    StepWhileFlying();
    ASSERT_EQ(ink->state, 1);
    // Firing has just set the cooldown to 225, which would refuse a second gesture while the lasso
    // still holds. Clearing it by hand allows the blob to be reused in the middle of a lasso.
    pinceau->Cooldown = 0;
    // A downward speed is planted on the blob so that leftover motion would show. If it were kept,
    // the upward throw of 40 would come out at 33.
    blobBody->SetVelocity({0, -7});
    Fire(left, {0, 1});
    EXPECT_TRUE(blob->activeSelf());
    EXPECT_EQ(ink->state, 0);
    EXPECT_FALSE(lasso->isJointActive());
    EXPECT_NEAR(blobBody->velocity().y, 40.0f, 0.05f) << "the old speed is gone";
    EXPECT_NEAR(blobBody->velocity().x, 0.0f, 0.05f);
}

TEST_F(InkTest, BarLastUsedAsAPlankIsLetGoAsACrate) {
    // Puts the bar in the state a plank leaves behind. The bars are used again and again, so a
    // crate has to undo the freeze itself, or it would hang in the air where it formed.
    bars[0]->GetComponent<RigidBody>()->SetConstraints(RigidbodyConstraints::FreezeAll);
    Fire(left, {1, 0});
    StepWhileFlying();
    ASSERT_EQ(ink->state, 3);
    ASSERT_TRUE(bars[0]->activeSelf());
    EXPECT_EQ(bars[0]->GetComponent<RigidBody>()->constraints(), RigidbodyConstraints::None);
}

TEST_F(InkTest, NoFreeBarMeansTheBlobJustVanishes) {
    // An active bar counts as taken, so none is left. Their own lifetime of 120 steps is longer
    // than the whole flight, which means no bar becomes free again before the blob has to turn.
    for (GameObject* bar : bars) bar->SetActive(true);
    std::vector<Vec2> at;
    for (GameObject* bar : bars) at.push_back(bar->transform().position());
    Fire(left, {1, 0});
    StepWhileFlying();
    EXPECT_EQ(ink->state, 3);
    EXPECT_FALSE(blob->activeSelf());
    for (std::size_t i = 0; i < bars.size(); ++i)
        EXPECT_NEAR(bars[i]->transform().position().x, at[i].x, 1e-4f) << "bar " << i << " was not taken";
}

// ---------------------------------------------------------------- solidEncre

TEST(SolidEncreShape, EachStepDrawsTheSidesAQuarterTogetherThenShrinksTheSquare) {
    Log::SetEcho(false);
    World world;
    GameObject* bar = world.CreateObject("Bar");
    bar->transform().SetLocalScale({12, 1});
    auto* shape = bar->AddComponent<solidEncre>();
    // `scale` is the size before one step and `next` the size after it. For 12 by 1 the gap is 11
    // and a quarter of it is 2.75, giving 9.25 by 3.75: the sum stays 13 and the gap is halved to
    // 5.5.
    struct Row {
        Vec2 scale, next;
    };
    const Row rows[] = {
        {{12, 1}, {9.25f, 3.75f}},       // x shrinks and y grows by a quarter of the gap
        {{2, 8}, {3.5f, 6.5f}},          // either way round
        {{6.05f, 6}, {5.55f, 5.55f}},    // square: the side shrinks by 0.5
        {{5.0f, 5.05f}, {5.0f, 5.05f}},  // square at 5: it stays
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.scale.x) + " x " + std::to_string(r.scale.y));
        bar->transform().SetLocalScale(r.scale);
        // The shape keeps its sides in fields of its own beside the transform's scale. One
        // component serves for all the rows, so both have to be reset, or a row would start from
        // the sizes the last one left.
        shape->xDim = r.scale.x;
        shape->yDim = r.scale.y;
        shape->FixedUpdate();
        EXPECT_NEAR(bar->transform().localScale().x, r.next.x, 1e-4f);
        EXPECT_NEAR(bar->transform().localScale().y, r.next.y, 1e-4f);
    }
}

TEST(SolidEncreShape, ABarBecomesASquareKeepingItsMeanSideUpToFive) {
    Log::SetEcho(false);
    World world;
    for (float length : {0.3f, 1.0f, 4.0f, 7.0f, 20.0f}) {
        SCOPED_TRACE(length);
        GameObject* bar = world.CreateObject("Bar");
        // The bar is scaled while switched off and before the component is added, and only then
        // switched on. This test does not fill in xDim and yDim, so the shape has to pick up its
        // starting sides from the scale, as it does when a blob lays a bar.
        bar->SetActive(false);
        bar->transform().SetLocalScale({length, 1});
        auto* shape = bar->AddComponent<solidEncre>();
        bar->SetActive(true);
        // Forty steps cover the longest bar: 20 by 1 needs about eight to become square and then
        // eleven steps of 0.5 from 10.5 down to 5. FixedUpdate is called directly, so nothing else
        // in the world moves on.
        for (int i = 0; i < 40; ++i) shape->FixedUpdate();
        const Vec2 s = bar->transform().localScale();
        EXPECT_NEAR(s.x, s.y, 0.1f);
        // Drawing the sides together keeps their sum; then a side above 5 shrinks in steps
        // of 0.5 to 5 or just below.
        const float mean = (length + 1.0f) * 0.5f;
        // The lengths give means of 0.65, 1, 2.5, 4 and 10.5. None lies near 5, where the small
        // gap left between the sides could decide whether the square still shrinks once.
        if (mean <= 4.9f) {
            EXPECT_NEAR(s.x, mean, 0.06f);
        } else {
            EXPECT_LE(s.x, 5.0f + 1e-4f);
            // A side just above 5 still loses a full 0.5, so the result can end anywhere from
            // about 4.5 to 5. The extra 0.06 allows for the small gap that remained when the bar
            // first counted as square.
            EXPECT_GT(s.x, 4.5f - 0.06f);
        }
    }
}

// ---------------------------------------------------------------- in a fight

// Which fighter fires: blue on the left stick, red on the right stick (two players), or
// red driven by the computer (one player).
struct Side {
    const char* name;
    bool red;
    bool computer;
};
void PrintTo(const Side& s, std::ostream* os) { *os << s.name; }

class TetheredFight : public FightFixture, public ::testing::WithParamInterface<Side> {
protected:
    // Both fighters carry the same weapon in these fights, so the type alone finds two of them.
    // PlayerOneOrTwo, true for red, picks the side, and null means that side has no such weapon.
    template <class T>
    T* Weapon(bool red) {
        for (T* w : world.FindObjectsOfType<T>())
            if (w->PlayerOneOrTwo == red) return w;
        return nullptr;
    }
    // Starts a round with weapon `id` on both sides, past the weapons' warm-up.
    void Start(int id) {
        const Side& s = GetParam();
        hub->OnePlayer = s.computer;
        hub->weaponB = hub->weaponR = id;
        StartFight();
        if (s.computer) {
            // Decisions by hand: the computer stands where it started and aims at blue.
            PlayerDirection* pd = Controller(true);
            ASSERT_TRUE(pd->AI);
            // Stopping the repeated decisions first keeps them from overwriting the values set
            // below. The computer then stays put and goes on aiming, and it lets go only when a
            // test sets its ability to zero.
            pd->CancelInvoke();
            pd->Devx = pd->Devy = 0.0f;
            pd->PauseCherche = 0.0f;
        }
        world.StepFrames(90);
    }
    RigidBody* Torso(bool red) { return Part(red ? "Body d" : "Body"); }
    // The life bar is looked up even when it is inactive, and the result is null if there is no
    // such object. Callers read Hp straight from it, so they need a round that has started.
    barre* Bar(bool red) {
        GameObject* o = world.FindIncludingInactive(red ? kRedLifeBarName : kBlueLifeBarName);
        return o ? o->GetComponent<barre>() : nullptr;
    }
    // Aims `weapon` at the opponent's torso (lifted by `lift`) and lets go: on return the
    // power hit has run. The computer aims by itself and lets go by a zero direction.
    // `armed` runs once the gesture is armed, just before the release.
    ::testing::AssertionResult Release(WeaponStep* weapon, float lift, const std::function<void()>& armed = {}) {
        const Side& s = GetParam();
        if (s.computer) {
            // The test cannot push a stick for the computer, so it waits up to 60 steps for the
            // computer's own aim to arm the power hit. The release below works only on an armed
            // weapon, which is why a gesture that never arms is reported as a failure.
            for (int i = 0; i < 60 && !weapon->PowerhitReady; ++i) world.StepFrames(1);
        } else {
            const Vec2 from = weapon->transform().position();
            // The lift is added after the direction is brought to length one, so it tilts the aim
            // by the same amount at any distance. Without it the stick points straight at the
            // torso.
            Hold(s.red, (Torso(!s.red)->position() - from).normalized() + Vec2{0, lift});
            world.StepFrames(2);
        }
        if (!weapon->PowerhitReady) return ::testing::AssertionFailure() << "never armed";
        // This runs with the gesture armed and just one step to go. A test that has to place the
        // opponent exactly does it here, because a fighter moved earlier would have time to drift
        // away.
        if (armed) armed();
        if (s.computer)
            Controller(true)->ability = 0.0f;  // the computer's release
        else
            Hold(s.red, {});
        world.StepFrames(1);
        return ::testing::AssertionSuccess();
    }
    // Steps `n` frames, every body sane after each.
    ::testing::AssertionResult Run(int n) {
        // Checking after each step reports the first step at which a body went wrong. A check at
        // the end alone could not tell where the trouble began.
        for (int i = 0; i < n; ++i) {
            world.StepFrames(1);
            if (auto sane = AllBodiesSane(); !sane) return sane << " at step " << i;
        }
        return ::testing::AssertionSuccess();
    }
    Color ReadyColour() const { return GetParam().red ? Color(1, 1, 0) : Color(0, 1, 1); }
};

TEST_P(TetheredFight, HookCatchesTheOpponentAndHaulsItsThrowerAcross) {
    const bool red = GetParam().red;
    Start(3);
    grappin* hook = Weapon<grappin>(red);
    ASSERT_NE(hook, nullptr);
    ASSERT_TRUE(hook->isGrab);
    const float gap0 = std::abs(Torso(red)->position().x - Torso(!red)->position().x);
    ASSERT_TRUE(Release(hook, 0.15f));
    ASSERT_FALSE(hook->isGrab) << "thrown on the release";
    EXPECT_GT(Vec2::Dot(hook->rb->velocity(), {red ? -1.0f : 1.0f, 0}), 20.0f) << "towards the opponent";
    int caughtAt = -1;
    // The flight lasts 59 steps, so a catch must come within that many or not at all. Stepping one
    // at a time is needed to see timeGrab at 200 before it counts down again.
    for (int i = 0; i < 59 && caughtAt < 0; ++i) {
        ASSERT_TRUE(Run(1));
        if (hook->timeGrab == 200) caughtAt = i;
    }
    ASSERT_GE(caughtAt, 0) << "the hook caught nothing";
    EXPECT_EQ(hook->GrabCount, static_cast<int>(std::lround(100.0f * hook->Distance))) << "a long rope hauls long";
    EXPECT_GT(hook->GrabCount, 500);
    ASSERT_TRUE(Run(120));
    const float gap = std::abs(Torso(red)->position().x - Torso(!red)->position().x);
    EXPECT_LT(gap, 0.5f * gap0) << "hauled from " << gap0 << " to " << gap;
    EXPECT_LT(gap, 5.0f) << "up to the opponent";
    // Together with the 120 steps of hauling this outlasts the longest hold of 199 steps. The hook
    // must therefore be home by now, whether the thrower arrived or the time ran out.
    ASSERT_TRUE(Run(200));
    EXPECT_TRUE(hook->isGrab) << "home again";
    EXPECT_FALSE(hook->rb->gameObject()->GetComponent<Collider>()->enabled());
}

TEST_P(TetheredFight, YoyoBlastHurtsAndThrowsBackAnOpponentBesideIt) {
    const bool red = GetParam().red;
    Start(6);
    Yoyo* yoyo = Weapon<Yoyo>(red);
    ASSERT_NE(yoyo, nullptr);
    EXPECT_EQ(yoyo->ImageIsReady->color, yoyo->_ulti);
    // The opponent steps up beside the yoyo as it is about to go off.
    const float side = red ? -1.0f : 1.0f;
    float hp0 = 0.0f;
    ASSERT_TRUE(Release(yoyo, 0.0f, [&] {
        GameObject* other = world.Find(red ? "Player" : "Player 2");
        // The whole fighter is moved through its root, by just the shift that puts its torso 1.2
        // units beyond the yoyo. The life points are read right after that, ahead of the step in
        // which the blast goes off.
        const float shift = yoyo->YoyoPosition().x + side * 1.2f - Torso(!red)->position().x;
        other->transform().SetPosition(other->transform().position() + Vec2{shift, 0});
        hp0 = Bar(!red)->Hp;
    }));
    EXPECT_EQ(yoyo->Cooldown, 200);
    EXPECT_TRUE(yoyo->ExplosionYoyo->activeSelf());
    EXPECT_TRUE(yoyo->ExplosionYoyoCollider->activeSelf());
    EXPECT_EQ(yoyo->rb->constraints(), RigidbodyConstraints::FreezeAll);
    EXPECT_EQ(yoyo->ImageIsReady->color, yoyo->_nor);
    const Vec2 at = yoyo->YoyoPosition();
    const float away0 = side * (Torso(!red)->position().x - at.x);

    // Thirty steps take the cooldown from 200 to 170, so the yoyo must still be held. The next
    // twenty reach 150 and free it, and the 150 after them end the cooldown, which accounts for
    // all 200.
    ASSERT_TRUE(Run(30));
    EXPECT_LT(Bar(!red)->Hp, hp0) << "the blast hurts";
    EXPECT_GT(side * (Torso(!red)->position().x - at.x), away0 + 0.5f) << "and throws the opponent back";
    EXPECT_LT((yoyo->YoyoPosition() - at).magnitude(), 0.15f) << "the yoyo hangs still";
    EXPECT_FALSE(yoyo->ExplosionYoyoCollider->activeSelf()) << "the blast is over";
    ASSERT_TRUE(Run(20));
    EXPECT_EQ(yoyo->rb->constraints(), RigidbodyConstraints::None);
    ASSERT_TRUE(Run(150));
    EXPECT_EQ(yoyo->ImageIsReady->color, yoyo->_ulti) << "ready again after 200 steps";
    EXPECT_EQ(yoyo->YOYO->startColor, ReadyColour());
}

TEST_P(TetheredFight, InkLassoesTheOpponent) {
    const Side& s = GetParam();
    Start(30);
    Pinceau* brush = Weapon<Pinceau>(s.red);
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush->ImageIsReady->color, ReadyColour());
    auto* ink = brush->Encre->GetComponent<Encre>();
    // The opponent steps up within the blob's reach before it turns into a crate.
    GameObject* other = world.Find(s.red ? "Player" : "Player 2");
    // Five units is well inside the distance the blob covers before its thirtieth step, so it
    // should meet the opponent while it is still a blob. The sign puts the opponent on the side it
    // already stands on.
    const float gapWanted = 5.0f * (s.red ? -1.0f : 1.0f);
    const float shift = Torso(s.red)->position().x + gapWanted - Torso(!s.red)->position().x;
    other->transform().SetPosition(other->transform().position() + Vec2{shift, 0});
    // Moving a fighter at once disturbs its jointed body, so it gets some steps to settle. The aim
    // is taken from the torso's position only afterwards, in Release.
    world.StepFrames(20);
    ASSERT_TRUE(Release(brush, 0.1f));
    EXPECT_EQ(brush->Cooldown, 225);
    EXPECT_EQ(brush->ImageIsReady->color, Color::White());
    ASSERT_TRUE(brush->Encre->activeSelf());
    for (int i = 0; i < 30 && ink->state == 0; ++i) ASSERT_TRUE(Run(1));
    ASSERT_EQ(ink->state, 1) << "the blob caught nothing";
    RigidBody* caught = ink->CorpsGrab.get();
    ASSERT_NE(caught, nullptr);
    EXPECT_EQ(caught->gameObject()->root(), world.Find(s.red ? "Player" : "Player 2")) << "a part of the opponent";
    auto* lasso = ink->Pinceau->GetComponent<DistanceJoint>();
    EXPECT_TRUE(lasso->isJointActive());
    EXPECT_EQ(lasso->connectedBody(), caught);
    // The walk needs a stick held by the test, so the computer's side skips it. The lasso's end
    // and the return of the indicator are still checked for all three sides.
    if (!s.computer) {
        // The thrower walks away and drags the opponent along on a taut rope.
        const float away = s.red ? 1.0f : -1.0f;
        const float x0 = Torso(!s.red)->position().x;
        Hold(s.red, {away, 0});
        ASSERT_TRUE(Run(80));
        Hold(s.red, {});
        EXPECT_GT(away * (Torso(!s.red)->position().x - x0), 1.0f) << "dragged off its spot";
        // Measured from the brush, where the joint sits, to the caught body. A joint under load
        // gives a little, so the rope may be slightly longer than its limit; 0.3 is the tolerance
        // for that.
        const float rope = Vec2::Distance(ink->Pinceau->transform().position(), caught->position());
        EXPECT_LT(rope, lasso->distance() + 0.3f) << "held on the rope";
    }
    ASSERT_TRUE(Run(150));
    EXPECT_FALSE(brush->Encre->activeSelf()) << "the lasso ends with the blob's life";
    EXPECT_FALSE(lasso->isJointActive());
    // With the 150 steps before it this makes at least the 225 of the cooldown since the release,
    // even for the computer's side, which did not spend the extra steps of the walk.
    ASSERT_TRUE(Run(75));
    EXPECT_EQ(brush->ImageIsReady->color, ReadyColour()) << "ready again after 225 steps";
}

// The throw aimed by hand over the opponent's head.
class TetheredFightByHand : public TetheredFight {};

// The throw is steered over the opponent, so that the blob strikes nothing and turns by itself.
// That needs a freely chosen direction, which the computer does not offer, and so this test is run
// for the two stick-driven sides only.
TEST_P(TetheredFightByHand, InkThatStrikesNothingFallsAsACrate) {
    const Side& s = GetParam();
    Start(30);
    Pinceau* brush = Weapon<Pinceau>(s.red);
    auto* ink = brush->Encre->GetComponent<Encre>();
    // High over the opponent's head: the blob turns before it comes down.
    Hold(s.red, {s.red ? -0.6f : 0.6f, 1.0f});
    world.StepFrames(2);
    Hold(s.red, {});
    world.StepFrames(1);
    ASSERT_TRUE(brush->Encre->activeSelf());
    for (int i = 0; i < 40 && ink->state == 0; ++i) ASSERT_TRUE(Run(1));
    ASSERT_EQ(ink->state, 3);
    GameObject* crate = ink->Solid.front().get();
    ASSERT_NE(crate, nullptr);
    ASSERT_TRUE(crate->activeSelf());
    EXPECT_EQ(crate->tag, "arme");
    EXPECT_EQ(crate->layer(), s.red ? 12 : 9) << "it spares its own fighter";
    const float y0 = crate->transform().position().y;
    ASSERT_TRUE(Run(60));
    const Vec2 size = crate->transform().localScale();
    EXPECT_NEAR(size.x, size.y, 0.11f) << "square";
    EXPECT_LE(size.x, 5.0f + 1e-3f);
    EXPECT_LT(crate->transform().position().y, y0) << "falling";
    ASSERT_TRUE(Run(100));
    EXPECT_FALSE(crate->activeSelf()) << "gone after its lifetime";
}

const Side kSides[] = {
    {"BlueOnTheLeftStick", false, false}, {"RedOnTheRightStick", true, false}, {"RedDrivenByTheComputer", true, true}};
std::string SideName(const ::testing::TestParamInfo<Side>& i) { return i.param.name; }
INSTANTIATE_TEST_SUITE_P(Sides, TetheredFight, ::testing::ValuesIn(kSides), SideName);
INSTANTIATE_TEST_SUITE_P(Sides, TetheredFightByHand, ::testing::Values(kSides[0], kSides[1]), SideName);

// A stopped game (a decided round) stays frozen: no power hit lets go of a constraint.
class TetheredStopped : public FightFixture {
protected:
    // Gives blue the weapon under test and red another one, starts the round and runs past the
    // warm-up. The caller then sets the stop by hand, which lets each test choose whether the game
    // stops before or after the release.
    template <class T>
    T* Blue(int id) {
        hub->weaponB = id;
        hub->weaponR = 1;
        StartFight();
        world.StepFrames(90);
        for (T* w : world.FindObjectsOfType<T>())
            if (!w->PlayerOneOrTwo) return w;
        return nullptr;
    }
    void Release(Vec2 aim) {
        Hold(false, aim);
        world.StepFrames(2);
        Hold(false, {});
        world.StepFrames(1);
    }
};

// While play is stopped the release is still noted in directionChosen, but the throw would have to
// unfreeze the hook, so it is put off. The first step after play resumes carries it out without a
// new gesture.
TEST_F(TetheredStopped, HookStaysHomeUntilPlayResumes) {
    grappin* hook = Blue<grappin>(3);
    ASSERT_NE(hook, nullptr);
    hub->_isStop = true;
    Release({1, 0.15f});
    EXPECT_TRUE(hook->isGrab);
    EXPECT_TRUE(hook->directionChosen) << "the release waits";
    world.StepFrames(20);
    EXPECT_TRUE(hook->isGrab);
    EXPECT_EQ(hook->rb->constraints(), RigidbodyConstraints::FreezeAll);
    hub->_isStop = false;
    world.StepFrames(1);
    EXPECT_FALSE(hook->isGrab) << "thrown once play resumes";
    EXPECT_EQ(hook->rb->constraints(), RigidbodyConstraints::None);
}

TEST_F(TetheredStopped, YoyoStaysFrozenPastItsBlastUntilPlayResumes) {
    Yoyo* yoyo = Blue<Yoyo>(6);
    ASSERT_NE(yoyo, nullptr);
    Release({1, 0});
    ASSERT_EQ(yoyo->Cooldown, 200);
    world.StepFrames(20);
    hub->_isStop = true;
    // The cooldown goes on counting in a stopped game and passes 150, the point where the yoyo
    // would normally be let go. Release must therefore depend on the count being below 150 and not
    // on meeting that value exactly, or a stop at that moment would leave the yoyo frozen for
    // good.
    world.StepFrames(60);
    EXPECT_LT(yoyo->Cooldown, 150);
    EXPECT_EQ(yoyo->rb->constraints(), RigidbodyConstraints::FreezeAll);
    hub->_isStop = false;
    world.StepFrames(1);
    EXPECT_EQ(yoyo->rb->constraints(), RigidbodyConstraints::None);
}

// In a running game a crate frees a bar that its last use as a plank left frozen. Here the blob
// still flies and turns into a crate, but the bar keeps its constraints, because a stopped game
// must not set a body moving.
TEST_F(TetheredStopped, CrateKeepsABarFrozenByItsLastPlank) {
    Pinceau* brush = Blue<Pinceau>(30);
    ASSERT_NE(brush, nullptr);
    auto* ink = brush->Encre->GetComponent<Encre>();
    GameObject* bar = ink->Solid.front().get();
    ASSERT_NE(bar, nullptr);
    bar->GetComponent<RigidBody>()->SetConstraints(RigidbodyConstraints::FreezeAll);
    hub->_isStop = true;
    Release({0.6f, 1.0f});
    for (int i = 0; i < 40 && ink->state == 0; ++i) world.StepFrames(1);
    ASSERT_EQ(ink->state, 3);
    ASSERT_TRUE(bar->activeSelf());
    EXPECT_EQ(bar->GetComponent<RigidBody>()->constraints(), RigidbodyConstraints::FreezeAll);
}

// Each round is a fresh scene: whatever a power hit set going is gone with the old one.
class TetheredReload : public FightFixture, public ::testing::WithParamInterface<int> {};

TEST_P(TetheredReload, NothingOfAPowerHitOutlivesItsRound) {
    hub->weaponB = hub->weaponR = GetParam();
    StartFight();
    // Taken before a single step of the round, so it counts the scene just as it was built. The
    // second StartFight must arrive at the same number; a blast, crate or blob carried over would
    // raise it.
    const std::size_t fresh = world.objectCount();
    world.StepFrames(90);
    Hold(false, {1, 0.5f});
    Hold(true, {-1, 0.5f});
    world.StepFrames(2);
    Hold(false, {});
    Hold(true, {});
    world.StepFrames(25);  // mid-flight, mid-blast, a crate forming
    StartFight();
    EXPECT_EQ(world.objectCount(), fresh);
    ASSERT_TRUE(AllBodiesSane());
    for (grappin* g : world.FindObjectsOfType<grappin>()) {
        EXPECT_TRUE(g->isGrab);
        EXPECT_EQ(g->rb->constraints(), RigidbodyConstraints::FreezeAll);
    }
    for (Yoyo* y : world.FindObjectsOfType<Yoyo>()) {
        EXPECT_LE(y->Cooldown, 0);
        EXPECT_EQ(y->rb->constraints(), RigidbodyConstraints::None);
        EXPECT_FALSE(y->ExplosionYoyo->activeSelf());
    }
    // The blobs wait switched off, so the search has to include inactive objects, or this loop
    // would find nothing to check.
    for (Encre* e : world.FindObjectsOfType<Encre>(true)) {
        EXPECT_FALSE(e->gameObject()->activeSelf());
        for (const Ref<GameObject>& bar : e->Solid) EXPECT_FALSE(bar->activeSelf());
    }
    // With the brush on both sides there must be exactly two blobs, and none with the other
    // weapons. It also shows that the loop above really had something to look at when the brush is
    // the weapon.
    EXPECT_EQ(world.FindObjectsOfType<Encre>(true).size(), GetParam() == 30 ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Weapons, TetheredReload, ::testing::Values(3, 6, 30));

}  // namespace
}  // namespace ka
