// SPDX-License-Identifier: MIT
#pragma once
// Tuning of the thrown weapons' power hits and of what they throw. Masses in kg, lengths
// in world units, speeds in units/s, steering in N per unit input before the 0.02 s
// step factor, lifetimes in physics steps. A fighter is about 3.5 tall and 15 kg.
#include "platform/util/math.h"
#include "scenes/prefabs/effects.h"
#include "scenes/prefabs/hit_logic.h"

namespace ka::thrown_tuning {

// Shuriken. Its steering is multiplied twentyfold during the rush, when the weapon pulls
// its whole fighter along at about five times gravity: the rush is held to a top speed
// that still crosses the arena in two seconds, and stops climbing a little over two body
// heights up, so it can neither fly off the top of an open arena nor out over its walls.
// Below 3200 the held star no longer follows the stick up.
inline constexpr float kShurikenSteer = 3600.0f;
inline constexpr float kRushTopSpeed = 18.0f;
inline constexpr float kRushMaxRise = 8.0f;
inline constexpr float kStarMass = 0.5f;  // the 21 N·s throw leaves at about 40 units/s
inline constexpr float kStarRadius = 0.22f;
// A star vanishes before the next one can be thrown (50 steps), so every throw is a
// fresh activation.
inline constexpr int kStarLife = 48;
inline constexpr float kFireRadius = 0.45f;  // the fireball's solid core
inline constexpr Color kFireCore = Color(1.0f, 0.85f, 0.3f, 0.9f);
inline constexpr Color kFireFlame = Color(1.0f, 0.45f, 0.08f, 1.0f);

// Knife. The slice is heavy so that the 50 N·s throw leaves at about 20 units/s: in the
// eight steps before the move it covers some three units, and its thrower lands half as
// far again beyond it.
inline constexpr float kSliceMass = 2.5f;
inline constexpr float kSliceGravity = 0.3f;
inline constexpr int kKnifeKnockSteps = 20;  // the knife's knockback is on after a slash

// The velocity a moved thrower is given (before the ÷1.1): a small hop out of the move.
inline constexpr Vec2 kSliceLift{0.0f, 4.4f};
inline constexpr Vec2 kOrbLift{0.0f, 4.4f};
inline constexpr float kMoveWallMargin = 0.7f;      // kept from scenery on the way
inline constexpr float kMoveFloorClearance = 1.8f;  // kept below the point for the legs

// Boomerang shoe. Thrown at about 25 units/s; the spring back to the hand, which grows
// with the square of the distance, beats the shoe's halved weight beyond some three and
// a half units, so a shoe lying on the ground is pulled home.
inline constexpr float kShoeThrow = 15.0f;  // N·s per unit of aim
inline constexpr float kShoeReturn = 2.4f;  // spring and kick strength
inline constexpr float kShoeGravity = 0.5f;
// Its flash where it strikes. The flying shoe hurts hardly more than the held one, and a
// fighter who threw it at every chance went empty-handed against one who never did
// (level 9 won 42% of the rounds against level 1): the flash bites as well, so a throw
// that lands costs some 0.2 to 0.3 of a bar, and its push throws the opponent off its
// feet. It lasts fewer steps than a hit record needs to hurt twice (6), so one flash
// hurts once. At 0.2 the shoe at level 5 beat a random weapon in 69% of rounds (the
// flying shoe itself strikes four times as hard as a held weapon); at 0.08, in 57%.
inline constexpr float kShoeFlashRadius = 0.45f;
inline constexpr int kShoeFlashSteps = 5;
inline constexpr WeaponHitTuning kShoeFlashHit{0.08f, 16.0f, 80.0f, 80.0f, 80.0f, true};
inline constexpr ExplosionTuning kShoeFlash{Color(1.0f, 0.8f, 0.3f, 0.85f), 1.0f, 12, 120.0f, 6};

// Magic wand: spells launch with speed × (1, 1) in their frame (×2 for the crate, ÷1.5
// for the orb).
inline constexpr float kSpellSpeed = 3.0f;
inline constexpr int kBananaPool = 3, kCratePool = 3, kOrbPool = 2;
inline constexpr float kBananaMass = 0.2f;  // leaves at about 21 units/s
inline constexpr int kBananaLife = 150;     // a banana that catches nobody
// A crate flew at 7 units/s and mostly fell short; at twice that it reaches an opponent a
// few units away. Left lying for six seconds it hurt whoever bumped into it again and
// again: two seconds leave it an obstacle where it fell.
inline constexpr float kCrateMass = 0.6f;  // leaves at about 14 units/s
inline constexpr float kCrateSize = 0.8f;
inline constexpr int kCrateLife = 100;
inline constexpr float kOrbMass = 0.25f;  // leaves at about 11 units/s, weightless
inline constexpr float kOrbRadius = 0.16f;
inline constexpr int kOrbLife = 60;  // longer than the 35 steps of its move
inline constexpr Color kBananaYellow = Color::Bytes(250, 215, 60);
inline constexpr Color kCrateWood = Color::Bytes(176, 120, 64);
inline constexpr Color kOrbGlow = Color(1.0f, 0.3f, 1.0f, 0.85f);

// Hits of what they throw. At a sting of 0.06 and 0.05 the spells took 0.1 of a bar a
// round and a wand cast at every chance won half its rounds against one never cast:
// a banana that lands now costs 0.2 to 0.33 of a bar (and its spin leaves the opponent
// open), a crate 0.15 to 0.25.
// 0.45, the held wand a little softer: its casts deal 0.36 a round to the held hits' 0.34.
inline constexpr WeaponHitTuning kBananaHit{0.45f, 16.0f, 60.0f, 60.0f, 60.0f, false};
inline constexpr WeaponHitTuning kCrateHit{0.3f, 16.0f, 60.0f, 60.0f, 60.0f, false};
// The wand's star hit as hard as the wand itself, so the wand was a club with two heads
// and a fight with it was over in trading blows before the spells came round: the star
// only shoves.
inline constexpr float kWandStarDamage = 0.0f;

// The knife's slash through the opponent: with a thrown weapon's 0.12 a level-9 knife
// won only half its fights against level 1 holding any other weapon.
inline constexpr WeaponHitTuning kSliceHit{0.2f, 16.0f, 80.0f, 80.0f, 80.0f, false};

}  // namespace ka::thrown_tuning
