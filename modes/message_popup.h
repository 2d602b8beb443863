// SPDX-License-Identifier: MIT
#pragma once
// The one message pop-up through which screens report rewards, unlocks, a missing
// network and unready videos. Callers reach it through Popup(); the hub's overlay puts
// the real pop-up (PopupAmazing) in force, and until then the default only logs.
#include <string_view>

namespace ka {

/// Reward kinds of the pop-up's pictures.
namespace reward_kind {
inline constexpr int kCoins = 0;
inline constexpr int kSkin = 1;
inline constexpr int kWeapon = 2;
inline constexpr int kNetwork = 3;
}  // namespace reward_kind

class MessagePopup {
public:
    virtual ~MessagePopup() = default;
    /// A reward message: `kind` picks the picture family, `index` the picture in it.
    virtual void Init(std::string_view title, std::string_view text, int kind, int index);
    /// Asks the player to connect; `kind` is the reward kind (3 network), `index` its item.
    virtual void OpenConnectInternet(std::string_view title, std::string_view text, int kind, int index);
    /// "The video is not ready" message.
    virtual void RewardNotReady();
    /// "Coming soon" message for a function not built yet.
    virtual void ComingSoon();
    /// "Come back tomorrow" message of the daily gift.
    virtual void CombackTomorow();
    /// A plain notice with a title and a text, and one button that closes it.
    virtual void ShowNotice(std::string_view title, std::string_view text);
};

/// The pop-up in force; a logging stand-in until SetMessagePopup is called.
MessagePopup& Popup();
/// Installs `popup` (not owned; null puts the stand-in back). Main thread only.
void SetMessagePopup(MessagePopup* popup);

}  // namespace ka
