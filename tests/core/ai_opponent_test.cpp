// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cmath>

#include "core/player_direction.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/util/log.h"
#include "platform/util/random.h"
#include "tests/fixtures/fight_fixture.h"
#include "weapons/lancier.h"

namespace ka {
namespace {

// A lone controller in a bare world: no hub, no fighters.
class LoneController : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Random::Seed(77);
        pd = world.CreateObject("Direction2")->AddComponent<PlayerDirection>();
        pd->PlayerOneOrTwo = true;
    }
    World world;
    PlayerDirection* pd = nullptr;
};

// Rows are filled by position, so the order here must match the columns of the tables below. Each
// column stands for the R_ field it is compared with.
struct Weights {
    int level, cherche, random, shield, jump, ability, rienfaire;
};

using OpponentLevelTable = LoneController;

TEST_F(OpponentLevelTable, WeightsFollowTheLevel) {
    const Weights table[] = {
        {1, 16, 24, 6, 2, 16, 32},
        {4, 49, 15, 15, 8, 31, 20},
        {7, 82, 6, 24, 14, 64, 8},
        {9, 104, 0, 30, 18, 96, 0},
    };
    for (const Weights& w : table) {
        pd->SetUpWeights(w.level);
        EXPECT_EQ(pd->Level, w.level);
        EXPECT_EQ(pd->R_Cherche, w.cherche) << "level " << w.level;
        EXPECT_EQ(pd->R_Random, w.random) << "level " << w.level;
        EXPECT_EQ(pd->R_Shield, w.shield) << "level " << w.level;
        EXPECT_EQ(pd->R_Jump, w.jump) << "level " << w.level;
        EXPECT_EQ(pd->R_Ability, w.ability) << "level " << w.level;
        EXPECT_EQ(pd->R_Rienfaire, w.rienfaire) << "level " << w.level;
    }
}

// The two cuts have different limits. The shield weight drops to 1 up to level 6 and is kept from
// 7; the power-hit weight drops to 1 up to level 3 and is kept from 4. Level 4 shows the middle
// band: shield 15 becomes 1 while ability stays 31.
TEST_F(OpponentLevelTable, DecisionLowersShieldAndPowerHitOnWeakLevels) {
    // Expected shield and power-hit weights after a decision; the others never change.
    const Weights table[] = {
        {1, 16, 24, 1, 2, 1, 32},  {3, 38, 18, 1, 6, 1, 24},  {4, 49, 15, 1, 8, 31, 20},
        {6, 71, 9, 1, 12, 51, 12}, {7, 82, 6, 24, 14, 64, 8}, {9, 104, 0, 30, 18, 96, 0},
    };
    for (const Weights& w : table) {
        // lul() overwrites the weights it lowers, so they are built afresh for every row.
        pd->SetUpWeights(w.level);
        pd->lul();
        EXPECT_EQ(pd->R_Shield, w.shield) << "level " << w.level;
        EXPECT_EQ(pd->R_Ability, w.ability) << "level " << w.level;
        EXPECT_EQ(pd->R_Cherche, w.cherche) << "level " << w.level;
        EXPECT_EQ(pd->R_Random, w.random) << "level " << w.level;
        EXPECT_EQ(pd->R_Jump, w.jump) << "level " << w.level;
        EXPECT_EQ(pd->R_Rienfaire, w.rienfaire) << "level " << w.level;
    }
}

// What one decision did, read from its effects on fields primed with markers.
enum class Act { Chase, Wander, Shield, Jump, Idle };

struct Outcome {
    Act act;
    bool released;
};

// Runs one decision and works out which one it was from the fields it wrote. PauseCherche splits
// the actions first: 1 for chase, shield and jump, 0 for wander and idle. The stick values then
// tell them apart. The marker 5 works because no action writes it: they write 0, 30, -30 or
// something within 1 of zero.
Outcome DecideOnce(PlayerDirection& pd) {
    constexpr float kMark = 5.0f;
    pd.Devx = kMark;
    pd.Devy = kMark;
    pd.PauseCherche = -1.0f;
    // Primed with -1 so that the check after lul() proves the decision set it to 1. A chosen
    // release is therefore visible only through ReleasePending() at this point, not through
    // ability.
    pd.ability = -1.0f;
    pd.lul();
    EXPECT_EQ(pd.ability, 1.0f) << "the release waits for a step steered by the decision";
    const bool released = pd.ReleasePending();
    if (pd.PauseCherche == 1.0f) {
        // Shield and jump write only Devy. Devx still holding the marker is part of what
        // identifies them.
        if (pd.Devy == -30.0f && pd.Devx == kMark) return {Act::Shield, released};
        if (pd.Devy == 30.0f && pd.Devx == kMark) return {Act::Jump, released};
        EXPECT_EQ(pd.Devx, 0.0f);
        EXPECT_EQ(pd.Devy, 0.0f);
        return {Act::Chase, released};
    }
    EXPECT_EQ(pd.PauseCherche, 0.0f);
    // Idle leaves the stick as it was, so both markers survive. This must be tested before the
    // range checks for wander, which a marker of 5 would fail.
    if (pd.Devx == kMark && pd.Devy == kMark) return {Act::Idle, released};
    EXPECT_LE(std::abs(pd.Devx), 1.0f);
    EXPECT_LE(std::abs(pd.Devy), 1.0f);
    return {Act::Wander, released};
}

