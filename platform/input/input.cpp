// SPDX-License-Identifier: MIT
#include "platform/input/input.h"

#include "platform/scene/world.h"

namespace ka::Input {
const InputState& State() { return World::current()->input(); }
}  // namespace ka::Input
