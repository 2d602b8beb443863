// SPDX-License-Identifier: MIT
#include "core/bouclier_ability.h"
#include "core/colide_reset_jump.h"
#include "core/equilibre.h"
#include "core/pied.h"
#include "core/skin_orientation.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/joints.h"
#include "platform/render/sprite_renderer.h"
#include "tests/fixtures/fight_fixture.h"

namespace ka {
namespace {

// Each test begins 40 steps, or 0.8 s, into a running fight, with the real fighters already
// simulated. Times and step counts inside the tests start from there.
class BodyBehaviours : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        StartFight();
        world.StepFrames(40);
    }
};

TEST_F(BodyBehaviours, StunnedTorsoWaitsTwentyFiveStepsThenRightsItself) {
    RigidBody* torso = Part("Body");
    auto* balance = torso->gameObject()->GetComponent<Equilibre>();
    balance->stun = 100;
    int steps = 0;
    // The limit of 60 ends the loop if the stun never wears off, so the test fails on the count
    // and does not hang.
    while (balance->stun >= 1.0f && steps < 60) {
        world.StepFrames(1);
        ++steps;
    }
    EXPECT_EQ(steps, 25);
    // Knock it over, then let it recover.
    torso->SetAngularVelocity(400);
    // At 400 degrees per second, 8 steps of 0.02 s turn the torso by up to 64 degrees, clearly
    // outside the 20 allowed after the recovery.
    world.StepFrames(8);
    world.StepFrames(60);
    // The rotation is wrapped first, so a torso that went through a full turn still counts as
    // upright.
    EXPECT_LT(std::abs(WrapAngle(torso->rotation())), 20.0f);
}

TEST_F(BodyBehaviours, FootOnASpringPushesTheBodyUpFast) {
    // Walk blue onto the spring in the middle.
    GameObject* spring = world.Find("Spring");
    ASSERT_NE(spring, nullptr);
    Pied* feet[2] = {world.Find("Foot L")->GetComponent<Pied>(), world.Find("Foot R")->GetComponent<Pied>()};
    Hold(false, {1, 0});
    float bestPush = 0;
    for (int i = 0; i < 250; ++i) {
        world.StepFrames(1);
        for (Pied* foot : feet)
            if (foot->haut) bestPush = std::max(bestPush, foot->jump.y);
    }
    EXPECT_FLOAT_EQ(bestPush, 25.0f) << "a spring pushes at 25 units per second";
}

TEST_F(BodyBehaviours, StandingStillKeepsEachFootOnItsSideOfTheLeg) {
    world.StepFrames(100);
    for (const char* name : {"Foot L", "Foot R"}) {
        auto* hinge = world.Find(name)->GetComponent<HingeJoint>();
        JointAngleLimits l = hinge->limits();
        // The limits move with the stance, so the test checks the width of the range, at most 40
        // degrees, and not its ends. The angle itself gets one degree of slack around 40 on either
        // side.
        EXPECT_LE(l.max - l.min, 40.0f + 1e-4) << name;
        EXPECT_GE(hinge->angle(), -41.0f);
        EXPECT_LE(hinge->angle(), 41.0f);
    }
}

TEST_F(BodyBehaviours, ShieldShrinksOnlyOnceGrownAndNeverBelowZero) {
    GameObject* shield = Controller(false)->Shield;
    auto* bubble = shield->GetComponent<BouclierAbility>();
    // A small sizeMax with a growth factor of 1 lets the bubble reach full size within the 8 steps
    // below.
    bubble->sizeMax = 6.0f;
    bubble->growFactor = 1.0f;
    shield->SetActive(true);
    world.StepFrames(1);
    GameObject* blade = world.CreateObject("blade");
    blade->tag = "arme";
    auto* col = blade->AddComponent<BoxCollider>();
    Collision hit{};
    hit.gameObject = blade;
    hit.collider = col;
    // The hit is delivered by hand, so the bubble's answer does not depend on the physics step.
    // Before reachMaxSize is set, the call must leave attackedShield false.
    bubble->OnCollisionEnter(hit);
    float early = bubble->size;
    EXPECT_FALSE(bubble->attackedShield) << "a small shield is not dented";
    world.StepFrames(8);
    ASSERT_TRUE(bubble->reachMaxSize);
    float grown = bubble->size;
    EXPECT_GT(grown, early);
    bubble->OnCollisionEnter(hit);
    // Once grown, each hit takes off exactly 1.
    EXPECT_FLOAT_EQ(bubble->size, grown - 1.0f);
    world.StepFrames(3);
    EXPECT_FLOAT_EQ(bubble->size, grown - 1.0f) << "a struck shield stops growing";
    // Ten hits ask for 10 units from a bubble meant to grow to 6, so the size has to stop at zero
    // on the way.
    for (int i = 0; i < 10; ++i) bubble->OnCollisionEnter(hit);
    EXPECT_EQ(bubble->size, 0.0f);
}

