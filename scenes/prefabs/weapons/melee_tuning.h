// SPDX-License-Identifier: MIT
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
// its own weapon. At one and a half the pokes hold it off and the poker wins 56%. Since the
// shared head push went from 200 to 300, 1.25 (a head push of 375) keeps a thrust from
// tearing a hand off as it did at 450, and the lance at half its rounds at level 5 (43% at 1.0).
inline constexpr float kLancePush = 1.25f;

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
// wins 80-83%, the blow costing the opponent 0.5 of a bar a round. At 0.5 the axe's held
// hits dealt nearly twice its slams in a round at level 5 (0.61 against 0.34); at 0.9, with
// the held axe softened to two thirds, the slams deal 0.48 to the held hits' 0.55.
inline constexpr float kSlamStrikeRadius = 2.6f;
inline constexpr int kSlamStrikeSteps = 8;
// 1.0, with the held axe at 0.6: the slams 0.38 a round, the held hits 0.38.
inline constexpr WeaponHitTuning kSlamStrikeHit{1.0f, 20.0f, 60.0f, 60.0f, 60.0f, false};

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
// is small: at 0.15 for the field's 100 steps a reap took more than a whole bar. Since
// the disc strikes without shoving, a part is struck once where it was struck again and
// again, and at 0.07 the scythe won 32% of rounds at level 5; at 0.15 it wins half.
inline constexpr float kReapRadius = 1.5f;
inline constexpr int kReapSteps = 30;
inline constexpr WeaponHitTuning kReapHit{0.15f, 20.0f, 60.0f, 60.0f, 60.0f, false};

// ---- IceCream
// The scoop flies at 50 units/s for 1.2 s. A landed scoop takes 0.2 to 0.33 of a bar by
// the part struck: at 0.12 (0.06 to 0.1) the computer fighter that threw at every chance
// beat one that hardly ever threw in 73% of rounds; at 0.4 in 86%.
inline constexpr float kScoopMass = 0.6f;
inline constexpr float kScoopRadius = 0.2f;
inline constexpr int kScoopLife = 60;
inline constexpr WeaponHitTuning kScoopHit{0.4f, 16.0f, 80.0f, 80.0f, 80.0f, false};

// ---- katana
inline constexpr Color kFlameHot = Color(1.0f, 0.75f, 0.2f, 0.95f);
inline constexpr Color kFlameCool = Color(0.9f, 0.2f, 0.05f, 0.0f);
inline constexpr float kFlameRate = 90.0f;      // particles per second
inline constexpr float kFlameSize = 0.28f;      // units at birth
inline constexpr float kFlameSpeed = 1.5f;      // units per second
inline constexpr float kFlameLifetime = 0.35f;  // seconds
inline constexpr float kFireReach = 1.0f;       // where along the blade the flame's push sits
// The katana's steering. The whirl multiplies it tenfold: from the medium weapons' 6000
// the whirling blade lifted its fighter off its feet and flung it about, often off the
// edge, and the fighter that whirled at every chance won only 68% of rounds; at half of
// it the blade still whirls twice as fast as it swings and the fighter keeps its feet.
inline constexpr float kKatanaSteer = 3000.0f;
// The flame burns the opponent's parts it licks, once per knockback window, a third of a
// bar or so over a whirl (0.25 per whirl on average at 0.15): without it the whirl only
// pushed. 0.12 with the softer whirl kept the katana under 60% of rounds at level 5; 0.11
// once the torso push went from 130 to 200 (59.5% at 0.12).
inline constexpr float kBurnRadius = 0.6f;
inline constexpr WeaponHitTuning kBurnHit{0.11f, 12.0f, 60.0f, 60.0f, 60.0f, true};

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
// 0.6, with the held pickaxe at 0.9: its drops deal 0.45 a round to the held hits' 0.31
// at level 5 (0.39 to 0.39 at 0.5 and the full held pickaxe).
inline constexpr WeaponHitTuning kRockHit{0.6f, 12.0f, 60.0f, 60.0f, 60.0f, false};
// The piston's push: the opponent's parts within reach are shoved away from its base.
inline constexpr float kPistonForce = 180.0f;
inline constexpr float kPistonReach = 2.2f;
inline constexpr int kPistonLife = 25;

