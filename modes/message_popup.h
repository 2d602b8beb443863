#pragma once
// The one message pop-up through which screens report rewards, unlocks and a missing
// network. Until the pop-up screen is plugged in, the default only logs the request.
#include <string_view>

namespace ka {

class MessagePopup {
public:
    virtual ~MessagePopup() = default;
    /// Asks the player to connect; `kind` is the reward kind (3 network), `index` its item.
    virtual void OpenConnectInternet(std::string_view title, std::string_view text, int kind,
                                     int index);
    /// Tells the player no video is ready yet (the network is there).
    virtual void RewardNotReady();
    /// A reward or unlock message: `kind` 0 coins, 1 skin, 2 weapon; `index` the item's
    /// picture (a skin index past the last picture turns it into the write-a-name form).
    virtual void Init(std::string_view title, std::string_view text, int kind, int index);
    /// A plain notice with a title and a text, and one button that closes it.
    virtual void ShowNotice(std::string_view title, std::string_view text);
};

/// The pop-up in force; a logging stand-in until SetMessagePopup is called.
MessagePopup& Popup();
/// Installs `popup` (not owned; null puts the stand-in back). Main thread only.
void SetMessagePopup(MessagePopup* popup);

}  // namespace ka
