// SPDX-License-Identifier: MIT
#include "platform/time/presentation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ka::Presentation {

namespace {

struct State {
    bool enabled = false;
    double clock = 0.0;
    double holdUntil = 0.0;
    double slowUntil = 0.0;
    float slowScale = 1.0f;
    double shakeFrom = 0.0, shakeUntil = 0.0;
    float shakeAmplitude = 0.0f;
    Vec2 shakeNow;
    double zoomFrom = 0.0, zoomUntil = 0.0;
    float zoomFactor = 1.0f;
    Vec2 zoomFocus;
    std::uint64_t noise = 0x9E3779B97F4A7C15ull;  // the shake's own generator
};

State& S() {
    static State s;
    return s;
}

// Uniform in [-1, 1), xorshift: cheap and independent of the game's Random.
float Noise() {
    std::uint64_t& x = S().noise;
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    return static_cast<float>((x >> 40) & 0xFFFFFF) / static_cast<float>(0x800000) - 1.0f;
}

}  // namespace

bool enabled() { return S().enabled; }
void SetEnabled(bool on) { S().enabled = on; }

void Reset() {
    const bool on = S().enabled;
    S() = State{};
    S().enabled = on;
}

void HitStop(float seconds) {
    State& s = S();
    if (!s.enabled || !(seconds > 0.0f)) return;
    s.holdUntil = std::max(s.holdUntil, s.clock + seconds);
}

void SlowMotion(float seconds, float scale) {
    State& s = S();
    if (!s.enabled || !(seconds > 0.0f)) return;
    s.slowUntil = s.clock + seconds;
    s.slowScale = std::clamp(scale, 0.05f, 1.0f);
}

void Shake(float amplitude, float seconds) {
    State& s = S();
    if (!s.enabled || !(seconds > 0.0f) || !(amplitude > 0.0f)) return;
    // A stronger shake replaces a fading weaker one; a weaker one never cuts a strong one short.
    const double left = s.shakeUntil - s.clock;
    const float current =
        left > 0.0 ? s.shakeAmplitude * static_cast<float>(left / (s.shakeUntil - s.shakeFrom)) : 0.0f;
    if (amplitude < current) return;
    s.shakeAmplitude = amplitude;
    s.shakeFrom = s.clock;
    s.shakeUntil = s.clock + seconds;
}

void ZoomOn(Vec2 focus, float factor, float seconds) {
    State& s = S();
    if (!s.enabled || !(seconds > 0.0f)) return;
    s.zoomFocus = focus;
    s.zoomFactor = std::max(1.0f, factor);
    s.zoomFrom = s.clock;
    s.zoomUntil = s.clock + seconds;
}

double GameSeconds(double realSeconds) {
    State& s = S();
    if (!s.enabled) return realSeconds;
    if (!(realSeconds > 0.0)) return 0.0;
    // Split the interval where a hold or a slow motion ends, so a long frame does not
    // stretch either.
    const double from = s.clock, to = s.clock + realSeconds;
    s.clock = to;
    double game = 0.0;
    const double held = std::clamp(s.holdUntil, from, to);
    double t = held;
    const double slow = std::clamp(s.slowUntil, t, to);
    game += (slow - t) * s.slowScale;
    game += to - slow;
    // The shake moves once per real frame, not per game frame: it keeps going in a hold.
    const double left = s.shakeUntil - to;
    if (left > 0.0) {
        const float fade = static_cast<float>(left / (s.shakeUntil - s.shakeFrom));
        const float a = s.shakeAmplitude * fade * fade;
        s.shakeNow = {Noise() * a, Noise() * a};
    } else {
        s.shakeNow = {};
    }
    return game;
}

double clock() { return S().clock; }
bool holding() { return S().enabled && S().clock < S().holdUntil; }

float gameRate() {
    const State& s = S();
    if (!s.enabled) return 1.0f;
    if (s.clock < s.holdUntil) return 0.0f;
    if (s.clock < s.slowUntil) return s.slowScale;
    return 1.0f;
}

Vec2 shakeOffset() { return S().enabled ? S().shakeNow : Vec2{}; }

float focusWeight() {
    const State& s = S();
    if (!s.enabled || s.clock >= s.zoomUntil) return 0.0f;
    const double span = s.zoomUntil - s.zoomFrom;
    const float t = static_cast<float>((s.clock - s.zoomFrom) / span);
    // In over the first fifth, held, out over the last two fifths; eased both ways.
    float w = t < 0.2f ? t / 0.2f : t > 0.6f ? (1.0f - t) / 0.4f : 1.0f;
    w = std::clamp(w, 0.0f, 1.0f);
    return w * w * (3.0f - 2.0f * w);
}

float zoom() { return 1.0f + (S().zoomFactor - 1.0f) * focusWeight(); }
Vec2 zoomFocus() { return S().zoomFocus; }

}  // namespace ka::Presentation
