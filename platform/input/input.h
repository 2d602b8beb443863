// SPDX-License-Identifier: MIT
#pragma once
// Game-facing input of the current World.
#include "platform/input/input_state.h"

namespace ka::Input {
// Lets game code read input without holding a World. The inline calls forward to the InputState
// that State() fetches from World::current() at that moment, so they follow a change of world and
// need one to be current.
const InputState& State();
inline int touchCount() { return State().touchCount(); }
inline const Touch& GetTouch(int i) { return State().GetTouch(i); }
inline bool GetMouseButton(int b) { return State().GetMouseButton(b); }
inline bool GetMouseButtonDown(int b) { return State().GetMouseButtonDown(b); }
inline bool GetMouseButtonUp(int b) { return State().GetMouseButtonUp(b); }
inline Vec2 mousePosition() { return State().mousePosition(); }
inline bool GetKey(Key k) { return State().GetKey(k); }
inline bool GetKeyDown(Key k) { return State().GetKeyDown(k); }
inline bool backPressed() { return State().backPressed(); }
inline Vec2 screenSize() { return State().screenSize(); }
}  // namespace ka::Input
