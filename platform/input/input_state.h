// SPDX-License-Identifier: MIT
#pragma once
// Input of one World: touches (the mouse is one of them), keys, the Back key and
// gamepads. Backends and scripts feed events at any time; they take effect at the start
// of the next frame, when the previous frame's phases age.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/util/math.h"

namespace ka {

class World;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // pixels, origin at the bottom-left of the window
    Vec2 deltaPosition;  // pixels moved since the last frame
    TouchPhase phase = TouchPhase::Began;
};

enum class Key : std::uint8_t {
    Unknown,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Up,
    Down,
    Left,
    Right,
    Space,
    Return,
    Escape,
    Tab,
    Backspace,
    LeftShift,
    RightShift,
    LeftAlt,
    RightAlt,
    LeftCtrl,
    RightCtrl,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    AndroidBack,
    Count
};

enum class GamepadButton : std::uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

/// One input event as fed to an InputState (a touch, the mouse, a key, a pad), kept raw so
/// a recording can feed it back unchanged.
struct InputEvent {
    enum class Kind : std::uint8_t {
        Down,
        Move,
        Up,
        Cancel,
        MouseMove,
        MouseButton,
        Key,
        PadConnect,
        PadAxis,
        PadButton
    };
    Kind kind = Kind::Down;
    int id = 0;     // finger, mouse button, key or pad
    Vec2 position;  // pixels; for pad axes and buttons x holds the axis or button
    bool down = false;
    float value = 0.0f;
};

/// Everything fed to an InputState between two frames, as it took effect in `frame`
/// (1-based, counted by NewFrame): what a recording keeps and a replay feeds back.
struct InputFrame {
    long long frame = 0;
    std::vector<InputEvent> events;  // in the order they were fed
    std::string text;                // typed text that reached the game
    bool focusLost = false;
    bool hasScreenSize = false;  // the output size changed (always set for the first frame)
    Vec2 screenSize;
};

/// Finger id the mouse uses when it acts as a touch.
constexpr int kMouseFingerId = 0;
constexpr int kMaxGamepads = 4;

class InputState {
public:
    explicit InputState(World& world) : m_world(world) {}

    // ---- reading (game code) ----
    int touchCount() const { return static_cast<int>(m_touches.size()); }
    /// Touch `i` of this frame, in the order fingers went down.
    const Touch& GetTouch(int i) const { return m_touches[static_cast<std::size_t>(i)]; }
    const std::vector<Touch>& touches() const { return m_touches; }
    /// Button 0 is the primary (left) button, 1 the right, 2 the middle.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vec2 mousePosition() const { return m_mousePosition; }
    bool GetKey(Key k) const { return m_keys[Index(k)]; }
    bool GetKeyDown(Key k) const { return m_keysDown[Index(k)]; }
    bool GetKeyUp(Key k) const { return m_keysUp[Index(k)]; }
    /// The Back key (Escape on a computer, the back button on a phone, B on a game
    /// controller) went down this frame.
    bool backPressed() const {
        return m_keysDown[Index(Key::Escape)] || m_keysDown[Index(Key::AndroidBack)] || m_padBackDown;
    }
    /// The window lost the focus since the last frame.
    bool focusLost() const { return m_focusLost; }
    /// Something asked the application to end (the menu's Back, the window's close button).
    bool quitRequested() const { return m_quit; }
    void RequestQuit() { m_quit = true; }
    bool gamepadConnected(int pad) const;
    /// Left stick, each axis −1..1, y up.
    Vec2 gamepadLeftStick(int pad) const;
    Vec2 gamepadRightStick(int pad) const;
    bool gamepadButton(int pad, GamepadButton b) const;
    /// Output size in pixels; touches and cameras use it.
    Vec2 screenSize() const { return m_screenSize; }

