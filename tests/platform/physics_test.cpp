// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/point_effector.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"
#include "platform/util/log.h"
#include "platform/util/random.h"

namespace ka {
namespace {

// One physics callback as a behaviour saw it.
struct Event {
    std::string kind;   // enter, exit, trigger-enter, trigger-stay, trigger-exit
    std::string other;  // name of the other party's object ("" when it is gone)
    // The world's step count when the callback ran. Tests use it to tell whether two events fell
    // in the same step.
    long long step = 0;
    // A copy of what the callback received, so contacts and velocities can be checked after the
    // run. Trigger events leave it empty. The object pointers in it keep nothing alive.
    Collision collision;
};

// Records every physics hook it receives.
class Recorder : public Behaviour {
public:
    // Contacts and triggers share one list in order of arrival, which lets tests compare the order
    // between the two kinds.
    std::vector<Event> events;

    void OnCollisionEnter(const Collision& c) override { Add("enter", c); }
    void OnCollisionExit(const Collision& c) override { Add("exit", c); }
    void OnTriggerEnter(Collider& c) override { AddTrigger("trigger-enter", c); }
    void OnTriggerStay(Collider& c) override { AddTrigger("trigger-stay", c); }
    void OnTriggerExit(Collider& c) override { AddTrigger("trigger-exit", c); }

    // Returns pointers into the events vector. They hold only until another event is recorded,
    // because the vector may then move its storage, so do not step the world between this call and
    // the use of its result.
    std::vector<const Event*> Of(const std::string& kind) const {
        std::vector<const Event*> out;
        for (auto& e : events)
            if (e.kind == kind) out.push_back(&e);
        return out;
    }
    int Count(const std::string& kind) const { return static_cast<int>(Of(kind).size()); }

private:
    // The other object can be null here: an exit also arrives after the other collider was
    // destroyed, and the name is then left empty.
    void Add(const char* kind, const Collision& c) {
        events.push_back({kind, c.gameObject ? c.gameObject->name : "", world().time().stepCount, c});
    }
    void AddTrigger(const char* kind, Collider& c) {
        events.push_back({kind, c.gameObject()->name, world().time().stepCount, {}});
    }
};

// Shared setup for the physics tests. Each test gets a new fixture and with it a new World, so
// bodies, layer settings and gravity do not carry over. The helpers build a static ground, boxes
// with a body, and a world without gravity.
class PhysicsTest : public ::testing::Test {
protected:
    // The log is static and outlives a single test, so lines captured earlier are dropped before
    // tests that count or forbid log lines.
    void SetUp() override {
        Log::SetEcho(false);
        Log::ClearCaptured();
    }

    // A static slab whose top face is at y = 0.
    GameObject* Ground(float width = 40.0f) {
        GameObject* g = world.CreateObject("ground");
        // A centre at -0.5 with a height of 1 puts the top face at 0. The object gets no
        // RigidBody, which makes its collider static.
        g->transform().SetPosition({0, -0.5f});
        g->AddComponent<BoxCollider>(Vec2{width, 1});
        return g;
    }

    // The position is the box's centre. A unit box at rest on the ground therefore has y = 0.5 and
    // one stacked on it has y = 1.5, the two heights that many tests below expect.
    GameObject* Box(const std::string& name, Vec2 pos, Vec2 size = {1, 1}, BodyType type = BodyType::Dynamic) {
        GameObject* o = world.CreateObject(name);
        o->transform().SetPosition(pos);
        auto* rb = o->AddComponent<RigidBody>();
        rb->SetBodyType(type);
        o->AddComponent<BoxCollider>(size);
        return o;
    }

    static RigidBody* Rb(GameObject* o) { return o->GetComponent<RigidBody>(); }

    // Gravity is otherwise 20 units/s² downwards. Tests that measure forces, joints or drift
    // switch it off so that it does not mix into the numbers.
    void NoGravity() { world.physics().SetGravity({0, 0}); }

    World world;
};

// Length of one physics step in seconds, and StepFrames(1) runs one such step in these tests. It
// turns rates into amounts per step: gravity adds 20 * 0.02 = 0.4 units/s of downward speed each
// step.
constexpr float kStep = 0.02f;

// ---------------------------------------------------------------- contacts

TEST_F(PhysicsTest, FallingBoxLandsWithOneContactBeginOnTheGroundSurface) {
    GameObject* ground = Ground();
    auto* groundRec = ground->AddComponent<Recorder>();
    GameObject* box = Box("box", {0, 2});
    auto* boxRec = box->AddComponent<Recorder>();

    // 150 steps are 3 seconds. The fall itself takes about 0.4 seconds, so most of the run checks
    // that a resting box does not begin its contact again.
    world.StepFrames(150);

    ASSERT_EQ(boxRec->Count("enter"), 1);
    ASSERT_EQ(groundRec->Count("enter"), 1);
    EXPECT_EQ(boxRec->Count("exit"), 0) << "a box at rest keeps its contact";
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);

    // A Collision is told from the receiver's side: gameObject, collider and rigidbody belong to
    // the other party, while otherCollider is the receiver's own.
    const Collision& mine = boxRec->Of("enter")[0]->collision;
    EXPECT_EQ(mine.gameObject, ground);
    EXPECT_EQ(mine.collider, ground->GetComponent<Collider>());
    EXPECT_EQ(mine.otherCollider, box->GetComponent<Collider>());
    EXPECT_EQ(mine.rigidbody, nullptr) << "the ground is a static collider";
    ASSERT_GE(mine.contactCount(), 1);
    for (const ContactPoint& p : mine.contacts) {
        EXPECT_NEAR(p.point.y, 0.0f, 0.05f) << "contact point on the ground's top face";
        // The box is half a unit wide on either side of x = 0; the extra 0.05 is tolerance.
        EXPECT_LE(std::fabs(p.point.x), 0.55f);
        EXPECT_NEAR(p.normal.x, 0.0f, 1e-4f);
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-4f) << "normal points from the ground towards the box";
    }
    // Dropped from 1.5 units: about sqrt(2 * 20 * 1.5) = 7.7 units/s at impact.
    EXPECT_GT(mine.relativeVelocity.y, 6.5f) << "ground minus box: the box approaches from above";
    EXPECT_NEAR(mine.relativeVelocity.x, 0.0f, 1e-3f);

    const Collision& theirs = groundRec->Of("enter")[0]->collision;
    EXPECT_EQ(theirs.gameObject, box);
    EXPECT_EQ(theirs.rigidbody, Rb(box));
    // Relative velocity is the other party minus the receiver. With the box falling at about 7.7
    // units/s, the box reads 0 - (-7.7) = +7.7 and the ground reads -7.7 - 0 = -7.7. The normal
    // changes sign in the same way.
    EXPECT_LT(theirs.relativeVelocity.y, -6.5f) << "box minus ground: downward approach";
    EXPECT_FLOAT_EQ(theirs.relativeVelocity.y, -mine.relativeVelocity.y);
    ASSERT_GE(theirs.contactCount(), 1);
    EXPECT_NEAR(theirs.contacts[0].normal.y, -1.0f, 1e-4f);
}

TEST_F(PhysicsTest, ContactCallbacksComeAfterTheStepWithPosesWrittenBack) {
    struct PoseAtContact : Behaviour {
        // The two start values lie far apart and out of the expected range, so the checks fail if
        // the callback never runs.
        float transformY = 100.0f;
        float bodyY = -100.0f;
        void OnCollisionEnter(const Collision&) override {
            transformY = transform().position().y;
            bodyY = gameObject()->GetComponent<RigidBody>()->position().y;
        }
    };
    Ground();
    GameObject* box = Box("box", {0, 1});
    auto* probe = box->AddComponent<PoseAtContact>();
    world.StepFrames(60);
    EXPECT_LT(probe->transformY, 0.6f);
    // Equal values mean the body's pose had already been copied to the transform when the callback
    // ran. Game code may therefore read the transform inside a contact callback.
    EXPECT_FLOAT_EQ(probe->transformY, probe->bodyY);
}

// ---------------------------------------------------------------- layers

struct LayerCase {
    const char* name;
    int upperLayer;
    bool ignore8And9;
    // The expected result: true leaves the upper box on the lower one, false lets it fall through
    // to the ground.
    bool stacks;
};

class PhysicsLayerTest : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(PhysicsLayerTest, MatrixDecidesWhetherBoxesStack) {
    const LayerCase& c = GetParam();
    Ground();
    // The call either ignores or restores the pair, depending on its third argument. Neither box
    // is on the ground's layer, and only the pair 8/9 is changed, so both can still land on the
    // ground.
    world.physics().IgnoreLayerCollision(8, 9, c.ignore8And9);
    GameObject* lower = Box("lower", {0, 0.5f});
    lower->SetLayer(8);
    GameObject* upper = Box("upper", {0, 3});
    upper->SetLayer(c.upperLayer);
    world.StepFrames(120);
    EXPECT_NEAR(lower->transform().position().y, 0.5f, 0.05f);
    // Stacked, the upper centre rests at 0.5 + 1 = 1.5. When the pair is ignored, both boxes end
    // in the same place at 0.5.
    EXPECT_NEAR(upper->transform().position().y, c.stacks ? 1.5f : 0.5f, 0.05f);
}

