// SPDX-License-Identifier: MIT
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input/scripted_input.h"
#include "platform/scene/world.h"

namespace ka {
namespace {

// Feeds raw input events into a World, advances it frame by frame and checks what game code then
// reads through Input or InputState. Events go straight to world.input() before StepFrames, or
// through ScriptedInput, which feeds them at a chosen frame number counted from 1. When a press
// and its release arrive together, the release shows a frame later, so several tests step on after
// the last event to let the queue empty. The later tests save the fed events with SetRecorder,
// return them through SetPlayback in a second world, and compare both runs as text.
TEST(InputTest, TouchPhasesAcrossFrames) {
    World world;
    ScriptedInput script(world);
    script.TouchDown(1, 3, {100, 50}).TouchMove(3, 3, {120, 50}).TouchUp(5, 3, {120, 50});
    std::vector<TouchPhase> phases;
    for (int i = 0; i < 6; ++i) {
        script.Run(1);
        // The value -1 stands for a frame without exactly one touch. It keeps one entry per frame,
        // so a touch missing from one frame cannot shift the later phases, and GetTouch(0) is read
        // only when the touch exists.
        if (Input::touchCount() == 1)
            phases.push_back(Input::GetTouch(0).phase);
        else
            phases.push_back(static_cast<TouchPhase>(-1));
    }
    // Events come at frames 1, 3 and 5, so frames 2 and 4 read Stationary. The touch is still
    // listed as Ended in frame 5 and is gone in frame 6.
    EXPECT_EQ(phases,
              (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Moved,
                                       TouchPhase::Stationary, TouchPhase::Ended, static_cast<TouchPhase>(-1)}));
}

TEST(InputTest, TapWithinOneFrameStillShowsBeganThenEnded) {
    World world;
    // Both events are fed before a frame has run. Applying both at once would hide the tap from
    // code that polls once per frame, so Began shows in frame 1, Ended in frame 2, and the list is
    // empty in frame 3.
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
    // This must stay a reference: events fed to a copy would not reach the world that is stepped
    // below.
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
    // The down edge lasts one frame although the button is still held. The touch made from the
    // mouse moves on in the same frame, with a delta of 310 - 300 = 10.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{10, 0}));
    in.MouseButton(0, false);
    world.StepFrames(1);
    // A released touch stays listed for the frame in which it reads Ended, so index 0 is still
    // valid here.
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
    // Four button events fed together spread over four frames, one change per frame. A press frame
    // reads down and held, a release frame reads up and no longer held.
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
    // Touches are listed in the order the fingers went down, not by id, so 7 comes before 2.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    world.input().TouchUp(7, {10, 10});
    // Two frames are needed: the first still lists finger 7 as Ended, the second drops it. Finger
    // 2 then moves to index 0, so code that follows a finger has to go by its id.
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
    // Escape has not been released, so this shows that backPressed is an edge lasting one frame,
    // not a held state. W likewise stays held but loses its down edge.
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
    // Axis 0 is x and axis 1 is y of the left stick. The 2.0 is clamped to 1.0, while -0.5 is in
    // range and passes unchanged.
    in.GamepadAxis(1, 0, 2.0f);
    in.GamepadAxis(1, 1, -0.5f);
    world.StepFrames(1);
    EXPECT_EQ(in.gamepadLeftStick(1), (Vec2{1.0f, -0.5f}));
    EXPECT_EQ(in.gamepadLeftStick(0), (Vec2{}));
    // No axis event brings the stick back to zero; the disconnect alone has to clear it, or the
    // last tilt would go on steering.
    in.GamepadConnected(1, false);
    world.StepFrames(1);
    EXPECT_EQ(in.gamepadLeftStick(1), (Vec2{}));
}

TEST(InputTest, ReleaseAllCancelsHeldTouchesAndKeys) {
    World world;
    world.input().TouchDown(4, {1, 1});
    world.input().KeyEvent(Key::Left, true);
    // Two frames take the touch past Began, so the cancel below meets a touch that is simply being
    // held.
    world.StepFrames(2);
    world.input().ReleaseAll();
    world.StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    // The touch ends as Canceled, not Ended, so a game can tell an aborted touch from a lifted
    // finger. It stays listed for that one frame.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_FALSE(Input::GetKey(Key::Left));
}

// ---------------------------------------------------------------- recording and replaying

// Everything a frame's game code can read from the input, as text, to compare two runs.
std::string Observed(const InputState& in) {
    std::string s;
    for (const Touch& t : in.touches())
        s += "t" + std::to_string(t.fingerId) + ":" + std::to_string(static_cast<int>(t.phase)) + "@" +
             std::to_string(t.position.x) + "," + std::to_string(t.position.y) + " d" +
             std::to_string(t.deltaPosition.x) + " ";
    for (int b = 0; b < 3; ++b)
        s += std::to_string(in.GetMouseButton(b)) + std::to_string(in.GetMouseButtonDown(b)) +
             std::to_string(in.GetMouseButtonUp(b));
    // These are the keys that the scripts below feed. D is also pressed by the noise during
    // playback, so a leak of live keys would change this text.
    for (Key k : {Key::A, Key::D, Key::Left, Key::Escape})
        s += std::to_string(in.GetKey(k)) + std::to_string(in.GetKeyDown(k)) + std::to_string(in.GetKeyUp(k));
    s += " m" + std::to_string(in.mousePosition().x) + " pad" + std::to_string(in.gamepadLeftStick(1).x) +
         std::to_string(in.gamepadButton(1, GamepadButton::B)) + " back" + std::to_string(in.backPressed());
    s += " focus" + std::to_string(in.focusLost()) + " text[" + in.typedText() + "] screen" +
         std::to_string(in.screenSize().x) + "x" + std::to_string(in.screenSize().y);
    return s;
}

// One input script to record. Each frame count runs at least two frames past the last scripted
// event, so that releases held back to later frames are compared too.
struct Feed {
    const char* name;
    std::function<void(ScriptedInput&)> script;
    int frames;
};

// Runs `feed` on a recording world, then plays the recording into a fresh world whose
// backends keep feeding noise: every frame must read the same.
TEST(InputTest, ARecordingPlaysBackFrameForFrameWhateverWasFed) {
    const Feed feeds[] = {
        {"a drag",
         [](ScriptedInput& s) {
             s.TouchDown(2, 1, {10, 10}).TouchMove(3, 1, {30, 12}).TouchUp(6, 1, {30, 12});
         },
         8},
        {"a tap within one frame",
         [](ScriptedInput& s) {
             s.At(2, [](InputState& in) {
                 in.TouchDown(5, {1, 2});
                 in.TouchUp(5, {1, 2});
             });
         },
         5},
        {"down, up and down again within one frame",
         [](ScriptedInput& s) {
             // The same finger goes down again before its first release has been shown, so the
             // input has to queue two whole touches under one id and keep them apart.
             s.At(2, [](InputState& in) {
                 in.TouchDown(5, {1, 2});
                 in.TouchMove(5, {3, 2});
                 in.TouchUp(5, {3, 2});
                 in.TouchDown(5, {7, 7});
                 in.TouchMove(5, {8, 7});
             });
             s.TouchUp(3, 5, {9, 9});
         },
         7},
        {"two clicks within one frame",
         [](ScriptedInput& s) {
             s.At(2, [](InputState& in) {
                 in.MouseMove({40, 40});
                 for (int i = 0; i < 2; ++i) {
                     in.MouseButton(0, true);
                     in.MouseButton(0, false);
                 }
             });
         },
         7},
        {"keys and a lost focus",
         [](ScriptedInput& s) {
             s.Key(2, Key::A, true).Key(2, Key::Left, true).Key(4, Key::D, true);
             s.TouchDown(4, 2, {5, 5});
             // A, Left, D and touch 2 are all down at this point and the script never releases
             // them, so playback must reproduce what the focus loss does to held input.
             s.At(5, [](InputState& in) { in.WindowFocusLost(); });
             s.Key(6, Key::Escape, true).Key(6, Key::Escape, false);
         },
         9},
        {"a game controller",
         [](ScriptedInput& s) {
             s.At(1, [](InputState& in) { in.GamepadConnected(1, true); });
             s.At(2, [](InputState& in) { in.GamepadAxis(1, 0, 0.5f); });
             s.At(3, [](InputState& in) { in.GamepadButtonEvent(1, GamepadButton::B, true); });
             s.At(5, [](InputState& in) { in.GamepadButtonEvent(1, GamepadButton::B, false); });
         },
         7},
        {"typed text and a new window size",
         [](ScriptedInput& s) {
             s.At(1, [](InputState& in) { in.SetTextInputWanted(true); });
             s.At(3, [](InputState& in) {
                 in.TextInput("ab");
                 // A character of two UTF-8 bytes, added to the text typed in the same frame.
                 in.TextInput("\xC3\xA9");
                 in.SetScreenSize({800, 600});
             });
         },
         6},
    };
    for (const Feed& f : feeds) {
        std::vector<InputFrame> recorded;
        std::vector<std::string> seen;
        {
            // The block ends the recording world before the playback world is made, so the two do
            // not exist side by side. The vectors live outside it because playback needs them.
            World world;
            world.input().SetRecorder([&](const InputFrame& fr) { recorded.push_back(fr); });
            ScriptedInput script(world);
            f.script(script);
            for (int i = 0; i < f.frames; ++i) {
                script.Run(1);
                seen.push_back(Observed(world.input()));
            }
        }
        ASSERT_FALSE(recorded.empty()) << f.name;
        EXPECT_EQ(recorded.front().frame, 1) << f.name << ": the first frame brings the screen size";
        EXPECT_TRUE(recorded.front().hasScreenSize) << f.name;
        World world;
        std::size_t next = 0;
        // The recording holds only some frames, so a frame without an entry returns false. The
        // index moves on an exact match alone: were a recorded frame never asked for, it would
        // stick there and the count check at the end would fail.
        world.input().SetPlayback([&](long long frame, InputFrame& out) {
            if (next >= recorded.size() || recorded[next].frame != frame) return false;
            out = recorded[next++];
            return true;
        });
        ScriptedInput noise(world);  // what a player's mouse and keys would feed meanwhile
        for (int i = 1; i <= f.frames; ++i)
            noise.At(i, [i](InputState& in) {
                // The noise touches most of what Observed prints: a touch, key D, the mouse
                // button, text, screen size and, once, the focus. If live events got through, the
                // text would differ from the recording.
                in.TouchDown(9, {float(i), 1});
                in.KeyEvent(Key::D, i % 2 == 0);
                in.MouseButton(0, i % 2 == 1);
                in.TextInput("x");
                in.SetScreenSize({100, 100});
                if (i == 2) in.WindowFocusLost();
            });
        // The recorded script switched this on itself, but that script does not run in this world,
        // so the test sets it directly.
        world.input().SetTextInputWanted(true);
        for (int i = 0; i < f.frames; ++i) {
            noise.Run(1);
            EXPECT_EQ(Observed(world.input()), seen[static_cast<std::size_t>(i)]) << f.name << ", frame " << i + 1;
        }
        EXPECT_EQ(next, recorded.size()) << f.name << ": every recorded frame was fed";
    }
}

// Each event is recorded once, in the frame it was fed for, even when the input holds it
// back to a later frame (a tap's release).
TEST(InputTest, TheRecorderSeesEachFedEventOnceInItsOwnFrame) {
    World world;
    std::vector<InputFrame> recorded;
    world.input().SetRecorder([&](const InputFrame& fr) { recorded.push_back(fr); });
    ScriptedInput s(world);
    s.At(3, [](InputState& in) {
        in.TouchDown(5, {1, 2});
        in.TouchUp(5, {1, 2});
        in.MouseButton(0, true);
        in.MouseButton(0, false);
    });
    s.Key(4, Key::A, true);
    // Running on to frame 8 lets the held-back releases come out. They must not be recorded a
    // second time when they do.
    s.Run(8);
    struct Expect {
        long long frame;
        std::size_t events;
    };
    // Frame 1 has an entry without events, as it carries the screen size. Frame 2 has none because
    // nothing was fed. Frame 3 holds the tap and the click as four events, frame 4 the key.
    const std::vector<Expect> want = {{1, 0}, {3, 4}, {4, 1}};
    ASSERT_EQ(recorded.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(recorded[i].frame, want[i].frame);
        EXPECT_EQ(recorded[i].events.size(), want[i].events) << "frame " << want[i].frame;
    }
    // Events keep their feeding order, so index 1 of frame 3 is the finger's release, although a
    // game sees that release a frame later.
    EXPECT_EQ(recorded[1].events[1].kind, InputEvent::Kind::Up);
    EXPECT_EQ(recorded[2].events[0].kind, InputEvent::Kind::Key);
}

}  // namespace
}  // namespace ka
