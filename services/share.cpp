// SPDX-License-Identifier: MIT
#include "services/share.h"

#include <string>

#include "modes/round_end_view.h"
#include "services/sdk_control.h"
#include "services/store_links.h"

namespace ka {

// Copies the two texts into strings for the native facade, and opens the store page for the game's
// own identifier.
void ShareGame(std::string_view chooserTitle, std::string_view text) {
    ConstantSdk::Get().shareGame(std::string(chooserTitle), std::string(text));
}

// Calls the overload from store_links and drops its true or false result.
void OpenStorePage() { OpenStorePage(kApplicationId); }

}  // namespace ka
