// SPDX-License-Identifier: MIT
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include "platform/input/scripted_input.h"
#include "platform/scene/world.h"

namespace ka {
namespace {

TEST(InputTest, TouchPhasesAcrossFrames) {
    World world;
    ScriptedInput script(world);
    script.TouchDown(1, 3, {100, 50}).TouchMove(3, 3, {120, 50}).TouchUp(5, 3, {120, 50});
    std::vector<TouchPhase> phases;
    for (int i = 0; i < 6; ++i) {
        script.Run(1);
        if (Input::touchCount() == 1)
            phases.push_back(Input::GetTouch(0).phase);
        else
            phases.push_back(static_cast<TouchPhase>(-1));
    }
    EXPECT_EQ(phases,
              (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Moved,
                                       TouchPhase::Stationary, TouchPhase::Ended, static_cast<TouchPhase>(-1)}));
}

TEST(InputTest, TapWithinOneFrameStillShowsBeganThenEnded) {
    World world;
    world.input().TouchDown(1, {10, 10});
    world.input().TouchUp(1, {10, 10});
    world.StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    world.StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    world.StepFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(InputTest, MouseActsAsOneTouchAndPrimaryButton) {
    World world;
    auto& in = world.input();
    in.MouseMove({300, 200});
    in.MouseButton(0, true);
    world.StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, kMouseFingerId);
    in.MouseMove({310, 200});
    world.StepFrames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{10, 0}));
    in.MouseButton(0, false);
    world.StepFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST(InputTest, MouseClickWithinOneFrameIsPressedThenReleasedNextFrame) {
    World world;
    auto& in = world.input();
    in.MouseMove({300, 200});
    in.MouseButton(0, true);
    in.MouseButton(0, false);
    in.MouseButton(0, true);  // a double click inside one frame is two clicks
    in.MouseButton(0, false);
    struct Frame {
        bool down, held, up;
        TouchPhase phase;
    };
    const Frame expected[] = {
        {true, true, false, TouchPhase::Began},
        {false, false, true, TouchPhase::Ended},
        {true, true, false, TouchPhase::Began},
        {false, false, true, TouchPhase::Ended},
    };
    for (const Frame& f : expected) {
        world.StepFrames(1);
        EXPECT_EQ(Input::GetMouseButtonDown(0), f.down);
        EXPECT_EQ(Input::GetMouseButton(0), f.held);
        EXPECT_EQ(Input::GetMouseButtonUp(0), f.up);
        ASSERT_EQ(Input::touchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).phase, f.phase);
    }
    world.StepFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST(InputTest, MultiTouchKeepsFingerOrderAndIds) {
    World world;
    world.input().TouchDown(7, {10, 10});
    world.input().TouchDown(2, {900, 10});
    world.StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    world.input().TouchUp(7, {10, 10});
    world.StepFrames(2);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

TEST(InputTest, BackKeyAndKeyboardEdges) {
    World world;
    world.input().KeyEvent(Key::Escape, true);
    world.input().KeyEvent(Key::W, true);
    world.StepFrames(1);
    EXPECT_TRUE(Input::backPressed());
    EXPECT_TRUE(Input::GetKeyDown(Key::W));
    world.StepFrames(1);
    EXPECT_FALSE(Input::backPressed());
    EXPECT_TRUE(Input::GetKey(Key::W));
    EXPECT_FALSE(Input::GetKeyDown(Key::W));
    world.input().KeyEvent(Key::AndroidBack, true);
    world.StepFrames(1);
    EXPECT_TRUE(Input::backPressed());
}

TEST(InputTest, GamepadSticksClampAndDisconnect) {
    World world;
    auto& in = world.input();
    in.GamepadConnected(1, true);
    in.GamepadAxis(1, 0, 2.0f);
    in.GamepadAxis(1, 1, -0.5f);
    world.StepFrames(1);
    EXPECT_EQ(in.gamepadLeftStick(1), (Vec2{1.0f, -0.5f}));
    EXPECT_EQ(in.gamepadLeftStick(0), (Vec2{}));
    in.GamepadConnected(1, false);
    world.StepFrames(1);
    EXPECT_EQ(in.gamepadLeftStick(1), (Vec2{}));
}

TEST(InputTest, ReleaseAllCancelsHeldTouchesAndKeys) {
    World world;
    world.input().TouchDown(4, {1, 1});
    world.input().KeyEvent(Key::Left, true);
    world.StepFrames(2);
    world.input().ReleaseAll();
    world.StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_FALSE(Input::GetKey(Key::Left));
}

}  // namespace
}  // namespace ka
