// SPDX-License-Identifier: MIT
#pragma once
// The weapon cards of the menu's weapon pop-up: one card per weapon id, free (0-8),
// unlocked by a rewarded video (9-19) or bought with coins (20-30).
#include <functional>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace ka {

class UIText;
class UIWeapon;

/// Lock kinds of a card.
inline constexpr int kWeaponSelectable = 0, kWeaponVideo = 1, kWeaponCoins = 2;
inline constexpr int kFirstVideoWeapon = 9, kFirstCoinWeapon = 20;

/// The coin price of weapons 20 to 30; 0 for the others.
int WeaponPrice(int weaponId);

class UIWeapon : public Behaviour {
public:
    static Ref<UIWeapon> Instance;  // the card that started last
    GameObject* iconLock = nullptr;
    int weaponIndex = 0;
    bool isB = true;
    int isLock = kWeaponSelectable;
    int _priceCoin = 0;
    GameObject* _videoUnlockWeaponLeft = nullptr;
    GameObject* _videoUnlockWeaponRight = nullptr;
    GameObject* _coinUnlockWeaponLeft = nullptr;
    GameObject* _coinUnlockWeaponRight = nullptr;
    UIText* _priceTextLeft = nullptr;
    UIText* _priceTextRight = nullptr;

    // What the menu provides.
    /// The hub's weapon choice: sets the side to the id, or back to 0 when it had it.
    std::function<void(int weaponID, bool isLeft)> onChangeWeapon;
    /// The side's preview shows the weapon (PlayerMenu::ResetWeapon).
    std::function<void(bool isLeft, int id)> resetWeapon;
    /// Opens the shop (too few coins).
    std::function<void()> openShop;

    void Start() override;
    /// Refreshes the card for the side the pop-up was opened for.
    void Init(bool side);
    void OnSelectWeapon();
    void OnButtonUnlockClick();
    /// Makes the weapon of "idWeapon" owned and selects it for the side.
    void Unlock();
    void RandomClick();
    bool CheckLock() const;

private:
    void UnlockButtons(bool video, bool coin);
};

/// The container of the cards, in weapon-id order: entry n of `Weapon` is the card of n.
class ListWeaponCtrl : public Behaviour {
public:
    static Ref<ListWeaponCtrl> Instance;
    std::vector<GameObject*> Weapon;
    void Start() override;
    /// Sets Instance and lists the children (builders call it at once; Start repeats it).
    void Collect();
    UIWeapon* Card(int weaponId) const;
    /// The unlock buttons beside a preview: every card of weapon "idWeapon" asks to unlock.
    static void ClickBuyWeapon();
};

}  // namespace ka
