#pragma once
// Tuning of the sword's and the hammer's dash: how hard it drives the weapon, and the
// look of its exhaust. The gauge's own timeline (refill, drain, dash length) belongs to
// the weapons' behaviour, not here.
#include "platform/util/math.h"

namespace ka::charge_gauge_tuning {

// The sword's dash is a kinematic move of Powerhit x this per second; a full stick gives
// Powerhit 0.5. The hand and the fighter hanging from it hold the blade back to 5 to 10
// units/s, so the dash drags the fighter about 10 units: from the spawn it reaches the
// opponent 12 units away and lands the blow. Straight up it lifts the torso to about 9.5
// (the ceiling is at 24); at 45 it reached 13 and a diagonal dash flew over the opponent.
inline constexpr float kSwordDash = 35.0f;

// The hammer's dash is a force across its head's own axis, times the 0.02 s step: 14000
// is 280 N on the 1.1 kg head, about twice its steering. The head swings over the top and
// round about one and a half turns during the dash and, with the knockback switched on,
// throws a close opponent several units back; at 3000 it no longer came over the top.
inline constexpr float kHammerSpin = 14000.0f;

// Sorting order of the hammer's gauge: above every look of the weapons (6 to 8).
inline constexpr int kGaugeForeground = 20;

// The exhaust: a short hot plume out of the back of the dash.
inline constexpr Color kExhaustHot = Color(1.0f, 0.85f, 0.35f, 0.95f);
inline constexpr Color kExhaustCool = Color(0.55f, 0.55f, 0.6f, 0.0f);
// At 0.16 units and 0.3 s the plume was a few specks hidden behind the arm.
inline constexpr float kExhaustRate = 90.0f;     // particles per second
inline constexpr float kExhaustSize = 0.32f;     // units at birth, shrinking to none
inline constexpr float kExhaustSpeed = 5.0f;     // units per second
inline constexpr float kExhaustLifetime = 0.4f;  // seconds
inline constexpr float kExhaustSpread = 30.0f;   // degrees of the cone

}  // namespace ka::charge_gauge_tuning
