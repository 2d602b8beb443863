// SPDX-License-Identifier: MIT
#pragma once
// Tuning of the stand-alone two-player swords: how fast each player's blade follows the
// stick, how far its dash carries it, how hard its blows push, and its looks.
#include "platform/util/math.h"

namespace ka::epe_tuning {

// The blade follows a normalised stick at this many units per second: a little faster
// than a fighter walks, so a player can bring it round to the opponent in about a second.
inline constexpr float kSpeed = 12.0f;

// The dash moves the blade by Powerhit (at most 0.5) times this per second, 22 units/s
// at a full stick: for its first steps it outruns the stick almost twice over.
inline constexpr float kDashSpeed = 44.0f;

// A blow pushes a limb or a head by (contact offset) x (v / 15 + 5.5) x this: a still
// blade touching a limb at half a unit gives about 1100, a shove like a held sword's
// swing; a weak point at speed gets far more.
inline constexpr float kHitPower = 400.0f;

inline constexpr float kMass = 1.0f;
inline constexpr float kAngularDrag = 4.0f;
// Between moves (after a dash, during a clash lock) the blade coasts; this drag stops a
// dash's 22 units/s within about a unit instead of sending it across the arena.
inline constexpr float kDrag = 20.0f;

// Where the blades wait at the round's start: above each fighter, pointing inwards. A
// blade is about 3.7 units from pommel to tip, a little shorter than a fighter.
inline constexpr Vec2 kBlueStart{-6.0f, 6.5f};
inline constexpr Vec2 kRedStart{6.0f, 6.5f};

// Looks.
inline constexpr Color kBlueBlade = Color::Bytes(95, 110, 140);  // dark steel: the pale sky hid a light blade
inline constexpr Color kRedBlade = Color::Bytes(130, 105, 100);
inline constexpr Color kHilt = Color::Bytes(60, 64, 78);
inline constexpr Color kBlueSpark = Color::Bytes(120, 230, 255);
inline constexpr Color kRedSpark = Color::Bytes(255, 200, 90);

}  // namespace ka::epe_tuning
