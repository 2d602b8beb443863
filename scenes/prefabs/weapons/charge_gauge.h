// SPDX-License-Identifier: MIT
#pragma once
// The builders of the charge-gauge weapons, each building one weapon on a fighter (blue or red
// after its rig), inactive until the weapon assignment brings it to life.
#include "platform/util/math.h"

namespace ka {

class WeaponRig;
class GameObject;

namespace weapon_builders {

void BuildSword(WeaponRig& r);
void BuildHammer(WeaponRig& r);
/// The dash exhaust of a charge-gauge weapon: an inactive plume at `at` under `o` that the
/// dash switches on; the weapon turns it to blow out behind the dash.
GameObject* DashExhaust(WeaponRig& r, GameObject* o, Vec2 at);

}  // namespace weapon_builders
}  // namespace ka
