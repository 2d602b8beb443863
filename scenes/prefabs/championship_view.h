// SPDX-License-Identifier: MIT
#pragma once
// The championship screen of the main menu: the difficulty view and the bracket view.
namespace ka {

class World;
class GameObject;
class ChampionshipControl;
class Button;

struct ChampionshipView {
    ChampionshipControl* control = nullptr;
    GameObject* root = nullptr;
    Button* start = nullptr;  // "Play" on the bracket and the difficulty view's start: StartPressed
    Button* done = nullptr;   // ButtonClaim
    Button* back = nullptr;   // ButtonBack
};

/// Builds the screen under `canvas` (a UI canvas object), both views hidden; the menu
/// shows one of them when the championship is opened.
ChampionshipView BuildChampionshipView(World& world, GameObject* canvas);

}  // namespace ka
