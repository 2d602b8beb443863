// SPDX-License-Identifier: MIT
#pragma once
// What the player sees of the game's pace, apart from the game itself: a short freeze
// on a hard hit, a slow motion and a zoom when a round is decided, the shake of the
// view. These only change how fast game frames follow each other in real time and
// where the view looks; every game frame is still exactly one physics step, run in the
// same order, so a seeded fight plays the same steps whether they are on or off.
//
// Off until a windowed run switches them on: headless runs, the simulator and the tests
// never see them. Requests made while off are ignored. The shake draws from its own
// generator, never from the game's seeded one.
#include "platform/util/math.h"

namespace ka::Presentation {

bool enabled();
void SetEnabled(bool on);
/// Ends every effect and clears the clock (a new scene, a new test).
void Reset();

/// Holds game frames back for `seconds` of real time (the longest request wins).
void HitStop(float seconds);
/// Runs game frames at `scale` of real time for `seconds` of real time.
void SlowMotion(float seconds, float scale);
/// Shakes the view by up to `amplitude` world units, fading out over `seconds`.
void Shake(float amplitude, float seconds);
/// Moves the view towards `focus` and magnifies it by up to `factor` over `seconds`
/// of real time (in quickly, held, out gently).
void ZoomOn(Vec2 focus, float factor, float seconds);

/// The loop's half: real seconds that passed → game seconds to run. Advances the
/// effects' own clock. Identity while off.
double GameSeconds(double realSeconds);

/// Real seconds on the effects' clock (advances while frames are held back too).
double clock();
bool holding();      // a hit-stop is in force
float gameRate();    // 0 while held, the slow motion's scale, else 1
Vec2 shakeOffset();  // world units to add to the view's centre
/// The zoom now: 1 when none; `focusWeight` 0..1 says how far the view leans to `focus`.
float zoom();
Vec2 zoomFocus();
float focusWeight();

}  // namespace ka::Presentation
