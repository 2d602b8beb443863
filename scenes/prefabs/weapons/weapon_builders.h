// SPDX-License-Identifier: MIT
#pragma once
// What the weapon builders of every family share: the fighters' layers, naming, holding,
// the ready light, the charge gauge, knockback, pools and the strikes of blasts and powers.
#include <functional>
#include <string>

#include "core/player_direction.h"
#include "platform/audio/synth.h"
#include "platform/scene/game_object.h"
#include "platform/util/math.h"
#include "scenes/prefabs/fighter.h"
#include "scenes/prefabs/weapons/weapon_look.h"
#include "scenes/prefabs/weapons/weapon_tuning.h"

namespace ka {

class LineRenderer;
class PointEffector;
class RigidBody;
class SpriteRenderer;
class WeaponStep;
struct ExplosionTuning;

namespace weapon_builders {

constexpr int kBlueBody = 8, kBlueWeapon = 9, kScenery = 10, kRedBody = 11, kRedWeapon = 12;
constexpr int kPassThrough = 20, kBlueSpecial = 18, kRedSpecial = 19;
constexpr int kPoolSize = 3;

RigidBody* BodyOf(GameObject* o);

// Adds a weapon behaviour with the side, the joysticks, its strength and its sound.
template <class T>
T* Behave(WeaponRig& r, GameObject* o, float strength, int cooldown = weapon_tuning::kCooldownShort,
          const char* clip = "swoosh") {
    auto* b = o->AddComponent<T>();
    b->PlayerOneOrTwo = r.red;
    b->isBlue = !r.red;
    b->leftJoystick = r.fighter.controller->leftJoystick;
    b->rightJoystick = r.fighter.controller->rightJoystick;
    b->maniment = strength;
    b->speed = strength;
    b->PowerCooldown = cooldown;
    b->PowerAbility = Clips().Get(clip);
    return b;
}

std::string Name(const char* base, bool red, bool second = false);

// The weapon in the weapon hand, gripped at the forearm's tip.
GameObject* InHand(WeaponRig& r, const char* base, float mass, float limit = weapon_tuning::kGripLimit,
                   bool second = false);
// The pair's second copy in the other hand (gloves, shoes), gripped the same way.
GameObject* InOtherHand(WeaponRig& r, const char* base, float mass, float limit);

// The charge gauge: its point 1 goes to (0, gauge) in its own frame, so the line is
// turned to run along the weapon and scaled to the weapon's length.
LineRenderer* Gauge(WeaponRig& r, GameObject* o, Vec2 base, float scale);

// A small ready light on a weapon.
SpriteRenderer* Gem(WeaponRig& r, GameObject* o, Vec2 at, float radius = 0.07f);

// The knockback effector a weapon carries: a trigger circle that pushes the opponent's
// body parts away, inactive until a power hit switches it on. With `setAtStart` the
// weapon sets force and radius itself when it starts; otherwise they are set here.
PointEffector* KnockBack(WeaponRig& r, GameObject* o, WeaponStep* weapon, float force, float radius,
                         bool setAtStart = true);

// A pool of inactive projectiles under a container named after the pool.
GameObject* PoolOf(WeaponRig& r, const char* name, int count, float mass, float radius,
                   const std::function<void(GameObject*)>& look);

// A streak behind a shot along its flight, `width` across at the shot and fading out
// behind it, so a small round or an arrow can be followed at play size.
void AddStreak(WeaponRig& r, GameObject* shot, float width, Color colour);

// A fading ribbon from the point `tip` (in `o`'s frame) while `on` says the power strike
// runs.
// The light of a power strike's trail in the side's colour.
Color TrailColour(const WeaponRig& r);
void AddPowerTrail(WeaponRig& r, GameObject* o, Vec2 tip, float width, Color colour, std::function<bool()> on);

// The collision group of a fighter's parts: a thrown weapon in it never meets its own
// fighter, even while one of them passes through bodies on layer 20.
int OwnGroup(WeaponRig& r);

// Makes `o` a solid striking disc: a weapon on a still body of its own in collision
// `group`, with its hit record, switching itself off `steps` steps after each start.
void StrikeDisc(WeaponRig& r, GameObject* o, int group, float radius, const WeaponHitTuning& hit, int steps);

// A blast that pushes only the opponent's body parts.
GameObject* Blast(WeaponRig& r, GameObject* parent, const ExplosionTuning& t);

// The layer of the opponent's body parts, which a special power strikes.
int PowerTarget(const WeaponRig& r);

// The effect strikes the opponent's parts its trigger meets.
void PowerHurts(WeaponRig& r, GameObject* o, const WeaponHitTuning& hit, bool endOnScenery = false);

}  // namespace weapon_builders
}  // namespace ka
