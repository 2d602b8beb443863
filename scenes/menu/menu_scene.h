// SPDX-License-Identifier: MIT
#pragma once
// "Menu1": the main menu scene. Its first load creates the hub with its overlay.
namespace ka {
class World;
class GameObject;
class MenuClick;
void BuildMenuScene(World& world);
/// Builds the menu's pop-ups that live in their own builders (settings, shop, message
/// pop-up, fades) on `canvas` and wires them into `menu` and the hub. Called once per
/// menu load, after every view of the menu exists.
void WireMenuPopups(World& world, MenuClick* menu, GameObject* canvas);
}  // namespace ka