// The sameLayer case ignores 8 against 9 and still expects a stack, because 8 against 8 is a
// separate entry in the matrix. The case names become part of the test names and must stay plain
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsLayerTest,
                         ::testing::Values(LayerCase{"separated", 9, true, false},
                                           LayerCase{"sameLayer", 8, true, true},
                                           LayerCase{"defaultMatrix", 9, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, LayerMatrixIsSymmetricAndAllCollideByDefault) {
    PhysicsWorld& p = world.physics();
    // Walks all 32 * 32 ordered pairs, so the pair of a layer with itself is covered as well.
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b) ASSERT_FALSE(p.GetIgnoreLayerCollision(a, b));
    p.IgnoreLayerCollision(3, 17);
    EXPECT_TRUE(p.GetIgnoreLayerCollision(3, 17));
    EXPECT_TRUE(p.GetIgnoreLayerCollision(17, 3));
    EXPECT_FALSE(p.GetIgnoreLayerCollision(3, 3));
    // Clears the entry with the layers swapped and through the static Physics calls. The check
    // therefore covers both the symmetry and that these calls reach the same world's matrix.
    Physics::IgnoreLayerCollision(17, 3, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 17));
}

TEST_F(PhysicsTest, ChangingALayerOrTheMatrixTakesEffectOnTheNextSteps) {
    Ground();
    world.physics().IgnoreLayerCollision(8, 9);
    GameObject* lower = Box("lower", {0, 0.5f});
    lower->SetLayer(8);

    // Falling on the ignored layer, switched to the lower box's layer before it arrives.
    GameObject* a = Box("a", {0, 6});
    a->SetLayer(9);
    world.StepFrames(15);  // about 2.25 units down, still clear of the lower box
    // Guards the setup: the lower box's top is at y = 1, so the falling box must still be well
    // above it when its layer changes, or the test would prove nothing.
    ASSERT_GT(a->transform().position().y, 2.5f);
    a->SetLayer(8);
    world.StepFrames(120);
    EXPECT_NEAR(a->transform().position().y, 1.5f, 0.05f) << "the layer change made it land on the box";

    // A box resting on top falls through once its layer stops colliding.
    a->SetLayer(9);
    // The layer changes while the boxes are touching. Were filtering applied only when a contact
    // starts, the existing contact would go on carrying the upper box.
    world.StepFrames(120);
    EXPECT_NEAR(a->transform().position().y, 0.5f, 0.05f) << "existing contacts were re-filtered";

    // The matrix itself: a box on layer 9 falling while 8/9 are made to collide again.
    GameObject* b = Box("b", {3, 0.5f});
    b->SetLayer(8);
    GameObject* c = Box("c", {3, 6});
    c->SetLayer(9);
    world.StepFrames(15);
    // The pair is restored while c is in the air. The second pair stands at x = 3 so that it does
    // not meet the boxes at x = 0.
    world.physics().IgnoreLayerCollision(8, 9, false);
    world.StepFrames(120);
    EXPECT_NEAR(c->transform().position().y, 1.5f, 0.05f);
}

TEST_F(PhysicsTest, BodiesOfOneCollisionGroupPassThroughEachOther) {
    Ground();
    GameObject* lower = Box("lower", {0, 0.5f});
    GameObject* upper = Box("upper", {0, 3});
    // Two bodies that share group 4 skip each other and both rest on the ground. The pair at x = 3
    // has groups 4 and 5 and stacks, so it is a matching group, not merely having one, that
    // switches collision off.
    Rb(lower)->SetCollisionGroup(4);
    Rb(upper)->SetCollisionGroup(4);
    GameObject* other = Box("other", {3, 0.5f});
    GameObject* onOther = Box("onOther", {3, 3});
    Rb(other)->SetCollisionGroup(4);
    Rb(onOther)->SetCollisionGroup(5);
    world.StepFrames(120);
    EXPECT_NEAR(upper->transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(onOther->transform().position().y, 1.5f, 0.05f);
}

// ---------------------------------------------------------------- triggers

TEST_F(PhysicsTest, TriggerEntersThenStaysEveryStepThenExits) {
    Ground();
    GameObject* zone = world.CreateObject("zone");
    zone->transform().SetPosition({0, 5});
    // The zone covers y from 4 to 6 and the box starts above it at 9. The box enters near y = 6.5,
    // leaves near y = 3.5 and goes on to land on the ground.
    zone->AddComponent<BoxCollider>(Vec2{4, 2})->SetIsTrigger(true);
    auto* zoneRec = zone->AddComponent<Recorder>();
    GameObject* box = Box("box", {0, 9});
    auto* boxRec = box->AddComponent<Recorder>();

    world.StepFrames(200);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.05f) << "a trigger pushes nothing";

    // Both parties must hear the same trigger events. The box alone also has one contact, from its
    // landing.
    for (Recorder* rec : {boxRec, zoneRec}) {
        SCOPED_TRACE(rec == boxRec ? "box" : "zone");
        ASSERT_EQ(rec->Count("trigger-enter"), 1);
        ASSERT_EQ(rec->Count("trigger-exit"), 1);
        EXPECT_EQ(rec->Count("enter") + rec->Count("exit"), rec == boxRec ? 1 : 0)
            << "only the box's landing is a contact";
        long long enter = rec->Of("trigger-enter")[0]->step;
        long long exit = rec->Of("trigger-exit")[0]->step;
        ASSERT_GT(exit, enter + 5);
        auto stays = rec->Of("trigger-stay");
        // Stays run from the entering step up to the step before the exit. Entering at step 30 and
        // leaving at step 40 would give ten stays, numbered 30 to 39.
        ASSERT_EQ(static_cast<long long>(stays.size()), exit - enter) << "one stay per overlapping step";
        for (std::size_t i = 0; i < stays.size(); ++i) EXPECT_EQ(stays[i]->step, enter + static_cast<long long>(i));
        EXPECT_EQ(rec->Of("trigger-enter")[0]->other, rec == boxRec ? "zone" : "box");
    }
    // Order inside the entering step: enter before stay.
    auto& ev = boxRec->events;
    // Returns the index of the first event of a kind, or the list's size when there is none.
    auto firstOf = [&](const std::string& k) {
        for (std::size_t i = 0; i < ev.size(); ++i)
            if (ev[i].kind == k) return i;
        return ev.size();
    };
    EXPECT_LT(firstOf("trigger-enter"), firstOf("trigger-stay"));
}

TEST_F(PhysicsTest, AGrowingTriggerKeepsItsOverlapUntilItShrinksAway) {
    NoGravity();
    GameObject* blast = world.CreateObject("blast");
    auto* circle = blast->AddComponent<CircleCollider>(0.5f);
    circle->SetIsTrigger(true);
    auto* rec = blast->AddComponent<Recorder>();
    // The box's left edge is at x = 1.25, out of reach of the starting radius of 0.5.
    Box("box", {1.5f, 0}, {0.5f, 0.5f});
    world.StepFrames(2);
    EXPECT_EQ(rec->Count("trigger-enter"), 0);
    for (int i = 0; i < 20; ++i) {
        // The radius grows by 0.1 per step and passes 1.25 at about i = 8, where it is 1.3. That
        // leaves about a dozen overlapping steps. If each resize replaced the overlap instead of
        // keeping it, enter and exit would be reported again and again.
        circle->SetRadius(0.5f + 0.1f * static_cast<float>(i));
        world.StepFrames(1);
    }
    EXPECT_EQ(rec->Count("trigger-enter"), 1);
    EXPECT_EQ(rec->Count("trigger-exit"), 0) << "resizing does not restart the overlap";
    EXPECT_GE(rec->Count("trigger-stay"), 10);
    circle->SetRadius(0.5f);
    world.StepFrames(2);
    EXPECT_EQ(rec->Count("trigger-exit"), 1);
}

TEST_F(PhysicsTest, TriggersDispatchBeforeContactsOfTheSameStep) {
    // A box set down on the ground inside a trigger strip: both begin in the first step.
    Ground();
    GameObject* strip = world.CreateObject("strip");
    strip->transform().SetPosition({0, 0.1f});
    strip->AddComponent<BoxCollider>(Vec2{4, 0.2f})->SetIsTrigger(true);
    // The box's underside lies exactly at the ground's top face and inside the strip, so both
    // contact and overlap begin in one step, which the order check below needs.
    GameObject* box = Box("box", {0, 0.5f});
    auto* rec = box->AddComponent<Recorder>();
    world.StepFrames(3);
    ASSERT_EQ(rec->Count("enter"), 1);
    ASSERT_EQ(rec->Count("trigger-enter"), 1);
    const Event* contact = rec->Of("enter")[0];
    const Event* trigger = rec->Of("trigger-enter")[0];
    ASSERT_EQ(contact->step, trigger->step);
    // Both pointers lead into the same events vector, so the lower address is the earlier event.
    // This works only because nothing is recorded between the lookups and the comparison.
    EXPECT_LT(trigger, contact) << "triggers first within a step";
    EXPECT_LT(rec->Of("trigger-stay")[0], contact) << "stays too come before contacts";
}

// ---------------------------------------------------------------- kinematic moves

