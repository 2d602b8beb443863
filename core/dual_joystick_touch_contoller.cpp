// SPDX-License-Identifier: MIT
#include "core/dual_joystick_touch_contoller.h"

#include <cmath>

#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/util/log.h"

namespace ka {

namespace joystick_touch {

// Shows, hides and moves the two on-screen joysticks as fingers come and go. Start must run first,
// since it finds the joysticks and their handle pictures and sets the resting visibility. After
// that each fixed step goes through the touches: a beginning touch is given to a screen half and
// remembered by finger id, and the matching end restores that half's resting visibility. Moving
// touches are ignored here.
Image* FirstChildImage(Joystick* joystick) {
    if (!joystick || joystick->gameObject()->children().empty()) return nullptr;
    return joystick->gameObject()->children().front()->GetComponent<Image>();
}

void Show(Image* background, Image* handle, bool visible) {
    if (background) background->SetEnabled(visible);
    if (handle) handle->SetEnabled(visible);
}

void PlaceOnBegin(Joystick* joystick, Image* background, Image* handle, Vec2 touch, bool right) {
    // Without a background, or without a rect transform on it, the touch changes nothing, not even
    // the handle.
    if (!background) return;
    auto* rt = background->gameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    Vec2 screen = Input::screenSize();
    float halfW = std::floor(screen.x / 2.0f);
    Vec2 size = rt->screenRect().size();
    bool fixed = joystick && joystick->joystickStaysInFixedPosition;
    // The limits keep the whole disk inside its half. On a screen 1000 wide with a disk 200 wide,
    // a left touch at 50 asks for 150 and gets 200, so the disk spans 0 to 200; a right touch at
    // 520 asks for 620 and gets 700, spanning 500 to 700.
    if (!fixed) {
        // The disk's position is its bottom-right corner: centre it under the finger.
        float x =
            right ? Clamp(touch.x + size.x / 2, size.x + halfW, screen.x) : Clamp(touch.x + size.x / 2, size.x, halfW);
        // The vertical position is the lower edge, so the top limit leaves room for the disk's
        // full height.
        float y = Clamp(touch.y - size.y / 2, 0.0f, screen.y - size.y);
        rt->SetScreenPosition({x, y});
        Show(background, handle, true);
        return;
    }
    Vec2 pos = rt->pivotScreenPosition();
    // A fixed joystick is not moved: it is shown only when the touch falls inside its rectangle,
    // which extends left and up from the pivot. A touch elsewhere leaves its visibility as it was.
    if (pos.x - size.x <= touch.x && touch.x <= pos.x && pos.y <= touch.y && touch.y <= pos.y + size.y)
        Show(background, handle, true);
}

}  // namespace joystick_touch

using namespace joystick_touch;

void DualJoystickTouchContoller::Start() {
    leftJoystick =
        leftJoystickBackgroundImage ? leftJoystickBackgroundImage->gameObject()->GetComponent<LeftJoystick>() : nullptr;
    // When the joystick is missing, its handle stays as configured and the background keeps its
    // visibility; touches on that half are still processed, as the helpers accept null pictures.
    if (!leftJoystick) {
        Log::Error("There is no LeftJoystick script attached to the Left Joystick game object.");
    } else {
        if (leftJoystickBackgroundImage) leftJoystickBackgroundImage->SetEnabled(leftJoystickAlwaysVisible);
        leftJoystickHandleImage = FirstChildImage(leftJoystick);
        if (!leftJoystickHandleImage)
            Log::Error("There is no left joystick handle image attached to this script.");
        else
            leftJoystickHandleImage->SetEnabled(leftJoystickAlwaysVisible);
    }
    rightJoystick = rightJoystickBackgroundImage
                        ? rightJoystickBackgroundImage->gameObject()->GetComponent<RightJoystick>()
                        : nullptr;
    if (!rightJoystick) {
        Log::Error("There is no RightJoystick script attached to Right Joystick game object.");
    } else {
        if (rightJoystickBackgroundImage) rightJoystickBackgroundImage->SetEnabled(rightJoystickAlwaysVisible);
        rightJoystickHandleImage = FirstChildImage(rightJoystick);
        if (!rightJoystickHandleImage)
            Log::Error("There is no right joystick handle attached to this script.");
        else
            rightJoystickHandleImage->SetEnabled(rightJoystickAlwaysVisible);
    }
}

void DualJoystickTouchContoller::FixedUpdate() {
    float halfW = std::floor(Input::screenSize().x / 2.0f);
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch& t = Input::GetTouch(i);
        if (t.phase == TouchPhase::Began) {
            // A touch exactly on the middle line belongs to neither half and is not remembered.
            if (t.position.x < halfW) {
                // The id is stored even if a fixed joystick was missed, so lifting that finger
                // still restores the resting visibility.
                leftSideFingerID = t.fingerId;
                PlaceOnBegin(leftJoystick, leftJoystickBackgroundImage, leftJoystickHandleImage, t.position, false);
            } else if (t.position.x > halfW) {
                rightSideFingerID = t.fingerId;
                PlaceOnBegin(rightJoystick, rightJoystickBackgroundImage, rightJoystickHandleImage, t.position, true);
            }
        } else if (t.phase == TouchPhase::Ended) {
            // Ids are not cleared when a finger lifts, so a reused id can match both halves. The
            // two tests are therefore independent, and each only puts its own side back to its
            // resting state.
            if (t.fingerId == leftSideFingerID)
                Show(leftJoystickBackgroundImage, leftJoystickHandleImage, leftJoystickAlwaysVisible);
            if (t.fingerId == rightSideFingerID)
                Show(rightJoystickBackgroundImage, rightJoystickHandleImage, rightJoystickAlwaysVisible);
        }
    }
}

}  // namespace ka
