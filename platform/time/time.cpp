// SPDX-License-Identifier: MIT
#include "platform/time/time.h"

#include "platform/scene/world.h"

namespace ka::Time {
namespace {
// Forwards the game's clock calls to the current World's TimeState, looked up anew on each call,
// so a World must be current.
TimeState& T() { return World::current()->time(); }
}  // namespace
float deltaTime() { return T().deltaTime; }
float unscaledDeltaTime() { return T().unscaledDeltaTime; }
double time() { return T().time; }
double realtimeSinceStartup() { return T().realTime; }
float timeScale() { return T().timeScale; }
// Stores only the pending value; a negative scale such as -1 becomes 0, a pause.
void SetTimeScale(float scale) { T().pendingTimeScale = scale < 0.0f ? 0.0f : scale; }
long long frameCount() { return T().frameCount; }
int targetFrameRate() { return T().targetFrameRate; }
void SetTargetFrameRate(int fps) { T().targetFrameRate = fps; }
}  // namespace ka::Time