TEST_F(PhysicsTest, MovePositionReachesItsTargetInOneStepAndOnlyTheLastCounts) {
    GameObject* o = Box("mover", {0, 10});
    RigidBody* rb = Rb(o);
    // Drag and gravity are both active here, so either would show up in the result if it acted on
    // the moved body.
    rb->SetDrag(3.0f);
    world.StepFrames(1);
    Vec2 start = rb->position();
    // Replaced by the next call before a step runs. Were the targets added up or queued, the body
    // would not end one unit to the right of its start.
    rb->MovePosition({5, 12});
    rb->MovePosition(start + Vec2{1.0f, 0.5f});
    world.StepFrames(1);
    EXPECT_NEAR(rb->position().x, start.x + 1.0f, 1e-4f);
    EXPECT_NEAR(rb->position().y, start.y + 0.5f, 1e-4f) << "gravity and drag did not act on the move";
    EXPECT_NEAR(o->transform().position().y, start.y + 0.5f, 1e-4f);
    Vec2 v = rb->velocity();
    // The step covers the distance by giving the body the speed it needs: 1.0 / 0.02 = 50 and 0.5
    // / 0.02 = 25. A dynamic body keeps that speed afterwards.
    EXPECT_NEAR(v.x, 50.0f, 1e-2f) << "velocity stays as the solver left it";
    EXPECT_NEAR(v.y, 25.0f, 1e-2f);

    // The next step without a move: gravity and drag are back.
    world.StepFrames(1);
    // Drag divides the speed by 1 + 0.02 * 3 = 1.06. Gravity is added first, so vertically (25 -
    // 0.4) / 1.06 gives about 23.2, while x falls from 50 to about 47.2.
    float damp = 1.0f / (1.0f + kStep * 3.0f);
    EXPECT_NEAR(rb->velocity().x, 50.0f * damp, 1e-2f);
    EXPECT_NEAR(rb->velocity().y, (25.0f - 20.0f * kStep) * damp, 1e-2f);
}

TEST_F(PhysicsTest, MovePositionOfAKinematicBodyStopsAfterTheStep) {
    GameObject* o = Box("platform", {0, 3}, {2, 0.5f}, BodyType::Kinematic);
    RigidBody* rb = Rb(o);
    rb->MovePosition({0.5f, 3});
    world.StepFrames(1);
    EXPECT_NEAR(rb->position().x, 0.5f, 1e-4f);
    // Unlike the dynamic body above, a kinematic one is stopped after the move. With the leftover
    // speed of 25 units/s it would drift away during the five steps that follow.
    EXPECT_EQ(rb->velocity(), Vec2(0, 0));
    world.StepFrames(5);
    EXPECT_NEAR(rb->position().x, 0.5f, 1e-4f);
}

TEST_F(PhysicsTest, MoveRotationTurnsWhileGravityKeepsActing) {
    GameObject* turning = Box("turning", {0, 20});
    // A control body dropped from the same height. Comparing with it avoids working out the exact
    // fall by hand and shows any change that turning makes to the motion.
    GameObject* plain = Box("plain", {5, 20});
    RigidBody* a = Rb(turning);
    RigidBody* b = Rb(plain);
    for (int i = 1; i <= 10; ++i) {
        // The target is absolute, so each step asks for the current angle plus 5 degrees.
        a->MoveRotation(a->rotation() + 5.0f);
        world.StepFrames(1);
        ASSERT_NEAR(a->rotation(), 5.0f * i, 1e-3f);
        ASSERT_NEAR(a->position().y, b->position().y, 1e-5f) << "falls exactly like the unturned box";
        ASSERT_NEAR(a->velocity().y, b->velocity().y, 1e-5f);
    }
    // Ten steps of gravity give 10 * 0.4 = 4 units/s downwards.
    EXPECT_LT(a->velocity().y, -3.9f);
    EXPECT_NEAR(a->angularVelocity(), 250.0f, 0.05f) << "5 degrees per 0.02 s step, as the solver left it";
    EXPECT_NEAR(turning->transform().rotation(), 50.0f, 1e-3f);
}

// ---------------------------------------------------------------- forces and mass

TEST_F(PhysicsTest, MassIsTotalRegardlessOfColliderSizeAndSurvivesRebuilds) {
    NoGravity();
    // The areas are 9 and 0.04. If the mass followed from size and density, the same impulse would
    // give very different speeds; with 4 kg each, both get 2 / 4 = 0.5.
    GameObject* big = Box("big", {0, 0}, {3, 3});
    GameObject* small = Box("small", {10, 0}, {0.2f, 0.2f});
    Rb(big)->SetMass(4.0f);
    Rb(small)->SetMass(4.0f);
    Rb(big)->AddForce({2, 0}, ForceMode::Impulse);
    Rb(small)->AddForce({2, 0}, ForceMode::Impulse);
    // An impulse changes the velocity at once, so it can be read back without a step.
    EXPECT_NEAR(Rb(big)->velocity().x, 0.5f, 1e-5f);
    EXPECT_NEAR(Rb(small)->velocity().x, 0.5f, 1e-5f);

    big->transform().SetLocalScale({2, 2});
    // Scaling the object and adding a second collider both change the body's shapes after the mass
    // was set. The total must be brought back to 4 each time.
    big->AddComponent<CircleCollider>(1.0f)->SetOffset({2, 0});
    // Clears the speed from the first impulse, so the next reading shows the second one alone.
    Rb(big)->SetVelocity({0, 0});
    Rb(big)->AddForce({2, 0}, ForceMode::Impulse);
    EXPECT_NEAR(Rb(big)->velocity().x, 0.5f, 1e-5f) << "rescaled and grown, still 4 kg";

    // A continuous force acts over one step: dv = F / m × 0.02.
    Rb(small)->SetVelocity({0, 0});
    Rb(small)->AddForce({0, 100});
    world.StepFrames(1);
    EXPECT_NEAR(Rb(small)->velocity().y, 100.0f / 4.0f * kStep, 1e-4f);
    world.StepFrames(1);
    // The first step gave 100 / 4 * 0.02 = 0.5 units/s. A force that stayed on would double this
    // in the second step.
    EXPECT_NEAR(Rb(small)->velocity().y, 100.0f / 4.0f * kStep, 1e-4f) << "forces are cleared after a step";
}

