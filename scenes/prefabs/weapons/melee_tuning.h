#pragma once
// Tuning of the close-combat weapons' power moves: the effect objects they set off and
// how hard those push and hit. The moves' timelines (cooldowns, the steps at which each
// phase starts and ends) belong to the weapons' behaviour, not here. Lengths in world
// units, masses in kg, lifetimes in physics steps, forces in N.
#include "platform/util/math.h"
#include "scenes/prefabs/effects.h"
#include "scenes/prefabs/hit_logic.h"

namespace ka::melee_tuning {

// ---- Lance
// Stroke travel per step going out; the lance slides from 0.1 behind its rest to 0.65
// out in five steps and back in eight, so one thrust pokes about five times. The shaft
// is drawn long enough behind the grip for the hand never to leave it.
inline constexpr float kLanceStroke = 0.15f;
inline constexpr float kLanceShaftBack = 1.0f;  // shaft behind the grip
// The lance's steering; each forward stroke pushes it five times as hard. At the heavy
// weapons' 7800 a thrust carried its fighter eight units and the opponent ten; much
// below 6500 the lance trails the stick.
inline constexpr float kLanceSpeed = 6500.0f;
// Share of a held weapon's push on bodies. At a half a computer fighter poking at every
// chance lost to one that never poked (34.5% of rounds): the opponent stayed in reach of
// its own weapon. At one and a half the pokes hold it off and the poker wins 56%.
inline constexpr float kLancePush = 1.5f;

// ---- Hache
// The slam: a blast at the axe head that throws only the opponent. A disc of radius 1.7
// growing to 2.2 and a push of 300 N for 8 steps on each part it covers throw a
// fighter standing beside the impact; at 1.1 units it missed one standing a step away.
inline constexpr ExplosionTuning kSlamBlast{Color(0.95f, 0.8f, 0.45f, 0.8f), 28.0f, 22, 300.0f, 8};
inline constexpr float kAxeEdgeRadius = 0.4f;  // the head's ground sensor
// The slam's blow, the first 8 steps of the slam: a disc of 2.6 units around the head
// that hurts what it covers (a limb 0.25, the torso 0.33, the head 0.42). The blast alone
// threw the opponent without hurting it: level 9 slammed 2.5 times a round and still won
// only 51% against a fighter that never did. At 1.7 units the blow caught few slams (66%);
// at 2.6 units and 8 steps (a part pushed out and falling back is struck again) level 9
// wins 80-83%, the blow costing the opponent 0.5 of a bar a round.
inline constexpr float kSlamStrikeRadius = 2.6f;
inline constexpr int kSlamStrikeSteps = 8;
inline constexpr WeaponHitTuning kSlamStrikeHit{0.5f, 20.0f, 60.0f, 60.0f, 60.0f, false};

// ---- Faux
// The field pulls each of the opponent's parts it covers towards the scythe, into the
// reap. At 14 N a part (about 10 m/s² on a fighter) level 9 won 80% with the reap, at
// 30 N 86%; the pull alone, without the reap, did not help at any strength (41-53%).
inline constexpr float kFieldPull = -30.0f;
inline constexpr Color kFieldFill = Color(0.55f, 0.35f, 0.75f, 0.18f);
// The reap: a disc of 1.5 units round the scythe for the first 30 steps of the field,
// striking what the field draws in. Level 9 won 41% with scythes without it; with it 86%
// (78% on seeds 17/18, 76% on random arenas), a reap costing the opponent about a third
// of a bar. The parts it shoves out and the field draws back are struck again, so a hit
// is small: at 0.15 for the field's 100 steps a reap took more than a whole bar.
inline constexpr float kReapRadius = 1.5f;
inline constexpr int kReapSteps = 30;
inline constexpr WeaponHitTuning kReapHit{0.07f, 20.0f, 60.0f, 60.0f, 60.0f, false};

// ---- IceCream
// The scoop flies at 50 units/s for 1.2 s; it hits a little harder than a held weapon.
inline constexpr float kScoopMass = 0.6f;
inline constexpr float kScoopRadius = 0.2f;
inline constexpr int kScoopLife = 60;
inline constexpr WeaponHitTuning kScoopHit{0.12f, 16.0f, 80.0f, 80.0f, 80.0f, false};

// ---- katana
inline constexpr Color kFlameHot = Color(1.0f, 0.75f, 0.2f, 0.95f);
inline constexpr Color kFlameCool = Color(0.9f, 0.2f, 0.05f, 0.0f);
inline constexpr float kFlameRate = 90.0f;      // particles per second
inline constexpr float kFlameSize = 0.28f;      // units at birth
inline constexpr float kFlameSpeed = 1.5f;      // units per second
inline constexpr float kFlameLifetime = 0.35f;  // seconds
inline constexpr float kFireReach = 1.0f;       // where along the blade the flame's push sits

// ---- Pioche
// The bomb flies 16 units/s and goes off a second later (sooner if it hits something).
inline constexpr float kTntMass = 0.25f;
inline constexpr int kTntFuse = 50;
inline constexpr ExplosionTuning kTntBlast{Color(1.0f, 0.5f, 0.1f, 0.85f), 20.0f, 22, 220.0f, 8};
// The bomb hurts where it strikes and its blast where it goes off, once: with the shared
// projectile hit and a blast that only pushed, the bomb cost the opponent 0.04 of a bar a
// round; with these, level 9 won 71.5% with pickaxes instead of 63%.
inline constexpr WeaponHitTuning kTntHit{0.45f, 12.0f, 60.0f, 60.0f, 60.0f, false};
inline constexpr float kTntStrikeRadius = 1.8f;
inline constexpr int kTntStrikeSteps = 6;
inline constexpr WeaponHitTuning kTntStrikeHit{0.45f, 20.0f, 60.0f, 60.0f, 60.0f, false};
// A heavy rock that falls on whoever stands below. It lands on most drops, and at 0.12 a
// hit it cost the opponent 0.07 of a bar a round; at 0.5 (a limb 0.25, the head 0.42) it
// costs 0.31 and level 9 wins 63% with pickaxes instead of 49%.
inline constexpr float kRockMass = 2.0f;
inline constexpr float kRockRadius = 0.4f;
inline constexpr int kRockLife = 110;
inline constexpr WeaponHitTuning kRockHit{0.5f, 12.0f, 60.0f, 60.0f, 60.0f, false};
// The piston's push: the opponent's parts within reach are shoved away from its base.
inline constexpr float kPistonForce = 180.0f;
inline constexpr float kPistonReach = 2.2f;
inline constexpr int kPistonLife = 25;

// ---- Guitarre
// The laser: a beam out of the guitar's body that shoves and hurts what it meets.
inline constexpr float kLaserLength = 5.0f;
inline constexpr float kLaserWidth = 0.16f;
inline constexpr int kLaserLife = 80;
inline constexpr WeaponHitTuning kLaserHit{0.1f, 6.0f, 25.0f, 25.0f, 25.0f, true};
// The up-blow: a gust that pushes the opponent's parts away from the guitar.
inline constexpr float kBlowRadius = 2.6f;
inline constexpr float kBlowForce = 60.0f;
inline constexpr int kBlowLife = 45;
// The notes: a ring of notes that hangs where it was played and hurts who walks in.
inline constexpr int kNoteCount = 5;
inline constexpr float kNoteRing = 1.3f;
inline constexpr float kNoteRadius = 0.2f;
inline constexpr int kNoteLife = 90;
inline constexpr WeaponHitTuning kNoteHit{0.08f, 12.0f, 50.0f, 50.0f, 50.0f, true};

// ---- Boot
// The kick's blast: 1.5 units' radius, so it reaches an opponent standing a step away
// from the boot, with 200 N on each part for 7 steps.
inline constexpr ExplosionTuning kBootBlast{Color(1.0f, 0.6f, 0.2f, 0.85f), 25.0f, 20, 200.0f, 7};

// ---- Bouclier
// The charge moves the shield and the shield drags its fighter: its mass sets how hard.
inline constexpr float kShieldMass = 0.3f;
inline constexpr float kShieldDamage = 0.035f;  // Hp a touch of the shield takes
// The shockwave flies at 40 units/s straight ahead.
inline constexpr float kWaveMass = 1.5f;
inline constexpr int kWaveLife = 45;
inline constexpr WeaponHitTuning kWaveHit{0.12f, 20.0f, 90.0f, 90.0f, 90.0f, true};

}  // namespace ka::melee_tuning
