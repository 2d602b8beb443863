// SPDX-License-Identifier: MIT
#pragma once
// The weapon pop-up's card list: one card per weapon id with its icon, name and lock
// mark, and the video and coin unlock buttons beside the two previews.
#include <functional>
#include <vector>

#include "menus/weapon_icon.h"

namespace ka {

class World;
class GameObject;
class ListWeaponCtrl;
class UIWeapon;
class UIText;

/// The look of weapon `id` (1..30) as the fighter holds it, in the weapon's frame;
/// empty for 0 and unknown ids. Built once from a throwaway fighter.
const std::vector<IconShape>& WeaponIconShapes(int id);

struct WeaponCardHooks {
    std::function<void(int weaponID, bool isLeft)> onChangeWeapon;  // the hub's OnChangeWeapon
    std::function<void(bool isLeft, int id)> resetWeapon;           // the side's preview
    std::function<void()> openShop;
};

struct WeaponCards {
    GameObject* container = nullptr;  // carries the ListWeaponCtrl; cards are its children
    ListWeaponCtrl* list = nullptr;
    std::vector<UIWeapon*> cards;  // index = weapon id, 0 the random card
    GameObject* videoLeft = nullptr;
    GameObject* videoRight = nullptr;
    GameObject* coinLeft = nullptr;
    GameObject* coinRight = nullptr;
};

/// Builds the 31 cards under `parent` in a grid, and the four unlock buttons (left pair
/// at x -480, right pair at x 480; all hidden). Lock marks start hidden.
WeaponCards BuildWeaponCards(World& world, GameObject* parent, const WeaponCardHooks& hooks);

/// A padlock drawn with UI shapes, its body centred on `at`.
void Padlock(World& world, GameObject* parent, Vec2 at, float scale);

/// The pop-up opens for a side: every card refreshes.
void OpenWeaponCards(const WeaponCards& cards, bool isLeft);
/// The pop-up closes: the unlock buttons go.
void CloseWeaponCards(const WeaponCards& cards);

}  // namespace ka
