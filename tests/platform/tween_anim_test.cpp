// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "platform/tween/tween_system.h"
#include "platform/util/log.h"

namespace ka {
namespace {

// Tweens and animator states are started on objects in a fresh World, which is then stepped a
// counted number of frames and read back. The counts take a frame as 0.02 s, so a 0.2 s motion is
// half done after 5 frames and complete after 10. Scaled time drives both systems, except for an
// animator that has unscaledTime set.
TEST(TweenTest, EasingCurves) {
    EXPECT_FLOAT_EQ(Evaluate(Ease::QuadOut, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::QuadIn, 0.5f), 0.25f);
    for (Ease e : {Ease::Linear, Ease::QuadIn, Ease::QuadOut, Ease::QuadInOut, Ease::BackOut}) {
        EXPECT_NEAR(Evaluate(e, 0.0f), 0.0f, 1e-6);
        EXPECT_NEAR(Evaluate(e, 1.0f), 1.0f, 1e-6);
        EXPECT_NEAR(Evaluate(e, 2.0f), 1.0f, 1e-6) << "clamped";
    }
}

TEST(TweenTest, MoveReachesTargetAndCallsCompletionOnce) {
    World world;
    GameObject* o = world.CreateObject("coin");
    int done = 0;
    world.tweens().Move(o, {10, 0}, 0.2f, [&] { ++done; });
    // Five frames are 0.1 of the 0.2 s. The bounds accept a decelerating curve without fixing
    // which one; QuadOut, for example, would stand at 7.5 here.
    world.StepFrames(5);
    float mid = o->transform().position().x;
    EXPECT_GT(mid, 5.0f) << "ease-out covers more than half in the first half";
    EXPECT_LT(mid, 10.0f);
    world.StepFrames(5);
    EXPECT_NEAR(o->transform().position().x, 10.0f, 1e-4);
    EXPECT_EQ(done, 1);
    world.StepFrames(5);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(world.tweens().count(), 0u);
}

TEST(TweenTest, EndsSilentlyWithItsObjectAndFreezesAtTimeScaleZero) {
    World world;
    GameObject* o = world.CreateObject("o");
    float value = 0.0f;
    int done = 0;
    world.tweens().Value(
        o, 0.0f, 1.0f, 0.1f, [&](float v) { value = v; }, [&] { ++done; });
    Time::SetTimeScale(0.0f);
    // Twenty frames would be 0.4 s of running time, four times the tween's length, so a value of
    // exactly 0 shows that no time reached it.
    world.StepFrames(20);
    EXPECT_EQ(value, 0.0f);
    Time::SetTimeScale(1.0f);
    // Only 0.04 of the 0.1 s passes, so the tween is still unfinished when its object is
    // destroyed.
    world.StepFrames(2);
    EXPECT_GT(value, 0.0f);
    world.Destroy(o);
    world.StepFrames(10);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(world.tweens().count(), 0u);
}

TEST(AnimatorTest, PlaysNamedStatesAndLogsUnknownOnes) {
    Log::SetEcho(false);
    World world;
    GameObject* o = world.CreateObject("counter");
    auto* anim = o->AddComponent<Animator>();
    anim->AddState(ScalePulse("pulse", 0.2f, 1.5f, {1, 1}));
    anim->Play("pulse");
    // The pulse peaks half way, at 0.1 s, and has returned to its base scale by the end.
    world.StepFrames(5);
    EXPECT_NEAR(o->transform().localScale().x, 1.5f, 0.01f);
    world.StepFrames(6);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_NEAR(o->transform().localScale().x, 1.0f, 1e-4);
    anim->Play("missing");
    EXPECT_TRUE(Log::Contains("no state 'missing'"));
}

TEST(AnimatorTest, ARealTimeAnimatorRunsWhileTheClockIsStopped) {
    for (bool unscaled : {false, true}) {
        SCOPED_TRACE(unscaled);
        World world;
        GameObject* o = world.CreateObject("panel");
        auto* anim = o->AddComponent<Animator>();
        anim->unscaledTime = unscaled;
        anim->AddState(ScalePulse("pulse", 0.2f, 1.5f, {1, 1}));
        world.time().pendingTimeScale = 0.0f;
        // The scale is pending until a frame runs, so one frame goes by before Play; otherwise the
        // pulse could begin on a moving clock.
        world.StepFrames(1);
        anim->Play("pulse");
        world.StepFrames(12);
        EXPECT_EQ(anim->isPlaying(), !unscaled);
        EXPECT_EQ(anim->normalizedTime() >= 1.0f, unscaled);
    }
}

}  // namespace
}  // namespace ka
