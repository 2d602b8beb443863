// SPDX-License-Identifier: MIT
#pragma once
// Named animation states played on an object: each state is a function of its own
// normalised time, applied every frame (pulses, shakes, fades, sprite swaps).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/util/math.h"

namespace ka {

struct AnimationState {
    std::string name;
    float duration = 1.0f;  // seconds of game time
    bool loop = false;
    /// Applied each frame with t in 0..1 (the state's normalised time).
    std::function<void(GameObject&, float t)> apply;
};

class Animator : public Behaviour {
public:
    /// Runs on real time, so a pop-up can animate while the game clock is stopped.
    bool unscaledTime = false;
    void AddState(AnimationState state);
    /// Starts a state from its beginning; an unknown name is a log line.
    void Play(std::string_view name);
    void Stop();
    const std::string& currentState() const { return m_current; }
    bool isPlaying() const { return m_playing; }
    /// Normalised time of the current state (may exceed 1 for looping states).
    float normalizedTime() const;
    bool HasState(std::string_view name) const;

    void Update() override;

private:
    const AnimationState* Find(std::string_view name) const;
    std::vector<AnimationState> m_states;
    std::string m_current;
    float m_elapsed = 0.0f;
    bool m_playing = false;
};

/// A pulse of the object's scale from its scale at the start of the state to `peak` × it and back.
AnimationState ScalePulse(std::string name, float duration, float peak, Vec2 baseScale);

}  // namespace ka
