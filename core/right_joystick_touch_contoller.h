// SPDX-License-Identifier: MIT
#pragma once
// The right-hand half of the dual touch controller, for scenes with one joystick.
#include "core/dual_joystick_touch_contoller.h"

namespace ka {

class RightJoystickTouchContoller : public Behaviour {
public:
    Image* rightJoystickBackgroundImage = nullptr;
    bool rightJoyStickAlwaysVisible = false;
    Image* rightJoystickHandleImage = nullptr;
    RightJoystick* rightJoystick = nullptr;
    int rightSideFingerID = 0;

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace ka
