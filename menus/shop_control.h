// SPDX-License-Identifier: MIT
#pragma once
// The shop of the menu: free coins for a watched video, and the way back to the fighter
// previews it covers.
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace ka {

class ShopControl : public Behaviour {
public:
    /// Coins a watched video pays.
    static constexpr int kFreeCoins = 50;
    /// The menu's fighter previews, hidden while the shop is open (the menu wires them).
    Ref<GameObject> player1, player2;

    /// Asks for the "free_coin" video; a video watched to the end pays the coins once and
    /// says so in the message pop-up, a closed or failed one pays nothing.
    void Free50Coin();
    /// Closes the shop and shows both fighter previews again.
    void Back();
};

}  // namespace ka
