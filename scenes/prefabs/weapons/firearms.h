// SPDX-License-Identifier: MIT
#pragma once
// The builders of the firearms, each building one weapon on a fighter (blue or red
// after its rig), inactive until the weapon assignment brings it to life.
namespace ka {

class WeaponRig;
class GameObject;

namespace weapon_builders {

void BuildGun(WeaponRig& r);
void BuildArc(WeaponRig& r);
void BuildBomb(WeaponRig& r);
void BuildSniper(WeaponRig& r);
void BuildBazouka(WeaponRig& r);

// The bow's arrows: nose-first flight, wired into the bow of the same side.
void ArmArrows(WeaponRig& r, GameObject* pool);

// The thrown bombs: a fuse that ends in a blast beside them in the pool (a blast under the
// bomb would vanish with it), wired into the bomb thrower of the same side.
void ArmBombs(WeaponRig& r, GameObject* pool);

}  // namespace weapon_builders
}  // namespace ka
