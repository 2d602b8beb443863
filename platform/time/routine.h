// SPDX-License-Identifier: MIT
#pragma once
// Waiting routines: C++20 coroutines owned by a behaviour and resumed by the frame loop.
//
//   Routine NextRound() {
//       co_await WaitSeconds{2.5f};   // scaled game time
//       ...
//   }
//   StartRoutine(NextRound());
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace ka {

/// Resume on the first frame after `seconds` of scaled game time have passed, counted
/// from the end of the current frame.
struct WaitSeconds {
    float seconds;
};
/// Resume on the next frame (or after `frames` frames).
struct WaitFrames {
    int frames = 1;
};
/// Resume on the first frame in which the predicate holds.
struct WaitUntil {
    std::function<bool()> predicate;
};
/// Resume after `seconds` of real time, unaffected by the time scale.
struct WaitRealSeconds {
    float seconds;
};

enum class WaitKind { None, Seconds, Frames, Until, RealSeconds };

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    float seconds = 0.0f;
    int frames = 0;
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type {
        WaitRequest wait;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        std::suspend_always await_transform(WaitSeconds w) {
            wait = {WaitKind::Seconds, w.seconds, 0, {}};
            return {};
        }
        std::suspend_always await_transform(WaitFrames w) {
            wait = {WaitKind::Frames, 0.0f, w.frames < 1 ? 1 : w.frames, {}};
            return {};
        }
        std::suspend_always await_transform(WaitUntil w) {
            wait = {WaitKind::Until, 0.0f, 0, std::move(w.predicate)};
            return {};
        }
        std::suspend_always await_transform(WaitRealSeconds w) {
            wait = {WaitKind::RealSeconds, w.seconds, 0, {}};
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    /// Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(m_handle, {}); }

private:
    void Destroy() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

}  // namespace ka