TEST_F(PhysicsTest, RelativeForceAndForceAtPointAndTorque) {
    NoGravity();
    GameObject* o = Box("o", {0, 0});
    RigidBody* rb = Rb(o);
    rb->SetAngularDrag(0.0f);
    // Turning the transform reaches the body without a step, as the relative force below already
    // uses the new angle.
    o->transform().SetRotation(90.0f);
    rb->AddRelativeForce({1, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-5f);
    EXPECT_NEAR(rb->velocity().y, 1.0f, 1e-5f) << "local +x is world +y after a quarter turn";

    GameObject* p = Box("p", {5, 0});
    RigidBody* pb = Rb(p);
    // The point is on the box's right edge, half a unit from its centre, so the push both lifts
    // and turns it.
    pb->AddForceAtPosition({0, 1}, {5.5f, 0}, ForceMode::Impulse);
    EXPECT_GT(pb->angularVelocity(), 0.0f) << "an upward push on the right side turns it counter-clockwise";

    GameObject* q = Box("q", {10, 0});
    // Positive angles and torques are counter-clockwise, so a negative torque has to lower the
    // rotation.
    Rb(q)->AddTorque(-1.0f, ForceMode::Impulse);
    EXPECT_LT(Rb(q)->angularVelocity(), 0.0f);
    world.StepFrames(1);
    EXPECT_LT(q->transform().rotation(), 0.0f);
}

// ---------------------------------------------------------------- constraints

struct FreezeCase {
    const char* name;
    int flags;
    // Whether each axis is expected to stay still. Axes marked false must visibly move, so a
    // constraint that holds too much fails as well.
    bool xHeld, yHeld, rotationHeld;
};

class PhysicsFreezeTest : public PhysicsTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(PhysicsFreezeTest, HeldUnderAPushAndReleasedAfterwards) {
    const FreezeCase& c = GetParam();
    NoGravity();
    GameObject* o = Box("o", {0, 0});
    RigidBody* rb = Rb(o);
    rb->SetAngularDrag(0.0f);
    rb->SetConstraints(c.flags);
    EXPECT_EQ(rb->constraints(), c.flags);

    // One impulse and one twist, followed by 30 steps of steady force. A constraint therefore has
    // to resist both a sudden speed and a lasting push. The same load is used again after the
    // release.
    auto push = [&] {
        rb->AddForce({3, 4}, ForceMode::Impulse);
        rb->AddTorque(0.5f, ForceMode::Impulse);
        for (int i = 0; i < 30; ++i) {
            rb->AddForce({30, 40});
            world.StepFrames(1);
        }
    };
    push();
    Vec2 p = rb->position();
    float r = rb->rotation();
    // The comparison tests both directions: a held axis must stay within the bound, and a free one
    // must leave it.
    EXPECT_EQ(std::fabs(p.x) < 0.01f, c.xHeld) << "x = " << p.x;
    EXPECT_EQ(std::fabs(p.y) < 0.01f, c.yHeld) << "y = " << p.y;
    EXPECT_EQ(std::fabs(r) < 0.5f, c.rotationHeld) << "rotation = " << r;
    if (!c.xHeld) {
        EXPECT_GT(p.x, 0.5f);
    }
    if (!c.yHeld) {
        EXPECT_GT(p.y, 0.5f);
    }
    if (!c.rotationHeld) {
        EXPECT_GT(r, 5.0f);
    }

    // Movement after the release is measured from p and r, where the first push ended. The speed
    // the free axes had gained is cleared so that it is not counted as new movement.
    rb->SetConstraints(RigidbodyConstraints::None);
    rb->SetVelocity({0, 0});
    push();
    EXPECT_GT(rb->position().x - p.x, 0.5f);
    EXPECT_GT(rb->position().y - p.y, 0.5f);
    EXPECT_GT(rb->rotation() - r, 5.0f);
}

// The combined flags must hold just what their parts hold: FreezePosition covers x and y but
// leaves rotation free.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsFreezeTest,
    ::testing::Values(FreezeCase{"X", RigidbodyConstraints::FreezePositionX, true, false, false},
                      FreezeCase{"Y", RigidbodyConstraints::FreezePositionY, false, true, false},
                      FreezeCase{"Rotation", RigidbodyConstraints::FreezeRotation, false, false, true},
                      FreezeCase{"Position", RigidbodyConstraints::FreezePosition, true, true, false},
                      FreezeCase{"All", RigidbodyConstraints::FreezeAll, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, FrozenBodyTeleportedHoldsItsNewPlace) {
    GameObject* o = Box("o", {0, 5});
    RigidBody* rb = Rb(o);
    rb->SetConstraints(RigidbodyConstraints::FreezeAll);
    world.StepFrames(10);
    EXPECT_NEAR(rb->position().y, 5.0f, 0.01f) << "held against gravity";
    // The hold has to move along with the teleport. If it stayed tied to the first place, the body
    // would be drawn back towards (0, 5).
    o->transform().SetPosition({3, 8});
    world.StepFrames(10);
    EXPECT_NEAR(rb->position().x, 3.0f, 0.01f);
    EXPECT_NEAR(rb->position().y, 8.0f, 0.01f);
}

// ---------------------------------------------------------------- joints

struct HingeSignCase {
    const char* name;
    bool ownTurns;  // otherwise the connected body turns
    float turn;
    // In degrees. The hinge angle is the connected body's rotation minus the owner's, so turning
    // the owner by +20 reads -20, while turning the connected body by +20 reads +20.
    float expectedAngle;
};

class PhysicsHingeSignTest : public PhysicsTest, public ::testing::WithParamInterface<HingeSignCase> {};

TEST_P(PhysicsHingeSignTest, AngleIsConnectedMinusOwn) {
    const HingeSignCase& c = GetParam();
    NoGravity();
    // Both boxes lie on the same spot, and their starting angle counts as zero.
    GameObject* own = Box("own", {0, 0}, {0.2f, 1});
    GameObject* other = Box("other", {0, 0}, {0.2f, 1});
    // The body that must not turn is made static.
    Rb(c.ownTurns ? other : own)->SetBodyType(BodyType::Static);
    auto* hinge = own->AddComponent<HingeJoint>();
    hinge->SetConnectedBody(Rb(other));
    // This step gives the hinge its start at the untouched pose, so that the turn below is
    // measured from zero.
    world.StepFrames(1);
    ASSERT_TRUE(hinge->isJointActive());
    EXPECT_NEAR(hinge->angle(), 0.0f, 1e-3f);
    RigidBody* turning = Rb(c.ownTurns ? own : other);
    turning->MoveRotation(c.turn);
    world.StepFrames(1);
    EXPECT_NEAR(hinge->angle(), c.expectedAngle, 0.05f);
    // The turn is made within one step, so the speed is 20 / 0.02 = 1000 degrees per second, with
    // the same sign as the angle.
    EXPECT_NEAR(hinge->jointSpeed(), c.expectedAngle / kStep, 5.0f);
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsHingeSignTest,
                         ::testing::Values(HingeSignCase{"OwnTurnsCcw", true, 20.0f, -20.0f},
                                           HingeSignCase{"OwnTurnsCw", true, -20.0f, 20.0f},
                                           HingeSignCase{"ConnectedTurnsCcw", false, 20.0f, 20.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, HingeToTheGroundHoldsItsLimitsUnderStrongTorque) {
    NoGravity();
    GameObject* arm = Box("arm", {0, 0}, {0.2f, 1});
    // No connected body is set, so the hinge pins the arm to the ground, that is, to a fixed place
    // in the world.
    auto* hinge = arm->AddComponent<HingeJoint>();
    hinge->SetAnchor({0, 0.5f});
    hinge->SetLimits({45.0f, -30.0f});  // unsorted on purpose
    hinge->SetUseLimits(true);
    RigidBody* rb = Rb(arm);
    float lowest = 0.0f, highest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        rb->AddTorque(50.0f);  // turns the arm counter-clockwise: the angle goes down
        world.StepFrames(1);
        // The extremes are tracked at every step, so a swing beyond the limit that later settles
        // back is caught as well.
        lowest = std::min(lowest, hinge->angle());
    }
    EXPECT_NEAR(hinge->angle(), -30.0f, 1.5f);
    EXPECT_GT(lowest, -32.0f);
    EXPECT_NEAR(rb->rotation(), 30.0f, 1.5f) << "ground minus own: the arm turned +30";
    for (int i = 0; i < 100; ++i) {
        // The opposite torque drives the arm to the other limit. With the first loop this shows
        // that the unsorted pair was taken as -30 to 45.
        rb->AddTorque(-50.0f);
        world.StepFrames(1);
        highest = std::max(highest, hinge->angle());
    }
    EXPECT_NEAR(hinge->angle(), 45.0f, 1.5f);
    EXPECT_LT(highest, 47.0f);
    // The pin stays put: the anchor is the arm's top end, at (0, 0.5) in the world.
    Vec2 top = arm->transform().TransformPoint({0, 0.5f});
    EXPECT_NEAR(top.x, 0.0f, 0.02f);
    EXPECT_NEAR(top.y, 0.5f, 0.02f);

    // Limits and motor apply live.
    hinge->SetUseLimits(false);
    hinge->SetUseMotor(true);
    // The first value is the target speed in degrees per second. The angle starts near 45, and 20
    // steps at 90 degrees per second add about 36, which carries it past the old limit only if
    // that limit is really off.
    hinge->SetMotor({90.0f, 1000.0f});
    world.StepFrames(20);
    EXPECT_NEAR(hinge->jointSpeed(), 90.0f, 1.0f);
    EXPECT_GT(hinge->angle(), 47.0f);
}

TEST_F(PhysicsTest, HingeDisabledAndEnabledKeepsItsReferenceAngle) {
    NoGravity();
    GameObject* a = Box("a", {0, 0}, {1, 0.2f});
    GameObject* b = Box("b", {1, 0}, {1, 0.2f});
    // The boxes start 30 degrees apart. The hinge stores this as its reference and reads angle
    // zero in that pose.
    b->transform().SetRotation(30.0f);
    auto* hinge = a->AddComponent<HingeJoint>();
    hinge->SetAnchor({0.5f, 0});
    hinge->SetConnectedBody(Rb(b));
    hinge->SetLimits({-5, 5});
    hinge->SetUseLimits(true);
    world.StepFrames(1);
    EXPECT_NEAR(hinge->referenceAngle(), 30.0f, 1e-3f);
    EXPECT_NEAR(hinge->angle(), 0.0f, 0.1f);

    hinge->SetEnabled(false);
    EXPECT_FALSE(hinge->isJointActive());
    // The turn is made while the joint is off. If the hinge took a new reference when enabled,
    // this pose would become zero and the limits would hold b in the wrong place.
    b->transform().SetRotation(90.0f);
    world.StepFrames(1);
    EXPECT_NEAR(b->transform().rotation(), 90.0f, 1e-3f) << "nothing holds b while the hinge is off";

    hinge->SetEnabled(true);
    ASSERT_TRUE(hinge->isJointActive());
    EXPECT_NEAR(hinge->referenceAngle(), 30.0f, 1e-3f);
    EXPECT_NEAR(hinge->angle(), 60.0f, 0.1f) << "90 - 0 - 30, not re-zeroed";
    world.StepFrames(100);
    // Box2D lets a limit rest within its angular slop (2 degrees) beyond the bound.
    EXPECT_LT(std::fabs(hinge->angle()), 5.0f + 2.5f) << "the limits pull it back to the old relation";
}

TEST_F(PhysicsTest, JointsSurviveEitherBodyBeingDestroyedFirst) {
    // The two joints point opposite ways: the hinge is on a and the rope on b. Whichever object
    // dies first, the survivor still owns a joint whose partner is gone.
    for (bool connectedFirst : {true, false}) {
        SCOPED_TRACE(connectedFirst ? "connected first" : "own first");
        GameObject* a = Box("a", {0, 5});
        GameObject* b = Box("b", {1, 5});
        auto* hinge = a->AddComponent<HingeJoint>();
        hinge->SetConnectedBody(Rb(b));
        auto* rope = b->AddComponent<DistanceJoint>();
        rope->SetConnectedBody(Rb(a));
        world.StepFrames(2);
        ASSERT_TRUE(hinge->isJointActive());
        ASSERT_TRUE(rope->isJointActive());
        world.Destroy(connectedFirst ? b : a);
        world.StepFrames(2);
        GameObject* survivor = connectedFirst ? a : b;
        // HingeJoint and DistanceJoint are different classes, so one side is cast to the common
        // base to give the conditional a single type.
        Joint* left = connectedFirst ? static_cast<Joint*>(hinge) : rope;
        EXPECT_FALSE(left->isJointActive());
        EXPECT_EQ(left->connectedBody(), nullptr);
        left->SetEnabled(false);
        // Enabling normally brings a joint back. Here it must not, since there is no body left to
        // attach to.
        left->SetEnabled(true);
        EXPECT_FALSE(left->isJointActive()) << "a joint whose body died stays broken";
        // Destroying the survivor also takes down the broken joint, which must not reach for the
        // body that went before.
        world.Destroy(survivor);
        world.StepFrames(2);
    }
}

TEST_F(PhysicsTest, DistanceJointHoldsLengthAndMaxOnlyLetsItCloser) {
    NoGravity();
    GameObject* anchor = Box("anchor", {0, 0}, {0.2f, 0.2f}, BodyType::Static);
    // The rod starts 3 units from its anchor. The rope at (0, 10) also starts 3 units from its
    // world point (0, 7), so both take 3 as their length.
    GameObject* rod = Box("rod", {3, 0}, {0.2f, 0.2f});
    GameObject* rope = Box("rope", {0, 10}, {0.2f, 0.2f});
    auto* rodJoint = rod->AddComponent<DistanceJoint>();
    rodJoint->SetConnectedBody(Rb(anchor));
    auto* ropeJoint = rope->AddComponent<DistanceJoint>();
    ropeJoint->SetConnectedAnchor({0, 7});
    ropeJoint->SetAutoConfigureConnectedAnchor(false);  // world point (0, 7) on the ground
    ropeJoint->SetMaxDistanceOnly(true);
    world.StepFrames(1);
    EXPECT_NEAR(rodJoint->distance(), 3.0f, 1e-4f);
    EXPECT_NEAR(ropeJoint->distance(), 3.0f, 1e-4f);

    // Pushed inwards: the rod stays at 3, the rope slackens. Pulled outwards: both hold.
    Rb(rod)->SetVelocity({-5, 0});
    Rb(rope)->SetVelocity({0, -5});
    world.StepFrames(10);
    EXPECT_NEAR(Vec2::Distance(rod->transform().position(), {0, 0}), 3.0f, 0.02f);
    // Ten steps at 5 units/s bring the rope's end about one unit closer, to roughly 2. The rod was
    // pushed as hard and has to keep its length.
    EXPECT_LT(Vec2::Distance(rope->transform().position(), {0, 7}), 2.5f);
    Rb(rod)->SetVelocity({8, 0});
    Rb(rope)->SetVelocity({0, 8});
    // Unhindered, 30 steps at 8 units/s would carry the ends 4.8 units away. The rope first takes
    // up its slack and then stops at 3.
    world.StepFrames(30);
    EXPECT_NEAR(Vec2::Distance(rod->transform().position(), {0, 0}), 3.0f, 0.02f);
    EXPECT_NEAR(Vec2::Distance(rope->transform().position(), {0, 7}), 3.0f, 0.02f);

    // Changing the length acts on the existing joint, and the solver then pulls the body in over
    // the next steps.
    rodJoint->SetDistance(1.5f);  // live
    world.StepFrames(60);
    EXPECT_NEAR(Vec2::Distance(rod->transform().position(), {0, 0}), 1.5f, 0.03f);
}

// ---------------------------------------------------------------- colliders

TEST_F(PhysicsTest, ColliderFollowsItsObjectsScale) {
    Ground();
    GameObject* one = Box("one", {0, 3});
    GameObject* two = Box("two", {4, 3});
    two->transform().SetLocalScale({2, 2});
    EXPECT_NEAR(one->GetComponent<Collider>()->bounds().size().x, 1.0f, 1e-4f);
    // The scale was changed after the collider was added, and no step has run yet. Bounds must
    // follow at once.
    EXPECT_NEAR(two->GetComponent<Collider>()->bounds().size().x, 2.0f, 1e-4f);
    EXPECT_NEAR(two->GetComponent<Collider>()->bounds().size().y, 2.0f, 1e-4f);
    world.StepFrames(120);
    EXPECT_NEAR(one->transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(two->transform().position().y, 1.0f, 0.03f) << "the doubled box rests higher";

    // Growing while in play: reshaped at once, then pushed out of the ground, and the
    // contact with the ground carries on (no second enter).
    auto* rec = one->AddComponent<Recorder>();
    one->transform().SetLocalScale({3, 3});
    EXPECT_NEAR(one->GetComponent<Collider>()->bounds().size().y, 3.0f, 1e-4f);
    world.StepFrames(120);
    EXPECT_NEAR(one->transform().position().y, 1.5f, 0.05f);
    EXPECT_EQ(rec->Count("enter") + rec->Count("exit"), 0);

    // A parent's scale counts too, and circles take the larger axis.
    GameObject* parent = world.CreateObject("parent");
    parent->transform().SetLocalScale({0.5f, 2.0f});
    GameObject* ball = world.CreateObject("ball", parent);
    ball->transform().SetPosition({10, 5});
    // A circle cannot be stretched, so its radius uses the larger scale: 0.5 * 2 = 1, which makes
    // the bounds 2 wide.
    auto* circle = ball->AddComponent<CircleCollider>(0.5f);
    EXPECT_NEAR(circle->bounds().size().x, 2.0f, 1e-4f);
}

TEST_F(PhysicsTest, ChildCollidersBelongToTheParentBody) {
    NoGravity();
    GameObject* weapon = Box("weapon", {0, 0}, {0.2f, 0.2f});
    GameObject* blade = world.CreateObject("blade", weapon);
    blade->transform().SetLocalPosition({0, 1});
    // The blade has no body of its own, so its shape joins the body of the object above it.
    auto* bladeCol = blade->AddComponent<BoxCollider>(Vec2{0.2f, 1.0f});
    EXPECT_EQ(bladeCol->attachedRigidbody(), Rb(weapon));
    EXPECT_NEAR(bladeCol->bounds().center().y, 1.0f, 1e-4f);
    // The blade covers y from 0.5 to 1.5, while the weapon's own box ends at 0.1, so this point
    // can only hit the blade.
    EXPECT_EQ(world.physics().OverlapPoint({0, 1.2f}), bladeCol);

    // At 90 degrees per second, 50 steps of 0.02 seconds make a quarter turn. Angular drag is set
    // to zero, as it would shorten the turn.
    Rb(weapon)->SetAngularVelocity(90.0f);
    Rb(weapon)->SetAngularDrag(0.0f);
    world.StepFrames(50);  // a quarter turn (about the centre of mass, near the blade)
    EXPECT_NEAR(weapon->transform().rotation(), 90.0f, 0.1f);
    // Worked out from the weapon's pose after the turn. The body turns about its centre of mass,
    // so the weapon's own origin has moved too and a fixed number would not fit.
    Vec2 expected = weapon->transform().TransformPoint({0, 1});
    EXPECT_LT(expected.x, -0.1f) << "the blade now points left";
    EXPECT_NEAR(bladeCol->bounds().center().x, expected.x, 1e-3f);
    EXPECT_NEAR(bladeCol->bounds().center().y, expected.y, 1e-3f);
    EXPECT_NEAR(blade->transform().position().x, expected.x, 1e-3f) << "children follow the body's write-back";
    EXPECT_NEAR(bladeCol->bounds().size().x, 1.0f, 1e-3f) << "turned with the body";

    // Moving the child within the body moves the shape; removing the body leaves a
    // static collider behind.
    blade->transform().SetLocalPosition({0, 2});
    // The bounds are read again without a step: moving the child must shift its shape within the
    // body right away.
    expected = weapon->transform().TransformPoint({0, 2});
    EXPECT_NEAR(bladeCol->bounds().center().x, expected.x, 1e-3f);
    EXPECT_NEAR(bladeCol->bounds().center().y, expected.y, 1e-3f);
    // The collider outlives the body. It loses its owner but keeps a shape.
    world.Destroy(weapon->GetComponent<RigidBody>());
    world.StepFrames(1);
    EXPECT_EQ(bladeCol->attachedRigidbody(), nullptr);
    EXPECT_TRUE(bladeCol->hasShape());
}

TEST_F(PhysicsTest, ContactsReachTheColliderObjectAndItsBodyObject) {
    GameObject* ground = Ground();
    GameObject* weapon = world.CreateObject("weapon");
    weapon->transform().SetPosition({0, 2});
    // The body sits on the parent and the only collider on the child, so receiver, collider and
    // body are not all one object.
    weapon->AddComponent<RigidBody>();
    auto* weaponRec = weapon->AddComponent<Recorder>();
    GameObject* blade = world.CreateObject("blade", weapon);
    blade->transform().SetLocalPosition({0, -0.5f});
    auto* bladeCol = blade->AddComponent<BoxCollider>(Vec2{1.0f, 0.2f});
    auto* bladeRec = blade->AddComponent<Recorder>();
    auto* groundRec = ground->AddComponent<Recorder>();
    world.StepFrames(100);
    ASSERT_EQ(weaponRec->Count("enter"), 1);
    ASSERT_EQ(bladeRec->Count("enter"), 1);
    EXPECT_EQ(weaponRec->Of("enter")[0]->collision.otherCollider, bladeCol);
    EXPECT_EQ(weaponRec->Of("enter")[0]->collision.gameObject, ground);
    ASSERT_EQ(groundRec->Count("enter"), 1) << "one contact, not one per receiving object";
    // The ground is told the object that owns the collider, the blade, while the rigidbody field
    // names the body on the weapon.
    EXPECT_EQ(groundRec->Of("enter")[0]->collision.gameObject, blade);
    EXPECT_EQ(groundRec->Of("enter")[0]->collision.rigidbody, Rb(weapon));

    // A disabled behaviour hears nothing.
    weaponRec->SetEnabled(false);
    // On a body of 1 kg this gives 8 units/s upwards, enough to leave the ground for about 0.8
    // seconds and land again. That yields one exit, which the disabled recorder must not hear.
    Rb(weapon)->AddForce({0, 8}, ForceMode::Impulse);
    world.StepFrames(100);
    EXPECT_EQ(weaponRec->Count("exit"), 0);
    EXPECT_EQ(bladeRec->Count("exit"), 1);
}

// A shape that must be refused. The function adds it to the given object and returns it as a plain
// Collider, so that boxes, circles and polygons share one test.
struct BadShape {
    const char* name;
    std::function<Collider*(GameObject*)> make;
};

class PhysicsBadShapeTest : public PhysicsTest, public ::testing::WithParamInterface<BadShape> {};

TEST_P(PhysicsBadShapeTest, IsRefusedWithOneLogLineAndNoShape) {
    for (bool withBody : {true, false}) {
        SCOPED_TRACE(withBody ? "on a body" : "static");
        Log::ClearCaptured();
        // The case name goes into the object's name, and only log lines naming that object are
        // counted below.
        std::string name = std::string("bad-") + GetParam().name;
        GameObject* o = world.CreateObject(name);
        o->transform().SetPosition({0, 5});
        if (withBody) o->AddComponent<RigidBody>();
        Collider* c = GetParam().make(o);
        // Several steps are run so that a refusal repeated at every step would show as more than
        // one log line.
        world.StepFrames(5);
        EXPECT_FALSE(c->hasShape());
        EXPECT_EQ(world.physics().OverlapPoint({0, 5}), nullptr);
        int lines = 0;
        for (auto& e : Log::Captured())
            if (e.message.find(name) != std::string::npos) ++lines;
        EXPECT_EQ(lines, 1);
        // A refused NaN size must not spread into the object's position.
        for (float v : {o->transform().position().x, o->transform().position().y}) EXPECT_TRUE(std::isfinite(v));
        world.Destroy(o);
        world.StepFrames(1);
    }
}

// Points at equal angles, counter-clockwise from (r, 0). With n = 8 they are 45 degrees apart.
// Eight points are accepted below and nine are refused.
std::vector<Vec2> RegularPolygon(int n, float r) {
    std::vector<Vec2> out;
    for (int i = 0; i < n; ++i)
        out.push_back(Vec2::Rotate({r, 0}, 360.0f * static_cast<float>(i) / static_cast<float>(n)));
    return out;
}

// Returns the base type, so that the short lambdas below match the function type in BadShape
// without a cast.
Collider* Poly(GameObject* o, std::vector<Vec2> pts) { return o->AddComponent<PolygonCollider>(std::move(pts)); }

const float kNaN = std::nanf("");

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsBadShapeTest,
    ::testing::Values(BadShape{"TwoPoints",
                               [](GameObject* o) {
                                   return Poly(o, {{0, 0}, {1, 0}});
                               }},
                      BadShape{"NinePoints", [](GameObject* o) { return Poly(o, RegularPolygon(9, 1)); }},
                      BadShape{"NaNPoint",
                               [](GameObject* o) {
                                   return Poly(o, {{0, 0}, {1, 0}, {kNaN, 1}});
                               }},
                      BadShape{"Collinear",
                               [](GameObject* o) {
                                   // All the points lie on one line, so the polygon has no area.
                                   return Poly(o, {{0, 0}, {1, 0}, {2, 0}});
                               }},
                      BadShape{"Concave",
                               [](GameObject* o) {
                                   // The point (1, 0.5) dents the upper side, so the outline is
                                   // not convex.
                                   return Poly(o, {{0, 0}, {2, 0}, {2, 2}, {1, 0.5f}, {0, 2}});
                               }},
                      BadShape{"Bowtie",
                               [](GameObject* o) {
                                   // The first and third edges cross at (0.5, 0.5).
                                   return Poly(o, {{0, 0}, {1, 1}, {1, 0}, {0, 1}});
                               }},
                      BadShape{"Pentagram",
                               [](GameObject* o) {
                                   auto p = RegularPolygon(5, 1);
                                   // Taking every second point draws a star. Each corner turns the
                                   // same way, so a check of turn direction alone would accept it;
                                   // it goes round twice and crosses itself.
                                   return Poly(o, {p[0], p[2], p[4], p[1], p[3]});
                               }},
                      BadShape{"TinyPolygon",
                               [](GameObject* o) {
                                   // A proper triangle in form, refused for its size alone.
                                   return Poly(o, {{0, 0}, {1e-3f, 0}, {0, 1e-3f}});
                               }},
                      BadShape{"ZeroBox",
                               [](GameObject* o) {
                                   return o->AddComponent<BoxCollider>(Vec2{0, 1});
                               }},
                      BadShape{"NegativeBox",
                               [](GameObject* o) {
                                   return o->AddComponent<BoxCollider>(Vec2{-1, 1});
                               }},
                      BadShape{"NaNBox",
                               [](GameObject* o) {
                                   return o->AddComponent<BoxCollider>(Vec2{kNaN, 1});
                               }},
                      BadShape{"ZeroCircle", [](GameObject* o) { return o->AddComponent<CircleCollider>(0.0f); }},
                      BadShape{"NegativeCircle", [](GameObject* o) { return o->AddComponent<CircleCollider>(-1.0f); }},
                      BadShape{"NaNCircle", [](GameObject* o) { return o->AddComponent<CircleCollider>(kNaN); }},
                      BadShape{"ScaledToZero",
                               [](GameObject* o) {
                                   // The box's own size is left at its default. It is the object's
                                   // scale that flattens it, so the size after scaling has to be
                                   // checked too.
                                   o->transform().SetLocalScale({0, 1});
                                   return o->AddComponent<BoxCollider>();
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ValidPolygonsOfAnyWindingAreBuilt) {
    for (bool clockwise : {false, true}) {
        Log::ClearCaptured();
        auto pts = RegularPolygon(8, 1);
        // Reversing the list gives the clockwise order. The mirrored scale below flips the winding
        // once more, so both orders have to be sorted out after scaling.
        if (clockwise) std::reverse(pts.begin(), pts.end());
        GameObject* o = world.CreateObject(clockwise ? "cw" : "ccw");
        o->transform().SetPosition({clockwise ? 5.0f : 0.0f, 5});
        o->transform().SetLocalScale({-1, 1});  // mirrored, as a fighter facing left
        auto* c = o->AddComponent<PolygonCollider>(pts);
        EXPECT_TRUE(c->hasShape());
        EXPECT_TRUE(Log::Captured().empty());
        // A corner of the octagon lies on the x axis at distance 1, and mirroring puts another
        // there. So 0.9 is inside and 1.1 outside.
        EXPECT_TRUE(c->OverlapPoint(o->transform().position() + Vec2{0.9f, 0}));
        EXPECT_FALSE(c->OverlapPoint(o->transform().position() + Vec2{1.1f, 0}));
    }
    // A refused polygon recovers once it is given good points.
    GameObject* o = world.CreateObject("fixed");
    auto* c = o->AddComponent<PolygonCollider>(std::vector<Vec2>{{0, 0}, {1, 0}});
    EXPECT_FALSE(c->hasShape());
    c->SetPoints({{0, 0}, {1, 0}, {0, 1}});
    EXPECT_TRUE(c->hasShape());
}

// ---------------------------------------------------------------- lifetime

struct EndCase {
    const char* name;
    std::function<void(World&, GameObject*)> end;
    // Whether the box's collider still exists at the time of the exit. It is false when the
    // collider alone is destroyed, even though its object lives on.
    bool otherSurvives;
};

class PhysicsContactEndTest : public PhysicsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PhysicsContactEndTest, EndingATouchingBodyGivesAnExit) {
    const EndCase& c = GetParam();
    GameObject* ground = Ground();
    // The recorder sits on the ground because the box may be destroyed before the exit is
    // reported.
    auto* rec = ground->AddComponent<Recorder>();
    GameObject* box = Box("box", {0, 0.6f});
    world.StepFrames(30);
    ASSERT_EQ(rec->Count("enter"), 1);
    ASSERT_EQ(rec->Count("exit"), 0);
    c.end(world, box);
    world.StepFrames(3);
    ASSERT_EQ(rec->Count("exit"), 1);
    const Collision& exit = rec->Of("exit")[0]->collision;
    // The receiver's own collider is named in every case, even when the other side has nothing
    // left to name.
    EXPECT_EQ(exit.otherCollider, ground->GetComponent<Collider>());
    if (c.otherSurvives) {
        EXPECT_EQ(exit.gameObject, box);
        EXPECT_EQ(exit.collider, box->GetComponent<Collider>());
    } else {
        EXPECT_EQ(exit.gameObject, nullptr) << "the other collider is gone";
        EXPECT_EQ(exit.collider, nullptr);
        EXPECT_EQ(exit.rigidbody, nullptr);
    }
    // An exit carries no contact points, so handlers must not read the first one without checking.
    EXPECT_TRUE(exit.contacts.empty());
    EXPECT_EQ(rec->Count("enter"), 1);
}

// Five ways to end a contact without the bodies moving apart. The first two destroy the collider;
// the other three only switch something off, so the exit can still name the box.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsContactEndTest,
    ::testing::Values(
        EndCase{"Destroyed", [](World& w, GameObject* o) { w.Destroy(o); }, false},
        EndCase{"DestroyedCollider", [](World& w, GameObject* o) { w.Destroy(o->GetComponent<Collider>()); }, false},
        EndCase{"Deactivated", [](World&, GameObject* o) { o->SetActive(false); }, true},
        EndCase{"ColliderDisabled", [](World&, GameObject* o) { o->GetComponent<Collider>()->SetEnabled(false); },
                true},
        EndCase{"BodyDisabled", [](World&, GameObject* o) { o->GetComponent<RigidBody>()->SetEnabled(false); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ReactivatedBodyResumesAtItsTransform) {
    Ground();
    GameObject* box = Box("box", {0, 0.5f});
    world.StepFrames(10);
    box->SetActive(false);
    // Moved while inactive. The body has to take this place when it comes back, not the one it had
    // when it was switched off.
    box->transform().SetPosition({5, 4});
    world.StepFrames(5);
    EXPECT_EQ(box->transform().position(), Vec2(5, 4)) << "an inactive body does not move";
    box->SetActive(true);
    // Read before any step and compared exactly, because the pose is copied from the transform and
    // not simulated.
    EXPECT_EQ(Rb(box)->position(), Vec2(5, 4));
    world.StepFrames(100);
    EXPECT_NEAR(box->transform().position().x, 5.0f, 0.05f);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, MovingARagdollRootTeleportsEveryPartKeepingRelativePoses) {
    NoGravity();
    GameObject* root = world.Instantiate([](World& w) {
        GameObject* r = w.CreateObject("fighter");
        GameObject* torso = w.CreateObject("torso", r);
        torso->transform().SetLocalPosition({0, 1});
        torso->AddComponent<RigidBody>();
        torso->AddComponent<BoxCollider>(Vec2{0.5f, 0.6f});
        GameObject* head = w.CreateObject("head", r);
        head->transform().SetLocalPosition({0, 1.6f});
        head->AddComponent<RigidBody>();
        head->AddComponent<CircleCollider>(0.3f);
        auto* neck = head->AddComponent<HingeJoint>();
        // The head's centre is at 1.6, so the pin lies at 1.6 - 0.3 = 1.3, which is also the
        // torso's top edge at 1 + 0.3.
        neck->SetAnchor({0, -0.3f});
        neck->SetConnectedBody(torso->GetComponent<RigidBody>());
        return r;
    });
    GameObject* torso = root->FindChild("torso");
    GameObject* head = root->FindChild("head");
    world.StepFrames(1);
    ASSERT_TRUE(head->GetComponent<HingeJoint>()->isJointActive()) << "joint made after both bodies";
    root->transform().SetPosition({10, 3});
    root->transform().SetRotation(90);
    // Turning by 90 degrees takes the local offset (0, 1) to (-1, 0), so the torso is at 10 - 1 =
    // 9. The head, 1.6 along the same line, is at 8.4. Both bodies have moved before any step
    // runs.
    EXPECT_NEAR(Rb(torso)->position().x, 9.0f, 1e-4f);
    EXPECT_NEAR(Rb(torso)->position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(Rb(head)->position().x, 8.4f, 1e-4f);
    EXPECT_NEAR(Rb(head)->rotation(), 90.0f, 1e-3f);
    // If one part had been moved without the other, the hinge would now pull them together and
    // shift these positions.
    world.StepFrames(10);
    EXPECT_NEAR(head->transform().position().x, 8.4f, 1e-3f) << "no joint tug after the teleport";
    EXPECT_NEAR(torso->transform().position().y, 3.0f, 1e-3f);

    // Physics moves each part on its own and writes world poses back under the root.
    Rb(torso)->SetVelocity({0, 2});
    // The parts are children of a root that physics does not move. Each body's world pose is
    // turned back into a place under the root, and the root stays where it is.
    world.StepFrames(5);
    EXPECT_NEAR(torso->transform().position().y, Rb(torso)->position().y, 1e-4f);
    EXPECT_NEAR(root->transform().position().x, 10.0f, 1e-6f) << "the root itself has no body";
}

// ---------------------------------------------------------------- effectors and queries

TEST_F(PhysicsTest, PointEffectorPushesOverlappingBodiesAway) {
    NoGravity();
    GameObject* blast = world.CreateObject("blast");
    blast->AddComponent<CircleCollider>(3.0f)->SetIsTrigger(true);
    auto* effector = blast->AddComponent<PointEffector>();
    effector->forceMagnitude = 20.0f;
    GameObject* right = Box("right", {1.5f, 0}, {0.5f, 0.5f});
    // Placed below the centre in spite of its name, so its push has to point downwards.
    GameObject* up = Box("up", {0, -2}, {0.5f, 0.5f});
    GameObject* far = Box("far", {8, 0}, {0.5f, 0.5f});
    GameObject* masked = Box("masked", {-1.5f, 0}, {0.5f, 0.5f});
    masked->SetLayer(5);
    // All bits are set except the one for layer 5. The masked box is well inside the circle, so
    // only the mask can spare it.
    effector->colliderMask = kAllLayers & ~(1u << 5);

    world.StepFrames(1);
    EXPECT_NEAR(Rb(right)->velocity().x, 20.0f * kStep, 1e-4f) << "constant 20 N on 1 kg for one step";
    EXPECT_NEAR(Rb(right)->velocity().y, 0.0f, 1e-5f);
    // The push is the same at 2 units as at 1.5: 20 * 0.02 = 0.4 units/s on 1 kg, whatever the
    // distance.
    EXPECT_NEAR(Rb(up)->velocity().y, -20.0f * kStep, 1e-4f) << "along the line from the centre";
    EXPECT_EQ(Rb(far)->velocity(), Vec2(0, 0));
    EXPECT_EQ(Rb(masked)->velocity(), Vec2(0, 0));
    world.StepFrames(30);
    EXPECT_GT(right->transform().position().x, 1.8f);
    EXPECT_LT(up->transform().position().y, -2.3f);

    effector->forceMagnitude = -20.0f;
    // The earlier push carried the box away at speed, so both are reset before the sign of a
    // single step is read.
    right->transform().SetPosition({1.5f, 0});
    Rb(right)->SetVelocity({0, 0});
    world.StepFrames(1);
    EXPECT_LT(Rb(right)->velocity().x, 0.0f) << "a negative magnitude pulls in";
}

TEST_F(PhysicsTest, PointQueriesFindCollidersNewestFirstWithMasksAndTriggers) {
    GameObject* back = world.CreateObject("back");
    back->AddComponent<BoxCollider>(Vec2{4, 4});
    GameObject* front = world.CreateObject("front");
    front->AddComponent<CircleCollider>(1.0f)->SetIsTrigger(true);
    front->SetLayer(3);
    PhysicsWorld& p = world.physics();

    // The point lies within both shapes, and no step has run since they were added. The front
    // object was made last and therefore comes first.
    auto all = p.OverlapPointAll({0.5f, 0});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->gameObject(), front);
    EXPECT_EQ(all[1]->gameObject(), back);
    EXPECT_EQ(p.OverlapPoint({0.5f, 0})->gameObject(), front) << "triggers count";
    // The mask leaves out layer 3, so the query passes over the trigger and finds the box behind
    // it.
    EXPECT_EQ(p.OverlapPoint({0.5f, 0}, ~(1u << 3))->gameObject(), back);
    // Inside the box, which reaches to 2 on each axis, but about 2.5 from the centre and so
    // outside the circle of radius 1.
    EXPECT_EQ(p.OverlapPoint({1.8f, 1.8f})->gameObject(), back);
    EXPECT_EQ(p.OverlapPoint({3, 3}), nullptr);
    EXPECT_EQ(Physics::OverlapPoint({0.5f, 0}), all[0]);

    // The query circle reaches back to x = 1.9, just inside the box's edge at 2 and clear of the
    // trigger.
    EXPECT_EQ(p.OverlapCircle({2.5f, 0}, 0.6f)->gameObject(), back);
    EXPECT_EQ(p.OverlapCircleAll({0, 0}, 0.1f).size(), 2u);
    EXPECT_EQ(p.OverlapCircle({10, 0}, 1.0f), nullptr);
}

TEST_F(PhysicsTest, RaycastReturnsTheClosestHit) {
    GameObject* near = world.CreateObject("near");
    near->transform().SetPosition({5, 0});
    near->AddComponent<BoxCollider>(Vec2{1, 1});
    GameObject* farther = world.CreateObject("farther");
    farther->transform().SetPosition({10, 0});
    farther->AddComponent<BoxCollider>(Vec2{1, 1});
    GameObject* zone = world.CreateObject("zone");
    zone->transform().SetPosition({2, 0});
    zone->AddComponent<CircleCollider>(0.5f)->SetIsTrigger(true);
    PhysicsWorld& p = world.physics();

    // The direction has length 2, yet the distance comes back as 4.5 in world units, so the
    // direction's length does not count. The last argument skips triggers, otherwise the zone at x
    // = 2 would be hit first.
    auto hit = p.Raycast({0, 0}, {2, 0}, 100.0f, kAllLayers, false);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject(), near);
    EXPECT_NEAR(hit->point.x, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);

    // Without the extra arguments triggers are included, and the nearest hit is the zone.
    auto withTrigger = p.Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(withTrigger.has_value());
    EXPECT_EQ(withTrigger->collider->gameObject(), zone);
    near->SetLayer(2);
    auto masked = p.Raycast({0, 0}, {1, 0}, 100.0f, ~(1u << 2), false);
    ASSERT_TRUE(masked.has_value());
    EXPECT_EQ(masked->collider->gameObject(), farther);
    // The near box is on the masked layer's number but allowed by this mask; its face is 4.5 away,
    // beyond the ray's length of 4.
    EXPECT_FALSE(p.Raycast({0, 0}, {1, 0}, 4.0f, kAllLayers, false).has_value()) << "too short";
    // A direction of zero gives no ray, so the answer is no hit.
    EXPECT_FALSE(p.Raycast({0, 0}, {0, 0}).has_value());
}

// ---------------------------------------------------------------- robustness

TEST_F(PhysicsTest, RandomPileStaysFiniteForThousandsOfSteps) {
    // A fixed seed makes the run repeatable. Adding, removing or reordering a Random call changes
    // everything that follows it.
    Random::Seed(20240611);
    Ground(30);
    for (float x : {-12.0f, 12.0f}) {
        GameObject* wall = world.CreateObject("wall");
        wall->transform().SetPosition({x, 5});
        wall->AddComponent<BoxCollider>(Vec2{1, 12});
    }
    std::vector<GameObject*> pile;
    for (int i = 0; i < 14; ++i) {
        GameObject* o = world.CreateObject("piece" + std::to_string(i));
        o->transform().SetPosition({Random::Range(-6.0f, 6.0f), Random::Range(1.0f, 8.0f)});
        o->transform().SetRotation(Random::Range(0.0f, 360.0f));
        auto* rb = o->AddComponent<RigidBody>();
        rb->SetMass(Random::Range(0.2f, 5.0f));
        switch (i % 3) {
            case 0:
                o->AddComponent<BoxCollider>(Vec2{Random::Range(0.1f, 1.5f), Random::Range(0.1f, 1.5f)});
                break;
            case 1:
                o->AddComponent<CircleCollider>(Random::Range(0.05f, 0.8f));
                break;
            default:
                // The upper end of an integer range is not included, so this gives 3 to 8 corners,
                // all within what a polygon accepts.
                o->AddComponent<PolygonCollider>(RegularPolygon(Random::Range(3, 9), Random::Range(0.1f, 1.0f)));
        }
        // Pieces 3, 7 and 11 are hinged to the piece made just before. The new piece is not in the
        // pile yet, so back() is its neighbour and not itself.
        if (i % 4 == 3) {
            auto* hinge = o->AddComponent<HingeJoint>();
            hinge->SetConnectedBody(Rb(pile.back()));
            hinge->SetUseLimits(true);
            hinge->SetLimits({Random::Range(-90.0f, 0.0f), Random::Range(0.0f, 90.0f)});
        }
        pile.push_back(o);
    }
    for (int step = 0; step < 3000; ++step) {
        // Picks one piece to disturb per step. It may be switched off at the moment, so these
        // calls are also tried on inactive bodies.
        GameObject* o = pile[static_cast<std::size_t>(Random::Range(0, static_cast<int>(pile.size())))];
        RigidBody* rb = Rb(o);
        switch (Random::Range(0, 9)) {
            case 0:
                rb->AddForce({Random::Range(-50.0f, 50.0f), Random::Range(-50.0f, 80.0f)}, ForceMode::Impulse);
                break;
            case 1:
                rb->AddTorque(Random::Range(-20.0f, 20.0f), ForceMode::Impulse);
                break;
            case 2:
                rb->MovePosition(rb->position() + Vec2{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)});
                break;
            case 3:
                rb->MoveRotation(rb->rotation() + Random::Range(-60.0f, 60.0f));
                break;
            case 4:
                o->transform().SetLocalScale({Random::Range(0.5f, 1.5f), Random::Range(0.5f, 1.5f)});
                break;
            case 5:
                // Toggles the piece, so a later draw may bring it back, with its hinge and
                // contacts, in the middle of the pile.
                o->SetActive(!o->activeSelf());
                break;
            case 6:
                rb->SetConstraints(Random::Range(0, 8));
                break;
            case 7:
                o->SetLayer(Random::Range(0, 3));
                break;
            // Reached by the draw of 8, which leaves the pile alone for that step.
            default:
                break;
        }
        // Halfway through, two of the layers in use stop colliding while pieces may be touching,
        // so existing contacts are filtered again under load.
        if (step == 1500) world.physics().IgnoreLayerCollision(1, 2);
        world.StepFrames(1);
        // Every piece is checked after every step, so a failure names the first step in which a
        // value went bad and not a later one it had spread to.
        for (GameObject* p : pile) {
            Vec2 pos = p->transform().position();
            ASSERT_TRUE(pos.isFinite() && std::isfinite(p->transform().rotation())) << "step " << step;
            ASSERT_TRUE(Rb(p)->velocity().isFinite());
            ASSERT_TRUE(std::isfinite(Rb(p)->angularVelocity()));
            // A wide bound. Pieces may be thrown over the walls at 12, but a solver gone wild
            // would fling them far beyond this.
            ASSERT_LT(std::fabs(pos.x), 1000.0f);
        }
    }
}

}  // namespace
}  // namespace ka

namespace ka {
namespace {

// A still disc that appears over a resting box: a solid one throws the box out, one that
// does not shove leaves it where it lies, and both report the contact the same way.
struct ShoveCase {
    bool shoves;
    bool boxMoves;
};

TEST_F(PhysicsTest, AColliderThatDoesNotShoveReportsItsContactsButPushesNothing) {
    for (ShoveCase c : {ShoveCase{true, true}, ShoveCase{false, false}}) {
        SCOPED_TRACE(c.shoves ? "shoves" : "does not shove");
        // Each case has its own world, apart from the fixture's, so the second case starts without
        // the first one's box and disc.
        World w;
        w.physics().SetGravity({0, 0});
        GameObject* box = w.CreateObject("box");
        box->AddComponent<RigidBody>();
        box->AddComponent<BoxCollider>(Vec2{1, 1});
        auto* rec = box->AddComponent<Recorder>();
        GameObject* disc = w.CreateObject("disc");
        disc->transform().SetPosition({0.6f, 0.0f});  // over the box's right half
        // A kinematic disc does not give way, so any separation has to come from the box moving.
        disc->AddComponent<RigidBody>()->SetBodyType(BodyType::Kinematic);
        auto* shape = disc->AddComponent<CircleCollider>(1.0f);
        shape->SetShoves(c.shoves);
        EXPECT_EQ(shape->shoves(), c.shoves);
        w.StepFrames(5);
        ASSERT_EQ(rec->Count("enter"), 1) << "the contact begins either way";
        const Collision& hit = rec->Of("enter")[0]->collision;
        EXPECT_EQ(hit.gameObject, disc);
        EXPECT_GE(hit.contactCount(), 1) << "with its points";
        // The box starts at the origin without gravity, so its distance from there is just what
        // the disc pushed it.
        const float moved = Rb(box)->position().magnitude();
        if (c.boxMoves)
            EXPECT_GT(moved, 0.3f) << "pushed out of the disc";
        else
            EXPECT_LT(moved, 1e-4f) << "left where it lay";
        EXPECT_EQ(rec->Count("exit"), 0);
    }
}

TEST_F(PhysicsTest, AHingeReportsHowFarItsAnchorsHaveDrifted) {
    NoGravity();
    GameObject* a = Box("a", {0, 0});
    GameObject* b = Box("b", {1, 0});
    auto* hinge = a->AddComponent<HingeJoint>();
    hinge->SetConnectedBody(Rb(b));
    // The pin is halfway between the two boxes, which are one unit apart.
    hinge->SetAnchor({0.5f, 0});
    world.StepFrames(1);
    EXPECT_LT(hinge->separation(), 1e-4f) << "a hinge that holds";
    // A teleport outside the step opens the joint until the solver closes it again.
    b->transform().SetPosition({1.8f, 0});
    // The box was moved from 1 to 1.8, so its side of the pin is now 0.8 from the other. The value
    // is current without a step.
    EXPECT_NEAR(hinge->separation(), 0.8f, 1e-3f);
    world.StepFrames(30);
    EXPECT_LT(hinge->separation(), 0.01f) << "pulled back together";
}

}  // namespace
}  // namespace ka
