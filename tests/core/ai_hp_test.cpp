// SPDX-License-Identifier: MIT
#include "core/ai_hp.h"

#include <gtest/gtest.h>

#include "core/player_direction.h"
#include "modes/barre.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/util/log.h"
#include "platform/util/random.h"

namespace ka {
namespace {

// One survival enemy with its eyes and the blue fighter's bar, in a bare world.
class AiHp : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Random::Seed(5);
        // The bar sits on an inactive object: only its Hp is read here.
        GameObject* barObject = world.CreateObject("Bar");
        barObject->SetActive(false);
        // Hp starts full at 1.0 and is never refilled by the enemy, so a test that needs a full
        // bar again has to set it by hand.
        bar = barObject->AddComponent<barre>();

        enemy = world.CreateObject("Enemy");
        enemy->SetActive(false);  // wired before its first activation, like a pooled spawn
        body = enemy->AddComponent<RigidBody>();
        body->SetGravityScale(0.0f);
        normalEyes = world.CreateObject("Eyes", enemy);
        deadEyes = world.CreateObject("Dead eyes", enemy);
        mover = enemy->AddComponent<PlayerDirection>();
        mover->IsHuman = false;
        mover->AiMaster = true;
        // Each activation below the cap adds 0.5, and the one at the end of this setup already
        // counts, so tests start from 6.5 and not 6.0.
        mover->speed = 6.0f;
        hp = enemy->AddComponent<Ai_HP>();
        hp->MouvementAi = mover;
        hp->yeuxNormal = normalEyes;
        hp->yeuxMort = deadEyes;
        hp->JoueurVIe = bar;
        // Activation comes after every reference is assigned, because it already uses them: it
        // picks the eyes to show and raises the mover's speed.
        enemy->SetActive(true);
        // One frame lets Start run, which is where hp->rb gets the body. It also makes this the
        // first 0.02 s of the times counted in the vanishing test.
        world.StepFrames(1);

        // These three have colliders but no bodies, and the enemy is given no collider, so
        // contacts reach Ai_HP only when a test calls OnCollisionEnter itself.
        blue = world.CreateObject("Body");
        blue->SetLayer(Ai_HP::kBlueLayer);
        blueCollider = blue->AddComponent<BoxCollider>();
        blade = world.CreateObject("Blade");
        blade->tag = "arme";
        bladeCollider = blade->AddComponent<BoxCollider>();
        red = world.CreateObject("Body d");
        red->SetLayer(11);
        redCollider = red->AddComponent<BoxCollider>();
    }
    // Builds the contact by hand, with only the object and the collider filled in. Everything else
    // in the Collision stays zero, so a handler that starts to read contact points or speeds would
    // need more set here.
    static Collision Touch(GameObject* other, Collider* collider) {
        Collision c{};
        c.gameObject = other;
        c.collider = collider;
        return c;
    }

    World world;
    barre* bar = nullptr;
    GameObject* enemy = nullptr;
    RigidBody* body = nullptr;
    GameObject* normalEyes = nullptr;
    GameObject* deadEyes = nullptr;
    PlayerDirection* mover = nullptr;
    Ai_HP* hp = nullptr;
    GameObject* blue = nullptr;
    GameObject* blade = nullptr;
    GameObject* red = nullptr;
    Collider* blueCollider = nullptr;
    Collider* bladeCollider = nullptr;
    Collider* redCollider = nullptr;
};

TEST_F(AiHp, StartTakesOwnBodyAndFirstSpawnShowsLiveEyes) {
    EXPECT_EQ(hp->rb, body);
    EXPECT_FALSE(hp->HasTouch);
    EXPECT_TRUE(normalEyes->activeSelf());
    EXPECT_FALSE(deadEyes->activeSelf());
    EXPECT_FLOAT_EQ(mover->speed, 6.5f) << "the first activation counts as a reuse";
}

TEST_F(AiHp, TouchingBlueCostsTheBarOnceAndKills) {
    hp->OnCollisionEnter(Touch(blue, blueCollider));
    // One touch of blue costs 0.15 of the bar: 1.0 - 0.15 = 0.85.
    EXPECT_FLOAT_EQ(bar->Hp, 0.85f);
    EXPECT_TRUE(hp->HasTouch);
    EXPECT_FALSE(mover->enabled());
    EXPECT_TRUE(deadEyes->activeSelf());
    // Dying does not itself move the countdown. It stays at 3 until the first facing tick after
    // the hit.
    EXPECT_EQ(hp->time, 3);
    // The dead enemy costs nothing more, whatever it touches.
    hp->OnCollisionEnter(Touch(blue, blueCollider));
    hp->OnCollisionEnter(Touch(blade, bladeCollider));
    EXPECT_FLOAT_EQ(bar->Hp, 0.85f);
}

