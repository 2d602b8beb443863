// SPDX-License-Identifier: MIT
#pragma once
// "GamePlay": the fight scene with its two fighters, joysticks, camera and arena.
#include "platform/scene/world.h"

namespace ka {
void BuildFightScene(World& world);
/// Arena `index` from its file, with a round-end zone on every lethal trigger and its sky
/// colour on "Main Camera".
Template ArenaTemplate(int index);
}  // namespace ka
