// SPDX-License-Identifier: MIT
#pragma once
// Game-facing clock of the current World.
#include "platform/time/time_state.h"

namespace ka::Time {
/// Seconds of scaled frame time; 0.02 inside FixedUpdate; 0 while the time scale is 0.
float deltaTime();
float unscaledDeltaTime();
constexpr float fixedDeltaTime() { return TimeState::kFixedDeltaTime; }
/// Scaled game seconds since start.
double time();
double realtimeSinceStartup();
float timeScale();
/// Takes effect from the next frame.
void SetTimeScale(float scale);
long long frameCount();
int targetFrameRate();
void SetTargetFrameRate(int fps);
}  // namespace ka::Time
