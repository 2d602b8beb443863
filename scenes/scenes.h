// SPDX-License-Identifier: MIT
#pragma once
// Every scene the game can load, registered by name and build index.
namespace ka {
class World;
/// Registers all scenes with `world`.
void RegisterScenes(World& world);
/// The scene the executable opens when none is named.
const char* DefaultSceneName();
}  // namespace ka
