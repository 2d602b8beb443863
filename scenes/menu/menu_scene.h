#pragma once
// "Menu1": the main menu scene. Its first load creates the hub with its overlay.
namespace ka {
class World;
void BuildMenuScene(World& world);
}  // namespace ka
