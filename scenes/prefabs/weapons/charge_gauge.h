// SPDX-License-Identifier: MIT
#pragma once
// The builders of the charge-gauge weapons, each building one weapon on a fighter (blue or red
// after its rig), inactive until the weapon assignment brings it to life.
namespace ka {

class WeaponRig;
class GameObject;

namespace weapon_builders {

void BuildSword(WeaponRig& r);
void BuildHammer(WeaponRig& r);

}  // namespace weapon_builders
}  // namespace ka
