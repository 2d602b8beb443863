// SPDX-License-Identifier: MIT
// The keyboard and controller focus of the UI: directions, presses, hover and pop-ups
// that keep the focus inside.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/scripted_input.h"
#include "platform/render/ui.h"
#include "platform/scene/world.h"
#include "platform/util/log.h"

namespace ka {
namespace {

// Builds a small canvas of named buttons, feeds scripted input to the world and reads back which
// button has the focus and which were pressed. SetUp puts a FocusNavigator in the scene, Make adds
// buttons whose clicks are logged by name, and Tap and Pad play one press and release. Tests
// compare the focused name and the click list with what the layout should give. The world and
// click list are shared by the steps of a test, so each step starts from the focus the previous
// one left.
class UiFocus : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
        nav = world.CreateObject("Focus")->AddComponent<FocusNavigator>();
    }
    // Positions are offsets from the parent, which is the canvas unless a pop-up is given. The
    // click handler keeps the name pointer itself, not a copy, so pass a string literal or
    // something else that outlives the button.
    Button* Make(const char* name, Vec2 pos, GameObject* parent = nullptr) {
        GameObject* o = world.CreateObject(name, parent ? parent : canvas);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchoredPosition = pos;
        rt->sizeDelta = {100, 60};
        o->AddComponent<Image>();
        auto* b = o->AddComponent<Button>();
        b->onClick = [this, name] { clicks.push_back(name); };
        return b;
    }
    void Tap(Key k) {
        ScriptedInput s(world);
        // Events are scheduled by absolute frame number, so the press is set for the next frame to
        // run and the release for the one after. With frameCount at 7 they fall on frames 8 and 9,
        // and Run(2) plays exactly those two.
        long long f = world.time().frameCount + 1;
        s.Key(f, k, true).Key(f + 1, k, false);
        s.Run(2);
    }
    void Pad(GamepadButton b) {
        ScriptedInput s(world);
        long long f = world.time().frameCount + 1;
        s.At(f, [b](InputState& in) { in.GamepadButtonEvent(0, b, true); }).At(f + 1, [b](InputState& in) {
            in.GamepadButtonEvent(0, b, false);
        });
        s.Run(2);
    }
    // An empty string stands for no focus, which lets a test compare names without a null check.
    std::string Focused() { return nav->focused() ? nav->focused()->gameObject()->name : ""; }

