// SPDX-License-Identifier: MIT
#pragma once
// Choices from the command line that start a fight as the set-up screen's start button
// would: applied to the hub once, when the menu first opens. Without them the menu
// simply opens.
#include <optional>
#include <string>

namespace ka {

struct FightLaunch {
    bool enabled = false;        // start a fight from the menu at once
    std::string mode = "multi";  // single, multi or survival
    int weaponBlue = 0, weaponRed = 0;
    int arena = 21;
    int level = 5;
    std::optional<bool> healthBars;  // unset: the hub's own choice
    bool swordDuel = false;          // two-player fights get the free blades
};

/// The launch the menu applies on its first load.
FightLaunch& PendingLaunch();

}  // namespace ka
