// SPDX-License-Identifier: MIT
#include "core/skinad.h"

#include <gtest/gtest.h>

#include "core/equilibre.h"
#include "core/game_manager.h"
#include "core/jambe.h"
#include "core/pied.h"
#include "core/player_direction.h"
#include "modes/barre.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/point_effector.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"
#include "platform/util/log.h"
#include "platform/util/random.h"

namespace ka {
namespace {

// A blue part between two torso halves with their balance, hit by hand-made contacts.
class skinadTest : public ::testing::Test {
protected:
    // Gravity is off, so parts move only when a test moves them, and the fixed seed makes the
    // random punch draws repeat from run to run.
    void SetUp() override {
        Log::SetEcho(false);
        Random::Seed(3);
        world.physics().SetGravity({0, 0});
        GameObject* hubObj = world.CreateObject("GameManager");
        hubObj->SetActive(false);  // a hub without its start-up
        hub = hubObj->AddComponent<GameManager>();
        // The hub is inactive, so the test sets the global instance by hand; TearDown clears it
        // before the world that owns the hub is destroyed.
        GameManager::instance = hub;
        for (const char* name : {"Body", "Body 2"}) {
            GameObject* t = world.CreateObject(name);
            t->AddComponent<RigidBody>();
            // The order matters: balances[1] belongs to the second torso half, and the strike test
            // expects equil to end on it.
            balances.push_back(t->AddComponent<Equilibre>());
        }
        part = world.CreateObject("Arm 2");
        part->SetLayer(8);
        part->AddComponent<RigidBody>();
        skin = part->AddComponent<skinad>();
        other = world.CreateObject("Leg d");
        world.StepFrames(1);
    }
    void TearDown() override { GameManager::instance.reset(); }

    // Calls the collision hook directly, so the speed and contact points are exactly those given
    // and no bodies have to meet. Each point gets the normal (0, 1); by default there is one point
    // at the origin and no relative speed.
    void Touch(skinad* s, GameObject* o, Vec2 relativeVelocity = {}, std::vector<Vec2> points = {{0, 0}}) {
        Collision c;
        c.gameObject = o;
        c.relativeVelocity = relativeVelocity;
        for (Vec2 p : points) c.contacts.push_back({p, {0, 1}});
        s->OnCollisionEnter(c);
    }

