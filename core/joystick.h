// SPDX-License-Identifier: MIT
#pragma once
// The on-screen joystick shared by both halves: a disk with a knob, turning the finger's
// position into an input vector of length at most 0.25.
#include "platform/render/ui.h"
#include "platform/scene/behaviour.h"

namespace ka {

struct Vec3 {
    float x = 0, y = 0, z = 0;
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
};

class Joystick : public Behaviour {
public:
    bool joystickStaysInFixedPosition = false;
    int joystickHandleDistance = 4;  // divisor of the disk size for the knob's travel
    Image* bgImage = nullptr;
    Image* joystickKnobImage = nullptr;
    Vec3 inputVector;
    Vec3 unNormalizedInput;
    Vec2 fourCornersArray[4];  // bottom-left, top-left, top-right, bottom-right (screen pixels)
    Vec2 bgImageStartPosition;
    bool IsTouching = false;

    void Start() override;
    void OnPointerDown(const PointerEventData& e) override { OnDrag(e); }
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    Vec3 GetInputDirection() const { return {inputVector.x, inputVector.y, 0}; }

protected:
    explicit Joystick(bool right) : m_right(right) {}

private:
    bool m_right;
};

}  // namespace ka
