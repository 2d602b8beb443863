// SPDX-License-Identifier: MIT
#include "menus/shop_control.h"

#include <memory>

#include "core/game_manager.h"
#include "modes/message_popup.h"
#include "platform/scene/game_object.h"
#include "services/ad_policy.h"
#include "text/string_resource_manager.h"

namespace ka {

void ShopControl::Free50Coin() {
    // The video may end after the shop is gone; the reward only needs the hub. The first
    // report of a video settles it: a second one never pays.
    auto settled = std::make_shared<bool>(false);
    Ads().ShowRewarded("free_coin", [settled](bool watched) {
        if (*settled) return;
        *settled = true;
        if (!watched) return;
        GameManager* hub = GameManager::instance.get();
        if (!hub) return;
        hub->CongCoin(kFreeCoins);
        Popup().Init(Tr("popup_congratulation"), Tr("shop_got_coins"), reward_kind::kCoins, 2);
    });
}

void ShopControl::Back() {
    gameObject()->SetActive(false);
    if (player1) player1->SetActive(true);
    if (player2) player2->SetActive(true);
}

}  // namespace ka