struct Odds {
    int level;
    double chase, wander, shield, jump, idle;  // shares of decisions
    double hit;                                // power-hit share of chases
};

using OpponentDecision = LoneController;

TEST_F(OpponentDecision, BucketsAndReleasesMatchTheOddsOfEachLevel) {
    const Odds table[] = {
        {1, 17 / 75.0, 24 / 75.0, 1 / 75.0, 2 / 75.0, 31 / 75.0, 0.02},
        {5, 61 / 99.0, 12 / 99.0, 1 / 99.0, 10 / 99.0, 15 / 99.0, 0.41},
        {9, 105 / 152.0, 0.0, 30 / 152.0, 17 / 152.0, 0.0, 0.97},
    };
    // With 8000 draws the standard deviation of a share is below 0.006, so the 0.02 tolerance
    // leaves room for chance but not for a shifted bucket.
    constexpr int kDecisions = 8000;
    for (const Odds& o : table) {
        pd->SetUpWeights(o.level);
        int count[5] = {};
        int releases = 0;
        for (int i = 0; i < kDecisions; ++i) {
            Outcome out = DecideOnce(*pd);
            count[static_cast<int>(out.act)] += 1;
            if (out.released) {
                EXPECT_EQ(out.act, Act::Chase) << "level " << o.level << ": only a chase releases";
                releases += 1;
            }
        }
        const double expected[5] = {o.chase, o.wander, o.shield, o.jump, o.idle};
        for (int a = 0; a < 5; ++a) {
            const double share = static_cast<double>(count[a]) / kDecisions;
            EXPECT_NEAR(share, expected[a], 0.02) << "level " << o.level << " action " << a;
            // A zero weight must rule the action out entirely. The tolerance alone would let up to
            // 160 stray decisions through.
            if (expected[a] == 0.0) {
                EXPECT_EQ(count[a], 0) << "level " << o.level << " action " << a;
            }
        }
        // The release share is divided by the number of chases, so the test stops here if there
        // were none.
        ASSERT_GT(count[0], 0);
        EXPECT_NEAR(static_cast<double>(releases) / count[0], o.hit, 0.03) << "level " << o.level;
    }
}

TEST_F(OpponentDecision, ChargingShieldOrJumpNeverReleases) {
    // Even with a certain power hit, holding the stick up or down keeps the weapon held.
    pd->SetUpWeights(9);
    int charges = 0;
    for (int i = 0; i < 3000; ++i) {
        // Set again before each decision, so that a release depends only on the action drawn. At
        // level 9 the wander and idle weights are 0, which leaves chase as the only action for the
        // else branch.
        pd->R_Ability = 100;
        Outcome out = DecideOnce(*pd);
        if (out.act == Act::Shield || out.act == Act::Jump) {
            charges += 1;
            EXPECT_FALSE(out.released);
            EXPECT_EQ(std::abs(pd->Devy), 30.0f);
        } else {
            EXPECT_TRUE(out.released) << "a chase with a certain power hit releases";
        }
    }
    // Shield and jump hold 47 of 152 values, so about 930 of 3000 decisions are expected. The
    // bound only makes sure the loop really exercised them.
    EXPECT_GT(charges, 500);
}

TEST_F(OpponentDecision, ReleaseLastsOneStepAndDecisionsComeEveryHalfSecond) {
    pd->AiMaster = true;
    pd->Level = 9;
    world.StepFrames(1);  // Start: weights and the decision timer
    ASSERT_TRUE(pd->AI);
    EXPECT_EQ(pd->R_Cherche, 104);
    // Every level-9 decision overwrites Devy (chase 0, shield -30, jump 30).
    pd->Devy = 0.125f;
    int firstDecision = -1;
    for (int step = 1; step <= 40 && firstDecision < 0; ++step) {
        world.StepFrames(1);
        // One is added because the frame that ran Start has already passed before this loop
        // begins.
        if (pd->Devy != 0.125f) firstDecision = step + 1;  // frames since Start
    }
    EXPECT_GE(firstDecision, 24);
    EXPECT_LE(firstDecision, 26);
    pd->Devy = 0.125f;
    int period = 0;
    while (pd->Devy == 0.125f && period < 40) {
        world.StepFrames(1);
        ++period;
    }
    EXPECT_EQ(period, 25) << "0.5 s of 0.02 s steps";

    // A release zeroes exactly one step's direction.
    pd->CancelInvoke();
    pd->Devx = 1.0f;
    pd->Devy = 0.0f;
    // An ability of 0 is the release itself. The step that reads it gives a zero direction, and
    // the next one steers by Devx and Devy again.
    pd->ability = 0.0f;
    world.StepFrames(1);
    EXPECT_EQ(pd->direction.sqrMagnitude(), 0.0f);
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(pd->direction.x, 1.0f);
}

