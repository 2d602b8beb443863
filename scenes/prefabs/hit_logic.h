// SPDX-License-Identifier: MIT
#pragma once
// Puts the hit logic on a fighter's body parts and on the weapons, and wires the
// references that cross from one fighter to the other once both exist.
namespace ka {

class CollisionWeapon;
class GameObject;
class World;
struct FighterParts;

/// Strengths of one weapon's hits; the weapons tune their own.
struct WeaponHitTuning {
    float damage = 0.1f;  // Hp of a full bar is 1
    float chocpowerWeapon = 1.0f;
    float chocpowerTete = 1.0f;
    float chocpowerMember = 1.0f;
    float chocpowerSmallMember = 1.0f;
    bool attackOnlyEnemy = false;
};

/// Adds `skinad` to every body part of `fighter`. Call while building the fighter.
void AttachHitLogic(World& world, const FighterParts& fighter);

/// Adds a CollisionWeapon to `weapon` (its body must be on the object) for the blue or
/// red side, with its own impact effect and the clash and body-hit sounds. The opponent's
/// bar and torso are filled in by WireHitLogic once both fighters exist.
CollisionWeapon* AttachCollisionWeapon(GameObject* weapon, bool blue, const WeaponHitTuning& tuning = {});
/// Sets the damage and the four push strengths of `tuning` on an existing hit record.
void SetHitStrengths(CollisionWeapon& hit, const WeaponHitTuning& tuning);

/// For every CollisionWeapon of the scene (inactive ones included) whose references are
/// not yet set: the opponent's life bar and torso, and its own fighter's steering.
void WireHitLogic(World& world);

}  // namespace ka
