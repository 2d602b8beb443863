// SPDX-License-Identifier: MIT
#pragma once
// The thirty weapons every fighter carries, all inactive until the weapon assignment
// brings the chosen one to life, with their projectile pools.
namespace ka {

class World;
class weaponChoose;
struct FighterParts;

/// Builds every weapon copy on `fighter` (blue or red after its colour). Call after the
/// fighter's controller exists so the controller steps before its weapons.
void AttachWeapons(World& world, const FighterParts& fighter);

/// The collision rules of weapons: a weapon ignores its own fighter and its own side's
/// other weapon parts, and meets the opponent, the opponent's weapon and the scenery.
void SetWeaponLayerMatrix(World& world);

/// Wires the assignment's weapon and pool references to the objects AttachWeapons built.
void WireWeaponChoose(World& world, weaponChoose& chooser);

}  // namespace ka
