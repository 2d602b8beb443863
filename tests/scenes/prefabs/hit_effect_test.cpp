// SPDX-License-Identifier: MIT
#include "scenes/prefabs/hit_effect.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/hit_feel.h"
#include "platform/render/camera.h"
#include "platform/render/recording_render_backend.h"
#include "platform/render/render_system.h"
#include "platform/scene/world.h"
#include "platform/util/random.h"

namespace ka {
namespace {

// Neighbouring strengths are compared pairwise, so count, speed, lifetime and width must rise
// strictly at each quarter step, not just between the two ends.
TEST(HitSparkShape, GrowsWithTheBlow) {
    const std::vector<float> strengths = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    SparkBurstShape last = SparkShapeFor(-1.0f);  // clamped to a graze
    EXPECT_EQ(last.count, SparkShapeFor(0.0f).count);
    for (std::size_t i = 1; i < strengths.size(); ++i) {
        const SparkBurstShape a = SparkShapeFor(strengths[i - 1]), b = SparkShapeFor(strengths[i]);
        EXPECT_GT(b.count, a.count) << strengths[i];
        EXPECT_GT(b.speed, a.speed) << strengths[i];
        EXPECT_GT(b.lifetime, a.lifetime) << strengths[i];
        EXPECT_GT(b.width, a.width) << strengths[i];
        // Not strict like the others: the radius stays at 0 for weak blows, so two neighbouring
        // steps may both have no ring.
        EXPECT_GE(b.ringRadius, a.ringRadius) << strengths[i];
    }
    EXPECT_EQ(SparkShapeFor(0.2f).ringRadius, 0.0f) << "a graze has no ring";
    EXPECT_GT(SparkShapeFor(1.0f).ringRadius, 1.0f);
    EXPECT_GE(SparkShapeFor(1.0f).count, 3 * SparkShapeFor(0.0f).count) << "a hard blow is far busier than a graze";
}

class HitEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.CreateObject("Main Camera")->AddComponent<Camera>()->orthographicSize = 5.0f;
        effect = BuildHitEffect(world, "Hit Spark", Color(1.0f, 0.8f, 0.5f));
        sparks = effect->GetComponent<HitSparks>();
        strength = effect->GetComponent<HitBurstStrength>();
        world.StepFrames(1);
    }
    // Strength and place are set first because the burst is made during activation. Switching off
    // before on starts a new burst even when the last one is still active.
    void Fire(float s, Vec2 at) {
        strength->strength = s;
        effect->transform().SetPosition(at);
        effect->SetActive(false);
        effect->SetActive(true);
    }
    World world;
    GameObject* effect = nullptr;
    HitSparks* sparks = nullptr;
    HitBurstStrength* strength = nullptr;
};

TEST_F(HitEffectTest, BurstsAsHardAsToldWhereItStands) {
    ASSERT_NE(sparks, nullptr);
    ASSERT_NE(strength, nullptr);
    for (float s : {0.0f, 0.5f, 1.0f}) {
        Fire(s, {3.0f, -1.5f});
        // No frame runs between the shots, so an exact count also shows that a new burst replaces
        // the old sparks instead of adding to them.
        ASSERT_EQ(static_cast<int>(sparks->sparks().size()), SparkShapeFor(s).count) << s;
        for (const HitSparks::Spark& p : sparks->sparks()) {
            EXPECT_FLOAT_EQ(p.position.x, 3.0f);
            EXPECT_FLOAT_EQ(p.position.y, -1.5f);
            // The shape gives upper limits that single sparks may stay below; the small margins
            // absorb float rounding.
            EXPECT_LE(p.velocity.magnitude(), SparkShapeFor(s).speed + 1e-4f);
            EXPECT_LE(p.lifetime, SparkShapeFor(s).lifetime + 1e-6f);
        }
    }
}

TEST_F(HitEffectTest, FliesOutFadesAndSwitchesItselfOff) {
    // Fired at the origin so that a spark's distance flown is simply the length of its position.
    Fire(1.0f, {0, 0});
    RecordingRenderBackend backend(320, 180);
    world.render().Draw(backend);
    backend.EndFrame();
    EXPECT_FALSE(backend.frame().calls.empty());
    world.StepFrames(5);
    float farthest = 0.0f;
    for (const HitSparks::Spark& p : sparks->sparks()) farthest = std::max(farthest, p.position.magnitude());
    EXPECT_GT(farthest, 0.3f) << "the streaks fly out";
    world.StepFrames(25);
    EXPECT_TRUE(sparks->sparks().empty());
    EXPECT_FALSE(effect->activeSelf());
}

TEST_F(HitEffectTest, NeverDrawsFromTheGameRandom) {
    Random::Seed(11);
    // The first number after the seed is the reference. With the same seed set again, even one
    // draw by a burst would shift the sequence and change the final number.
    const std::uint64_t expected = Random::Next();
    Random::Seed(11);
    for (float s : {0.1f, 0.6f, 1.0f}) {
        Fire(s, {1, 1});
        // Thirty frames see even the full-strength burst through to its switch-off, so spawning,
        // flight and ending are all covered.
        world.StepFrames(30);
    }
    EXPECT_EQ(Random::Next(), expected);
}

}  // namespace
}  // namespace ka
