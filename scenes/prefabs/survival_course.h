// SPDX-License-Identifier: MIT
#pragma once
// The survival arena: the course floor and its ends, the stair, platform and propeller
// pieces the course generator places, the falling blocks, the enemies and their
// spawners, the meteor shower, and the life bar that carries the run's score.
#include "platform/scene/world.h"

namespace ka {

class barre;
struct RoundUi;

namespace survival_tuning {
inline constexpr float kFloorLeft = -30.0f, kFloorRight = 262.0f;  // floor top at y = 0
inline constexpr float kKillY = -14.0f;                            // a fighter below this has fallen off the course
inline constexpr int kEnemySpawners = 6;
// Seconds to each enemy spawner's first enemy: the pressure rises as they join in.
inline constexpr float kEnemyFirstDelay[kEnemySpawners] = {3.0f, 20.0f, 40.0f, 60.0f, 85.0f, 115.0f};
inline constexpr float kEnemyPeriod = 8.0f;      // seconds between one spawner's enemies
inline constexpr int kEnemyPool = 2;             // enemies of one spawner at a time
inline constexpr float kEnemyWindow = 22.0f;     // enemies appear within this x of blue
inline constexpr float kEnemyStartSpeed = 3.0f;  // units/s, before the pool's first wake-ups
inline constexpr float kEnemyBonus = 0.0f;       // score on top of 1 per knock-out
inline constexpr int kEnemyLifeSteps = 50 * 20;  // physics steps an enemy hunts before giving up
inline constexpr float kMeteorDamage = 0.08f;
}  // namespace survival_tuning

/// The survival arena template: built by the match set-up when survival is played.
/// `blueBar` is the bar the enemies and meteors lower and the score is written on.
Template SurvivalCourseTemplate(barre* blueBar);
/// One enemy (a small flying stick figure), resting until a spawner wakes it.
Template SurvivalEnemyTemplate(barre* blueBar);
/// One meteor, hurting the fighters whose bars are given.
Template MeteorTemplate(barre* blueBar, barre* redBar);
/// Turns the round's UI into the survival one: the blue bar keeps the score and the best
/// score, the red bar is put out of sight, and a "Replay Survival" target sits under the
/// final panel. Call after the hit logic is wired.
void WireSurvivalHud(World& world, const RoundUi& ui);
/// The duel arenas' meteor shower, centred on the stage and off until a gauntlet calls it.
void AddDuelMeteorShower(World& world, barre* blueBar, barre* redBar);

}  // namespace ka