    // ---- feeding (backends, scripted input) ----
    void TouchDown(int fingerId, Vec2 position);
    void TouchMove(int fingerId, Vec2 position);
    void TouchUp(int fingerId, Vec2 position);
    void TouchCancel(int fingerId);
    void MouseMove(Vec2 position);
    void MouseButton(int button, bool down);
    /// The mouse's primary button also drives touch `kMouseFingerId` (on by default).
    void SetMouseActsAsTouch(bool on) { m_mouseAsTouch = on; }
    void KeyEvent(Key k, bool down);
    void GamepadConnected(int pad, bool connected);
    void GamepadAxis(int pad, int axis /*0 lx, 1 ly, 2 rx, 3 ry*/, float value);
    void GamepadButtonEvent(int pad, GamepadButton b, bool down);
    void SetScreenSize(Vec2 pixels) {
        if (!m_playback) m_screenSize = pixels;
    }
    /// Text typed during the last frame (UTF-8); empty while nobody asked for text input.
    const std::string& typedText() const { return m_typed; }
    /// The platform's text event (UTF-8); shows in typedText from the next frame on.
    void TextInput(std::string_view utf8) {
        if (m_textWanted && !m_playback) m_pendingText += utf8;
    }
    /// A screen that takes a typed name turns text input on while it is shown (the
    /// platform then opens its text entry, an on-screen keyboard on phones).
    void SetTextInputWanted(bool on) {
        m_textWanted = on;
        if (!on) m_pendingText.clear();
    }
    bool textInputWanted() const { return m_textWanted; }
    /// Forgets every held touch, key and button (the window lost focus).
    void ReleaseAll();
    /// The window lost the focus: releases everything and shows focusLost() next frame.
    void WindowFocusLost();

    /// Ages last frame's phases and applies queued events; the World calls it first thing
    /// in every frame.
    void NewFrame();

    // ---- recording and replaying ----
    /// Hands every frame's fed input (frames where something was fed, and the first one)
    /// to `recorder` at the start of that frame; empty stops recording.
    void SetRecorder(std::function<void(const InputFrame&)> recorder);
    /// From now on the input comes only from `source`, asked at the start of every frame
    /// for that frame's input (false: nothing fed); the backends' events, focus changes,
    /// typed text and output sizes are ignored, so a replay plays as it was recorded.
    void SetPlayback(std::function<bool(long long frame, InputFrame& out)> source);
    bool playingBack() const { return static_cast<bool>(m_playback); }

private:
    using EventKind = InputEvent::Kind;
    using Event = InputEvent;
    struct Pad {
        bool connected = false;
        std::array<float, 4> axes{};
        std::array<bool, static_cast<std::size_t>(GamepadButton::Count)> buttons{};
    };
    static std::size_t Index(Key k) { return static_cast<std::size_t>(k); }
    Touch* FindTouch(int fingerId);
    void Apply(const Event& e);
    /// Queues an event from a backend or a script; dropped while a replay feeds the input.
    void Push(const Event& e) {
        if (!m_playback) m_queue.push_back(e);
    }

    World& m_world;
    std::vector<Event> m_queue;
    std::vector<Touch> m_touches;
    std::vector<Vec2> m_previousPositions;
    Vec2 m_mousePosition;
    std::array<bool, 3> m_mouse{}, m_mouseDown{}, m_mouseUp{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> m_keys{}, m_keysDown{}, m_keysUp{};
    std::array<Pad, kMaxGamepads> m_pads{};
    Vec2 m_screenSize{1280, 720};
    bool m_mouseAsTouch = true;
    bool m_padBackDown = false;
    bool m_padBackHeld = false;
    bool m_focusLostPending = false, m_focusLost = false;
    bool m_quit = false;
    bool m_textWanted = false;
    std::string m_pendingText, m_typed;
    // Recording and replaying: the frames NewFrame has begun, and how many queued events
    // were carried over from the last frame (the rest were fed since).
    long long m_frames = 0;
    std::size_t m_carried = 0;
    Vec2 m_recordedScreen{-1, -1};
    std::function<void(const InputFrame&)> m_recorder;
    std::function<bool(long long, InputFrame&)> m_playback;
};

}  // namespace ka
