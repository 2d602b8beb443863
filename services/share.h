// SPDX-License-Identifier: MIT
#pragma once
// Sharing the game and opening its store page, the two outward links the pop-ups offer.
#include <string_view>

namespace ka {

/// Opens the system share sheet through the native plug-in: `chooserTitle` heads the
/// chooser, `text` is what gets shared. One-way; on desktop the bridge only logs it.
void ShareGame(std::string_view chooserTitle, std::string_view text);

/// Opens this game's page in the store (rating, updates).
void OpenStorePage();

}  // namespace ka
