// SPDX-License-Identifier: MIT
#pragma once
// Places a floating joystick under the finger where a touch begins on either half of the
// screen, and shows or hides the joystick pictures.
#include "core/left_joystick.h"
#include "core/right_joystick.h"

namespace ka {

class DualJoystickTouchContoller : public Behaviour {
public:
    Image* leftJoystickBackgroundImage = nullptr;
    Image* rightJoystickBackgroundImage = nullptr;
    bool leftJoystickAlwaysVisible = false;
    bool rightJoystickAlwaysVisible = false;
    Image* leftJoystickHandleImage = nullptr;
    Image* rightJoystickHandleImage = nullptr;
    LeftJoystick* leftJoystick = nullptr;
    RightJoystick* rightJoystick = nullptr;
    int leftSideFingerID = 0;
    int rightSideFingerID = 0;

    void Start() override;
    void FixedUpdate() override;
};

/// Shared by both controllers: one half's placement and visibility on a touch.
namespace joystick_touch {
/// Handles a touch that began on one half; `right` picks the half's clamping range.
void PlaceOnBegin(Joystick* joystick, Image* background, Image* handle, Vec2 touch, bool right);
void Show(Image* background, Image* handle, bool visible);
Image* FirstChildImage(Joystick* joystick);
}  // namespace joystick_touch

}  // namespace ka
