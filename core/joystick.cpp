// SPDX-License-Identifier: MIT
#include "core/joystick.h"

#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/util/log.h"

namespace ka {

// Turns the finger's place on the disk into a capped input vector, moves the knob to match and
// slides the disk after a finger that pulls too far. Start pins the disk by its bottom-right
// corner, which OnDrag's arithmetic relies on. OnPointerUp zeroes the vector and centres the knob
// but leaves the disk where it was dragged.
void Joystick::Start() {
    Image* own = gameObject()->GetComponent<Image>();
    GameObject* child = gameObject()->children().empty() ? nullptr : gameObject()->children().front();
    Image* knob = child ? child->GetComponent<Image>() : nullptr;
    if (!own) Log::Error("There is no joystick image attached to this script.");
    if (!knob) Log::Error("There is no joystick handle image attached to this script.");
    if (!own || !knob) return;
    bgImage = own;
    joystickKnobImage = knob;
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    // Measured before the pivot and anchors change, so that SetScreenPosition below can put the
    // new pivot back on the old bottom-right corner.
    ScreenRect r = rt->screenRect();
    fourCornersArray[0] = r.min;
    fourCornersArray[1] = {r.min.x, r.max.y};
    fourCornersArray[2] = r.max;
    fourCornersArray[3] = {r.max.x, r.min.y};
    bgImageStartPosition = fourCornersArray[3];
    rt->pivot = {1, 0};
    rt->anchorMin = rt->anchorMax = m_right ? Vec2{1, 0} : Vec2{0, 0};
    rt->SetScreenPosition(bgImageStartPosition);
}

void Joystick::OnDrag(const PointerEventData& e) {
    IsTouching = true;
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    ScreenRect r = rt->screenRect();
    Vec2 size = r.size();
    if (size.x <= 0 || size.y <= 0) return;
    // Local point with the pivot at the bottom-right corner: x in -1..0, y in 0..1 on the disk.
    Vec2 local = e.position - rt->pivotScreenPosition();
    float x = local.x / size.x, y = local.y / size.y;
    // Puts zero at the disk's centre and 1 or -1 at its edges. The middle of the left edge has x =
    // -1 and y = 0.5, giving (-1, 0), which is then cut to (-0.25, 0).
    inputVector = {2 * x + 1, 2 * y - 1, 0};
    unNormalizedInput = inputVector;
    float len = inputVector.magnitude();
    if (len > 0.25f) inputVector = {inputVector.x / len * 0.25f, inputVector.y / len * 0.25f, 0};
    if (joystickKnobImage && joystickHandleDistance != 0)
        if (auto* krt = joystickKnobImage->gameObject()->GetComponent<RectTransform>())
            krt->anchoredPosition = {inputVector.x * rt->sizeDelta.x / static_cast<float>(joystickHandleDistance),
                                     inputVector.y * rt->sizeDelta.y / static_cast<float>(joystickHandleDistance)};
    if (!joystickStaysInFixedPosition && unNormalizedInput.magnitude() > inputVector.magnitude()) {
        Vec2 screen = Input::screenSize();
        // The position is that of the right edge, so the limits differ by side: on a 1920 pixel
        // screen a 200 pixel disk ranges over 200..960 on the left and 1160..1920 on the right.
        float halfW = std::floor(screen.x / 2.0f);
        Vec2 pos = rt->pivotScreenPosition();
        float nx =
            m_right ? Clamp(pos.x + e.delta.x, size.x + halfW, screen.x) : Clamp(pos.x + e.delta.x, size.x, halfW);
        float ny = Clamp(pos.y + e.delta.y, 0.0f, screen.y - size.y);
        rt->SetScreenPosition({nx, ny});
    }
}

void Joystick::OnPointerUp(const PointerEventData&) {
    inputVector = {};
    if (joystickKnobImage)
        if (auto* krt = joystickKnobImage->gameObject()->GetComponent<RectTransform>()) krt->anchoredPosition = {};
    IsTouching = false;
}

}  // namespace ka
