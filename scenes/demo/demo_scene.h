// SPDX-License-Identifier: MIT
#pragma once
// A small scene that exercises the engine layer: bodies falling on a hinged chain, a
// draggable knob, text, and a sound on every hard contact.
namespace ka {
class World;
void BuildDemoScene(World& world);
}  // namespace ka
