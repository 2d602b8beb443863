// SPDX-License-Identifier: MIT
#pragma once
// Weapon assignment at the start of a round: draws a weapon for a side on random,
// brings the chosen weapon objects to life on each fighter and removes every weapon
// and projectile pool nobody carries.
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace ka {

class GameManager;

/// Weapons in the game; ids run from 1, 0 means a random one.
inline constexpr int kWeaponCount = 30;
/// Ids that every player owns without a stored key.
inline constexpr int kFreeWeapons = 8;

class weaponChoose : public Behaviour {
public:
    Ref<GameManager> SkinChoose;
    int Choose1 = 31, Choose2 = 31;  // random draws as id - 1; 31: no draw

    // One reference per weapon object and side (suffix 1 and 11 blue, 2 and 22 red).
    GameObject *Sword1 = nullptr, *Sword2 = nullptr;
    GameObject *Marteau1 = nullptr, *Marteau11 = nullptr, *Marteau2 = nullptr, *Marteau22 = nullptr;
    GameObject *Grappin1 = nullptr, *Grappin11 = nullptr, *Grappin2 = nullptr, *Grappin22 = nullptr;
    GameObject *Shoot1 = nullptr, *Shoot2 = nullptr;
    GameObject *Baguette1 = nullptr, *Baguette11 = nullptr, *Baguette2 = nullptr, *Baguette22 = nullptr;
    GameObject *Yoyo1 = nullptr, *Yoyo2 = nullptr;
    GameObject *Arc1 = nullptr, *Arc2 = nullptr;
    GameObject *Boot1 = nullptr, *Boot11 = nullptr, *Boot2 = nullptr, *Boot22 = nullptr;
    GameObject *Punch1 = nullptr, *Punch11 = nullptr, *Punch2 = nullptr, *Punch22 = nullptr;
    GameObject *IceCream1 = nullptr, *IceCream2 = nullptr;
    GameObject *Chaussure1 = nullptr, *Chaussure11 = nullptr, *Chaussure2 = nullptr, *Chaussure22 = nullptr;
    GameObject *Knife1 = nullptr, *Knife2 = nullptr;
    GameObject *Guitare1 = nullptr, *Guitare2 = nullptr;
    GameObject *Katana1 = nullptr, *Katana2 = nullptr;
    GameObject *Bomb1 = nullptr, *Bomb2 = nullptr;
    GameObject *PortalGun1 = nullptr, *PortalGun2 = nullptr;
    GameObject *Faux1 = nullptr, *Faux2 = nullptr;
    GameObject *Scie1 = nullptr, *Scie11 = nullptr, *Scie2 = nullptr, *Scie22 = nullptr;
    GameObject *Hache1 = nullptr, *Hache2 = nullptr;
    GameObject *Lance1 = nullptr, *Lance2 = nullptr;
    GameObject *Sniper1 = nullptr, *Sniper2 = nullptr;
    GameObject *Bouclier1 = nullptr, *Bouclier2 = nullptr;
    GameObject *Gauntlet1 = nullptr, *Gauntlet2 = nullptr;
    GameObject *Spear1 = nullptr, *Spear11 = nullptr, *Spear2 = nullptr, *Spear22 = nullptr;
    GameObject *Lightsaber1 = nullptr, *Lightsaber11 = nullptr, *Lightsaber2 = nullptr, *Lightsaber22 = nullptr;
    GameObject *Bazouka1 = nullptr, *Bazouka2 = nullptr;
    GameObject *Pioche1 = nullptr, *Pioche11 = nullptr, *Pioche2 = nullptr, *Pioche22 = nullptr;
    GameObject *Shuriken1 = nullptr, *Shuriken2 = nullptr;
    GameObject *IronHand1 = nullptr, *IronHand2 = nullptr;
    GameObject *Pinceau1 = nullptr, *Pinceau11 = nullptr, *Pinceau2 = nullptr, *Pinceau22 = nullptr;

    // Projectile pools per side.
    std::vector<GameObject*> FlecheBLeu, FlecheRouge;
    std::vector<GameObject*> BombBleu, BombRouge;
    std::vector<GameObject*> PiocheBleu, PiocheRouge;
    std::vector<GameObject*> PortalBleu, PortalRouge;
    std::vector<GameObject*> LightSaberBleu, LightSaberRouge;
    std::vector<GameObject*> EncreBleu, EncreRouge;

    void Start() override;

    /// Ids 1 to 30 as id - 1, in increasing order, of the weapons the player owns.
    static std::vector<int> Candidates();
    /// The weapon objects of `id` (1..30) on one side, in table order (absent ones null).
    std::vector<GameObject*> ObjectsOf(int id, bool red) const;
    /// Whether a side carries weapon `id` this round (its choice or its draw).
    bool Carries(int id, bool red) const;
};

}  // namespace ka
