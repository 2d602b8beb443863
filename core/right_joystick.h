// SPDX-License-Identifier: MIT
#pragma once
// The joystick of the screen's right half; its disk is anchored to the bottom-right corner.
#include "core/joystick.h"

namespace ka {
class RightJoystick : public Joystick {
public:
    RightJoystick() : Joystick(true) {}
};
}  // namespace ka