using SimpleEnemy = LoneController;

TEST_F(SimpleEnemy, StandsForItsPauseThenRunsAtItsTarget) {
    GameObject* goal = world.CreateObject("Goal");
    // The controller stays at the origin, so the heading to the goal is exactly (1, 0), the base
    // of the expected direction below.
    goal->transform().SetPosition({10, 0});
    pd->IsHuman = false;
    pd->AiMaster = true;
    pd->target = &goal->transform();
    pd->ColTime = 1 << 20;  // on the ground throughout: upward steering allowed
    world.StepFrames(1);
    pd->CancelInvoke();  // decisions by hand
    bool seen[4] = {};
    for (int round = 0; round < 40; ++round) {
        pd->lul();
        // For this enemy PowerWeapon holds the number of steps to stand still. It is copied first
        // because the steps below may change it.
        const int pause = pd->PowerWeapon;
        ASSERT_GE(pause, 0);
        ASSERT_LE(pause, 3);
        if (pause >= 0 && pause < 4) seen[pause] = true;
        // A pause of 2 goes with no sideways offset, so the enemy then runs straight at its
        // target. The other pauses draw an offset of up to 0.7 on each axis.
        if (pause == 2) {
            EXPECT_EQ(pd->Devx, 0.0f);
            EXPECT_EQ(pd->Devy, 0.0f);
            EXPECT_EQ(pd->direction.sqrMagnitude(), 0.0f);
        } else {
            EXPECT_LE(std::abs(pd->Devx), 0.7f);
            EXPECT_LE(std::abs(pd->Devy), 0.7f);
        }
        for (int s = 0; s < pause; ++s) {
            world.StepFrames(1);
            EXPECT_EQ(pd->direction.sqrMagnitude(), 0.0f) << "pause " << pause << " step " << s;
        }
        world.StepFrames(1);
        // The offset is added to the unit heading and the sum is normalized, so it bends the path
        // without changing the length. With (-0.5, 0.5) the sum is (0.5, 0.5) and the direction
        // about (0.71, 0.71).
        const Vec2 want = (Vec2{1, 0} + Vec2{pd->Devx, pd->Devy}).normalized();
        EXPECT_NEAR(pd->direction.x, want.x, 1e-5) << "pause " << pause;
        EXPECT_NEAR(pd->direction.y, want.y, 1e-5) << "pause " << pause;
    }
    for (int p = 0; p < 4; ++p) EXPECT_TRUE(seen[p]) << "pause " << p << " never drawn";
}

TEST_F(SimpleEnemy, HasNoAbilityBar) {
    pd->IsHuman = false;
    pd->AiMaster = true;
    pd->ColTime = 100;
    world.StepFrames(1);
    pd->CancelInvoke();
    pd->PowerWeapon = -1;
    pd->Devy = -30.0f;  // stick held down: a full fighter would charge its shield
    world.StepFrames(50);
    EXPECT_EQ(pd->AbilityControl, 0);
}

// The opponent in a real round.
class OpponentInFight : public FightFixture {};