// Separates the two results of a contact: a weapon kills without any cost to the bar, blue both
// kills and costs 0.15, and red does neither.
TEST_F(AiHp, WhatTheEnemyTouches) {
    struct Case {
        const char* what;
        bool blueTouch, weaponTouch;
        bool dies;
        float hp;
    };
    const Case cases[] = {
        {"a weapon", false, true, true, 1.0f},
        {"the blue fighter", true, false, true, 0.85f},
        {"the red fighter", false, false, false, 1.0f},
    };
    for (const Case& c : cases) {
        // The cases share one bar and one enemy. Reactivating the enemy revives it but leaves the
        // bar as it was, so the bar is reset separately.
        bar->Hp = 1.0f;
        enemy->SetActive(false);
        enemy->SetActive(true);
        ASSERT_FALSE(hp->HasTouch);
        if (c.blueTouch)
            hp->OnCollisionEnter(Touch(blue, blueCollider));
        else if (c.weaponTouch)
            hp->OnCollisionEnter(Touch(blade, bladeCollider));
        else
            hp->OnCollisionEnter(Touch(red, redCollider));
        EXPECT_EQ(hp->HasTouch, c.dies) << c.what;
        EXPECT_EQ(mover->enabled(), !c.dies) << c.what;
        EXPECT_EQ(deadEyes->activeSelf(), c.dies) << c.what;
        EXPECT_FLOAT_EQ(bar->Hp, c.hp) << c.what;
    }
}

TEST_F(AiHp, DeadEnemyVanishesAfterFourFacingTicks) {
    // Ticks at 0.7, 1.1, 1.5 and 1.9 s after start take the countdown from 3 to -1.
    hp->OnCollisionEnter(Touch(blade, bladeCollider));
    world.StepFrames(85);  // 1.72 s since start: three ticks
    EXPECT_TRUE(enemy->activeSelf());
    EXPECT_EQ(hp->time, 0);
    // The tick at 1.9 s takes the countdown from 0 to -1, and only then is the object switched
    // off. Reaching 0 is not enough, as the check before this step shows.
    world.StepFrames(15);  // 2.02 s
    EXPECT_FALSE(enemy->activeSelf());
    EXPECT_EQ(hp->time, 3) << "switching off re-arms the countdown for the next spawn";
    EXPECT_FALSE(hp->HasTouch);
}

TEST_F(AiHp, LiveEnemyDoesNotVanish) {
    // 150 frames are 3 s, well past the 1.9 s at which a dead enemy would be gone, so the timer
    // alone must not remove it.
    world.StepFrames(150);
    EXPECT_TRUE(enemy->activeSelf());
    EXPECT_FALSE(hp->HasTouch);
}

TEST_F(AiHp, ReuseRevivesAndSpeedsUpBelowTheCap) {
    hp->OnCollisionEnter(Touch(blue, blueCollider));
    enemy->SetActive(false);
    EXPECT_EQ(hp->time, 3);
    EXPECT_FALSE(hp->HasTouch);
    enemy->SetActive(true);
    EXPECT_TRUE(mover->enabled());
    EXPECT_TRUE(normalEyes->activeSelf());
    EXPECT_FALSE(deadEyes->activeSelf());
    // Second activation: 6.5 + 0.5 = 7.0.
    EXPECT_FLOAT_EQ(mover->speed, 7.0f);
    // It can be touched again: the bar pays once per life.
    hp->OnCollisionEnter(Touch(blue, blueCollider));
    EXPECT_FLOAT_EQ(bar->Hp, 0.7f);
    // 7.0 -> 7.5, then no further.
    const float expected[] = {7.5f, 7.5f, 7.5f};
    for (float e : expected) {
        enemy->SetActive(false);
        enemy->SetActive(true);
        EXPECT_FLOAT_EQ(mover->speed, e);
    }
    // The cap is compared with the speed before the 0.5 is added. 7.5 therefore stays put, while
    // 7.4 passes the check and ends at 7.9, above the cap.
    mover->speed = 7.4f;
    enemy->SetActive(false);
    enemy->SetActive(true);
    EXPECT_FLOAT_EQ(mover->speed, 7.9f) << "just below the cap still speeds up";
}

TEST_F(AiHp, FacingFollowsTheDirectionOfTravel) {
    struct Case {
        Vec2 dir;
        // The expected rotation is the angle of dir minus angleRot: (1, 1) points at 45 degrees,
        // and 45 - 15 = 30; (0, -1) points at -90, and -90 - 90 = -180.
        float angleRot, rotation;
    };
    const Case cases[] = {
        {{1, 0}, 0.0f, 0.0f},
        {{0, 1}, 0.0f, 90.0f},
        {{1, 1}, 15.0f, 30.0f},
        {{0, -1}, 90.0f, -180.0f},
    };
    for (const Case& c : cases) {
        mover->direction = c.dir;
        hp->angleRot = c.angleRot;
        hp->fixeJoueur();
        // The difference is wrapped before the comparison because -180 and 180 are the same
        // facing.
        EXPECT_NEAR(WrapAngle(enemy->transform().rotation() - c.rotation), 0.0f, 1e-3) << c.dir.x << "," << c.dir.y;
    }
    // A dead enemy keeps its facing and counts down instead.
    hp->OnCollisionEnter(Touch(blade, bladeCollider));
    const float before = enemy->transform().rotation();
    mover->direction = {1, 0};
    // The same call serves both states: alive it turns the enemy, dead it leaves the rotation
    // alone and takes one from the countdown, here 3 to 2.
    hp->fixeJoueur();
    EXPECT_FLOAT_EQ(enemy->transform().rotation(), before);
    EXPECT_EQ(hp->time, 2);
}

}  // namespace
}  // namespace ka
