// SPDX-License-Identifier: MIT
#pragma once
// The joystick of the screen's left half; its disk is anchored to the bottom-left corner.
#include "core/joystick.h"

namespace ka {
class LeftJoystick : public Joystick {
public:
    LeftJoystick() : Joystick(false) {}
};
}  // namespace ka
