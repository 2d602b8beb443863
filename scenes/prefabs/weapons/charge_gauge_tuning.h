// SPDX-License-Identifier: MIT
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

// The hammer's dash is a force across its head's own axis, times the 0.02 s step: 60000
// is 1200 N on the 1.1 kg head. At 14000 (280 N) the head came over the top once, slowly,
// and mostly the spin threw its own fighter face down under the opponent's hammer: a
// level 9 fighter dashed 1.4 times a round, dealt 0.08 with it and took 0.2 while
// dashing, and won 31% against level 1 with hammers on both sides. At 60000 the head
// whirls into the opponent before the user falls: 0.19 a round from the dash, 51%
// (40000: 44%; 120000 no better, 52%). At 3000 it no longer came over the top.
inline constexpr float kHammerSpin = 60000.0f;

// How hard a sword hit pushes a head, a limb or a weak point, for the held blade's hit
// record (the shared held value is 100). A hit's push grows with the blade's speed, so
// the dash's blows, at 17 units/s, push far harder than a swing: at 300 a landed dash
// throws the opponent off the field, and level 9 beat level 1 with swords in 77% of
// rounds on the open field (59% at 100; 59% too at 300 with the dash switched off, so
// it is the dash that pays). At 450 plain swings threw the dasher off as often.
inline constexpr float kSwordPush = 300.0f;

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