    World world;
    GameObject* canvas = nullptr;
    FocusNavigator* nav = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(UiFocus, ArrowsMoveToTheNearestButtonAheadAndEnterPresses) {
    // A plus sign of buttons around "C", and one far off to the side.
    Make("C", {0, 0});
    Make("N", {0, 150});
    Make("S", {0, -150});
    Make("W", {-200, 0});
    Make("E", {200, 0});
    // Lies above C as well as to its right, so it is a possible wrong answer for both Up and Right
    // from there.
    Make("NE far", {500, 60});
    world.StepFrames(1);
    EXPECT_EQ(Focused(), "") << "no focus before the first key";
    Tap(Key::Down);
    ASSERT_EQ(Focused(), "C") << "the first arrow shows the focus on the first button";
    struct Step {
        Key key;
        const char* to;
    };
    // The rows form one walk, not separate cases: each key acts on the button reached by the row
    // before. Reordering or removing a row changes what the later ones should expect.
    for (Step s : std::vector<Step>{{Key::Up, "N"},
                                    {Key::Up, "N"},  // nothing further up: stays
                                    {Key::Down, "C"},
                                    {Key::Right, "E"},
                                    {Key::Right, "NE far"},
                                    {Key::Left, "E"},
                                    {Key::Left, "C"},
                                    {Key::Left, "W"},
                                    {Key::Right, "C"},
                                    {Key::Down, "S"}}) {
        Tap(s.key);
        EXPECT_EQ(Focused(), s.to);
    }
    // The walk ended on S, so Return and Space must each add one S to the click list.
    EXPECT_TRUE(nav->focused()->highlighted());
    Tap(Key::Return);
    Tap(Key::Space);
    EXPECT_EQ(clicks, (std::vector<std::string>{"S", "S"}));
}

TEST_F(UiFocus, TheControllerMovesAndPressesLikeTheKeys) {
    Make("Left", {-200, 0});
    Make("Right", {200, 0});
    // Pad sends its events to controller 0, so that one is connected before any button is pressed.
    world.input().GamepadConnected(0, true);
    world.StepFrames(1);
    Pad(GamepadButton::DpadRight);
    EXPECT_EQ(Focused(), "Left") << "the first press shows the focus";
    Pad(GamepadButton::DpadRight);
    EXPECT_EQ(Focused(), "Right");
    Pad(GamepadButton::A);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Right"}));
}

TEST_F(UiFocus, ShownPopupKeepsTheFocusAndTheLatestPopupWins) {
    Make("Behind", {0, 0});
    GameObject* first = world.CreateObject("First Popup", canvas);
    first->AddComponent<RectTransform>()->sizeDelta = {400, 400};
    first->AddComponent<ModalPanel>();
    Make("First A", {-100, 0}, first);
    Make("First B", {100, 0}, first);
    GameObject* second = world.CreateObject("Second Popup", canvas);
    second->AddComponent<RectTransform>()->sizeDelta = {400, 400};
    second->AddComponent<ModalPanel>();
    Make("Second", {0, -100}, second);
    // Hidden before the first frame, so the first pop-up starts out as the one that holds the
    // focus.
    second->SetActive(false);
    world.StepFrames(1);

    // Asks the navigator again on each call. The checks after SetActive run with no frame in
    // between, so the candidates must follow visibility at once, while the focus itself is given a
    // frame to move.
    auto names = [&] {
        std::vector<std::string> out;
        for (Button* b : nav->Candidates()) out.push_back(b->gameObject()->name);
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"First A", "First B"}));
    second->SetActive(true);
    EXPECT_EQ(names(), (std::vector<std::string>{"Second"}));
    Tap(Key::Up);
    EXPECT_EQ(Focused(), "Second");
    second->SetActive(false);
    world.StepFrames(1);
    EXPECT_EQ(Focused(), "First A") << "a keyboard player's focus goes on to what is shown now";
    // With both pop-ups hidden nothing is modal any more, and the button on the plain canvas
    // becomes a candidate again.
    first->SetActive(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"Behind"}));
    // After the mouse moved, a closed view leaves no focus behind.
    first->SetActive(true);
    world.StepFrames(1);
    ScriptedInput s(world);
    long long f = world.time().frameCount + 1;
    // Two different positions make a real movement, and both are near the corner, away from the
    // buttons. The focus therefore stays on First A, and only the kind of input last used has
    // changed.
    s.At(f, [](InputState& in) { in.MouseMove({5, 5}); }).At(f + 1, [](InputState& in) { in.MouseMove({6, 6}); });
    s.Run(3);
    EXPECT_EQ(Focused(), "First A");
    first->SetActive(false);
    // Behind is available again at this point, as it was in the keyboard case, but after mouse use
    // the focus must not jump to it.
    world.StepFrames(1);
    EXPECT_EQ(Focused(), "");
}

TEST_F(UiFocus, OnlyInModalLeavesTheArrowsToTheGame) {
    nav->onlyInModal = true;
    Make("Pause", {0, 0});
    world.StepFrames(1);
    // With no modal panel shown, Down must not bring up a focus, and so Return has nothing to
    // press.
    Tap(Key::Down);
    Tap(Key::Return);
    EXPECT_EQ(Focused(), "");
    EXPECT_TRUE(clicks.empty());
    GameObject* popup = world.CreateObject("Popup", canvas);
    popup->AddComponent<RectTransform>()->sizeDelta = {400, 400};
    popup->AddComponent<ModalPanel>();
    Make("Resume", {0, 0}, popup);
    Tap(Key::Down);
    Tap(Key::Return);
    // Comparing the whole list also proves that Pause, which sits at the same spot behind the
    // pop-up, received no click.
    EXPECT_EQ(clicks, (std::vector<std::string>{"Resume"}));
}

TEST_F(UiFocus, HoverMovesTheFocusAndDisabledButtonsAreSkipped) {
    Make("A", {-200, 0});
    Button* b = Make("B", {0, 0});
    Make("C", {200, 0});
    b->interactable = false;
    world.StepFrames(1);
    ScriptedInput s(world);
    long long f = world.time().frameCount + 1;
    // Canvas centre is the screen centre (640, 360); C sits 200 units to the right.
    s.At(f, [](InputState& in) { in.MouseMove({10, 10}); }).At(f + 1, [](InputState& in) { in.MouseMove({840, 360}); });
    s.Run(3);
    EXPECT_EQ(Focused(), "C");
    Tap(Key::Left);
    EXPECT_EQ(Focused(), "A") << "the disabled button in between is passed over";
}

}  // namespace
}  // namespace ka
