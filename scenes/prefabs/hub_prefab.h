#pragma once
// The hub object "GameManager" with its overlay: coin counter, end-of-round coin panel
// with flying coins, and the loading overlay.
namespace ka {
class World;
class GameObject;
GameObject* BuildHub(World& world);
}  // namespace ka
