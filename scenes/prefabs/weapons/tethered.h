// SPDX-License-Identifier: MIT
#pragma once
// The builders of the tethered weapons, each building one weapon on a fighter (blue or red
// after its rig), inactive until the weapon assignment brings it to life.
namespace ka {

class WeaponRig;
class GameObject;

namespace weapon_builders {

void BuildGrappin(WeaponRig& r);
void BuildYoyo(WeaponRig& r);
void BuildPinceau(WeaponRig& r);

// The bars the ink turns into, pooled as the brush's projectiles: a unit box stretched
// along the ink line, with a crate look and a steel plank look, a hit record and a
// lifetime. Each is laid out, tagged and switched by the blob that uses it.
void BuildInkPool(WeaponRig& r);

}  // namespace weapon_builders
}  // namespace ka
