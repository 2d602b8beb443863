// SPDX-License-Identifier: MIT
#include "core/hit_feel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/recording_render_backend.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "platform/time/presentation.h"

namespace ka {
namespace {

// Checks the path from a blow's speed to what the player sees and hears. Plain functions turn
// speed into a strength from 0 to 1, and strength into freeze time, shake and volume. In a small
// scene, a felt hit then passes through the presentation layer and a flash component on the struck
// part. The presentation layer is state shared by the whole process, so the scene fixture switches
// it off and resets it before and after each test, and tests that need it switch it on themselves.
TEST(HitFeel, StrengthFollowsTheStrikingSpeed) {
    struct Case {
        float speed, strength;
    };
    for (const Case& c : std::vector<Case>{{0.0f, 0.0f},
                                           {-3.0f, 0.0f},
                                           {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                                           {hit_feel::kSoftSpeed, 0.0f},
                                           {11.0f, 0.5f},
                                           {hit_feel::kHardSpeed, 1.0f},
                                           {60.0f, 1.0f}})
        EXPECT_NEAR(HitStrength(c.speed), c.strength, 1e-5) << c.speed;
}

// The effects come in one by one: no shake at 0.3, shake at 0.5, and a freeze only from 0.7 up.
// The freeze rows lie on a line from 0.06 s at 0.7 to 0.1 s at 1: at 0.85, halfway, it is 0.06 +
// 0.5 x 0.04 = 0.08 s.
TEST(HitFeel, OnlyHardHitsFreezeAndShakeAndHarderIsLouder) {
    struct Case {
        float strength, stop;
        bool shakes;
    };
    for (const Case& c : std::vector<Case>{{0.0f, 0.0f, false},
                                           {0.3f, 0.0f, false},
                                           {0.5f, 0.0f, true},
                                           {0.69f, 0.0f, true},
                                           {0.7f, 0.06f, true},
                                           {0.85f, 0.08f, true},
                                           {1.0f, 0.1f, true}}) {
        EXPECT_NEAR(HitStopSeconds(c.strength), c.stop, 1e-5) << c.strength;
        EXPECT_EQ(ShakeAmplitude(c.strength) > 0.0f, c.shakes) << c.strength;
    }
    // Starting from 0 with a strict comparison also demands that the weakest hit, at strength 0,
    // is not silent.
    float last = 0.0f;
    // Adding 0.1 in float gathers rounding error, so the loop may stop just short of testing 1.0
    // itself.
    for (float s = 0.0f; s <= 1.0f; s += 0.1f) {
        EXPECT_GT(HitVolume(s), last) << s;
        EXPECT_LE(HitVolume(s), 1.0f);
        last = HitVolume(s);
    }
    EXPECT_LE(ShakeAmplitude(0.5f), ShakeAmplitude(1.0f));
}

class HitFeelScene : public ::testing::Test {
protected:
    void SetUp() override {
        Presentation::SetEnabled(false);
        Presentation::Reset();
        // The last hit is remembered outside this fixture, so it is dropped here to keep one
        // test's record from satisfying the next.
        ForgetLastHit();
        GameObject* cam = world.CreateObject("Main Camera");
        cam->AddComponent<Camera>()->orthographicSize = 5.0f;
        part = world.CreateObject("Forearm");
        sprite = part->AddComponent<SpriteRenderer>();
        // Little red, so that a white flash stands out by its red channel, and an alpha below 1,
        // so that a colour changed by the flash and not put back would be noticed.
        sprite->color = Color(0.2f, 0.4f, 0.9f, 0.35f);
        sprite->outlineColor = Color(0.0f, 0.0f, 0.2f, 0.35f);
        sprite->outlineWidth = 0.05f;
        sprite->sortingOrder = 7;
        world.StepFrames(1);
    }
    void TearDown() override {
        Presentation::SetEnabled(false);
        Presentation::Reset();
    }
    World world;
    GameObject* part = nullptr;
    SpriteRenderer* sprite = nullptr;
};

// With the presentation switched off there is no flash, hold or shake, yet the struck point is
// still recorded, so users of the record work in either mode.
TEST_F(HitFeelScene, OffAHitOnlyLeavesItsRecord) {
    FeelHit(part, {1, 2}, 1.0f);
    EXPECT_EQ(part->GetComponent<PartFlash>(), nullptr);
    EXPECT_FALSE(Presentation::holding());
    EXPECT_FLOAT_EQ(Presentation::shakeOffset().magnitude(), 0.0f);
    ASSERT_TRUE(LastHitFelt().valid);
    EXPECT_FLOAT_EQ(LastHitFelt().point.x, 1.0f);
    EXPECT_FLOAT_EQ(LastHitFelt().point.y, 2.0f);
    // A clash records nothing: no part was struck.
    ForgetLastHit();
    FeelHit(nullptr, {3, 3}, 1.0f);
    EXPECT_FALSE(LastHitFelt().valid);
}

TEST_F(HitFeelScene, OnAHardHitFlashesThePartHoldsAndShakes) {
    Presentation::SetEnabled(true);
    struct Case {
        float strength;
        bool holds, shakes;
    };
    // The three rows cover the steps of the strength scale: flash only, flash with shake, and
    // flash with shake and hold.
    for (const Case& c : std::vector<Case>{{0.2f, false, false}, {0.5f, false, true}, {0.9f, true, true}}) {
        // Clears the hold and shake of the previous row; the flash stays on the part and is
        // restarted by the next hit.
        Presentation::Reset();
        FeelHit(part, {0, 0}, c.strength);
        auto* flash = part->GetComponent<PartFlash>();
        ASSERT_NE(flash, nullptr);
        EXPECT_EQ(flash->sortingOrder, sprite->sortingOrder + 1) << "drawn over its own part";
        EXPECT_FLOAT_EQ(flash->amount(), 1.0f);
        EXPECT_EQ(Presentation::holding(), c.holds) << c.strength;
        // A short step of game time, after which the flash must have begun to fade without being
        // over. The shake is read after this step as well.
        Presentation::GameSeconds(0.02);
        EXPECT_EQ(Presentation::shakeOffset().magnitude() > 0.0f, c.shakes) << c.strength;
        EXPECT_LT(flash->amount(), 1.0f);
        EXPECT_GT(flash->amount(), 0.0f);
        // Comes on top of the 0.02 s already passed, so the total is safely beyond the length of
        // the flash.
        Presentation::GameSeconds(hit_feel::kFlashSeconds);
        EXPECT_FLOAT_EQ(flash->amount(), 0.0f) << "the flash is over";
    }
    EXPECT_EQ(part->GetComponents<PartFlash>().size(), 1u) << "one flash per part, restarted";
}

// The reddest colour a frame drew with: the blue part alone stays low, its white flash does not.
float Reddest(const RecordedFrame& f) {
    float r = 0.0f;
    for (const RecordedCall& c : f.calls) {
        if (c.kind == RecordedCall::Kind::Polygon) r = std::max(r, c.color.r);
        for (const Vertex& v : c.vertices) r = std::max(r, v.color.r);
    }
    return r;
}

TEST_F(HitFeelScene, TheFlashDrawsThePartAgainInWhiteAndLeavesItsColoursAsTheyWere) {
    Presentation::SetEnabled(true);
    RecordingRenderBackend backend(320, 180);
    world.render().Draw(backend);
    backend.EndFrame();
    // The number of calls without a flash is the baseline: the count must rise while the flash is
    // on and return to exactly this number when it is over.
    const std::size_t plainCalls = backend.frame().calls.size();
    EXPECT_LT(Reddest(backend.frame()), 0.5f);
    FeelHit(part, {0, 0}, 0.9f);
    // No game time has passed since the hit, so the flash is drawn at its full strength.
    world.render().Draw(backend);
    backend.EndFrame();
    EXPECT_GT(backend.frame().calls.size(), plainCalls);
    EXPECT_GT(Reddest(backend.frame()), 0.8f);
    const Color fill(0.2f, 0.4f, 0.9f, 0.35f), edge(0.0f, 0.0f, 0.2f, 0.35f);
    // Each entry is the difference from the colour set up by the fixture, so all must be 0. This
    // catches a flash that tints the sprite for its extra draw and fails to restore it.
    for (float got : {sprite->color.r - fill.r, sprite->color.g - fill.g, sprite->color.b - fill.b,
                      sprite->color.a - fill.a, sprite->outlineColor.b - edge.b, sprite->outlineColor.a - edge.a})
        EXPECT_FLOAT_EQ(got, 0.0f);
    // Over, it draws nothing.
    Presentation::GameSeconds(1.0);
    world.render().Draw(backend);
    backend.EndFrame();
    EXPECT_EQ(backend.frame().calls.size(), plainCalls);
}

}  // namespace
}  // namespace ka
