// SPDX-License-Identifier: MIT
#pragma once
// The hub object "GameManager" with its overlay: coin counter, end-of-round coin panel
// with flying coins, the loading overlay, the menu's settings pop-up and the message
// pop-up.
namespace ka {
class World;
class GameObject;
GameObject* BuildHub(World& world);
}  // namespace ka
