// SPDX-License-Identifier: MIT
#pragma once
// The builders of the special powers, each building one weapon on a fighter (blue or red
// after its rig), inactive until the weapon assignment brings it to life.
namespace ka {

class WeaponRig;
class GameObject;

namespace weapon_builders {

void BuildPunch(WeaponRig& r);
void BuildPortalGun(WeaponRig& r);
void BuildInfinityGauntlet(WeaponRig& r);
void BuildLightsaber(WeaponRig& r);
void BuildIronHand(WeaponRig& r);

// The portal gun's two portals: floating triggers that stop short of the scenery, on the
// default layer so that both fighters meet them. Their pool sits at the scene's root,
// outside both fighters, so a fighter going through one never drags the portals along.
void PortalPool(WeaponRig& r, const char* name);

// The light-saber's released force powers, standing where they are cast for a moment
// along the aim: the lightning that stiffens the opponent and the push that throws him.
void SaberPowers(WeaponRig& r, const char* name);

}  // namespace weapon_builders
}  // namespace ka
