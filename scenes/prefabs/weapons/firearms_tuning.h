// SPDX-License-Identifier: MIT
#pragma once
// Tuning of the guns, the bomb thrower and the bow: their projectiles, launch speeds,
// recoils and blasts. Masses in kg, lengths in world units, impulses in N·s (a launch
// speed divided by the projectile's mass is its muzzle speed in units/s; Box2D caps
// travel at 100 units/s), recoil "speeds" in units/s of kinematic glide along the aim.
#include "scenes/prefabs/effects.h"
#include "scenes/prefabs/hit_logic.h"

namespace ka::firearms_tuning {

// How far a gun or the bomb turns in the hand, degrees. At the usual 80 a gun steered at
// the opponent's chest sat on its limit 20 to 45 degrees below the aim, the arm not being
// raised far enough; at 150 it points within about 10 degrees of the stick.
inline constexpr float kGunGrip = 150.0f;

// Pools: the gun fires bursts of four, so four bullets cover a burst even when none has
// landed yet; the slower guns never have more than two in the air.
inline constexpr int kGunBullets = 4;
inline constexpr int kSniperBullets = 3;
inline constexpr int kRockets = 3;

// Pistol. Bullets leave at 45 units/s and drop a little; the triple shot's rounds at 42.
inline constexpr float kBulletMass = 0.05f;
inline constexpr float kBulletRadius = 0.06f;
inline constexpr float kBulletGravity = 0.25f;
inline constexpr float kGunSpeed = 2.25f;
inline constexpr float kGunSuperMass = 0.08f;
inline constexpr float kGunSuperRadius = 0.09f;
// Negative: the glide kicks the gun back along the aim, against the shot.
inline constexpr float kGunRecoil = -10.0f;
inline constexpr WeaponHitTuning kGunBulletHit{0.06f, 8.0f, 50.0f, 50.0f, 50.0f, false};
// The triple shot's rounds at 0.25 each (0.13 to 0.21 on a part): at 0.1 the three of
// them cost 0.08 per shot and level 9 beat level 1 with pistols in 6 rounds of 10; now,
// with the gun's own knock at half a blade's, 8.5 in 10 (7.8 on random arenas).
inline constexpr WeaponHitTuning kGunSuperHit{0.25f, 12.0f, 90.0f, 90.0f, 90.0f, false};
// A knock with the gun itself: half a blade's, so the fight is won by shooting. At a
// blade's the knocks dealt 0.9 a round on either side and buried the triple shot.
inline constexpr float kGunKnock = 0.025f;

// Sniper. Bullets at 55 units/s; the heavy round at 80 units/s, flat. The heavy round is
// turned half round after its pose copy, so its launch speed is negative in its own frame.
inline constexpr float kSniperSpeed = 2.75f;
inline constexpr float kSniperSuperMass = 0.15f;
// A slug 0.5 across: the power shot fires the step the stick lets go, while the rifle
// still points where it was last held, and a round of 0.16 across went past 2 shots in 3.
inline constexpr float kSniperSuperRadius = 0.25f;
inline constexpr float kSniperSpeedUltime = -12.0f;
inline constexpr float kSniperRecoil = -12.0f;
// The rifle sets each bullet's hit as it fires; it takes this value from the builder (a
// value of its own, 0.173, stood in for it before, so 0.15 here changed nothing). At 0.11,
// with the heavy round at 0.6, the rifle wins 58.5% at level 5 and its power shots deal
// 0.31 a round to the other hits' 0.22.
inline constexpr WeaponHitTuning kSniperBulletHit{0.11f, 10.0f, 60.0f, 60.0f, 60.0f, false};
// 0.5 (0.25 to 0.42 on a part), three automatic bullets' worth: at 0.3 a landed heavy
// round cost less than two of them and the power shot dealt 0.18 a round. At 0.5 the power
// shots still dealt less in a round than the rifle's other hits (0.54 against 0.63 at level
// 5); at 0.65, with the rifle's own knock softened, the power shots deal 0.65 to the rest's 0.61.
// 0.55, with bullets of 0.15, once the torso push had made the rifle win 62% of rounds: the
// power shots then deal 0.44 a round to the other hits' 0.52.
inline constexpr WeaponHitTuning kSniperSuperHit{0.6f, 20.0f, 160.0f, 160.0f, 160.0f, false};
// The rifle swings onto the aim at 16000 (80 N at full stick): at a medium weapon's 6000 it
// still pointed 17 to 25 degrees above the opponent half a second after the stick did.
inline constexpr float kSniperSteer = 16000.0f;
// A knock with the rifle: 0.02, two fifths of a blade's, so the fight is won by shooting.
// Together: level 9 beats level 1 with rifles 74% on arena 0 and 72.5% on random arenas
// (was 49.5%); the automatic bullets (0.6 a round on either side) weigh as much as ever.
inline constexpr float kSniperKnock = 0.02f;

// Bazooka. Heavy enough that a rocket's kick (an impulse of 10) jolts the arm without
// wrenching it. Rockets (scaled 1.3 by the weapon) leave at 35 units/s; the power shell
// is a light ball at 42 units/s (its launch is a fifth of SpeedBull) that drops a little
// over the width of the fight. The recoil speed also sets the rocket jump: 35 / 1.7
// x 2.5 = 51 units/s of upward glide on the bazooka for ten steps.
inline constexpr float kBazoukaMass = 1.0f;
inline constexpr float kRocketMass = 0.15f;
inline constexpr float kRocketRadius = 0.1f;
inline constexpr float kRocketGravity = 0.2f;
inline constexpr float kSpeedBull = 5.25f;
// The shell is lighter (42 units/s) and wider (0.7 across) than it was (26 units/s, 0.4):
// fired from a tube that turns freely in the hand, the slow small one went past 7 in 10.
inline constexpr float kShellMass = 0.025f;
inline constexpr float kShellRadius = 0.35f;
inline constexpr float kShellGravity = 0.4f;
inline constexpr float kBazoukaRecoil = 2.5f;
inline constexpr WeaponHitTuning kRocketHit{0.15f, 12.0f, 80.0f, 80.0f, 80.0f, false};
// At 0.2 the power shell dealt 0.085 a round; at 0.5 it still dealt less in a round than the
// bazooka's other hits (0.37 against 0.59 at level 5); at 0.8, with the held tube softened,
// the shells deal 0.51 to the rest's 0.50.
inline constexpr WeaponHitTuning kShellHit{0.8f, 16.0f, 100.0f, 100.0f, 100.0f, false};
// The tube swings onto the aim at 12000 (a heavy weapon's 7800 left it trailing), and a
// knock with it costs 0.025, half a blade's. Together: level 9 beats level 1 with
// bazookas 67.5% on arena 0 and 62.5% on random arenas, was 45.5%.
inline constexpr float kBazoukaSteer = 12000.0f;
inline constexpr float kBazoukaKnock = 0.025f;
// Blasts push only the opponent's body parts, each part inside with this force (N) for
// a few steps, away from the centre; a blast starts at 0.06 x its start scale in radius
// and grows by 0.06 a frame. Sized so a fighter caught whole gets about 60 to 120 N·s: a
// stagger of a body length or two, never a throw out of the arena.
inline constexpr ExplosionTuning kRocketBlast{{1.0f, 0.55f, 0.1f, 0.85f}, 10.0f, 14, 80.0f, 6};
inline constexpr ExplosionTuning kShellBlast{{1.0f, 0.45f, 0.05f, 0.9f}, 25.0f, 20, 120.0f, 8};

// Bomb thrower: 14 units/s for a full aim, a spin of 7 N·m for one step, and a fuse of
// 1.6 s that a hit on anything but the floor shortens.
inline constexpr float kBombSpeed = 3.5f;
inline constexpr float kBombThrowFollow = 6.0f;  // the glide after the throw follows the aim
inline constexpr int kBombFuseSteps = 80;
inline constexpr ExplosionTuning kBombBlast{{1.0f, 0.6f, 0.15f, 0.85f}, 15.0f, 18, 120.0f, 8};
// A bomb that strikes a fighter: 0.25 (0.13 to 0.21 on a part). At a projectile's 0.12 the
// throws cost 0.26 a round; with the thrower's own knock at 0.03 they now cost 0.6 and
// level 9 beats level 1 with bombs 93% on arena 0 (87% on random arenas), was 72%.
inline constexpr WeaponHitTuning kBombHit{0.25f, 16.0f, 80.0f, 80.0f, 80.0f, false};
inline constexpr float kBombKnock = 0.03f;  // the thrower itself, a little over half a blade's

// Bow: arrows leave at 40 units/s (1.23 x 3.25 / 0.1 kg) and arc under full gravity.
// The dash is an impulse on the lower torso; an idle fighter's steering body holds it
// back hard (and the feet carry the upper torso), so it takes an impulse of the size of
// a clean hit's push to lunge two or three units along the ground, or to leap about
// three units when aimed straight up. The draw's arm forces are halved for our arms
// (0.84 and 0.56 kg): at full strength the bow arm was pulled 48 degrees off the stick
// and a walking fighter's legs stopped alternating.
inline constexpr float kArrowSpeed = 3.25f;
// Arrows fly whenever the stick is held, so a bow that only stood and aimed won 42% of
// its fights against a level-9 fighter holding anything else with a thrown weapon's 0.12.
inline constexpr float kArrowDamage = 0.08f;
inline constexpr float kDash = 200.0f;
inline constexpr float kBowDraw = 0.5f;

}  // namespace ka::firearms_tuning
