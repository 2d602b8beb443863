// SPDX-License-Identifier: MIT
#pragma once
// Tuning of the special powers: the six stones of the infinity gauntlet, the iron hand's
// flame, jet and laser, the boxing gloves' rocket punch, the light-saber's blades and
// force powers, and the portal gun. Masses in kg, lengths in world units, forces in N,
// lifetimes in physics steps (0.02 s). A fighter weighs about 15 kg; each of its eleven
// parts weighs 0.56 to 3.15 kg.
#include "platform/util/math.h"
#include "scenes/prefabs/hit_logic.h"

namespace ka::special_powers_tuning {

// What a power effect does when it touches the opponent. An effect strikes once per
// knockback window of its hit record (11 steps), so a ray or a laser passing through
// strikes once and a flame puff once. The push is a force for one step of
// (part - effect) x strength x these; at 10 a passing ray knocks a fighter back about a
// body length, at 30 it sent him over the wall.
// Damage: a landed power hit costs a fifth to two fifths of a bar. At the old tenth or
// less (a ray 0.2, a fist 0.08, a force power 0.08) the fighter who fired at every chance
// won barely more than half his rounds against one who never did, as held hits are flat.
// The stones' strikes (this ray, the hole's core) against the fist's own blows: at 0.5
// and 0.12 the fist dealt twice the stones in a round at level 5 (0.51 against 0.27); at
// 1.0 and 0.25, with the held fist softened, the stones deal 0.37 to 0.30.
inline constexpr WeaponHitTuning kRayHit{1.0f, 10.0f, 10.0f, 10.0f, 10.0f, true};
inline constexpr WeaponHitTuning kLaserHit{0.45f, 8.0f, 8.0f, 8.0f, 8.0f, true};
// Per puff, eight puffs: a flame that burns a standing opponent costs him about a
// quarter of a bar; at 0.05 the iron hand's edge stayed under two rounds in three.
inline constexpr WeaponHitTuning kFlameHit{0.12f, 3.0f, 3.0f, 3.0f, 3.0f, true};
// Again every 11 steps inside, so its life caps it: at 0.15 and 150 steps a hole that
// held the opponent emptied his whole bar.
inline constexpr WeaponHitTuning kHoleCoreHit{0.25f, 6.0f, 6.0f, 6.0f, 6.0f, true};
// Lightning and push strike once each (the push lives under one knockback window, the
// lightning's box goes off 9 steps after the release). Only about one charge comes a
// round: at 0.45 a saber at level 9 won 69% against level 1, at 0.55 73%; but at 0.55
// a saber at level 5 beat a random weapon in 72% of rounds, at 0.3 (with a softer
// knockback and held blade) in 58%.
inline constexpr WeaponHitTuning kForceHit{0.3f, 4.0f, 4.0f, 4.0f, 4.0f, true};
// The rocket fists hit like thrown weapons; both fists landing cost a quarter to two
// fifths of a bar. At 0.08 they dealt a quarter of a bar a round and level 9 won 59%.
inline constexpr WeaponHitTuning kFistHit{0.26f, 6.0f, 6.0f, 6.0f, 6.0f, false};

// ---- infinity gauntlet
inline constexpr float kShieldRadius = 2.0f;  // the red stone's bubble around its owner
inline constexpr float kShieldPush = 90.0f;   // per opponent part or weapon inside
inline constexpr int kShieldLife = 150;
inline constexpr float kHoleMass = 1.0f;  // the cyan stone's black hole: (0, 10) sends it at 10 u/s
// It drifts about 2 units and hangs there: at 4 units it hung out of reach above the
// fighters.
inline constexpr float kHoleDrag = 5.0f;
inline constexpr float kHoleReach = 6.5f;   // radius of its pull: at 4.5 its core dealt 0.11 a round, at 6.5 0.14
inline constexpr float kHolePull = 120.0f;  // per opponent part, towards the centre: lifts him into the core
inline constexpr float kHoleCore = 0.8f;    // radius of the core that hurts
inline constexpr int kHoleLife = 90;        // at most eight strikes of the core
inline constexpr float kSlowRadius = 3.0f;  // the green stone's field
inline constexpr float kSlowFactor = 0.8f;  // of an opponent part's velocity kept each step
inline constexpr int kSlowLife = 175;
inline constexpr float kRayMass = 10.0f;     // aim x 300 sends it at 30 u/s
inline constexpr Vec2 kRaySize{1.8f, 0.8f};  // a thick ray: 0.3 across landed a fifth less often
inline constexpr int kRayLife = 40;
inline constexpr float kStoneGlowRadius = 0.13f;

// ---- iron hand
inline constexpr int kFlameLife = 110;  // the flame cone, from the power hit to the last puff
inline constexpr float kFlameLength = 1.6f;
inline constexpr float kPuffMass = 1.6f;  // (0, 40) sends a puff at 25 u/s
inline constexpr float kPuffDrag = 3.0f;  // so a puff reaches about 5 units in its 15 steps
inline constexpr float kPuffRadius = 0.5f;
inline constexpr float kLaserMass = 4.0f;  // aim x 140 sends it at 35 u/s
inline constexpr Vec2 kLaserSize{1.2f, 0.12f};
inline constexpr int kLaserLife = 40;

// ---- boxing gloves
// u/s of the gloves during the rocket dash; the opponent stops it. At 12 the dash ended
// short of him and the fists flew from too far (level 9 won 70%, at 34 81%).
inline constexpr float kRocketSpeed = 34.0f;
inline constexpr float kOtherHandSpeed = 10.0f;  // the other glove follows the stick at a 1.7th of it
inline constexpr float kFistMass = 0.6f;         // aim x 25 sends a fist at 42 u/s
inline constexpr float kFistRadius = 0.22f;
inline constexpr int kFistLife = 39;  // the fists vanish as the gloves come back

// ---- light-saber: the single blade and the double staff, in the blade's frame (x along
// the blade from the hilt); the second blade comes out of the hilt's back end.
inline constexpr Vec2 kSingleBladeOffset{0.7f, 0.0f};
inline constexpr Vec2 kSingleBladeSize{1.45f, 0.12f};
inline constexpr Vec2 kDoubleBladeOffset{-0.21f, 0.0f};
inline constexpr Vec2 kDoubleBladeSize{3.32f, 0.12f};
// The force powers reach across a fight's usual distance: with the push 3.5 units long
// and the lightning 4, level 9 won 67-69% against level 1; at 5.5 and 6.5, 72%. A push
// 2.2 wide tipped the opponent over: two steps on his torso had lost two thirds of its
// throw while his head flew on.
inline constexpr Vec2 kLightningSize{1.0f, 6.5f};  // across, along the aim
inline constexpr int kLightningLife = 20;
inline constexpr Vec2 kForcePushSize{1.8f, 5.5f};
inline constexpr float kForcePushSpeed = 9.0f;  // u/s every opponent part gains along the aim
inline constexpr int kForcePushLife = 10;       // under one knockback window: strikes once, not twice

// ---- portal gun
inline constexpr float kPortalShot = 4.0f;  // impulse: a 0.25 kg portal leaves at 16 u/s
inline constexpr float kPortalMass = 0.25f;
inline constexpr float kPortalDrag = 3.0f;  // and stops about 5 units out
inline constexpr Vec2 kPortalSize{0.6f, 2.2f};
inline constexpr int kPortalLife = 400;  // 8 s open

}  // namespace ka::special_powers_tuning