TEST_F(OpponentInFight, PowerHitFiresOnFirstZeroDirectionAfterANonZeroOne) {
    hub->OnePlayer = true;
    // This choice gives red the Lancier that the search below looks for.
    hub->weaponR = 24;
    StartFight();
    PlayerDirection* red = Controller(true);
    ASSERT_NE(red, nullptr);
    ASSERT_TRUE(red->AI);
    Lancier* spear = nullptr;
    for (Lancier* l : world.FindObjectsOfType<Lancier>())
        if (l->PlayerOneOrTwo) spear = l;
    ASSERT_NE(spear, nullptr);

    red->CancelInvoke();  // decisions by hand
    red->Devx = red->Devy = 0.0f;
    // With the pause flag and both stick values at 0 the fighter does not travel, yet direction
    // still points at blue, as the check after the wait confirms.
    red->PauseCherche = 0.0f;  // stand; the spear still aims at blue
    red->ability = 1.0f;
    // 260 steps are 5.2 s, long enough for the cooldown to run out and the power hit to become
    // ready.
    for (int i = 0; i < 260; ++i) world.StepFrames(1);
    ASSERT_GT(red->direction.sqrMagnitude(), 0.5f);
    ASSERT_LE(spear->Cooldown, 0);
    ASSERT_TRUE(spear->PowerhitReady);
    EXPECT_FALSE(spear->JoystickOnZero);

    red->ability = 0.0f;  // the decision's release
    int firedAfter = -1;
    for (int i = 1; i <= 3 && firedAfter < 0; ++i) {
        world.StepFrames(1);
        // The cooldown was at or below 0 before the release, so a value this high can only come
        // from a throw in the last few steps.
        if (spear->Cooldown >= 190) firedAfter = i;
        EXPECT_FALSE(spear->JoystickOnZero);
    }
    // One or two steps are both accepted, since the spear may read the zero direction in the step
    // that writes it or in the next one.
    EXPECT_GE(firedAfter, 1) << "the spear never threw";
    EXPECT_LE(firedAfter, 2) << "it throws on the step it reads the zero direction";
    // The release lasts one travel step; a clash stun (the spear may strike blue's
    // weapon) holds the steering, and the release with it, until it wears off.
    for (int i = 0; i < 30 && red->stunBras > 1.0f; ++i) world.StepFrames(1);
    world.StepFrames(1);
    EXPECT_EQ(red->ability, 1.0f);
    EXPECT_FALSE(spear->PowerhitReady);
}

// After a shield decision the stick points at the floor; a chase that releases first
// steers one step at blue, so the power hit is thrown at blue, not into the ground.
TEST_F(OpponentInFight, ReleasedPowerHitIsAimedAtTheTargetWhateverTheLastDecision) {
    hub->OnePlayer = true;
    hub->weaponR = 24;
    StartFight();
    PlayerDirection* red = Controller(true);
    Lancier* spear = nullptr;
    for (Lancier* l : world.FindObjectsOfType<Lancier>())
        if (l->PlayerOneOrTwo) spear = l;
    ASSERT_TRUE(red && red->AI && spear);
    red->CancelInvoke();
    red->Devx = 0.0f;
    red->Devy = -30.0f;  // the last decision charged the shield
    red->PauseCherche = 0.0f;
    world.StepFrames(150);
    ASSERT_TRUE(spear->PowerhitReady);
    ASSERT_LT(spear->Power.y, -0.9f) << "aimed at the floor";

    // A certain chase with a certain release.
    red->R_Cherche = 100;
    red->R_Random = red->R_Shield = red->R_Jump = red->R_Rienfaire = 0;
    red->R_Ability = 100;
    // Level 9 matters here: lul() would cut R_Ability to 1 on levels up to 3, and the release
    // would no longer be certain.
    red->Level = 9;
    red->lul();
    ASSERT_TRUE(red->ReleasePending());
    int firedAfter = -1;
    Vec2 aim;
    for (int i = 1; i <= 4 && firedAfter < 0; ++i) {
        world.StepFrames(1);
        if (spear->Cooldown >= 190) {
            firedAfter = i;
            // The aim is saved in the step of the throw, because the spear goes on aiming
            // afterwards.
            aim = spear->Power;
        }
    }
    ASSERT_GE(firedAfter, 2) << "one steered step comes before the release";
    EXPECT_LE(firedAfter, 3);
    const Vec2 toBlue = (Part("Body")->position() - Part("Body d")->position()).normalized();
    // Both vectors have length 1, so a dot product above 0.9 means within about 26 degrees of
    // blue.
    EXPECT_GT(Vec2::Dot(aim, toBlue), 0.9f) << "thrown along (" << aim.x << ", " << aim.y << ")";
}

TEST_F(OpponentInFight, LevelNineWalksRedTowardsBlue) {
    hub->OnePlayer = true;
    hub->AiLevel = 9;
    StartFight();
    PlayerDirection* red = Controller(true);
    ASSERT_NE(red, nullptr);
    ASSERT_TRUE(red->AI);
    EXPECT_FALSE(Controller(false)->AI);
    EXPECT_EQ(red->Level, 9);
    EXPECT_EQ(red->R_Cherche, 104);
    const float start = (Part("Body d")->position() - Part("Body")->position()).magnitude();
    // Keeps the smallest distance seen and not the last one, since a clash can throw the fighters
    // apart again before the 3 s are over.
    float closest = start;
    for (int i = 0; i < 150; ++i) {  // 3 s
        world.StepFrames(1);
        RigidBody* a = Part("Body");
        RigidBody* b = Part("Body d");
        // Both parts are looked up again on every step and checked for null before they are used.
        if (a && b) closest = std::min(closest, (b->position() - a->position()).magnitude());
    }
    EXPECT_LT(closest, start - 1.0f) << "from " << start;
}

}  // namespace
}  // namespace ka
