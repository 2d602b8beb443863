// SPDX-License-Identifier: MIT
#pragma once
// The clocks of one World. Counters in game logic use physics steps; waits and timers
// use `time` (scaled game seconds).

namespace ka {

struct TimeState {
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaxFrameTime = 1.0f / 3.0f;

    float timeScale = 1.0f;         // in force this frame
    float pendingTimeScale = 1.0f;  // takes effect at the start of the next frame
    float deltaTime = 0.0f;         // scaled frame time; the fixed step inside FixedUpdate
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;       // scaled game seconds since the world started
    double realTime = 0.0;   // unscaled seconds
    double fixedTime = 0.0;  // physics steps × 0.02
    double accumulator = 0.0;
    long long frameCount = 0;
    long long stepCount = 0;
    int targetFrameRate = 50;
    bool inFixedStep = false;
};

}  // namespace ka
