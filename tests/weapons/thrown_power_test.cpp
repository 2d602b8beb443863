// SPDX-License-Identifier: MIT
// The power hits of the thrown weapons: the shuriken's stars and fireball rush, the
// knife's slashes and the slice that carries its thrower, the boomerang shoe's flight and
// catch, the wand's three spells, the wand's orb and banana; on both sides, from the
// gesture, with the computer opponent, across a round reload.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/collision_weapon.h"
#include "core/destroy_in_time.h"
#include "core/equilibre.h"
#include "modes/barre.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/joints.h"
#include "platform/physics/point_effector.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "scenes/prefabs/round_ui.h"
#include "tests/fixtures/fight_fixture.h"
#include "weapons/thrown.h"

namespace ka {
namespace {

// Weapon ids as they go into hub->weaponB and hub->weaponR before a round starts. Each must match
// the class the test then asks Live<T>() for; otherwise that returns null.
constexpr int kShurikenId = 28, kKnifeId = 12, kShoeId = 11, kWandId = 5;

// Tells a fighter's own limbs from the other things hanging under its root, such as the weapon,
// the shield and its spells, which are layered and hidden by other rules and must not enter the
// checks on body parts.
bool IsBodyPart(const GameObject& o) {
    return o.CompareTag("tete") || o.CompareTag("membre") || o.CompareTag("pointfaible");
}

// Common ground of the tests played in a real fight. They push and release the stick, step the
// world by a known number of steps and read the weapon's counters, so an expected value often
// depends on how many steps a helper has already run.
class ThrownFight : public FightFixture {
protected:
    // Picks the weapon by its side flag, where true means red. Null when that side does not carry
    // a T, so a test that is about to use the result can assert it first.
    template <class T>
    T* Live(bool red) {
        for (T* w : world.FindObjectsOfType<T>())
            if (w->PlayerOneOrTwo == red) return w;
        return nullptr;
    }
    // Gives both sides the same weapon, so one test body can check blue and then red. It starts a
    // whole new round: pointers into the previous one must be fetched again after it.
    void Start(int id) {
        hub->weaponB = hub->weaponR = id;
        StartFight();
    }
    // Power hits are tried only once timeFirsAtt has passed 100. The cap of 200 steps keeps a
    // counter that never moves from hanging the run; the test then fails at its first check of the
    // gesture.
    void WarmUp(const WeaponStep* w) {
        for (int i = 0; i < 200 && w->timeFirsAtt <= 100; ++i) world.StepFrames(1);
    }
    // Pushes the side's stick (blue left, red right: two players) for `hold` steps, then
    // lifts the finger: the power hit runs in the step that reads the release.
    void Gesture(bool red, Vec2 aim, int hold = 3) {
        // The whole gesture takes hold + 1 steps, 4 by default. What a test reads right after it
        // is the state at the end of the release step, with no further countdown on top.
        Hold(red, aim);
        world.StepFrames(hold);
        Hold(red, {});
        world.StepFrames(1);
    }
    // Facing the other fighter.
    static Vec2 Forward(bool red, float up = 0.0f) { return Vec2{red ? -1.0f : 1.0f, up}.normalized(); }
    GameObject* Root(bool red) { return world.Find(red ? "Player 2" : "Player"); }
    RigidBody* Torso(bool red) { return Part(red ? "Body d" : "Body"); }
    // Looks among inactive objects too, so a hidden bar is still found. Null if the scene has no
    // bar of that name.
    barre* Bar(bool red) {
        GameObject* o = world.FindIncludingInactive(red ? kRedLifeBarName : kBlueLifeBarName);
        return o ? o->GetComponent<barre>() : nullptr;
    }
    // The parts are reached through their rigid bodies, then filtered by tag. The callers read a
    // sprite on each of them, and one also a collider.
    std::vector<GameObject*> BodyParts(bool red) {
        std::vector<GameObject*> out;
        for (RigidBody* b : Root(red)->GetComponentsInChildren<RigidBody>())
            if (IsBodyPart(*b->gameObject())) out.push_back(b->gameObject());
        return out;
    }
    // Mass-weighted centre of the bodies under a root: the joints pulling the limbs apart
    // after a move do not shift it.
    static Vec2 MassCentre(GameObject* root) {
        // Each position counts by its mass: 2 units of mass at x = 0 and 1 unit at x = 3 give a
        // centre at x = 1. The root needs at least one body that is not skipped, or the division
        // is by zero.
        Vec2 sum;
        float mass = 0.0f;
        for (RigidBody* b : root->GetComponentsInChildren<RigidBody>()) {
            if (b->gameObject()->GetComponent<DestroyInTime>()) continue;  // spells, the shield
            sum += b->position() * b->mass();
            mass += b->mass();
        }
        return sum / mass;
    }
    // Where the bodies met, from where their centre is after the step of the move: one
    // step of their mean velocity back (joints and collisions inside one fighter do not
    // move the centre; colliders are off then).
    static Vec2 MeetingPoint(GameObject* root) {
        // Total momentum over total mass is the velocity of the centre. With a centre at (3, 2), a
        // mean velocity of (5, 0) and a step of 0.02 s, say, the bodies met at (2.9, 2). The same
        // bodies must be skipped here as in MassCentre, or the two would speak of different
        // centres.
        Vec2 momentum;
        float mass = 0.0f;
        for (RigidBody* b : root->GetComponentsInChildren<RigidBody>()) {
            if (b->gameObject()->GetComponent<DestroyInTime>()) continue;
            momentum += b->velocity() * b->mass();
            mass += b->mass();
        }
        return MassCentre(root) - momentum / mass * TimeState::kFixedDeltaTime;
    }
};

// ------------------------------------------------------------------ Shuriken

class ThrownShuriken : public ThrownFight {};

// Walks through one full series on each side: three stars, each followed by its cooldown, then a
// fourth release that starts the rush, then the rush down to its end and the cooldown after it.
TEST_F(ThrownShuriken, ThreeStarsThenARushOnEachSide) {
    for (bool red : {false, true}) {
        SCOPED_TRACE(red ? "red" : "blue");
        Start(kShurikenId);
        Shuriken* s = Live<Shuriken>(red);
        ASSERT_NE(s, nullptr);
        ASSERT_NE(s->Montagne, nullptr);
        WarmUp(s);
        // Kept because the rush multiplies the steering by kRushSteerFactor and has to give back
        // exactly this value when it ends.
        const float steer = s->maniment;
        const Vec2 aim = Forward(red, 0.2f);
        for (int star = 1; star <= 3; ++star) {
            SCOPED_TRACE("star " + std::to_string(star));
            Gesture(red, aim);
            EXPECT_EQ(s->NumberShuriken, star);
            EXPECT_EQ(s->Cooldown, Shuriken::kThrowCooldown);
            EXPECT_FALSE(s->symboleUlt->enabled());
            EXPECT_TRUE(s->Montagne->activeSelf());
            RigidBody* body = s->Montagne->GetComponent<RigidBody>();
            const Vec2 v = body->velocity();
            // Impulse over mass is the speed a star gains from rest; half of it is asked for,
            // which leaves room for what the rest of the step does to it. The dot product of two
            // unit vectors above 0.9 means within about 26 degrees of the aim.
            EXPECT_GT(v.magnitude(), 0.5f * Shuriken::kStarImpulse / body->mass());
            EXPECT_GT(Vec2::Dot(v.normalized(), aim), 0.9f) << v.x << "," << v.y;
            // The ready light comes back in the very step the cooldown reaches 0; after
            // the third star the rush's light does instead.
            while (s->Cooldown > 0) {
                world.StepFrames(1);
                const bool ready = s->Cooldown <= 0;
                EXPECT_EQ(s->symboleUlt->enabled(), ready && star < 3) << "cooldown " << s->Cooldown;
                EXPECT_EQ(s->FireCooldownIndic->activeSelf(), ready && star == 3) << "cooldown " << s->Cooldown;
            }
            EXPECT_TRUE(AllBodiesSane());
        }

        // The shield and its sprite hang under the fighter but are no body parts. Their layer and
        // colour are noted before the rush, to be compared once it is over.
        GameObject* shield = Root(red)->FindChild(red ? "Shield d" : "Shield");
        auto* bubble = shield->GetComponent<SpriteRenderer>();
        const Color bubbleColour = bubble->color;
        const int shieldLayer = shield->layer();
        Collider* own = s->gameObject()->GetComponent<Collider>();
        // The same gesture as before, but with three stars counted it starts the rush and sets the
        // star count back to 0.
        Gesture(red, aim);
        ASSERT_TRUE(s->rushing());
        EXPECT_TRUE(s->fire->activeSelf());
        EXPECT_FALSE(s->FireCooldownIndic->activeSelf());
        EXPECT_EQ(s->FireCooldown, Shuriken::kRushSteps);
        EXPECT_EQ(s->Cooldown, Shuriken::kRushCooldown);
        EXPECT_EQ(s->NumberShuriken, 0);
        EXPECT_FLOAT_EQ(s->maniment, steer * Shuriken::kRushSteerFactor);
        // The weapon's own collider is off for the length of the rush, and the limbs move to layer
        // 20 with their sprites fully transparent.
        EXPECT_FALSE(own->enabled());
        for (GameObject* part : BodyParts(red)) {
            EXPECT_EQ(part->layer(), 20) << part->name;
            EXPECT_EQ(part->GetComponent<SpriteRenderer>()->color.a, 0.0f) << part->name;
        }
        // The fireball is seen, the fighter is not.
        for (SpriteRenderer* flame : s->fire->GetComponentsInChildren<SpriteRenderer>())
            EXPECT_GT(flame->color.a, 0.5f);

        // The count stands at kRushSteps after the gesture and loses one per step until it reads
        // 2, so a count of 50 would take 48 steps. The limit of 200 only stops the loop if the
        // rush never ends.
        int steps = 0;
        while (s->rushing() && steps < 200) {
            world.StepFrames(1);
            ++steps;
        }
        EXPECT_EQ(steps, Shuriken::kRushSteps - 2) << "the rush ends when its count reaches 2";
        // The cooldown runs during the rush, not after it, so it has lost exactly as many steps as
        // the rush lasted.
        EXPECT_EQ(s->Cooldown, Shuriken::kRushCooldown - steps);
        EXPECT_FLOAT_EQ(s->maniment, steer);
        EXPECT_FALSE(s->fire->activeSelf());
        EXPECT_TRUE(own->enabled());
        for (GameObject* part : BodyParts(red)) {
            // Each side has its own layer to return to, 11 for red and 8 for blue. Mixing them up
            // would leave a fighter on its opponent's layer.
            EXPECT_EQ(part->layer(), red ? 11 : 8) << part->name;
            EXPECT_EQ(part->GetComponent<SpriteRenderer>()->color.a, 1.0f) << part->name;
        }
        // Sprites that are not body parts get back what they had, not the body's layer.
        EXPECT_EQ(shield->layer(), shieldLayer);
        EXPECT_EQ(bubble->color, bubbleColour);
        while (s->Cooldown > 0) world.StepFrames(1);
        EXPECT_TRUE(s->symboleUlt->enabled()) << "a star is ready again";
        EXPECT_TRUE(AllBodiesSane());
    }
}

TEST_F(ThrownShuriken, RushCarriesTheFighterIntoItsOpponent) {
    for (bool red : {false, true}) {
        SCOPED_TRACE(red ? "red" : "blue");
        Start(kShurikenId);
        Shuriken* s = Live<Shuriken>(red);
        WarmUp(s);
        // Setting the count by hand stands in for three throws and their cooldowns: the next
        // release starts the rush at once.
        s->NumberShuriken = Shuriken::kStarsBeforeRush;
        // Both positions and the opponent's life are noted before the gesture, since the rush
        // already moves the fighter in the release step.
        const Vec2 start = Torso(red)->position();
        const Vec2 foe = Torso(!red)->position();
        const float foeHp = Bar(!red)->Hp;
        Gesture(red, Forward(red));
        ASSERT_TRUE(s->rushing());
        // Steered at the opponent, as a player would.
        while (s->rushing()) {
            // The direction is taken anew before each step, from the fireball to where the
            // opponent is now, because both move during the rush.
            Hold(red, (Torso(!red)->position() - s->fire->transform().position()).normalized());
            world.StepFrames(1);
        }
        Hold(red, {});
        // Projected on the side's own forward direction, so red flying towards negative x gives a
        // positive distance and one bound serves both sides.
        const float travelled = Vec2::Dot(Torso(red)->position() - start, Forward(red));
        EXPECT_GT(travelled, 5.0f) << "the fireball flies";
        const float pushed = Vec2::Distance(Torso(!red)->position(), foe);
        // Either sign of contact is enough, as a hit may take life or only shove the opponent
        // away.
        EXPECT_TRUE(Bar(!red)->Hp < foeHp || pushed > 1.5f) << "hp " << Bar(!red)->Hp << " pushed " << pushed;
        EXPECT_TRUE(AllBodiesSane());
    }
}

// One round per stick direction: a rush steered into a wall may decide the round.
class ThrownShurikenRush : public ThrownFight, public ::testing::WithParamInterface<Vec2> {};

// The three upward directions strain the limit on height, the two sideways ones the limit on
// speed; each runs as a test of its own.
INSTANTIATE_TEST_SUITE_P(Thrown, ThrownShurikenRush,
                         ::testing::Values(Vec2{0, 1}, Vec2{1, 1}, Vec2{-1, 1}, Vec2{1, 0}, Vec2{-1, 0}));

TEST_P(ThrownShurikenRush, HeldUnderItsTopSpeedAndCeilingWhereverItIsSteered) {
    const Vec2 d = GetParam();
    Start(kShurikenId);
    Shuriken* s = Live<Shuriken>(false);
    WarmUp(s);
    // The two limits must be set to mean anything here: a value of 0 would say nothing about
    // whether the rush is held back.
    ASSERT_GT(s->rushTopSpeed, 0.0f);
    ASSERT_GT(s->rushMaxRise, 0.0f);
    s->NumberShuriken = Shuriken::kStarsBeforeRush;
    // Not the ground but the height of the weapon's body before the rush; the permitted rise is
    // counted from there.
    const float floor = s->rb->position().y;
    Gesture(false, d);
    ASSERT_TRUE(s->rushing());
    Hold(false, d);
    // Both start below any value that can be expected, so the first sample replaces them. Height
    // is read on the weapon's body, speed on the torso.
    float top = -100.0f, fastest = 0.0f;
    for (int i = 0; i < 20; ++i) world.StepFrames(1);  // up to speed
    while (s->rushing()) {
        world.StepFrames(1);
        top = std::max(top, s->rb->position().y);
        fastest = std::max(fastest, Torso(false)->velocity().magnitude());
    }
    Hold(false, {});
    // One step of the twentyfold push comes on top of each bound.
    EXPECT_LT(fastest, s->rushTopSpeed + 4.0f);
    EXPECT_LT(top, floor + s->rushMaxRise + 2.0f);
    // A hundred steps of ordinary play after the rush, so that joints strained by the flight would
    // show up as bodies out of place.
    world.StepFrames(100);
    EXPECT_TRUE(AllBodiesSane());
}

// A stop of play must take away the rush's push without freezing its count, or the fighter would
// stay hidden and on layer 20 for as long as play stands still.
TEST_F(ThrownShuriken, StoppedPlayTakesThePushOutOfTheRushButItStillEnds) {
    Start(kShurikenId);
    Shuriken* s = Live<Shuriken>(false);
    WarmUp(s);
    s->NumberShuriken = Shuriken::kStarsBeforeRush;
    Gesture(false, Forward(false));
    ASSERT_TRUE(s->rushing());
    // Set only once the rush is running, so that the stop falls in the middle of it.
    hub->_isStop = true;
    const float x = Torso(false)->position().x;
    Hold(false, Forward(false));
    world.StepFrames(60);
    // Walking alone covers some six units in this time, the rush three times that.
    EXPECT_LT(Torso(false)->position().x - x, 10.0f) << "no flight while play is stopped";
    while (s->rushing()) world.StepFrames(1);
    Hold(false, {});
    // Layer 8 on the torso shows that the end of the rush gave the fighter back even though play
    // was still stopped.
    EXPECT_EQ(world.Find("Body")->layer(), 8);
    hub->_isStop = false;
    EXPECT_TRUE(AllBodiesSane());
}

// The weapon may be switched off while its fighter is invisible and on another layer. No step runs
// between the switch and the checks, so giving the fighter back has to happen in the deactivation
// itself.
TEST_F(ThrownShuriken, WeaponSwitchedOffMidRushGivesTheFighterBack) {
    Start(kShurikenId);
    Shuriken* s = Live<Shuriken>(false);
    WarmUp(s);
    s->NumberShuriken = Shuriken::kStarsBeforeRush;
    Gesture(false, Forward(false));
    ASSERT_TRUE(s->rushing());
    world.StepFrames(10);
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->rushing());
    EXPECT_EQ(s->FireCooldown, 0);
    for (GameObject* part : BodyParts(false)) {
        EXPECT_EQ(part->layer(), 8) << part->name;
        EXPECT_EQ(part->GetComponent<SpriteRenderer>()->color.a, 1.0f) << part->name;
    }
}

// ------------------------------------------------------------------ Knife

class ThrownKnife : public ThrownFight {};

// Follows a series of three slashes with their trail, push and cooldown, then checks that the aim
// and the ready light stay locked during the long cooldown that closes the series.
TEST_F(ThrownKnife, ThreeSlashesThenTheLongCooldownOnEachSide) {
    for (bool red : {false, true}) {
        SCOPED_TRACE(red ? "red" : "blue");
        Start(kKnifeId);
        Knife* k = Live<Knife>(red);
        ASSERT_NE(k, nullptr);
        WarmUp(k);
        EXPECT_EQ(k->ImageIsReady->color, k->SideColour());
        // The object that pushes is switched on by a slash and off again by a count of its own, so
        // it is watched apart from the slice and the trail.
        GameObject* push = k->knockBack->gameObject();
        for (int slash = 1; slash <= 3; ++slash) {
            SCOPED_TRACE("slash " + std::to_string(slash));
            while (k->Cooldown > 0) world.StepFrames(1);
            Gesture(red, Forward(red, 0.3f));
            // The count runs 1, 2, 0: the third slash closes the series, and the same slash gets
            // the long cooldown in place of the short one.
            EXPECT_EQ(k->numberOfUlt, slash % 3);
            EXPECT_EQ(k->Cooldown, slash < 3 ? Knife::kSlashCooldown : Knife::kSeriesCooldown);
            EXPECT_TRUE(k->SliceKnife->activeSelf());
            const Vec2 v = k->SliceKnife->GetComponent<RigidBody>()->velocity();
            EXPECT_GT(Vec2::Dot(v.normalized(), Forward(red, 0.3f)), 0.9f);
            EXPECT_TRUE(push->activeSelf()) << "the slash pushes";
            // The trail: full width at the slash, one step of narrowing already, its
            // start where the slash began and its end on the knife.
            LineRenderer* trail = k->TraceKnife;
            EXPECT_TRUE(trail->gameObject()->activeSelf());
            // Only the start of the trail narrows, by 0.001 in the release step; the end keeps its
            // 0.95 here.
            EXPECT_NEAR(trail->endWidth, 0.95f, 1e-5f);
            EXPECT_NEAR(trail->startWidth, 0.949f, 1e-5f);
            // The release step has already used one of the steps during which the trail follows
            // the knife.
            EXPECT_EQ(k->timeSlach, Knife::kTrailFollowSteps - 1);
            int steps = 0;
            while (trail->gameObject()->activeSelf() && steps < 60) {
                // Read before the step, because the trail's end is set to where the knife stood
                // when the step began. Comparing with the position after the step would be off by
                // one step of movement.
                const Vec2 knife = k->transform().position();
                world.StepFrames(1);
                ++steps;
                // The release step counts for the push as well. With knockBackSteps at 5, it is
                // still on after steps 1 to 3 of this loop and off from step 4.
                EXPECT_EQ(push->activeSelf(), steps < k->knockBackSteps - 1) << "step " << steps;
                EXPECT_LT(Vec2::Distance(trail->points[1], knife), 1e-4f) << "the end follows the knife";
            }
            // One narrowing took place inside the gesture, so the 18th falls on the 17th step
            // counted here.
            EXPECT_EQ(steps, 17) << "the start width falls under 0.1 at the 18th narrowing";
            if (slash < 3) {
                EXPECT_EQ(k->ImageIsReady->color, k->SideColour());
            }
        }
        // White marks the long cooldown; after the first two slashes the light was still in the
        // side's colour.
        EXPECT_EQ(k->ImageIsReady->color, Color::White());
        // The aim is frozen until the cooldown falls under 150.
        const Vec2 aim = k->YoyoPower;
        // The stick is pushed straight down, far from the last aim, so an aim that still followed
        // it would show at once. Five steps keep well within the locked stretch.
        Hold(red, {0, -1});
        world.StepFrames(5);
        EXPECT_EQ(k->YoyoPower, aim);
        EXPECT_FALSE(k->PowerhitReady);
        Hold(red, {});
        while (k->Cooldown > 0) world.StepFrames(1);
        EXPECT_EQ(k->ImageIsReady->color, k->SideColour());
        EXPECT_TRUE(AllBodiesSane());
    }
}

// Follows the slice's own count through the move: colliders off at 1, the thrower carried past the
// slice at 8, the slice ended and the colliders back on after 15.
TEST_F(ThrownKnife, SliceCarriesItsThrowerAlong) {
    for (bool red : {false, true}) {
        SCOPED_TRACE(red ? "red" : "blue");
        Start(kKnifeId);
        Knife* k = Live<Knife>(red);
        WarmUp(k);
        auto* carry = k->SliceKnife->GetComponent<teleportKnife>();
        GameObject* root = Root(red);
        GameObject* head = world.Find(red ? "Head (3)" : "Head");
        // Taken before the gesture, so that the distance covered includes the thrower's movement
        // from the release onwards.
        const Vec2 from = Torso(red)->position();
        Gesture(red, Forward(red, 0.3f));
        ASSERT_EQ(carry->time, 0) << "the slice's own count starts in the next step";
        world.StepFrames(1);
        ASSERT_EQ(carry->time, 1);
        // Pass-through at once, all but the slice itself.
        EXPECT_FALSE(head->GetComponent<Collider>()->enabled());
        EXPECT_FALSE(k->gameObject()->GetComponent<Collider>()->enabled());
        EXPECT_TRUE(k->SliceKnife->GetComponent<Collider>()->enabled());
        // Head and weapon are only samples; the count shows that the rest of the thrower's
        // colliders went off with them.
        EXPECT_GT(carry->collidersOff(), 10u);
        while (carry->time < 7) world.StepFrames(1);
        // Slice and torso are read one step before the move, since the move works from where they
        // stand when its step begins. Read after it, the torso would already be displaced.
        const Vec2 slice = k->SliceKnife->transform().position();
        const Vec2 torso = Torso(red)->position();
        world.StepFrames(1);
        ASSERT_EQ(carry->time, 8);
        EXPECT_NEAR(carry->DistanceToTeleport.x, slice.x - torso.x, 1e-4f);
        EXPECT_NEAR(carry->DistanceToTeleport.y, slice.y - torso.y, 1e-4f);
        // The thrower lands half as far beyond the slice as it was behind it. A slice at (4, 3)
        // and a torso at (0, 1) give an offset of (4, 2) and a target of (6, 4).
        const Vec2 target = slice + carry->DistanceToTeleport * 0.5f;
        EXPECT_LT(Vec2::Distance(MeetingPoint(root), target), 0.05f) << "every body meets past the slice";
        // Measured along the side's forward direction, so a move backwards fails whatever its
        // length.
        EXPECT_GT(Vec2::Dot(MassCentre(root) - from, Forward(red)), 2.0f);
        while (k->SliceKnife->activeSelf() && carry->time < 30) world.StepFrames(1);
        EXPECT_FALSE(k->SliceKnife->activeSelf()) << "the slice ends itself after its 15th step";
        EXPECT_EQ(carry->collidersOff(), 0u);
        // Inactive children are searched too, so that a collider left disabled on a hidden object
        // is found as well.
        for (Collider* c : root->GetComponentsInChildren<Collider>(true))
            EXPECT_TRUE(c->enabled()) << c->gameObject()->name;
        EXPECT_GT(Torso(red)->velocity().y, 0.0f) << "a hop out of the move";
        world.StepFrames(30);
        EXPECT_TRUE(AllBodiesSane());
    }
}

TEST_F(ThrownKnife, SlashWhileTheSliceFliesThrowsNothingNew) {
    Start(kKnifeId);
    Knife* k = Live<Knife>(false);
    WarmUp(k);
    auto* carry = k->SliceKnife->GetComponent<teleportKnife>();
    Gesture(false, Forward(false, 0.3f));
    ASSERT_TRUE(k->SliceKnife->activeSelf());
    // Forces what can otherwise only happen when the short cooldown runs out early: a second slash
    // with the first slice still in flight.
    k->Cooldown = 1;  // the next slash may come before the slice has landed
    const int time = carry->time;
    // A hold of 1 makes this gesture two steps long, which is why the slice's count has grown by
    // exactly 2 below. A restarted slice would have begun again from 0.
    Gesture(false, {0, -1}, 1);
    EXPECT_EQ(k->numberOfUlt, 2) << "the slash counts";
    EXPECT_NEAR(k->TraceKnife->startWidth, 0.949f, 1e-5f) << "and draws its trail";
    EXPECT_TRUE(k->SliceKnife->activeSelf());
    EXPECT_EQ(carry->time, time + 2) << "the slice in flight carries on";
    // The second aim is straight down, so a fresh throw would have taken the forward speed away.
    EXPECT_GT(k->SliceKnife->GetComponent<RigidBody>()->velocity().x, 5.0f) << "not thrown again downwards";
}

// Switching the slice off before its last step skips the part that turns the colliders back on.
// The thrower keeps passing through things until another slice runs to its end.
TEST_F(ThrownKnife, SliceCutShortLeavesTheThrowerPassThroughUntilANewSliceEnds) {
    Start(kKnifeId);
    Knife* k = Live<Knife>(false);
    WarmUp(k);
    Collider* head = world.Find("Head")->GetComponent<Collider>();
    Gesture(false, Forward(false));
    // Three steps are enough for the slice to have switched the colliders off, yet well short of
    // its move at the 8th.
    world.StepFrames(3);
    k->SliceKnife->SetActive(false);
    EXPECT_EQ(k->SliceKnife->GetComponent<teleportKnife>()->time, 0);
    world.StepFrames(40);
    EXPECT_FALSE(head->enabled()) << "nothing else switches the colliders back on";
    Gesture(false, Forward(false));
    for (int i = 0; i < 20 && k->SliceKnife->activeSelf(); ++i) world.StepFrames(1);
    EXPECT_FALSE(k->SliceKnife->activeSelf());
    // This check also proves that a second slice was thrown: had the gesture done nothing, the
    // slice would be inactive just the same, but the head would still be off.
    EXPECT_TRUE(head->enabled());
    EXPECT_TRUE(AllBodiesSane());
}

// With play stopped the slice still counts to its end and makes the thrower solid again, but
// leaves out the move.
TEST_F(ThrownKnife, StoppedPlayLeavesTheThrowerWhereItFroze) {
    Start(kKnifeId);
    Knife* k = Live<Knife>(false);
    WarmUp(k);
    Gesture(false, Forward(false));
    hub->_isStop = true;
    // The bound of 1.0 on this distance leaves room for the fighter's own settling, yet is less
    // than the jump of over 2 units a real move makes.
    const Vec2 before = MassCentre(Root(false));
    for (int i = 0; i < 20 && k->SliceKnife->activeSelf(); ++i) world.StepFrames(1);
    EXPECT_FALSE(k->SliceKnife->activeSelf());
    EXPECT_LT(Vec2::Distance(MassCentre(Root(false)), before), 1.0f) << "no move while play is stopped";
    EXPECT_TRUE(world.Find("Head")->GetComponent<Collider>()->enabled()) << "but solid again";
    hub->_isStop = false;
}

// ------------------------------------------------------------------ the thrower's move

// A bare world: ground, a wall, a thrower of two weightless bodies and its projectile.
class ThrownMove : public ::testing::Test {
protected:
    // The game manager is dropped so that a fight played earlier in the same run, with its stop
    // flag and settings, has no say in this world.
    void SetUp() override {
        Log::SetEcho(false);
        GameManager::instance.reset();
        // The ground is 2 high around y = -1, so its top lies at y = 0. The wall is 1 wide around
        // x = 6.5, so its near face lies at kWallFace, 6.
        Solid("Ground", {0, -1}, {60, 2});
        Solid("Wall", {kWallFace + 0.5f, 10}, {1, 20});
        root = world.CreateObject("Thrower");
        // Torso and limb are not joined and start one unit apart, so that meeting at one point is
        // the work of the move alone.
        torso = Body("Torso", {0, 3});
        limb = Body("Limb", {0, 2});
        world.StepFrames(1);
    }
    // The thrower at rest where every case starts.
    void Place() {
        // Velocities are cleared as well as positions, because each move ends by giving the bodies
        // a speed that would carry over into the next case.
        for (auto [o, at] : {std::pair{torso, Vec2{0, 3}}, std::pair{limb, Vec2{0, 2}}}) {
            auto* b = o->GetComponent<RigidBody>();
            b->SetPosition(at);
            b->SetVelocity({0, 0});
        }
    }
    // Scenery on layer 10 has a collider but no rigid body, so nothing pushes it away.
    void Solid(const char* name, Vec2 at, Vec2 size) {
        GameObject* o = world.CreateObject(name);
        o->SetLayer(10);
        o->transform().SetPosition(at);
        o->AddComponent<BoxCollider>(size);
    }
    // Hangs under the thrower's root unless told otherwise, so the move finds it when it goes
    // through the thrower's children.
    GameObject* Body(const char* name, Vec2 at, GameObject* parent = nullptr) {
        GameObject* o = world.CreateObject(name, parent ? parent : root);
        o->SetLayer(8);
        o->transform().SetPosition(at);
        auto* b = o->AddComponent<RigidBody>();
        // Without gravity a body stays exactly where it was put, and the expected landing points
        // can be worked out by hand.
        b->SetGravityScale(0);
        o->AddComponent<CircleCollider>(0.2f);
        return o;
    }
    // The projectile, resting at `at` under the thrower's root as in the game.
    template <class T>
    T* Projectile(const char* name, Vec2 at) {
        GameObject* o = Body(name, at);
        // Switched off before the move is added, so that its count starts only when the test
        // activates it. The lifetime of 100 steps is longer than either timeline, 15 or 35, and so
        // never ends the projectile first.
        o->SetActive(false);
        o->AddComponent<DestroyInTime>()->timeToDesactive = 100;
        auto* move = o->AddComponent<T>();
        // The move shifts the bodies under PointToChange and measures its offset from Corps to the
        // projectile.
        move->PointToChange = root;
        move->Corps = torso;
        move->xVeloce = 1.1f;
        move->yVeloce = 2.2f;
        return move;
    }
    static constexpr float kWallFace = 6.0f;
    World world;
    GameObject* root = nullptr;
    GameObject* torso = nullptr;
    GameObject* limb = nullptr;
};

// One loop checks both projectiles step by step: offAt is the step in which the colliders go off,
// moveAt that of the jump, endAt that of the end, and share how much of the offset is added beyond
// the projectile.
TEST_F(ThrownMove, SliceAndOrbTimelines) {
    struct Case {
        bool orb;
        int offAt, moveAt, endAt;
        float share;
    };
    for (const Case& c : {Case{false, 1, 8, 15, 0.5f}, Case{true, 33, 34, 35, 0.1f}}) {
        SCOPED_TRACE(c.orb ? "orb" : "slice");
        Place();
        // Something of the thrower's own with a lifetime (a spell, the shield).
        GameObject* kept = Body("Spell", {-2, 3});
        // Long enough to outlive both timelines, so that it is the move, not the lifetime, that
        // decides what becomes of this body.
        kept->AddComponent<DestroyInTime>()->timeToDesactive = 1000;
        ThrowerMove* move = c.orb ? static_cast<ThrowerMove*>(Projectile<teleport>("Orb", {2, 4}))
                                  : Projectile<teleportKnife>(teleportKnife::kSliceName, {2, 4});
        GameObject* p = move->gameObject();
        p->SetActive(true);
        Collider* torsoShape = torso->GetComponent<Collider>();
        for (int step = 1; step <= c.endAt; ++step) {
            world.StepFrames(1);
            // The last step ends the projectile, and that puts its count back to 0.
            ASSERT_EQ(move->time, step < c.endAt ? step : 0);
            // Off from offAt up to the step before endAt: steps 1 to 14 for the slice, 33 and 34
            // for the orb.
            const bool off = step >= c.offAt && step < c.endAt;
            EXPECT_EQ(torsoShape->enabled(), !off) << "step " << step;
            EXPECT_EQ(limb->GetComponent<Collider>()->enabled(), !off) << "step " << step;
            EXPECT_TRUE(p->GetComponent<Collider>()->enabled()) << "the projectile keeps colliding";
            // The orb spares what carries a lifetime; the slice only spares itself.
            EXPECT_EQ(kept->GetComponent<Collider>()->enabled(), !off || c.orb) << "step " << step;
            if (step == c.moveAt) {
                // The offset from torso to projectile is (2, 1). The slice adds half of it and
                // lands at (3, 4.5), the orb a tenth and lands at (2.2, 4.1).
                const Vec2 target = Vec2{2, 4} + (Vec2{2, 4} - Vec2{0, 3}) * c.share;
                EXPECT_LT(Vec2::Distance(torso->transform().position(), target), 1e-3f);
                EXPECT_LT(Vec2::Distance(limb->transform().position(), target), 1e-3f);
                // Compares two truths: the spell is still in its place exactly when the orb made
                // the move. The slice takes it along with the rest.
                EXPECT_EQ(Vec2::Distance(kept->transform().position(), Vec2{-2, 3}) < 1e-3f, c.orb)
                    << "the orb does not move what carries a lifetime";
            }
        }
        EXPECT_FALSE(p->activeSelf());
        EXPECT_EQ(move->collidersOff(), 0u);
        const Vec2 v = torso->GetComponent<RigidBody>()->velocity();
        // The fields were 1.1 and 2.2, and the bodies leave with 1.0 and 2.0: each is divided by
        // 1.1.
        EXPECT_NEAR(v.x, 1.0f, 1e-4f);
        EXPECT_NEAR(v.y, 2.0f, 1e-4f);
        // The next case needs a thrower with nothing left over under its root, as the move would
        // find that too. The step afterwards lets the removal take effect.
        world.Destroy(p);
        world.Destroy(kept);
        world.StepFrames(1);
    }
}

// From (0, 3) the three slices ask for (3, 4.5), which is free, for (7.5, 3), which lies beyond
// the wall face at 6, and for (1.5, -0.75), which lies below the ground. The landing point must
// end up at x of at most 5.3 and y of at least 1.8.
TEST_F(ThrownMove, NeverPutsTheThrowerInsideTheScenery) {
    struct Case {
        const char* what;
        Vec2 slice;
    };
    const float margin = 0.7f, clearance = 1.8f;
    for (const Case& c :
         {Case{"open air", {2, 4}}, Case{"past the wall", {5, 3}}, Case{"under the floor", {1, 0.5f}}}) {
        SCOPED_TRACE(c.what);
        Place();
        auto* move = Projectile<teleportKnife>(teleportKnife::kSliceName, c.slice);
        // Set before activation, so that the count starts with both limits in place.
        move->wallMargin = margin;
        move->floorClearance = clearance;
        move->gameObject()->SetActive(true);
        while (move->time < 8) world.StepFrames(1);
        const Vec2 from{0, 3};
        const Vec2 wanted = c.slice + (c.slice - from) * 0.5f;
        const Vec2 at = torso->transform().position();
        EXPECT_LT(Vec2::Distance(limb->transform().position(), at), 1e-3f);
        EXPECT_LE(at.x, kWallFace - margin + 1e-3f) << "short of the wall";
        EXPECT_GE(at.y, clearance - 1e-3f) << "room for the legs above the floor";
        // True for the open air alone, where nothing stands in the way and the landing point must
        // not be altered at all.
        if (wanted.x < kWallFace - margin && wanted.y > clearance) {
            EXPECT_LT(Vec2::Distance(at, wanted), 1e-3f);
        }
        // Along the way it was thrown, as far as the scenery lets it.
        EXPECT_GT(Vec2::Dot(at - from, (wanted - from).normalized()), 0.5f);
        while (move->gameObject()->activeSelf()) world.StepFrames(1);
        world.Destroy(move->gameObject());
        world.StepFrames(1);
    }
}

// ------------------------------------------------------------------ Boomerang

class ThrownBoomerang : public ThrownFight {};

// The shoe has two sets of values, one in the hand and one in flight. The throw and the catch must
// each change both the push and the damage.
TEST_F(ThrownBoomerang, ThrownFromTheHandAndCaughtBackOnEachSide) {
    for (bool red : {false, true}) {
        SCOPED_TRACE(red ? "red" : "blue");
        Start(kShoeId);
        Boomerang* b = Live<Boomerang>(red);
        ASSERT_NE(b, nullptr);
        WarmUp(b);
        ASSERT_TRUE(b->held());
        EXPECT_FLOAT_EQ(b->BoomStat->chocpowerWeapon, Boomerang::kHeldPush);
        EXPECT_LT(b->BoomStat->DAMAGE, Boomerang::kHeldDamage) << "not yet caught: the scene's held hit";
        // The distance while held, to be compared after the catch: a shoe caught too far out would
        // hang at arm's length.
        const float grip = b->Distance;
        Gesture(red, Forward(red, 0.2f));
        ASSERT_FALSE(b->held());
        EXPECT_FLOAT_EQ(b->BoomStat->chocpowerWeapon, Boomerang::kFlyingPush);
        EXPECT_FLOAT_EQ(b->BoomStat->DAMAGE, Boomerang::kFlyingDamage);
        const Vec2 v = b->rb->velocity();
        EXPECT_GT(Vec2::Dot(v, Forward(red, 0.2f)), 10.0f);
        // In flight the stick steers nothing and arms nothing.
        Hold(red, Forward(red));
        float farthest = 0.0f;
        // Starts at 1 because the release step has already been spent in the air. The limit of 300
        // ends the loop if the shoe never returns.
        int flight = 1;
        while (!b->held() && flight < 300) {
            world.StepFrames(1);
            ++flight;
            farthest = std::max(farthest, b->Distance);
            EXPECT_FALSE(b->PowerhitReady);
            // The extra 1.0 allows for what a single step may add after the speed has been
            // limited.
            EXPECT_LE(b->rb->velocity().magnitude(), Boomerang::kSpeedLimit + 1.0f);
        }
        Hold(red, {});
        ASSERT_TRUE(b->held()) << "it came back";
        // The shoe leaves from the hand, so without a delay it would count as caught at the very
        // moment it is thrown.
        EXPECT_GT(flight, Boomerang::kCatchDelay);
        EXPECT_GT(farthest, 4.0f);
        EXPECT_EQ(b->timeToRetakeBoomerang, 0);
        EXPECT_FLOAT_EQ(b->BoomStat->chocpowerWeapon, Boomerang::kHeldPush);
        EXPECT_FLOAT_EQ(b->BoomStat->DAMAGE, Boomerang::kHeldDamage);
        // Two steps for the grip to draw the shoe in from where it was caught.
        world.StepFrames(2);
        EXPECT_NEAR(b->Distance, grip, 0.25f) << "back in the grip, not at arm's length";
        EXPECT_TRUE(AllBodiesSane());
    }
}

TEST_F(ThrownBoomerang, WhatItStrikesSendsItBackThroughEverything) {
    Start(kShoeId);
    Boomerang* b = Live<Boomerang>(false);
    WarmUp(b);
    GameObject* foe = world.Find("Body d");
    // A contact made by hand and passed straight to the shoe, so that the test does not depend on
    // whether and when the flight meets the opponent.
    Collision hit;
    hit.gameObject = foe;
    hit.contacts = {{foe->transform().position(), {1, 0}}};
    // Held, contacts do nothing.
    b->OnCollisionEnter(hit);
    EXPECT_EQ(b->TimeRepear, 0);
    EXPECT_EQ(b->gameObject()->layer(), b->InitialLayer);

    Gesture(false, Forward(false));
    ASSERT_FALSE(b->held());
    b->OnCollisionEnter(hit);
    // After a strike both halves of the shoe go to layer 20 together. If one stayed behind, it
    // would still hit what the other passes through.
    EXPECT_EQ(b->gameObject()->layer(), 20);
    EXPECT_EQ(b->AutreBoomerang->layer(), 20);
    EXPECT_EQ(b->TimeRepear, Boomerang::kGhostSteps);
    EXPECT_EQ(b->timeRecoverBoomerang, Boomerang::kKickAfterHit);
    ASSERT_NE(b->explosion, nullptr);
    EXPECT_TRUE(b->explosion->activeSelf());
    EXPECT_LT(Vec2::Distance(b->explosion->transform().position(), hit.contacts[0].point), 1e-4f);
    int steps = 0;
    while (b->gameObject()->layer() == 20 && steps < 40) {
        world.StepFrames(1);
        ++steps;
    }
    // The count starts at kGhostSteps, loses one per step, and the layer returns when it reads 2.
    EXPECT_EQ(steps, Boomerang::kGhostSteps - 2);
    EXPECT_EQ(b->AutreBoomerang->layer(), b->InitialLayer);

    // A weapon bounces it straight back towards the hand.
    GameObject* blade = world.Find("Chaussure2");
    ASSERT_NE(blade, nullptr);
    // The shoe may have been caught while it was passing through things, and a held one ignores
    // contacts; the clash is tried only if it still flies.
    if (!b->held()) {
        Collision clash;
        clash.gameObject = blade;
        clash.contacts = {{b->transform().position(), {-1, 0}}};
        const Vec2 before = b->rb->velocity();
        const Vec2 toHand = b->bras->transform().position() - b->transform().position();
        b->OnCollisionEnter(clash);
        EXPECT_EQ(b->timeRecoverBoomerang, Boomerang::kKickAfterClash);
        EXPECT_EQ(b->TimeRepear, Boomerang::kGhostSteps);
        // The change of velocity is checked, not the velocity itself: a fast shoe may still be
        // moving away right after a kick towards the hand.
        EXPECT_GT(Vec2::Dot(b->rb->velocity() - before, toHand), 0.0f);
    }
}

// The flash where a thrown shoe strikes hurts the opponent once, never its owner, and
// shows again at the next strike.
TEST_F(ThrownBoomerang, ItsFlashHurtsTheOpponentOnceWhereItStrikes) {
    Start(kShoeId);
    Boomerang* b = Live<Boomerang>(false);
    WarmUp(b);
    // Thrown up and away, so the shoe itself strikes nobody.
    Gesture(false, Vec2{-0.3f, 1.0f}.normalized());
    ASSERT_FALSE(b->held());
    ASSERT_NE(b->explosion, nullptr);
    auto* bite = b->explosion->GetComponent<CollisionWeapon>();
    ASSERT_NE(bite, nullptr);
    GameObject* foe = world.Find("Body d");
    // The second strike shows that the flash can be used again: it must reappear and take life
    // anew after having ended.
    for (int strike = 1; strike <= 2; ++strike) {
        SCOPED_TRACE("strike " + std::to_string(strike));
        // Read at the start of each strike, so that the second one is not credited with the life
        // lost to the first.
        const float foeHp = Bar(true)->Hp, ownHp = Bar(false)->Hp;
        Collision hit;
        hit.gameObject = foe;
        hit.contacts = {{foe->transform().position(), {1, 0}}};
        b->OnCollisionEnter(hit);
        ASSERT_TRUE(b->explosion->activeInHierarchy());
        // The visible part is a child of its own, so the flash could take life without being seen;
        // both are checked.
        GameObject* look = b->explosion->FindChild("Shoe Flash Look");
        EXPECT_TRUE(look && look->activeInHierarchy()) << "the flash is seen";
        int steps = 0;
        while (b->explosion->activeSelf() && steps < 60) {
            world.StepFrames(1);
            ++steps;
        }
        EXPECT_FALSE(b->explosion->activeSelf()) << "the flash ends by itself";
        const float lost = foeHp - Bar(true)->Hp;
        EXPECT_GT(lost, 0.0f) << "the flash bites";
        // One hit, whatever part it met: at most the head's share of its damage.
        EXPECT_LE(lost, bite->DAMAGE / 1.2f + 1e-4f);
        EXPECT_FLOAT_EQ(Bar(false)->Hp, ownHp) << "never its owner";
        while (b->TimeRepear > 0) world.StepFrames(1);  // solid again for the next strike
    }
    EXPECT_TRUE(AllBodiesSane());
}

TEST_F(ThrownBoomerang, OutOfReachItIsKickedBackEveryThirtyEightSteps) {
    Start(kShoeId);
    Boomerang* b = Live<Boomerang>(false);
    WarmUp(b);
    // Thrown a little upwards and then frozen once it is 6 units away, so that it can neither come
    // back nor be caught and the kicks follow from the count alone.
    Gesture(false, Forward(false, 0.3f));
    while (b->Distance < 6.0f && !b->held()) world.StepFrames(1);
    ASSERT_FALSE(b->held());
    b->rb->SetConstraints(RigidbodyConstraints::FreezeAll);  // held out of reach
    Collision clash;
    clash.gameObject = world.Find("Chaussure2");
    clash.contacts = {{b->transform().position(), {-1, 0}}};
    // The clash sets the count to kKickAfterClash, which gives the series of kicks a known start.
    b->OnCollisionEnter(clash);
    std::vector<int> kicks;
    for (int step = 1; step <= 160; ++step) {
        const int before = b->timeRecoverBoomerang;
        world.StepFrames(1);
        // A kick shows as the count jumping from 3 to kKickRepeat instead of dropping to 2. The
        // first comes kKickAfterClash - 2 steps after the clash, the next ones kKickRepeat - 2
        // steps apart, the 38 of the test's name.
        if (before == 3 && b->timeRecoverBoomerang == Boomerang::kKickRepeat) kicks.push_back(step);
    }
    ASSERT_GE(kicks.size(), 3u);
    EXPECT_EQ(kicks[0], Boomerang::kKickAfterClash - 2);
    for (std::size_t i = 1; i < kicks.size(); ++i) EXPECT_EQ(kicks[i] - kicks[i - 1], Boomerang::kKickRepeat - 2);
    EXPECT_FALSE(b->held());
    b->rb->SetConstraints(RigidbodyConstraints::None);
}

// ------------------------------------------------------------------ Baguette

class ThrownBaguette : public ThrownFight {};

// Six rounds, three spells on two sides. The spell is chosen by hand, and the wand's direction is
// read just before the cast to be compared with the flight.
TEST_F(ThrownBaguette, EachSpellLeavesTheWandTipOnEachSide) {
    struct Spell {
        int state;
        float strength;  // launch impulse per unit of `speed`, each axis
    };
    for (bool red : {false, true})
        for (const Spell& spell :
             {Spell{Baguette::kAttack, 1.0f}, Spell{Baguette::kCrate, 2.0f}, Spell{Baguette::kTeleport, 1.0f / 1.5f}}) {
            SCOPED_TRACE(std::string(red ? "red" : "blue") + " spell " + std::to_string(spell.state));
            Start(kWandId);
            Baguette* w = Live<Baguette>(red);
            ASSERT_NE(w, nullptr);
            WarmUp(w);
            // Each spell has its own pool, and a cast activates the first free object in it; in a
            // fresh round that is entry 0.
            std::vector<GameObject*>& pool = spell.state == Baguette::kAttack  ? w->arrow
                                             : spell.state == Baguette::kCrate ? w->caisse
                                                                               : w->Teleportation;
            ASSERT_FALSE(pool.empty());
            w->StatePower = spell.state;
            Hold(red, Forward(red, 1.0f));  // the wand raised, clear of the ground
            world.StepFrames(15);
            Hold(red, {});
            // The wand's right axis points along it for blue and the opposite way for red. It is
            // read between lifting the finger and the release step, which is why Gesture() is not
            // used here.
            const Vec2 tip = w->transform().right() * (red ? -1.0f : 1.0f);
            const float turn = w->transform().rotation();
            world.StepFrames(1);
            EXPECT_EQ(w->Cooldown, Baguette::kSpellCooldown);
            // Casting picks the next pending spell, so StatePower no longer holds the one just
            // thrown; it only has to be one of the three.
            EXPECT_GE(w->StatePower, 0);
            EXPECT_LE(w->StatePower, 2);
            GameObject* cast = pool[0];
            ASSERT_TRUE(cast->activeSelf());
            for (std::size_t i = 1; i < pool.size(); ++i) EXPECT_FALSE(pool[i]->activeSelf());
            RigidBody* body = cast->GetComponent<RigidBody>();
            // The impulse has strength times speed on each axis, so its length is the square root
            // of 2 times that. A crate with strength 2, speed 10 and mass 2 would leave at about
            // 14.1.
            const float expected = spell.strength * w->speed * std::sqrt(2.0f) / body->mass();
            EXPECT_NEAR(body->velocity().magnitude(), expected, 0.25f * expected);
            EXPECT_GT(Vec2::Dot(body->velocity().normalized(), tip), 0.9f) << "out of the tip";
            if (spell.state == Baguette::kCrate) {
                // The difference is wrapped before it is compared, so that angles of 359 and -1
                // degrees count as equal.
                EXPECT_NEAR(WrapAngle(cast->transform().rotation() - (turn + w->spellFrameTurn + 45.0f)), 0.0f, 10.0f);
                EXPECT_GT(Vec2::Dot(cast->transform().position() - w->transform().position(), tip), 0.8f)
                    << "a step ahead of the wand";
            }
            world.StepFrames(20);
            EXPECT_TRUE(AllBodiesSane());
        }
}

// With no free object in the pool a cast has nothing to launch. It must not take one that is in
// use, and the cooldown starts all the same.
TEST_F(ThrownBaguette, FullPoolCastsNothingButStillCoolsDown) {
    Start(kWandId);
    Baguette* w = Live<Baguette>(false);
    WarmUp(w);
    std::vector<Vec2> parked;
    for (GameObject* b : w->arrow) {
        b->SetActive(true);
        b->GetComponent<RigidBody>()->SetConstraints(RigidbodyConstraints::FreezeAll);
        // Parked one unit above another, at (-15, 15), (-15, 16) and so on, and frozen there, so
        // that a relaunched one would be seen to have moved.
        b->GetComponent<RigidBody>()->SetPosition({-15.0f, 15.0f + static_cast<float>(parked.size())});
        // A count set this far back keeps the lifetime from ending any of them and so freeing a
        // place during the test.
        b->GetComponent<DestroyInTime>()->time = -1000;
        parked.push_back(b->transform().position());
    }
    w->StatePower = Baguette::kAttack;
    Gesture(false, Forward(false));
    EXPECT_EQ(w->Cooldown, Baguette::kSpellCooldown);
    for (std::size_t i = 0; i < parked.size(); ++i)
        EXPECT_LT(Vec2::Distance(w->arrow[i]->transform().position(), parked[i]), 0.01f) << "none was picked";
}

TEST_F(ThrownBaguette, TipSparklesAnnounceThePendingSpell) {
    Start(kWandId);
    Baguette* w = Live<Baguette>(false);
    ASSERT_NE(w->TrailBaguette, nullptr);
    // The sparkles show the pending spell from the start of the round, before any power hit is
    // possible.
    EXPECT_EQ(w->TrailBaguette->startColor, Baguette::SpellColour(w->StatePower));
    WarmUp(w);
    EXPECT_EQ(Baguette::SpellColour(Baguette::kAttack), Color(1, 0, 0));
    EXPECT_EQ(Baguette::SpellColour(Baguette::kCrate), Color(0, 1, 0));
    EXPECT_EQ(Baguette::SpellColour(Baguette::kTeleport), Color(1, 0, 1));
    // A spell set by hand shows after one step, as long as the wand is ready.
    w->StatePower = Baguette::kCrate;
    world.StepFrames(1);
    EXPECT_EQ(w->TrailBaguette->startColor, Color(0, 1, 0));
    Gesture(false, Forward(false));
    // Cooling down, it keeps the colour of the spell just cast.
    w->StatePower = Baguette::kTeleport;
    world.StepFrames(10);
    EXPECT_EQ(w->TrailBaguette->startColor, Color(0, 1, 0));
    while (w->Cooldown > 0) world.StepFrames(1);
    // As soon as the cooldown is over the sparkles take the colour of the spell now pending.
    EXPECT_EQ(w->TrailBaguette->startColor, Color(1, 0, 1));
}

// The orb's move in a real fight. It must carry the thrower and switch the wand's collider off,
// yet spare the shield and the crate, which it neither moves nor makes pass-through.
TEST_F(ThrownBaguette, OrbCarriesItsThrowerWhileSpellsAndShieldKeepColliding) {
    Start(kWandId);
    Baguette* w = Live<Baguette>(false);
    WarmUp(w);
    GameObject* root = Root(false);
    // A crate of its own lying about, which must stay where it is.
    GameObject* crate = w->caisse[0];
    crate->SetActive(true);
    crate->GetComponent<RigidBody>()->SetPosition({-12.0f, 1.0f});
    Collider* shield = root->FindChild("Shield")->GetComponent<Collider>();
    Collider* wand = w->gameObject()->GetComponent<Collider>();
    w->StatePower = Baguette::kTeleport;
    const Vec2 from = MassCentre(root);
    Hold(false, Forward(false, 1.0f));
    world.StepFrames(15);
    Hold(false, {});
    world.StepFrames(1);
    GameObject* orb = w->Teleportation[0];
    ASSERT_TRUE(orb->activeSelf());
    // The orb counts by itself: at 33 the thrower's colliders are off, at 34 it jumps, at 35 the
    // orb is gone and the wand solid again.
    auto* move = orb->GetComponent<teleport>();
    while (move->time < 33) world.StepFrames(1);
    EXPECT_FALSE(wand->enabled());
    EXPECT_TRUE(shield->enabled());
    EXPECT_TRUE(crate->GetComponent<Collider>()->enabled());
    // Both positions are read right before the jump. The crate is free to roll or fall a little,
    // hence the bound of 0.5 instead of an exact match.
    const Vec2 crateAt = crate->transform().position();
    const Vec2 orbAt = orb->transform().position();
    world.StepFrames(1);
    // Only a tenth of the offset is added, so the thrower arrives just beyond the orb, not far
    // past it as with the slice.
    const Vec2 target = orbAt + move->DistanceToTeleport * 0.1f;
    EXPECT_LT(Vec2::Distance(MeetingPoint(root), target), 0.05f);
    EXPECT_GT(Vec2::Distance(MassCentre(root), from), 3.0f) << "a real jump";
    EXPECT_LT(Vec2::Distance(crate->transform().position(), crateAt), 0.5f);
    world.StepFrames(1);
    EXPECT_FALSE(orb->activeSelf());
    EXPECT_TRUE(wand->enabled());
    world.StepFrames(30);
    EXPECT_TRUE(AllBodiesSane());
}

// ------------------------------------------------------------------ banana

class ThrownBanana : public ThrownFight {
protected:
    // Returns a live banana without casting it: frozen 15 units up, where it touches nobody, and
    // with a lifetime that will not run out. The tests then hand it their contacts themselves.
    banana* Ready() {
        Start(kWandId);
        Baguette* w = Live<Baguette>(false);
        GameObject* o = w->arrow[0];
        o->SetActive(true);
        o->GetComponent<RigidBody>()->SetConstraints(RigidbodyConstraints::FreezeAll);
        o->GetComponent<RigidBody>()->SetPosition({0.0f, 15.0f});
        o->GetComponent<DestroyInTime>()->time = -1000;
        world.StepFrames(1);
        return o->GetComponent<banana>();
    }
    static Collision Touch(GameObject* o) {
        Collision c;
        c.gameObject = o;
        c.contacts = {{o->transform().position(), {0, 1}}};
        return c;
    }
};

// A banana touching one limb takes hold of the whole fighter: it finds both torso bodies, raises
// their drag, switches their balance off and turns them until its count runs out.
TEST_F(ThrownBanana, SpinsTheFighterItTouchesThenVanishes) {
    banana* b = Ready();
    GameObject* root = Root(true);
    RigidBody* upper = Part("Body d");
    RigidBody* lower = Part("Body 2 d");
    const float drag = upper->drag();
    b->OnCollisionEnter(Touch(world.Find("Arm 2 (3)")));
    ASSERT_TRUE(b->Etat);
    EXPECT_EQ(b->timeDisapear, banana::kSpinSteps);
    EXPECT_EQ(b->Parentstick, root);
    // Compared as a set, since it does not matter which of the two bodies is stored first.
    EXPECT_EQ((std::set<RigidBody*>{b->Corps1, b->Corps2}), (std::set<RigidBody*>{upper, lower}));
    EXPECT_EQ(std::abs(b->rotationSide), banana::kSpin);
    for (RigidBody* t : {upper, lower}) {
        EXPECT_FLOAT_EQ(t->drag(), 100.0f);
        EXPECT_FALSE(t->gameObject()->GetComponent<Equilibre>()->enabled());
    }
    // A second fighter is not caught while the first spins.
    b->OnCollisionEnter(Touch(world.Find("Body")));
    EXPECT_EQ(b->Parentstick, root);

    world.StepFrames(10);
    // The direction is drawn at random. The product of turning speed and side is positive when
    // both have the same sign, so one check covers both directions.
    EXPECT_GT(upper->angularVelocity() * b->rotationSide, 0.0f) << "it turns the drawn way";
    EXPECT_GT(std::abs(upper->angularVelocity()), 200.0f);
    // The ten steps already run belong to the count, which goes from kSpinSteps down to 1.
    int steps = 10;
    while (b->gameObject()->activeSelf() && steps < 100) {
        world.StepFrames(1);
        ++steps;
    }
    EXPECT_EQ(steps, banana::kSpinSteps - 1) << "gone when its count reaches 1";
    EXPECT_FALSE(b->Etat);
    EXPECT_EQ(b->Corps1, nullptr);
    for (RigidBody* t : {upper, lower}) {
        // The drag goes back to what it was before the touch, and balance returns too; otherwise
        // the fighter would stay limp and slow for the rest of the round.
        EXPECT_FLOAT_EQ(t->drag(), drag);
        EXPECT_TRUE(t->gameObject()->GetComponent<Equilibre>()->enabled());
    }
    world.StepFrames(50);
    EXPECT_TRUE(AllBodiesSane());
}

TEST_F(ThrownBanana, OnlyFightersAreCaughtEitherWay) {
    banana* b = Ready();
    b->OnCollisionEnter(Touch(world.Find("Ground")));
    EXPECT_FALSE(b->Etat) << "the scenery is not a fighter";
    std::set<float> sides;
    // With even odds for each side, thirty draws would all fall on one side about once in 500
    // million runs.
    for (int i = 0; i < 30; ++i) {
        b->OnCollisionEnter(Touch(world.Find("Body d")));
        ASSERT_TRUE(b->Etat);
        sides.insert(b->rotationSide);
        // Off and on again makes the banana let go of its fighter, as it takes no new one while it
        // holds one.
        b->gameObject()->SetActive(false);
        b->gameObject()->SetActive(true);
    }
    EXPECT_EQ(sides, (std::set<float>{-banana::kSpin, banana::kSpin}));
}

TEST_F(ThrownBanana, SwitchedOffMidSpinItLetsGoAtOnce) {
    banana* b = Ready();
    RigidBody* upper = Part("Body d");
    b->OnCollisionEnter(Touch(world.Find("Body d")));
    world.StepFrames(5);
    // No step follows, so letting go has to happen in the deactivation itself and not in the
    // banana's next step.
    b->gameObject()->SetActive(false);
    EXPECT_FALSE(b->Etat);
    EXPECT_EQ(b->timeDisapear, 0);
    EXPECT_EQ(b->Corps1, nullptr);
    EXPECT_FLOAT_EQ(upper->drag(), 0.0f);
    EXPECT_TRUE(upper->gameObject()->GetComponent<Equilibre>()->enabled());
}

TEST_F(ThrownBanana, StoppedPlayHoldsTheSpin) {
    banana* b = Ready();
    b->OnCollisionEnter(Touch(world.Find("Body d")));
    world.StepFrames(3);
    hub->_isStop = true;
    // While play is stopped the count must stand still, and the fighter stays caught. The first
    // step after the stop takes off exactly one, with nothing made up for.
    const int left = b->timeDisapear;
    world.StepFrames(20);
    EXPECT_EQ(b->timeDisapear, left);
    EXPECT_TRUE(b->Etat);
    hub->_isStop = false;
    world.StepFrames(1);
    EXPECT_EQ(b->timeDisapear, left - 1);
}

TEST_F(ThrownBanana, ACastBananaCatchesTheOpponentInItsPath) {
    Start(kWandId);
    Baguette* w = Live<Baguette>(false);
    WarmUp(w);
    w->StatePower = Baguette::kAttack;
    Gesture(false, Forward(false, 1.0f));
    banana* b = w->arrow[0]->GetComponent<banana>();
    ASSERT_TRUE(w->arrow[0]->activeSelf());
    // Wherever the wand pointed, the banana is sent at the opponent's chest from close by.
    RigidBody* flying = b->gameObject()->GetComponent<RigidBody>();
    const Vec2 chest = Torso(true)->position();
    // It is placed 1.5 to the left and 0.3 above the chest and sent along (1.5, -0.3), which leads
    // straight at it from about 1.53 units away.
    flying->SetPosition(chest + Vec2{-1.5f, 0.3f});
    flying->SetVelocity(Vec2{1.5f, -0.3f}.normalized() * 20.0f);
    bool caught = false;
    for (int i = 0; i < 30 && !caught; ++i) {
        world.StepFrames(1);
        // Both conditions are needed: the banana could have caught someone else, and Etat alone
        // would not tell who.
        caught = b->Etat && b->Parentstick == Root(true);
    }
    EXPECT_TRUE(caught);
    EXPECT_LT(Bar(true)->Hp, 1.0f) << "and stings";
}

// ------------------------------------------------------------------ real hits

// Each weapon's power hit, used as a player would, hurts or shifts the opponent.
class ThrownHits : public ThrownFight {
protected:
    // Walks blue towards red until their torsos are `gap` apart, stick pushed all along.
    void WalkUp(float gap) {
        // The stick is still pushed when this returns. The next call must either aim it anew or
        // release it, and a release fires the power hit.
        Hold(false, Forward(false));
        for (int i = 0; i < 400 && Torso(true)->position().x - Torso(false)->position().x > gap; ++i)
            world.StepFrames(1);
    }
    ::testing::AssertionResult Mattered(Vec2 foeBefore, float hpBefore) {
        // Succeeds if the opponent lost life or was moved by more than 1 unit, and otherwise
        // reports both values, since neither alone tells what went wrong.
        const float pushed = Vec2::Distance(Torso(true)->position(), foeBefore);
        const float hp = Bar(true)->Hp;
        if (hp < hpBefore || pushed > 1.0f) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "hp " << hp << ", pushed " << pushed;
    }
};

TEST_F(ThrownHits, StarsFlyAcrossTheArenaIntoTheOpponent) {
    Start(kShurikenId);
    Shuriken* s = Live<Shuriken>(false);
    WarmUp(s);
    const float hp = Bar(true)->Hp;
    const Vec2 foe = Torso(true)->position();
    for (int star = 0; star < 3; ++star) {
        while (s->Cooldown > 0) world.StepFrames(1);
        // Aimed a little above the chest: the star drops on its way over.
        const Vec2 aim = (Torso(true)->position() + Vec2{0, 1.0f} - s->transform().position()).normalized();
        // Held for a single step, so that the aim worked out just before is still true when the
        // star leaves.
        Gesture(false, aim, 1);
        world.StepFrames(30);
    }
    EXPECT_TRUE(Mattered(foe, hp));
    EXPECT_TRUE(AllBodiesSane());
}

TEST_F(ThrownHits, SlashesCarryTheKnifeIntoTheOpponent) {
    Start(kKnifeId);
    Knife* k = Live<Knife>(false);
    WarmUp(k);
    WalkUp(5.0f);
    const float hp = Bar(true)->Hp;
    const Vec2 foe = Torso(true)->position();
    // Each slash aimed at the opponent's chest.
    for (int slash = 0; slash < 3; ++slash) {
        while (k->Cooldown > 0) world.StepFrames(1);
        // The aim runs from the knife to the opponent's torso and is taken anew for each slash,
        // because the slice has carried the thrower elsewhere in the meantime.
        Gesture(false, (Torso(true)->position() - k->transform().position()).normalized(), 1);
        EXPECT_EQ(k->numberOfUlt, (slash + 1) % 3);
        world.StepFrames(1);
    }
    // The last slice needs these steps to reach its end, as it lasts 15 of them.
    world.StepFrames(20);
    EXPECT_TRUE(Mattered(foe, hp));
    EXPECT_TRUE(AllBodiesSane());
}

TEST_F(ThrownHits, TheShoeStrikesTheOpponentAndComesBack) {
    Start(kShoeId);
    Boomerang* b = Live<Boomerang>(false);
    WarmUp(b);
    WalkUp(7.0f);
    // WalkUp leaves the stick pushed forwards, so lifting the finger here is the throw itself.
    Hold(false, {});
    world.StepFrames(1);
    ASSERT_FALSE(b->held()) << "letting go after the walk throws";
    const float hp = Bar(true)->Hp;
    const Vec2 foe = Torso(true)->position();
    bool struck = false;
    for (int i = 0; i < 200 && !b->held(); ++i) {
        world.StepFrames(1);
        // Remembered over the whole flight: TimeRepear is back at 0 before the shoe returns, so
        // looking at it afterwards would miss the strike.
        struck = struck || b->TimeRepear > 0;
    }
    EXPECT_TRUE(struck) << "it passed through something it hit";
    EXPECT_TRUE(Mattered(foe, hp));
    EXPECT_TRUE(b->held());
    EXPECT_TRUE(AllBodiesSane());
}

// ------------------------------------------------------------------ all four

TEST_F(ThrownFight, ComputerOpponentFiresEachPowerHitOnItsRelease) {
    struct Case {
        int id;
        const char* name;
    };
    for (const Case& c :
         {Case{kShurikenId, "shuriken"}, Case{kKnifeId, "knife"}, Case{kShoeId, "shoe"}, Case{kWandId, "wand"}}) {
        SCOPED_TRACE(c.name);
        // Blue is the player and red the computer, so the weapon under test goes to red's side.
        hub->OnePlayer = true;
        hub->weaponB = 1;
        hub->weaponR = c.id;
        StartFight();
        PlayerDirection* red = Controller(true);
        ASSERT_TRUE(red->AI);
        // The computer's scheduled decisions are cancelled and its deviations set to 0, so that
        // nothing but the values given here moves its stick.
        red->CancelInvoke();  // decisions by hand
        red->Devx = red->Devy = 0.0f;
        red->PauseCherche = 0.0f;
        red->ability = 1.0f;
        WeaponStep* weapon = nullptr;
        // Asked for by the base class, as the loop goes through four different weapons; the side
        // flag alone picks red's.
        for (WeaponStep* s : world.FindObjectsOfType<WeaponStep>())
            if (s->PlayerOneOrTwo) weapon = s;
        ASSERT_NE(weapon, nullptr);
        for (int i = 0; i < 300 && !weapon->PowerhitReady; ++i) world.StepFrames(1);
        ASSERT_TRUE(weapon->PowerhitReady);
        // Each weapon shows its power hit in its own way: the first star or slash counted, the
        // shoe out of the hand, and for the wand a cooldown that has only just begun.
        auto fired = [&] {
            if (auto* s = dynamic_cast<Shuriken*>(weapon)) return s->NumberShuriken == 1;
            if (auto* k = dynamic_cast<Knife*>(weapon)) return k->numberOfUlt == 1;
            if (auto* b = dynamic_cast<Boomerang*>(weapon)) return !b->held();
            return weapon->Cooldown > Baguette::kSpellCooldown - 5;
        };
        EXPECT_FALSE(fired());
        red->ability = 0.0f;  // the computer's release
        bool done = false;
        // Up to three steps, because the release has to pass from the computer's controller to the
        // weapon before it takes effect.
        for (int i = 0; i < 3 && !done; ++i) {
            world.StepFrames(1);
            done = fired();
        }
        EXPECT_TRUE(done);
        EXPECT_FALSE(weapon->JoystickOnZero);
        world.StepFrames(40);
        EXPECT_TRUE(AllBodiesSane());
    }
}

// A round may end in the middle of a move. Both sides are left in a state that hides the fighter
// or switches its colliders off, and the next round must show no trace of it.
TEST_F(ThrownFight, NothingOfAPowerHitOutlivesTheRound) {
    hub->weaponB = kShurikenId;
    hub->weaponR = kKnifeId;
    StartFight();
    // The number of objects in a fresh round. More after the reload would mean that something of
    // the old round survived, fewer that something was not built again.
    const std::size_t fresh = world.objectCount();
    Shuriken* s = Live<Shuriken>(false);
    Knife* k = Live<Knife>(true);
    WarmUp(s);
    s->NumberShuriken = Shuriken::kStarsBeforeRush;
    Gesture(false, Forward(false));
    Gesture(true, Forward(true));
    ASSERT_TRUE(s->rushing());
    ASSERT_TRUE(k->SliceKnife->activeSelf());
    // Two steps let the slice begin its count, so that the thrower's colliders are off when the
    // round is replaced.
    world.StepFrames(2);
    StartFight();  // the next round
    EXPECT_EQ(world.objectCount(), fresh);
    for (bool red : {false, true})
        for (GameObject* part : BodyParts(red)) {
            EXPECT_EQ(part->layer(), red ? 11 : 8) << part->name;
            EXPECT_EQ(part->GetComponent<SpriteRenderer>()->color.a, 1.0f) << part->name;
            EXPECT_TRUE(part->GetComponent<Collider>()->enabled()) << part->name;
        }
    // The weapons are looked up again, since s and k belong to the round that has been replaced.
    EXPECT_FALSE(Live<Shuriken>(false)->rushing());
    EXPECT_EQ(Live<Shuriken>(false)->NumberShuriken, 0);
    EXPECT_FALSE(Live<Knife>(true)->SliceKnife->activeSelf());
    EXPECT_TRUE(AllBodiesSane());
}

}  // namespace
}  // namespace ka
