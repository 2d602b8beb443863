// SPDX-License-Identifier: MIT
#include "core/right_joystick_touch_contoller.h"

#include <cmath>

#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/util/log.h"

namespace ka {

using namespace joystick_touch;

// Watches the touches on each physics step for one that begins in the right half of the screen,
// and hands its position to PlaceOnBegin. The finger's id is kept so that only its own end reaches
// Show. Start has to find the joystick on the background image before it looks for the handle
// among the joystick's children.
void RightJoystickTouchContoller::Start() {
    rightJoystick = rightJoystickBackgroundImage
                        ? rightJoystickBackgroundImage->gameObject()->GetComponent<RightJoystick>()
                        : nullptr;
    if (!rightJoystick) {
        Log::Error("There is no RightJoystick script attached to Right Joystick game object.");
        return;
    }
    if (rightJoystickBackgroundImage) rightJoystickBackgroundImage->SetEnabled(rightJoyStickAlwaysVisible);
    rightJoystickHandleImage = FirstChildImage(rightJoystick);
    if (!rightJoystickHandleImage)
        Log::Error("There is no right joystick handle attached to this script.");
    else
        rightJoystickHandleImage->SetEnabled(rightJoyStickAlwaysVisible);
}

void RightJoystickTouchContoller::FixedUpdate() {
    float halfW = std::floor(Input::screenSize().x / 2.0f);
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch& t = Input::GetTouch(i);
        if (t.phase == TouchPhase::Began && t.position.x > halfW) {
            // The newest finger to land on the right takes over; lifting an earlier one then no
            // longer matches the branch below.
            rightSideFingerID = t.fingerId;
            PlaceOnBegin(rightJoystick, rightJoystickBackgroundImage, rightJoystickHandleImage, t.position, true);
        } else if (t.phase == TouchPhase::Ended && t.fingerId == rightSideFingerID) {
            Show(rightJoystickBackgroundImage, rightJoystickHandleImage, rightJoyStickAlwaysVisible);
        }
    }
}

}  // namespace ka
