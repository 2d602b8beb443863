// SPDX-License-Identifier: MIT
#pragma once
// Tuning of the weapons on a line: the grappling hook, the yoyo and the paintbrush.
// Masses in kg, lengths in world units, strengths in N before the 0.02 s step factor,
// lifetimes in physics steps.
#include "platform/util/math.h"
#include "scenes/prefabs/effects.h"
#include "scenes/prefabs/hit_logic.h"

namespace ka::tethered_tuning {

// ---- grappling hook
inline constexpr float kHookMass = 0.15f;
// Haul and flight steering share one strength: the arm is drawn along the rope by
// kHookSpeed x ln(rope length) per second, so about 14 units/s from 5 away and 24 from
// 15 away. The same number nudges the hook in flight only slightly (0.2 N), which keeps
// the throw where it was aimed.
inline constexpr float kHookSpeed = 9.0f;
// Impulse per unit of aim (times 1.2): the hook leaves at about 22 units/s and crosses
// the training ground (25 units) in just over a second. Thrown straight up, as the
// computer does when it lets go after charging a jump, it tops out some 12 units up
// just as it is reeled in unheld. At 32 units/s it could reach the ceiling 24 units up
// and haul its thrower into the sky; level 9 won 78% of rounds against level 1 with
// hooks (at 0.35 a hit), at 22 units/s 85-88%, at 19 units/s 86%.
inline constexpr float kHookShoot = 2.8f;
inline constexpr float kHookRadius = 0.14f;
inline constexpr float kRopeWidth = 0.04f;
// The flying hook hurts more than a thrown projectile: while it flies the launcher is
// empty-handed, and at 0.1 a computer fighter throwing at every chance lost to one that
// never threw (36% of rounds); at 0.25 it won 79%. At 0.35 (0.23 on the torso) a catch
// outweighs the held trade it costs.
inline constexpr WeaponHitTuning kHookHit{0.35f, 16.0f, 80.0f, 80.0f, 80.0f, false};

// ---- yoyo
// The yoyo itself strikes softer than other held weapons (0.05): it hangs still for a
// second after each blast, so a fighter blasting at every chance landed a quarter fewer
// held hits than one that never blasted, and at 0.05 the held trade still outweighed
// the blasts (level 9 won 70% of rounds against level 1); at 0.035 it wins 86%.
inline constexpr float kYoyoHeldDamage = 0.035f;
// The blast's hurting circle around the yoyo, and how long it and the push last. The
// yoyo hangs at its fighter's knees when the blast goes off: at 1.26 half the blasts
// missed an opponent standing a step away; at 2 it reaches the opponent's hips. Six
// steps: no longer than a struck fighter's five steps of grace, so it strikes once (at
// ten steps it struck two or three times, half a bar a blast). With the push at 1030 N
// on every struck part, four steps throw an opponent beside the yoyo two to three
// units back.
inline constexpr float kYoyoBlastRadius = 2.0f;
inline constexpr int kYoyoBlastSteps = 6;
inline constexpr int kYoyoPushSteps = 4;
// 0.4 on the torso, 0.3 on a limb: at 0.15 the blast cost an opponent 0.04 a blast and
// blasting did not pay (level 9 won 37% of rounds against level 1).
// At 0.6 the held yo-yo dealt a little more in a round than its blasts (0.39 against 0.37
// at level 5); at 0.7, the held yo-yo a little softer, the blasts deal 0.41 to 0.31.
inline constexpr WeaponHitTuning kYoyoBlastHit{0.7f, 20.0f, 60.0f, 60.0f, 60.0f, false};
// The blast that is seen: it swells to about the push's reach in its 20 steps.
inline constexpr ExplosionTuning kYoyoBlast{Color(1.0f, 0.45f, 0.15f, 0.8f), 1.0f, 20, 120.0f, 4};

// ---- paintbrush and ink
// The brush's handle and bristles each strike as a held weapon. At 0.05, the standard,
// the held trade decided the rounds before the ink came round twice and level 9 won 64%
// of rounds against level 1 with brushes (two throws a round); at 0.03 rounds last
// long enough for nearly three throws and it wins 71-73%.
inline constexpr float kBrushHeldDamage = 0.03f;
// The blob takes an impulse of 140 per unit of aim: at 10 kg it leaves at 14 units/s,
// so in the 30 steps before it turns into a crate it covers some 8 units and the crate
// forms about 4 units out. At 3.5 kg (40 units/s) the crates formed 10 units out,
// mostly beyond the fight, and dealt half as much.
inline constexpr float kInkMass = 10.0f;
inline constexpr float kInkGravityScale = 0.5f;
inline constexpr float kInkRadius = 0.18f;
// Steps a blob lives when nothing else ends it; a lasso adds twice its length.
inline constexpr int kInkLife = 120;
inline constexpr float kInkLineWidth = 0.07f;
// Crates and planks: a crate lives kInkBarLife + 30 steps, a plank kInkBarLife + 80.
// A crate has fallen and struck within its first second; left for three seconds it lay
// against the fighter it had struck and struck again and again (a landed crate cost
// 0.94 of a bar at 0.6 a hit).
inline constexpr int kInkBarLife = 40;
inline constexpr int kInkPoolSize = 3;
// With a 3 kg crate and half the push below, level 9 won 66% of rounds; at 8 kg, 80%
// (both at 0.5 a hit).
inline constexpr float kInkCrateMass = 8.0f;
// Shorter bars than this would give the crate a collider too thin to build.
inline constexpr float kInkMinBarLength = 0.3f;
// 0.2 on the torso: a landed crate costs about 0.38 of a bar (one to three hits). At
// 0.12 crates cost an opponent 0.04 a throw. A crate's push grows with how far from its
// centre it strikes, up to 2.5 units on a side-5 crate: at 60 a falling 3 kg crate
// threw a struck fighter at 30 units/s.
// At 0.3 the brush's throws dealt 0.17 a round against its held strokes' 0.57 at level 5;
// 0.5 lifts them to 0.24 (the crates 0.11 of it), against 0.48; the lasso and the planks
// deal nothing themselves.
inline constexpr WeaponHitTuning kInkCrateHit{0.5f, 20.0f, 50.0f, 50.0f, 50.0f, false};

}  // namespace ka::tethered_tuning
