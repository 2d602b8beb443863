// SPDX-License-Identifier: MIT
#include "menus/ui_weapon.h"

#include <array>
#include <string>

#include "core/analytics.h"
#include "core/game_manager.h"
#include "core/stored_keys.h"
#include "modes/message_popup.h"
#include "platform/device/device.h"
#include "platform/render/ui.h"
#include "platform/scene/game_object.h"
#include "platform/util/log.h"
#include "services/ad_policy.h"

namespace ka {

// Start of each card overwrites this one, while the list's Instance is set by Collect. Unlock and
// ClickBuyWeapon reach the other cards through the list.
Ref<UIWeapon> UIWeapon::Instance;
Ref<ListWeaponCtrl> ListWeaponCtrl::Instance;

namespace {
void Show(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

int WeaponPrice(int weaponId) {
    // Rising with how much each weapon rewards the better fighter: the simulator's share
    // of level 9 wins over level 1 with the weapon on both sides (arena 0, 200 rounds),
    // mapped linearly from 58.5% (300 coins) to 97.5% (600), rounded to 10.
    //                                         20   21   22   23   24   25   26   27   28   29   30
    static constexpr std::array<int, 11> kPrices{340, 400, 370, 470, 520, 600, 400, 520, 500, 560, 300};
    // Entry n belongs to weapon 20 + n, so id 23 reads entry 3 and costs 470. The table's size
    // sets the upper bound: id 31 gives 0, as id 19 does.
    if (weaponId < kFirstCoinWeapon || weaponId >= kFirstCoinWeapon + static_cast<int>(kPrices.size())) return 0;
    return kPrices[weaponId - kFirstCoinWeapon];
}

void UIWeapon::Start() { Instance = this; }

// Ownership is read from the stored key and not from isLock, so the answer does not depend on Init
// having run. Ids 0 to 8 count as open whatever is stored.
bool UIWeapon::CheckLock() const {
    if (weaponIndex < kFirstVideoWeapon) return false;
    return keys::Weapon.Get(weaponIndex) == 0;
}

// Derives isLock from the id and the stored ownership: id 8 is selectable, an unowned 12 asks for
// a video, an unowned 25 for coins. It has to run before the card is pressed, because isLock
// starts as selectable.
void UIWeapon::Init(bool side) {
    isB = side;
    if (weaponIndex < kFirstVideoWeapon) {
        isLock = kWeaponSelectable;
        Show(iconLock, false);
        return;
    }
    if (keys::Weapon.Get(weaponIndex) != 0) {
        // Owned: the card reads as free. Its mark started hidden and an unlock hid it.
        isLock = kWeaponSelectable;
        Show(iconLock, false);
        return;
    }
    isLock = weaponIndex < kFirstCoinWeapon ? kWeaponVideo : kWeaponCoins;
    Show(iconLock, true);
}

// Sets both buttons of the card's side in one call, so the button of an earlier selection cannot
// stay visible next to the new one. A true isB means the left side.
void UIWeapon::UnlockButtons(bool video, bool coin) {
    Show(isB ? _videoUnlockWeaponLeft : _videoUnlockWeaponRight, video);
    Show(isB ? _coinUnlockWeaponLeft : _coinUnlockWeaponRight, coin);
}

void UIWeapon::OnSelectWeapon() {
    switch (isLock) {
        case kWeaponCoins: {
            // A locked weapon is only previewed: onChangeWeapon is not called. The stored id tells
            // ClickBuyWeapon which card to press and Unlock which weapon to mark as owned.
            keys::IdWeapon.Set(weaponIndex);
            if (resetWeapon) resetWeapon(isB, weaponIndex);
            UnlockButtons(false, true);
            if (UIText* t = isB ? _priceTextLeft : _priceTextRight) t->text = std::to_string(_priceCoin);
            break;
        }
        case kWeaponVideo:
            keys::IdWeapon.Set(weaponIndex);
            if (resetWeapon) resetWeapon(isB, weaponIndex);
            UnlockButtons(true, false);
            break;
        default:
            // The hub's choice works as a toggle, so pressing the card of the weapon already held
            // puts the side back to 0.
            if (onChangeWeapon) onChangeWeapon(weaponIndex, isB);
            UnlockButtons(false, false);
            break;
    }
}

// A selectable card matches neither branch, so a press after the unlock charges nothing and asks
// for no video.
void UIWeapon::OnButtonUnlockClick() {
    if (isLock == kWeaponCoins) {
        GameManager* hub = GameManager::instance.get();
        if (!hub) return;
        // A balance equal to the price is enough: 470 coins buy a weapon that costs 470, and 469
        // open the shop.
        if (hub->_coin < _priceCoin) {
            if (openShop) openShop();
            return;
        }
        hub->CongCoin(-_priceCoin);
        Unlock();
        return;
    }
    if (isLock == kWeaponVideo) {
        if (!IsNetworkReachable())
            Popup().OpenConnectInternet("Oops!", "Please connect internet to get this free!", 2, weaponIndex - 1);
        Ref<UIWeapon> self = this;
        Ads().ShowRewarded("unlock_weapon", [self](bool watched) {
            // The card may have gone with its pop-up while the video played.
            if (watched && self) self->Unlock();
        });
    }
}

void UIWeapon::Unlock() {
    UnlockButtons(false, false);
    // The id was stored when the locked card was selected, so a locked card must go through
    // OnSelectWeapon before its unlock is asked for.
    const int id = keys::IdWeapon.Get();
    keys::Weapon.Set(id, 1);
    if (ListWeaponCtrl* list = ListWeaponCtrl::Instance.get())
        if (UIWeapon* card = list->Card(id)) {
            card->isLock = kWeaponSelectable;
            Show(card->iconLock, false);
        }
    // This card is refreshed by itself as well, since there may be no list, or the list may hold
    // another card for the id.
    if (id == weaponIndex) {
        isLock = kWeaponSelectable;
        Show(iconLock, false);
    }
    if (onChangeWeapon) onChangeWeapon(weaponIndex, isB);
    Popup().Init("Congratulation", "You already own a new weapon!", 2, weaponIndex - 1);
    Tracking().logEventFb("ads_reward", "unlock_weapon", "success");
}

void UIWeapon::RandomClick() {
    // The hub's choice with id 0 lands on 0 whatever the side held.
    if (onChangeWeapon) onChangeWeapon(0, isB);
    if (resetWeapon) resetWeapon(isB, 0);
    UnlockButtons(false, false);
}

void ListWeaponCtrl::Start() { Collect(); }

void ListWeaponCtrl::Collect() {
    Instance = this;
    // Cleared first because Start repeats the call; without it every card would be listed twice.
    // The order of the children becomes the index that Card uses.
    Weapon.clear();
    for (GameObject* child : gameObject()->children()) Weapon.push_back(child);
}

// Looks up by position, not by weaponIndex, so the children must stay in id order. Ids outside the
// list give null.
UIWeapon* ListWeaponCtrl::Card(int weaponId) const {
    if (weaponId < 0 || weaponId >= static_cast<int>(Weapon.size())) return nullptr;
    return Weapon[weaponId]->GetComponent<UIWeapon>();
}

void ListWeaponCtrl::ClickBuyWeapon() {
    ListWeaponCtrl* list = Instance.get();
    if (!list) return;
    const int id = keys::IdWeapon.Get();
    for (GameObject* o : list->Weapon)
        if (UIWeapon* card = o->GetComponent<UIWeapon>(); card && card->weaponIndex == id) card->OnButtonUnlockClick();
}

}  // namespace ka
