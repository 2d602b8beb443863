// SPDX-License-Identifier: MIT
#include "platform/input/input_state.h"

#include <algorithm>
#include <array>

namespace ka {

// Turns events that arrive at any moment into a state that holds still for a frame. The feeding
// calls hand their events to Push; NewFrame clears the last frame's edges, takes the events
// waiting in m_queue and runs them through Apply, putting back those that must wait a frame.
// m_carried counts these leftovers at the front of the queue, which lets recording and playback
// tell them from fresh input. The getters then read the result until the next NewFrame.
bool InputState::GetMouseButton(int b) const { return b >= 0 && b < 3 && m_mouse[static_cast<std::size_t>(b)]; }
bool InputState::GetMouseButtonDown(int b) const { return b >= 0 && b < 3 && m_mouseDown[static_cast<std::size_t>(b)]; }
bool InputState::GetMouseButtonUp(int b) const { return b >= 0 && b < 3 && m_mouseUp[static_cast<std::size_t>(b)]; }

bool InputState::gamepadConnected(int pad) const {
    return pad >= 0 && pad < kMaxGamepads && m_pads[static_cast<std::size_t>(pad)].connected;
}
Vec2 InputState::gamepadLeftStick(int pad) const {
    // Also covers the range of `pad`, so the index below is valid. Axes 0 and 1 are this stick, 2
    // and 3 the right one.
    if (!gamepadConnected(pad)) return {};
    auto& p = m_pads[static_cast<std::size_t>(pad)];
    return {p.axes[0], p.axes[1]};
}
Vec2 InputState::gamepadRightStick(int pad) const {
    if (!gamepadConnected(pad)) return {};
    auto& p = m_pads[static_cast<std::size_t>(pad)];
    return {p.axes[2], p.axes[3]};
}
bool InputState::gamepadButton(int pad, GamepadButton b) const {
    return gamepadConnected(pad) && m_pads[static_cast<std::size_t>(pad)].buttons[static_cast<std::size_t>(b)];
}

void InputState::TouchDown(int id, Vec2 p) { Push({EventKind::Down, id, p}); }
void InputState::TouchMove(int id, Vec2 p) { Push({EventKind::Move, id, p}); }
void InputState::TouchUp(int id, Vec2 p) { Push({EventKind::Up, id, p}); }
void InputState::TouchCancel(int id) { Push({EventKind::Cancel, id, {}}); }
void InputState::MouseMove(Vec2 p) { Push({EventKind::MouseMove, 0, p}); }
void InputState::MouseButton(int button, bool down) { Push({EventKind::MouseButton, button, {}, down}); }
void InputState::KeyEvent(Key k, bool down) { Push({EventKind::Key, static_cast<int>(k), {}, down}); }
void InputState::GamepadConnected(int pad, bool c) { Push({EventKind::PadConnect, pad, {}, c}); }
void InputState::GamepadAxis(int pad, int axis, float v) {
    // The axis number travels in position.x and the reading in `value`; Apply turns the first back
    // into an index.
    Push({EventKind::PadAxis, pad, {static_cast<float>(axis), 0}, false, v});
}
void InputState::GamepadButtonEvent(int pad, GamepadButton b, bool down) {
    Push({EventKind::PadButton, pad, {static_cast<float>(b), 0}, down});
}

// Queues cancels and releases instead of clearing the state, so the game sees touches end and
// buttons and keys go up as usual at the next NewFrame.
void InputState::ReleaseAll() {
    for (auto& t : m_touches) Push({EventKind::Cancel, t.fingerId, {}});
    for (int b = 0; b < 3; ++b)
        if (m_mouse[static_cast<std::size_t>(b)]) MouseButton(b, false);
    for (std::size_t k = 0; k < m_keys.size(); ++k)
        if (m_keys[k]) KeyEvent(static_cast<Key>(k), false);
}

void InputState::WindowFocusLost() {
    // During playback a focus loss comes from the recorded frames, so a real one must not disturb
    // the replay.
    if (m_playback) return;
    ReleaseAll();
    m_focusLostPending = true;
}

void InputState::SetRecorder(std::function<void(const InputFrame&)> recorder) {
    m_recorder = std::move(recorder);
    // No real screen has this size, so the first frame after setting a recorder includes the
    // screen size.
    m_recordedScreen = {-1, -1};
}

void InputState::SetPlayback(std::function<bool(long long, InputFrame&)> source) {
    m_playback = std::move(source);
    if (!m_playback) return;
    // What the backends fed before the replay took over is not part of it.
    m_queue.resize(std::min(m_queue.size(), m_carried));
    m_pendingText.clear();
    m_focusLostPending = false;
}

Touch* InputState::FindTouch(int id) {
    for (auto& t : m_touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}

void InputState::NewFrame() {
    ++m_frames;
    // Playback goes before recording, so a replay is not recorded again. When the source returns
    // false, the frame runs on what is already waiting.
    if (m_playback) {
        InputFrame in;
        if (m_playback(m_frames, in)) {
            m_queue.insert(m_queue.end(), in.events.begin(), in.events.end());
            m_pendingText = in.text;
            m_focusLostPending = in.focusLost;
            if (in.hasScreenSize) m_screenSize = in.screenSize;
        }
    } else if (m_recorder) {
        InputFrame out;
        out.frame = m_frames;
        // Carried events were recorded in the frame they arrived. If a press and release arrive in
        // frame 10, both are written there, though the release is applied in 11; writing it again
        // would feed it twice, since the replay holds it back by the same rules.
        out.events.assign(m_queue.begin() + static_cast<std::ptrdiff_t>(std::min(m_carried, m_queue.size())),
                          m_queue.end());
        out.text = m_pendingText;
        out.focusLost = m_focusLostPending;
        out.hasScreenSize = m_screenSize.x != m_recordedScreen.x || m_screenSize.y != m_recordedScreen.y;
        out.screenSize = m_screenSize;
        m_recordedScreen = m_screenSize;
        // Quiet frames are left out; the frame number in each record shows the replay where it
        // belongs.
        if (!out.events.empty() || !out.text.empty() || out.focusLost || out.hasScreenSize) m_recorder(out);
    }
    // Ended and cancelled touches lived for one frame; the rest start out stationary.
    m_touches.erase(
        std::remove_if(m_touches.begin(), m_touches.end(),
                       [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
        m_touches.end());
    for (auto& t : m_touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // Clears the edges alone. m_mouse and m_keys keep what is held until a release arrives.
    m_mouseDown = {};
    m_mouseUp = {};
    m_keysDown = {};
    m_keysUp = {};
    // The waiting text becomes this frame's; the swap leaves last frame's text behind, which the
    // next line clears.
    m_typed.swap(m_pendingText);
    m_pendingText.clear();
    // A touch that went down and up within one batch shows as Began now and Ended next frame.
    std::vector<Event> later;
    std::vector<Event> queue;
    queue.swap(m_queue);
    // Likewise a mouse button changes at most once a frame: a click within one batch is
    // pressed now (down edge, held, the mouse touch Began) and released next frame, so a
    // quick click is never lost.
    std::array<bool, 3> changed{}, heldBack{};
    for (auto& e : queue) {
        if (e.kind == EventKind::MouseButton && e.id >= 0 && e.id <= 2) {
            auto b = static_cast<std::size_t>(e.id);
            // For press, release, press in one batch, the first press applies now. The release
            // differs from the held state, so it waits, and heldBack makes the second press wait
            // behind it. The release then applies next frame and the second press the frame after.
            if (heldBack[b] || (changed[b] && m_mouse[b] != e.down)) {
                heldBack[b] = true;
                later.push_back(e);
                continue;
            }
            // Must be tested before Apply changes m_mouse. A repeat of the current state is no
            // change and uses up nothing.
            if (m_mouse[b] != e.down) changed[b] = true;
        }
        if (e.kind == EventKind::Up || e.kind == EventKind::Cancel) {
            Touch* t = FindTouch(e.id);
            // All phases were reset above, so Began means the touch started in this very batch;
            // applying the end now would overwrite Began before the game saw it.
            if (t && t->phase == TouchPhase::Began) {
                later.push_back(e);
                continue;
            }
        }
        // Keeps a finger's events in order: once one of them waits, its later Down, Move and Up
        // wait behind it.
        bool deferred = false;
        for (auto& l : later)
            if (l.id == e.id && (e.kind == EventKind::Down || e.kind == EventKind::Move || e.kind == EventKind::Up))
                deferred = true;
        if (deferred) {
            later.push_back(e);
            continue;
        }
        Apply(e);
    }
    m_queue = std::move(later);
    // The leftovers now form the front of the queue; the next NewFrame records what comes after
    // them.
    m_carried = m_queue.size();
    bool back = false;
    for (const Pad& p : m_pads) back = back || (p.connected && p.buttons[static_cast<std::size_t>(GamepadButton::B)]);
    // Compares with last frame's level, so holding B gives one press. The level covers all pads: a
    // second pad's B gives no new press while the first is still held. m_padBackHeld must be
    // updated after this line.
    m_padBackDown = back && !m_padBackHeld;
    m_padBackHeld = back;
    m_focusLost = m_focusLostPending;
    m_focusLostPending = false;
}

void InputState::Apply(const Event& e) {
    switch (e.kind) {
        case EventKind::Down:
            // A Down for a finger already listed just moves it, so m_touches never holds the same
            // id twice.
            if (Touch* t = FindTouch(e.id)) {
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
            } else {
                m_touches.push_back({e.id, e.position, {}, TouchPhase::Began});
            }
            break;
        case EventKind::Move:
            if (Touch* t = FindTouch(e.id)) {
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                // Began stays Began even if the finger moves in that frame. Moves of +3 and then
                // -3 in one batch leave the touch Moved with a delta of 0, as the first one set
                // the phase.
                if (t->phase == TouchPhase::Stationary && t->deltaPosition.sqrMagnitude() > 0)
                    t->phase = TouchPhase::Moved;
            }
            break;
        case EventKind::Up:
            if (Touch* t = FindTouch(e.id)) {
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                // The touch stays in the list so the game can read its last position; the next
                // NewFrame removes it.
                t->phase = TouchPhase::Ended;
            }
            break;
        case EventKind::Cancel:
            if (Touch* t = FindTouch(e.id)) t->phase = TouchPhase::Canceled;
            break;
        case EventKind::MouseMove:
            m_mousePosition = e.position;
            // The mouse acts as a finger just while button 0 is held; plain hovering moves no
            // touch.
            if (m_mouseAsTouch && m_mouse[0]) {
                Event move{EventKind::Move, kMouseFingerId, e.position};
                Apply(move);
            }
            break;
        case EventKind::MouseButton: {
            if (e.id < 0 || e.id > 2) break;
            auto b = static_cast<std::size_t>(e.id);
            // A repeated press or release makes no second edge.
            if (m_mouse[b] == e.down) break;
            m_mouse[b] = e.down;
            (e.down ? m_mouseDown : m_mouseUp)[b] = true;
            if (m_mouseAsTouch && b == 0) {
                // Button events carry no position, so the touch uses the last MouseMove; feed the
                // move before the press.
                Event te{e.down ? EventKind::Down : EventKind::Up, kMouseFingerId, m_mousePosition};
                Apply(te);
            }
            break;
        }
        case EventKind::Key: {
            // A negative id becomes a huge number here, so the one size test below rejects it too.
            auto k = static_cast<std::size_t>(e.id);
            if (k >= m_keys.size() || m_keys[k] == e.down) break;
            m_keys[k] = e.down;
            (e.down ? m_keysDown : m_keysUp)[k] = true;
            break;
        }
        case EventKind::PadConnect:
            // Connecting and disconnecting both reset the pad, so no stick or button stays held
            // from before.
            if (e.id >= 0 && e.id < kMaxGamepads) m_pads[static_cast<std::size_t>(e.id)] = Pad{e.down, {}, {}};
            break;
        case EventKind::PadAxis:
            if (e.id >= 0 && e.id < kMaxGamepads) {
                auto axis = static_cast<std::size_t>(e.position.x);
                // Axis numbers above 3 are dropped, and a reading of 1.2 is stored as 1.
                if (axis < 4) m_pads[static_cast<std::size_t>(e.id)].axes[axis] = Clamp(e.value, -1.0f, 1.0f);
            }
            break;
        case EventKind::PadButton:
            if (e.id >= 0 && e.id < kMaxGamepads) {
                auto b = static_cast<std::size_t>(e.position.x);
                if (b < static_cast<std::size_t>(GamepadButton::Count))
                    m_pads[static_cast<std::size_t>(e.id)].buttons[b] = e.down;
            }
            break;
    }
}

}  // namespace ka
