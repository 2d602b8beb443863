#pragma once
// "GamePlay": the fight scene with its two fighters, joysticks, camera and arena.
namespace ka {
class World;
void BuildFightScene(World& world);
}  // namespace ka
