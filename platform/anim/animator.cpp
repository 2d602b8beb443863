// SPDX-License-Identifier: MIT
#include "platform/anim/animator.h"

#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/util/log.h"

namespace ka {

// Plays one named state at a time: Play rewinds and applies time 0 at once, then Update adds the
// frame's seconds and passes the normalised time to the state's function. The current state is
// kept by name and looked up again, so AddState may replace or move entries during play.
void Animator::AddState(AnimationState state) {
    for (auto& s : m_states)
        if (s.name == state.name) {
            s = std::move(state);
            return;
        }
    m_states.push_back(std::move(state));
}

const AnimationState* Animator::Find(std::string_view name) const {
    for (auto& s : m_states)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animator::HasState(std::string_view name) const { return Find(name) != nullptr; }

void Animator::Play(std::string_view name) {
    const AnimationState* s = Find(name);
    if (!s) {
        Log::Warning("animator on '" + gameObject()->name + "' has no state '" + std::string(name) + "'");
        return;
    }
    m_current = s->name;
    m_elapsed = 0.0f;
    m_playing = true;
    if (s->apply) s->apply(*gameObject(), 0.0f);
}

void Animator::Stop() { m_playing = false; }

float Animator::normalizedTime() const {
    const AnimationState* s = Find(m_current);
    // An unknown state or a zero duration reads as finished, which also avoids dividing by zero.
    if (!s || s->duration <= 0.0f) return 1.0f;
    return m_elapsed / s->duration;
}

void Animator::Update() {
    if (!m_playing) return;
    const AnimationState* s = Find(m_current);
    if (!s) {
        m_playing = false;
        return;
    }
    m_elapsed += unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    float t = s->duration > 0.0f ? m_elapsed / s->duration : 1.0f;
    if (s->loop)
        t = t - std::floor(t);
    else if (t >= 1.0f) {
        // Clamping makes the last call land exactly on the end pose, however far the frame
        // overshot.
        t = 1.0f;
        m_playing = false;
    }
    if (s->apply) s->apply(*gameObject(), t);
}

AnimationState ScalePulse(std::string name, float duration, float peak, Vec2 baseScale) {
    return {std::move(name), duration, false, [peak, baseScale](GameObject& o, float t) {
                // The sine is 0 at both ends and 1 halfway, so peak 1.2 gives factors 1, 1.2, 1.
                // Scaling the captured baseScale keeps repeated pulses from adding up.
                float k = 1.0f + (peak - 1.0f) * std::sin(t * kPi);
                o.transform().SetLocalScale(baseScale * k);
            }};
}

}  // namespace ka