// Two fights from the same seed and the same input end in the same place, to the bit.
TEST(FightDeterminism, SameSeedAndInputReplayTheSameFight) {
    // Each run sets the state that outlives a World: the settings store, the random seed, the
    // GameManager instance and the pending launch. Anything left over from the first run would
    // make the second one differ.
    auto run = [] {
        Log::SetEcho(false);
        MemorySettingsStore store;
        SetStore(&store);
        Random::Seed(77);
        GameManager::instance.reset();
        PendingLaunch().enabled = false;
        std::vector<float> out;
        {
            // The inner scope destroys the World before the store pointer is cleared and before
            // the local store itself goes away.
            World world;
            RegisterScenes(world);
            world.LoadSceneNow("Menu1");
            world.StepFrames(1);
            world.LoadSceneNow("GamePlay");
            ScriptedInput script(world);
            script.Key(10, Key::D, true).Key(60, Key::W, true).Key(90, Key::D, false).Key(120, Key::W, false);
            script.Key(30, Key::Left, true).Key(140, Key::Down, true).Key(200, Key::Left, false);
            script.Run(300);
            for (RigidBody* b : world.FindObjectsOfType<RigidBody>()) {
                out.push_back(b->position().x);
                out.push_back(b->position().y);
                out.push_back(b->rotation());
            }
        }
        SetStore(nullptr);
        PendingLaunch() = FightLaunch{};
        return out;
    };
    std::vector<float> a = run(), b = run();
    // Two empty results would compare equal, so this makes sure that bodies were recorded at all.
    ASSERT_FALSE(a.empty());
    // The floats are compared exactly and by position, so the bodies must also be found in the
    // same order in both runs.
    EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace ka

namespace ka {
namespace {

TEST_F(BodyBehaviours, SkinFacesTheLastWantedDirectionOnItsTimer) {
    GameObject* o = world.CreateObject("picture");
    auto* sprite = o->AddComponent<SpriteRenderer>();
    auto* facing = o->AddComponent<SkinOrientation>();
    facing->dir = Controller(false);
    Hold(false, {-1, 0});
    // 30 steps are 0.6 s, just short of the first check at 0.7 s. The 10 steps that follow bring
    // the time to 0.8 s, past it.
    world.StepFrames(30);
    EXPECT_FALSE(sprite->flipX) << "first check after 0.7 s";
    world.StepFrames(10);
    EXPECT_TRUE(sprite->flipX);
    Hold(false, {});
    // 25 steps are 0.5 s, enough for a later check to run while nothing is held.
    world.StepFrames(25);
    EXPECT_TRUE(sprite->flipX) << "letting go keeps the facing";
    Hold(false, {1, 0});
    world.StepFrames(25);
    EXPECT_FALSE(sprite->flipX);
}

TEST_F(BodyBehaviours, PowerUpEnlargesTheFirstFighterOnly) {
    GameObject* pickup = world.CreateObject("Mushroom");
    auto* zone = pickup->AddComponent<CircleCollider>();
    zone->SetRadius(0.6f);
    zone->SetIsTrigger(true);
    // The zone is a trigger on a static body, so it stays where it is placed and reports the
    // overlap without pushing the head.
    pickup->AddComponent<RigidBody>()->SetBodyType(BodyType::Static);
    auto* power = pickup->AddComponent<ColideResetJump>();
    pickup->transform().SetPosition(Part("Head")->position());
    world.StepFrames(2);
    // Collecting clears mutation and switches the object off. Only the scale of the first
    // fighter's head changes, from 1.0 to 1.3.
    EXPECT_FALSE(power->mutation);
    EXPECT_FALSE(pickup->activeSelf());
    EXPECT_NEAR(world.Find("Head")->transform().localScale().x, 1.3f, 1e-5);
    EXPECT_NEAR(world.Find("Head (3)")->transform().localScale().x, 1.0f, 1e-5);
    pickup->transform().SetPosition(Part("Head (3)")->position());
    // Switching the pickup on again does not renew it: lying on the other fighter's head, it still
    // leaves that scale at 1.0.
    pickup->SetActive(true);
    world.StepFrames(2);
    EXPECT_NEAR(world.Find("Head (3)")->transform().localScale().x, 1.0f, 1e-5) << "gone once collected";
}

}  // namespace
}  // namespace ka
