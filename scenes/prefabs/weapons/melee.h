// SPDX-License-Identifier: MIT
#pragma once
// The builders of the melee weapons, each building one weapon on a fighter (blue or red
// after its rig), inactive until the weapon assignment brings it to life.
namespace ka {

class WeaponRig;
class GameObject;

namespace weapon_builders {

void BuildBoot(WeaponRig& r);
void BuildIceCream(WeaponRig& r);
void BuildGuitare(WeaponRig& r);
void BuildKatana(WeaponRig& r);
void BuildFaux(WeaponRig& r);
void BuildScie(WeaponRig& r);
void BuildHache(WeaponRig& r);
void BuildLance(WeaponRig& r);
void BuildBouclier(WeaponRig& r);
void BuildSpear(WeaponRig& r);
void BuildPioche(WeaponRig& r);

// The pickaxe's three drops in its pool: the bomb with the blast it sets off, the rock
// and the piston, on the weapon layer so they pass through their own fighter, wired to
// this fighter's pickaxe.
void PiocheDrops(WeaponRig& r, const char* name);

}  // namespace weapon_builders
}  // namespace ka