// ---- Guitarre
// The laser: a beam out of the guitar's body that shoves and hurts what it meets. It
// strikes again every few steps a part stays in it: at 0.2 a laser cost the opponent half
// a bar on average, at 0.1 a fifth; 0.15 makes it about a third (at 0.17 the guitar won
// 60% of rounds at level 5).
inline constexpr float kLaserLength = 5.0f;
inline constexpr float kLaserWidth = 0.16f;
inline constexpr int kLaserLife = 80;
inline constexpr WeaponHitTuning kLaserHit{0.15f, 6.0f, 25.0f, 25.0f, 25.0f, true};
// The up-blow: a gust that pushes the opponent's parts away from the guitar. At 60 N a
// part it barely moved a fighter; at 200 it throws one off balance, and the fighter that
// played at every chance went from 75% to 80% of rounds won on random arenas.
inline constexpr float kBlowRadius = 2.6f;
inline constexpr float kBlowForce = 200.0f;
inline constexpr int kBlowLife = 45;
// The notes: a ring of notes that hangs where it was played and hurts who walks in; a
// note costs 0.15 to 0.25 of a bar (at 0.08 the ring was a nuisance, not a blow).
inline constexpr int kNoteCount = 5;
inline constexpr float kNoteRing = 1.3f;
inline constexpr float kNoteRadius = 0.2f;
inline constexpr int kNoteLife = 90;
inline constexpr WeaponHitTuning kNoteHit{0.35f, 12.0f, 50.0f, 50.0f, 50.0f, true};

// ---- Boot
// The kick's blast: 1.5 units' radius, so it reaches an opponent standing a step away
// from the boot, with 200 N on each part for 7 steps.
inline constexpr ExplosionTuning kBootBlast{Color(1.0f, 0.6f, 0.2f, 0.85f), 25.0f, 20, 200.0f, 7};
// What the blast does to the parts it covers. With the push alone the fighter that kicked
// at every chance won 72% of rounds; a strike of 0.15 to 0.25 of a bar (0.19 per kick on
// average, misses included) makes it 92%. At 0.3 the boot's held hits still dealt more in a
// round than its kicks (0.56 against 0.39 at level 5); at 0.45, with the held boot softened,
// the kicks deal 0.49 to the held hits' 0.48.
inline constexpr WeaponHitTuning kBootBlastHit{0.45f, 12.0f, 60.0f, 60.0f, 60.0f, true};

// ---- Bouclier
// The charge moves the shield and the shield drags its fighter: its mass sets how hard.
// At 0.15 or 0.6 the computer fighter that charged at every chance did no better.
inline constexpr float kShieldMass = 0.3f;
// A shield bashes and shoves rather than cuts. Each touch takes a sliver (at 0.035 the
// touches of two shields pressed together ended rounds before the power hits told), and
// each shoves the opponent's parts twice as hard as a held weapon, so the fighters part
// and the wave gets its chances: at the held weapons' push the fighter that used its
// power hits at every chance won 70% of rounds, at twice it 73 to 76%. At 2.5 times
// the rounds ran to 20 s.
inline constexpr float kShieldDamage = 0.025f;  // Hp a touch of the shield takes
inline constexpr float kShieldShove = 200.0f;
// The shockwave flies at 40 units/s straight ahead. It stands 2.4 units across its flight,
// about a fighter's height, so that it meets a fighter however the shield is tilted: at
// 1.3 the waves took a third less in all. A landed wave takes 0.2 to 0.33 of a bar; at
// 0.12 they took 0.07 a wave and the fighter that sent them won 54% of rounds.
inline constexpr float kWaveMass = 1.5f;
inline constexpr int kWaveLife = 45;
inline constexpr Vec2 kWaveSize{2.4f, 0.4f};  // across and along its flight
// 0.6, the held shield softer: the charges and waves deal 0.37 a round to the held
// touches' 0.34 at level 5 (0.31 to 0.39 at 0.4).
inline constexpr WeaponHitTuning kWaveHit{0.6f, 20.0f, 90.0f, 90.0f, 90.0f, true};

// ---- Lancier
// The held spear's push on the parts it strikes, 2.5 times a held weapon's. A computer
// fighter that chases runs onto a spear held still; at the held weapons' push it kept
// running onto it and the fighter that threw at every chance won only about 70% of
// rounds; pushed off, it comes back only as often as the throw comes round: 77%.
inline constexpr float kSpearShove = 250.0f;
// The thrown spear flies at about 40 units/s; a landed throw takes 0.2 to 0.33 of a bar
// (at the projectiles' 0.12 the thrower won 60% of rounds). It falls dormant 1.2 s after
// the throw: a spent spear left lying about would strike whoever touched it.
inline constexpr WeaponHitTuning kThrownSpearHit{0.4f, 16.0f, 80.0f, 80.0f, 80.0f, false};
inline constexpr int kThrownSpearLife = 60;
inline constexpr float kThrownSpearMass = 0.6f;

}  // namespace ka::melee_tuning
