// SPDX-License-Identifier: MIT
#pragma once
// The builders of the thrown weapons, each building one weapon on a fighter (blue or red
// after its rig), inactive until the weapon assignment brings it to life.
namespace ka {

class WeaponRig;
class GameObject;

namespace weapon_builders {

void BuildBaguette(WeaponRig& r);
void BuildChaussure(WeaponRig& r);
void BuildKnife(WeaponRig& r);
void BuildShuriken(WeaponRig& r);

}  // namespace weapon_builders
}  // namespace ka
