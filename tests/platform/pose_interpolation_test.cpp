// SPDX-License-Identifier: MIT
#include "platform/render/pose_interpolation.h"

#include <gtest/gtest.h>

#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/util/log.h"

namespace ka {
namespace {

// Checks pose blending at two levels: a value table for the pure function BlendPose, then a real
// World driven through PoseInterpolation. The scene tests follow one cycle: Remember notes the
// poses, the objects move, Blend writes in-between poses into the live transforms and returns how
// many it wrote, and Restore puts the true poses back. The order matters, because a Remember taken
// before Restore would note blended poses as real ones. Each test gets its own World and
// PoseInterpolation from the fixture.
struct BlendCase {
    const char* name;
    LocalPose from, to;
    float alpha;
    LocalPose want;
};

class BlendPoseTest : public ::testing::TestWithParam<BlendCase> {};

TEST_P(BlendPoseTest, BlendsPositionScaleAndTheShortTurn) {
    const BlendCase& c = GetParam();
    LocalPose got = BlendPose(c.from, c.to, c.alpha);
    EXPECT_NEAR(got.position.x, c.want.position.x, 1e-5f);
    EXPECT_NEAR(got.position.y, c.want.position.y, 1e-5f);
    EXPECT_NEAR(got.rotation, c.want.rotation, 1e-4f);
    EXPECT_NEAR(got.scale.x, c.want.scale.x, 1e-5f);
    EXPECT_NEAR(got.scale.y, c.want.scale.y, 1e-5f);
}

// Turns go the short way and are counted from the starting angle, without normalising the result.
// From 170 to -170 the turn is +20, so halfway is 180; from 710 to 10 it is also +20 (10 - 710 +
// 720), so a quarter of the way is 715. The names become part of the test names, where googletest
// does not accept spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlendPoseTest,
    ::testing::Values(
        BlendCase{"halfway", {{0, 0}, 0, {1, 1}}, {{2, -4}, 90, {3, 1}}, 0.5f, {{1, -2}, 45, {2, 1}}},
        BlendCase{"start", {{1, 1}, 10, {1, 1}}, {{5, 5}, 20, {1, 1}}, 0.0f, {{1, 1}, 10, {1, 1}}},
        BlendCase{"acrossTheWrap", {{0, 0}, 170, {1, 1}}, {{0, 0}, -170, {1, 1}}, 0.5f, {{0, 0}, 180, {1, 1}}},
        BlendCase{"unwoundAngles", {{0, 0}, 710, {1, 1}}, {{0, 0}, 10, {1, 1}}, 0.25f, {{0, 0}, 715, {1, 1}}},
        BlendCase{"backwards", {{0, 0}, 30, {1, 1}}, {{0, 0}, -30, {1, 1}}, 0.75f, {{0, 0}, -15, {1, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

class PoseInterpolationTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEcho(false); }
    World world;
    PoseInterpolation poses;
};

TEST_F(PoseInterpolationTest, DrawsBetweenStepsAndPutsTheExactPoseBack) {
    GameObject* o = world.CreateObject("mover");
    GameObject* child = world.CreateObject("child", o);
    child->transform().SetLocalPosition({0.1f, 0.3f});
    o->transform().SetLocalPosition({1.0f, 2.0f});
    // Taken after both objects are placed, so the child's remembered and current local poses agree
    // and it stays out of the count below.
    poses.Remember(world);
    // Values whose blends round: the restore must still give these bits back.
    const LocalPose now{{1.3f, 2.7f}, 33.3f, {1.1f, 0.9f}};
    o->transform().SetLocalPosition(now.position);
    o->transform().SetLocalRotation(now.rotation);
    o->transform().SetLocalScale(now.scale);

    EXPECT_EQ(poses.Blend(world, 0.5f), 1);  // the child did not move
    EXPECT_NEAR(o->transform().localPosition().x, 1.15f, 1e-5f);
    EXPECT_NEAR(o->transform().localPosition().y, 2.35f, 1e-5f);
    EXPECT_NEAR(o->transform().localRotation(), 16.65f, 1e-4f);
    // The child rides on the blended parent: its offset scaled by (1.05, 0.95), turned 16.65 degrees.
    const Vec2 offset = Vec2::Rotate({0.1f * 1.05f, 0.3f * 0.95f}, 16.65f);
    // The child's own local pose is untouched, so its world position must follow from the parent's
    // blended one. The wider tolerance leaves room for the rotation's rounding.
    EXPECT_NEAR(child->transform().position().x, 1.15f + offset.x, 1e-4f);
    EXPECT_NEAR(child->transform().position().y, 2.35f + offset.y, 1e-4f);
    poses.Restore();
    EXPECT_EQ(o->transform().localPose(), now);
    EXPECT_EQ(child->transform().localPosition(), (Vec2{0.1f, 0.3f}));
}

TEST_F(PoseInterpolationTest, JumpsAndNewObjectsAreDrawnWhereTheyAre) {
    GameObject* walker = world.CreateObject("walker");
    GameObject* body = world.CreateObject("body");
    body->AddComponent<RigidBody>();
    GameObject* rider = world.CreateObject("rider");
    GameObject* holder = world.CreateObject("holder");
    GameObject* pooled = world.CreateObject("pooled");
    // Placed before the rider is attached, so that keeping the rider's world position gives it a
    // local position of (-10, 0).
    holder->transform().SetPosition({10, 0});
    // Inactive while the poses are remembered, so its old place must not serve as the start of a
    // blend.
    pooled->SetActive(false);
    world.StepFrames(1);
    poses.Remember(world);
    pooled->transform().SetPosition({-7, 2});  // placed anew and shown
    pooled->SetActive(true);
    walker->transform().SetPosition({1, 0});
    body->transform().SetPosition({50, 50});          // a body teleported
    // Blending the local positions from (0, 0) to (-10, 0) at 0.25 would give (-2.5, 0) under the
    // new parent, which puts the rider at x = 7.5 instead of 0.
    rider->SetParent(holder, true);                   // same place, new parent: local jump
    GameObject* fresh = world.CreateObject("fresh");  // never remembered
    fresh->transform().SetPosition({3, 3});

    // The walker alone counts; the other four changed in ways that must not be smeared between two
    // places.
    EXPECT_EQ(poses.Blend(world, 0.25f), 1);
    EXPECT_NEAR(walker->transform().position().x, 0.25f, 1e-6f);
    EXPECT_EQ(body->transform().position(), (Vec2{50, 50}));
    EXPECT_EQ(rider->transform().position(), (Vec2{0, 0}));
    EXPECT_EQ(fresh->transform().position(), (Vec2{3, 3}));
    EXPECT_EQ(pooled->transform().position(), (Vec2{-7, 2}));
    poses.Restore();
    EXPECT_EQ(walker->transform().position(), (Vec2{1, 0}));

    // After the next remember they blend again.
    poses.Remember(world);
    // Unlike the SetPosition above, this is motion carried out by the physics step, so it has to
    // blend.
    body->GetComponent<RigidBody>()->MovePosition({51, 50});
    world.StepFrames(1);
    EXPECT_EQ(poses.Blend(world, 0.5f), 1);
    // Bounded by the remembered x of 50 and the body's own position, so the test does not assume
    // how far one step carries it.
    EXPECT_GT(body->transform().position().x, 50.0f);
    EXPECT_LT(body->transform().position().x, body->GetComponent<RigidBody>()->position().x);
    poses.Restore();
}

TEST_F(PoseInterpolationTest, AFullStepOrNothingMovedWritesNothing) {
    GameObject* o = world.CreateObject("o");
    poses.Remember(world);
    EXPECT_EQ(poses.Blend(world, 0.5f), 0);
    poses.Restore();
    o->transform().SetPosition({4, 0});
    // At alpha 1 the blend equals the current pose, so there is nothing to write although the
    // object moved.
    EXPECT_EQ(poses.Blend(world, 1.0f), 0);
    poses.Restore();
    EXPECT_EQ(o->transform().position(), (Vec2{4, 0}));
}

}  // namespace
}  // namespace ka
