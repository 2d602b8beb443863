// SPDX-License-Identifier: MIT
#include <algorithm>

#include "core/bouclier_ability.h"
#include "core/destroy_in_time.h"
#include "core/pied.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "tests/fixtures/fight_fixture.h"

namespace ka {
namespace {

float Tilt(RigidBody* b) { return std::abs(WrapAngle(b->rotation())); }

class FightFeel : public FightFixture {};

TEST_F(FightFeel, IdleFightersStandUprightWithTheGroundWindowOpen) {
    StartFight();
    float worstTilt = 0;
    for (int i = 0; i < 500; ++i) {
        world.StepFrames(1);
        ASSERT_TRUE(AllBodiesSane()) << "step " << i;
        // Steps 0 to 100 are left out, so the wobble while the ragdolls settle does not count as
        // tilt.
        if (i > 100) worstTilt = std::max({worstTilt, Tilt(Part("Body")), Tilt(Part("Body d"))});
    }
    EXPECT_LT(worstTilt, 25.0f);
    for (bool red : {false, true}) {
        EXPECT_GT(Controller(red)->ColTime, 30) << (red ? "red" : "blue");
        for (const char* foot : {"Foot L", "Foot R", "Foot L d", "Foot R d"}) {
            // Taking 0.4 off the foot's centre gives its lowest point. The check below then
            // accepts a centre between -0.2 and 1.0, for ground at height 0.
            float lowest = Part(foot)->position().y - 0.4f;
            EXPECT_LT(std::abs(lowest), 0.6f) << foot << " is far from the ground";
        }
    }
    EXPECT_LT(std::abs(Part("Body")->position().x + 6.0f), 2.0f) << "an idle fighter stays where it stands";
}

TEST_F(FightFeel, FighterDroppedFromThreeUnitsLandsQuickly) {
    StartFight();
    world.StepFrames(60);
    GameObject* blue = world.Find("Player");
    blue->transform().SetPosition(blue->transform().position() + Vec2{0, 3});
    world.StepFrames(1);  // the feet leave the ground
    auto* left = world.Find("Foot L")->GetComponent<Pied>();
    auto* right = world.Find("Foot R")->GetComponent<Pied>();
    // Both flags must be down before the wait starts; a foot still touching would be reported as a
    // landing at step 0, with no fall measured.
    ASSERT_FALSE(left->haut || right->haut);
    int landedAt = -1;
    for (int i = 0; i < 100 && landedAt < 0; ++i) {
        world.StepFrames(1);
        if (left->haut || right->haut) landedAt = i;
    }
    ASSERT_GE(landedAt, 0) << "never landed";
    // The count starts after the one step that lifted the feet, so the limit of 60 stands for
    // about 1.2 s.
    EXPECT_LE(landedAt, 60) << "landing took " << landedAt * 0.02f << " s";
}

TEST_F(FightFeel, HoldingRightWalksWithAlternatingLegs) {
    StartFight();
    world.StepFrames(50);
    float startX = Part("Body")->position().x;
    Jambe* legs[2] = {world.Find("Leg L")->GetComponent<Jambe>(), world.Find("Leg R")->GetComponent<Jambe>()};
    // Starting from the current states keeps the first step from counting a false switch. Both
    // legs add to the same total, so the six required below can be three from each.
    int switches = 0, last[2] = {legs[0]->state, legs[1]->state};
    Hold(false, {1, 0});
    for (int i = 0; i < 150; ++i) {
        world.StepFrames(1);
        for (int l = 0; l < 2; ++l) {
            if (legs[l]->state != last[l]) ++switches;
            last[l] = legs[l]->state;
        }
        ASSERT_TRUE(AllBodiesSane());
    }
    EXPECT_GE(Part("Body")->position().x - startX, 5.0f);
    EXPECT_GE(switches, 6);
    std::printf("walk: %.2f units, %d leg switches\n", Part("Body")->position().x - startX, switches);
}

// Highest lower-torso height over `steps` with the stick held up.
float ClimbWithStickUp(FightFixture& f, World& world, bool jumpOn, int steps) {
    (void)f;
    world.StepFrames(50);
    PlayerDirection* pd = world.Find("Direction")->GetComponent<PlayerDirection>();
    // Clearing this pointer is what switches the jump off for the comparison run; everything else
    // stays the same, so the difference in height comes from the jump alone.
    if (!jumpOn) pd->RelativeCorpsPoint = nullptr;
    auto* stick = world.FindObjectOfType<LeftJoystick>();
    stick->inputVector = {0, 0.25f, 0};
    stick->IsTouching = true;
    // Starts below any height the torso can have, so the first step already replaces it.
    float top = -1e9f;
    RigidBody* torso = world.Find("Body 2")->GetComponent<RigidBody>();
    for (int i = 0; i < steps; ++i) {
        world.StepFrames(1);
        top = std::max(top, torso->position().y);
    }
    return top;
}

TEST_F(FightFeel, PowerJumpFiresOnTheFortyFifthChargingStep) {
    StartFight();
    world.StepFrames(50);
    PlayerDirection* pd = Controller(false);
    Hold(false, {0, 1});
    int firedAt = -1;
    for (int i = 0; i < 80 && firedAt < 0; ++i) {
        int before = pd->AbilityControl;
        world.StepFrames(1);
        // Only a drop from 44 to 0 within one step counts as firing; a charge that is interrupted
        // earlier falls back from a lower count and does not match.
        if (before == 44 && pd->AbilityControl == 0) firedAt = i;
    }
    // The index is zero-based: steps 0 to 43 bring the counter from 0 to 44, and step 44, the
    // 45th, fires and resets it.
    EXPECT_EQ(firedAt, 44) << "charging must not be interrupted while standing";
}

class PowerJumpHeight : public FightFixture {};

TEST_F(PowerJumpHeight, RaisesTheTorsoWellAboveHoldingUp) {
    StartFight();
    float withJump = ClimbWithStickUp(*this, world, true, 110);
    // Rebuilds the fixture halfway so the second climb starts from a fresh round. The calls stay
    // paired, because the framework runs its own SetUp before the body and its own TearDown after
    // it.
    TearDown();
    SetUp();
    StartFight();
    float without = ClimbWithStickUp(*this, world, false, 110);
    EXPECT_GE(withJump - without, 1.5f) << "with " << withJump << " without " << without;
    std::printf("power jump: torso top %.2f with the jump, %.2f without\n", withJump, without);
}

TEST_F(FightFeel, ShieldHoldsStillAndWeakensWhenReusedWithoutRecharge) {
    StartFight();
    world.StepFrames(50);
    PlayerDirection* pd = Controller(false);
    GameObject* shield = pd->Shield;
    ASSERT_NE(shield, nullptr);
    Hold(false, {0, -1});
    int firedAt = -1;
    for (int i = 0; i < 80 && firedAt < 0; ++i) {
        world.StepFrames(1);
        if (shield->activeSelf()) firedAt = i;
    }
    ASSERT_EQ(firedAt, 44);
    auto* life = shield->GetComponent<DestroyInTime>();
    auto* bubble = shield->GetComponent<BouclierAbility>();
    // Copied now because the second shield overwrites these fields on the same components.
    const int firstLife = life->timeToDesactive;
    const float firstSize = bubble->sizeMax;
    EXPECT_EQ(firstLife, 100) << "140 / 1.4";
    // Held still: each of the next steps starts from rest, so the lower torso hardly moves.
    RigidBody* held = Part("Body 2");
    Vec2 start = held->position();
    world.StepFrames(9);
    EXPECT_LT(Vec2::Distance(held->position(), start), 0.15f);
    EXPECT_EQ(pd->timeShield, 0);
    // Keep holding: the next shield comes without a recharge.
    for (int i = 0; i < 60 && life->timeToDesactive == firstLife; ++i) world.StepFrames(1);
    // A changed lifetime is the sign that the second shield came. It is cut by 1.4 once more and
    // loses its fraction: 100 / 1.4 = 71.4 becomes 71. The size is a float, hence the tolerance
    // below.
    EXPECT_EQ(life->timeToDesactive, static_cast<int>(firstLife / 1.4f));
    EXPECT_NEAR(bubble->sizeMax, firstSize / 1.4f, 1e-4);
}

// A raised shield is a wall for the other side's weapons: a red blow thrown at it stops
// at its rim and dents it, while a blue one passes.
TEST_F(FightFeel, RaisedShieldStopsTheOpponentsWeaponsAndIsDentedByThem) {
    StartFight();
    world.StepFrames(50);
    GameObject* shield = Controller(false)->Shield;
    ASSERT_NE(shield, nullptr);
    Hold(false, {0, -1});
    for (int i = 0; i < 80 && !shield->activeSelf(); ++i) world.StepFrames(1);
    ASSERT_TRUE(shield->activeSelf());
    // Letting go stops the charging, so no weaker second shield takes over while the blows are
    // thrown.
    Hold(false, {0, 0});
    world.StepFrames(12);  // grown to its size
    auto* bubble = shield->GetComponent<BouclierAbility>();
    ASSERT_TRUE(bubble->reachMaxSize);
    const Vec2 centre = shield->transform().position();
    // The shield's radius is a quarter of its size: a size of 4 gives a rim 1 unit from the
    // centre.
    const float rim = 0.25f * bubble->size;
    struct Case {
        int layer;
        bool stopped;
    };
    for (const Case c : {Case{12, true}, Case{9, false}}) {
        // Read again for each blow, since the red one leaves the shield smaller.
        const float sizeBefore = bubble->size;
        GameObject* blow = world.CreateObject("Test blow");
        blow->tag = "arme";
        blow->SetLayer(c.layer);
        blow->transform().SetPosition(centre + Vec2{rim + 1.5f, 0});
        auto* body = blow->AddComponent<RigidBody>();
        body->SetGravityScale(0.0f);
        blow->AddComponent<CircleCollider>(0.1f);
        // Unhindered, 15 steps at 12 units/s cover 3.6 units: the 1.5 up to the rim and 2.1 beyond
        // it. With gravity off the path stays level with the centre.
        body->SetVelocity({-12.0f, 0});
        float closest = 1e9f;
        for (int i = 0; i < 15; ++i) {
            world.StepFrames(1);
            // The nearest approach is kept rather than the final position, because a blow may
            // bounce back or leave by the far side.
            closest = std::min(closest, Vec2::Distance(body->position(), centre));
        }
        if (c.stopped) {
            EXPECT_GT(closest, rim) << "a red blow went inside the shield";
            EXPECT_LT(bubble->size, sizeBefore) << "the blow did not dent it";
        } else {
            EXPECT_LT(closest, rim * 0.5f) << "the shield stopped its own side's blow";
        }
        world.Destroy(blow);
        world.StepFrames(1);
    }
}

TEST_F(FightFeel, NoFingerMeansNoDirectionAndUpwardSteeringNeedsTheGround) {
    StartFight();
    world.StepFrames(20);
    PlayerDirection* pd = Controller(false);
    EXPECT_EQ(pd->direction, (Vec2{0, 0}));
    // Standing has kept the ground window open, so both values are cleared; otherwise upward
    // steering could still be allowed after the lift.
    pd->ColTime = 0;
    pd->DirectionHaut = 0;
    Hold(false, {0, 1});
    // Lift the fighter so its feet find no ground for a while.
    world.Find("Player")->transform().SetPosition(world.Find("Player")->transform().position() + Vec2{0, 8});
    world.StepFrames(2);
    EXPECT_EQ(pd->direction.y, 0.0f);
}

TEST_F(FightFeel, ClashStunRecoversSteeringAfterFourteenSteps) {
    StartFight();
    PlayerDirection* pd = Controller(true);
    pd->stunBras = 100;
    int steps = 0;
    // The cap ends the loop if the stun never fades; steps would then be 50 and fail the check
    // below.
    while (pd->stunBras > 1.0f && steps < 50) {
        world.StepFrames(1);
        ++steps;
    }
    EXPECT_EQ(steps, 14);
}

}  // namespace
}  // namespace ka