    World world;
    GameManager* hub = nullptr;
    std::vector<Equilibre*> balances;
    GameObject* part = nullptr;
    skinad* skin = nullptr;
    GameObject* other = nullptr;
};

TEST_F(skinadTest, WeaponStrikeStunsBothTorsoBalances) {
    other->tag = "arme";
    // Starting from 4 shows that the stun is added to and not replaced: speed 5 times 3 is 15,
    // plus 100, plus the 4 already there gives 119.
    for (Equilibre* e : balances) e->stun = 4.0f;
    Touch(skin, other, {3, 4});  // |v| = 5
    for (Equilibre* e : balances) EXPECT_FLOAT_EQ(e->stun, 4.0f + 5 * 3 + 100);
    EXPECT_EQ(skin->equil, balances[1]);
}

TEST_F(skinadTest, NonWeaponContactDoesNotStun) {
    other->tag = "sol";
    // Speed 30 is six times that of the weapon strike, so it is the tag and not the speed that
    // keeps the stun at zero.
    Touch(skin, other, {30, 0});
    for (Equilibre* e : balances) EXPECT_FLOAT_EQ(e->stun, 0.0f);
}

TEST_F(skinadTest, FourthBodyContactInARowPassesThroughThenReturns) {
    other->SetLayer(11);
    // Only one step passes between contacts, so the counter rises faster than it runs down. Three
    // contacts leave the part on layer 8, and the fourth moves it to layer 20.
    for (int i = 0; i < 3; ++i) {
        Touch(skin, other);
        EXPECT_EQ(part->layer(), 8) << "contact " << i + 1;
        world.StepFrames(1);
    }
    Touch(skin, other);
    EXPECT_EQ(part->layer(), 20);
    // The counter (76 now) runs down one a step; the part comes back when it was 1.
    world.StepFrames(75);
    // After 75 steps the counter has gone from 76 to 1 and the part still passes through; the next
    // step restores its own layer.
    EXPECT_EQ(part->layer(), 20);
    world.StepFrames(1);
    EXPECT_EQ(part->layer(), 8);
}

TEST_F(skinadTest, SpacedBodyContactsNeverPassThrough) {
    other->SetLayer(8);
    for (int i = 0; i < 8; ++i) {
        Touch(skin, other);
        // Twenty steps give the counter time to run down again, so even eight contacts never build
        // up as four close ones do.
        world.StepFrames(20);
        EXPECT_EQ(part->layer(), 8);
    }
}

TEST_F(skinadTest, HeadsStayUprightOtherPartsMayTilt) {
    GameObject* head = world.CreateObject("Head (3)");
    auto* hb = head->AddComponent<RigidBody>();
    head->AddComponent<skinad>()->Player1 = false;
    auto* ab = part->GetComponent<RigidBody>();
    world.StepFrames(1);
    // Both bodies get the same tilt with no gravity to turn them, so one step later the difference
    // comes from skinad alone: the head is set back to 0 and the arm keeps its 35 degrees.
    hb->SetRotation(35);
    ab->SetRotation(35);
    world.StepFrames(1);
    EXPECT_NEAR(hb->rotation(), 0.0f, 1e-3f);
    EXPECT_NEAR(ab->rotation(), 35.0f, 1e-3f);
}

// A survival enemy part with its controller and limp-able body behaviours.
class skinadEnemy : public skinadTest {
protected:
    void SetUp() override {
        skinadTest::SetUp();
        {
            // Wired before its hooks run, as the enemy template would be.
            World::BuildScope scope(world);
            enemy = world.CreateObject("Enemy");
            body = world.CreateObject("Enemy Body", enemy);
            GameObject* brains = world.CreateObject("Enemy Brains", enemy);
            brains->SetActive(false);  // the controller's own hooks are not under test
            follow = brains->AddComponent<PlayerDirection>();
            e1 = brains->AddComponent<Equilibre>();
            e2 = brains->AddComponent<Equilibre>();
            p1 = brains->AddComponent<Pied>();
            p2 = brains->AddComponent<Pied>();
            j1 = brains->AddComponent<Jambe>();
            j2 = brains->AddComponent<Jambe>();
            GameObject* barObj = world.CreateObject("Survival Bar");
            // The bar is never started and serves as a plain holder for the score and the
            // remaining health.
            barObj->SetActive(false);
            bar = barObj->AddComponent<barre>();
            // A starting score of 2.5 makes the knock-out's gain visible: 1.5 more gives 4.0 on
            // the bar and a whole 4 on the hub.
            bar->_scoreValue = 2.5f;
            enemyPart = world.CreateObject("Enemy Arm", body);
            // Any layer other than 11 will do here, so the layer test can see that enabling the
            // part changed it.
            enemyPart->SetLayer(4);
            auto* s = enemyPart->AddComponent<skinad>();
            s->Player1 = false;
            s->AiPart = true;
            s->AIParent = enemy;
            s->AIAllBody = body;
            s->FollowPlayer1 = follow;
            s->corpsCode1 = e1;
            s->corpsCode2 = e2;
            s->PiedCode1 = p1;
            s->PiedCode2 = p2;
            s->JambeCode1 = j1;
            s->JambeCode2 = j2;
            s->JoueurVIe = bar;
            s->BonusScore = 0.5f;
            enemySkin = s;
        }
        world.StepFrames(1);
        other->tag = "arme";
    }
    // True only when all seven behaviours are off. A false result therefore means that at least
    // one still runs, not that all of them do.
    bool Limp() const {
        return !follow->enabled() && !e1->enabled() && !e2->enabled() && !p1->enabled() && !p2->enabled() &&
               !j1->enabled() && !j2->enabled();
    }
    GameObject* enemy = nullptr;
    GameObject* body = nullptr;
    GameObject* enemyPart = nullptr;
    skinad* enemySkin = nullptr;
    PlayerDirection* follow = nullptr;
    Equilibre *e1 = nullptr, *e2 = nullptr;
    Pied *p1 = nullptr, *p2 = nullptr;
    Jambe *j1 = nullptr, *j2 = nullptr;
    barre* bar = nullptr;
};

TEST_F(skinadEnemy, EnablingPutsTheWholeEnemyOnTheRedLayer) {
    EXPECT_EQ(enemy->layer(), 11);
    EXPECT_EQ(body->layer(), 11);
    EXPECT_EQ(enemyPart->layer(), 11);
}

TEST_F(skinadEnemy, HardHitKnocksOutScoresAndVanishesAHundredStepsLater) {
    // Speed 12 knocks the enemy out while the soft hit at speed 8 does not, so the limit lies
    // between the two.
    Touch(enemySkin, other, {12, 0});
    EXPECT_TRUE(Limp());
    EXPECT_FLOAT_EQ(bar->_scoreValue, 4.0f);
    EXPECT_EQ(hub->_scoreValue, 4);
    // The countdown is checked on both sides of its end: the body is still active after 99 steps
    // and inactive after the hundredth.
    world.StepFrames(99);
    EXPECT_TRUE(body->activeSelf());
    world.StepFrames(1);
    EXPECT_FALSE(body->activeSelf());
    // Back from the pool: the countdown and the behaviours are ready again.
    EXPECT_EQ(enemySkin->Desactive, -5);
    EXPECT_TRUE(follow->enabled() && e1->enabled() && j2->enabled());
}

TEST_F(skinadEnemy, SoftHitOrEmptyBarScoresNothing) {
    Touch(enemySkin, other, {8, 0});
    EXPECT_FALSE(Limp());
    EXPECT_FLOAT_EQ(bar->_scoreValue, 2.5f);
    // With no health left the knock-out itself still happens, but the bar's score stays at 2.5.
    bar->Hp = 0;
    Touch(enemySkin, other, {12, 0});
    EXPECT_TRUE(Limp());
    EXPECT_FLOAT_EQ(bar->_scoreValue, 2.5f);
}

TEST_F(skinadEnemy, KnockedOutEnemyIsNotKnockedOutAgain) {
    Touch(enemySkin, other, {12, 0});
    world.StepFrames(10);
    Touch(enemySkin, other, {12, 0});
    EXPECT_FLOAT_EQ(bar->_scoreValue, 4.0f);
    // The first hit starts the countdown at 100 and ten steps bring it to 90. A second knock-out
    // would have started it again and raised the score above 4.0.
    EXPECT_EQ(enemySkin->Desactive, 90);
}

TEST_F(skinadEnemy, TouchingBlueHurtsBlueAndMayPunch) {
    GameObject* player = world.CreateObject("Player");
    // The arm counts as blue through its place under the Player root together with layer 8.
    GameObject* blueArm = world.CreateObject("Arm 2", player);
    blueArm->SetLayer(8);
    GameObject* boom = world.CreateObject("explosion (2)");
    boom->SetActive(false);
    GameObject* push = world.CreateObject("RedKnockback2");
    push->SetActive(false);
    auto* effector = push->AddComponent<PointEffector>();
    int punches = 0;
    for (int i = 0; i < 40; ++i) {
        const float hp = bar->Hp;
        // The contact point moves by one unit each time, so the explosion's position proves that
        // it was placed for this touch and not left from an earlier one.
        Touch(enemySkin, blueArm, {}, {{1.0f + static_cast<float>(i), 2.0f}});
        // Each touch costs 0.014 whether or not it punches. Forty touches take 0.56 of the
        // starting 1.0, so the health never reaches zero within the loop.
        EXPECT_NEAR(hp - bar->Hp, 0.014f, 1e-6f);
        // A draw of 2 is the one that punches; on any other draw the explosion must stay hidden.
        if (enemySkin->randomFrappe == 2) {
            ++punches;
            ASSERT_TRUE(boom->activeSelf());
            EXPECT_FLOAT_EQ(boom->transform().position().x, 1.0f + static_cast<float>(i));
            EXPECT_FLOAT_EQ(effector->forceMagnitude, 1000.0f);
            // Hidden again by hand, so that the next touch has to activate it itself.
            boom->SetActive(false);
        } else {
            EXPECT_FALSE(boom->activeSelf());
        }
    }
    // One chance in four: some of forty touches punch, most do not.
    EXPECT_GT(punches, 0);
    EXPECT_LT(punches, 30);
}

TEST_F(skinadEnemy, SliceTeleportationNeverCountsAsBlue) {
    GameObject* player = world.CreateObject("Player");
    GameObject* slice = world.CreateObject("Slice Teleportation", player);
    // Same root and same layer as the blue arm in the test above, so only the object's name can
    // exclude it from doing damage.
    slice->SetLayer(8);
    Touch(enemySkin, slice);
    EXPECT_FLOAT_EQ(bar->Hp, 1.0f);
}

}  // namespace
}  // namespace ka
