// SPDX-License-Identifier: MIT
#pragma once
// Orthographic camera: its object's position is the view centre, `orthographicSize` is
// half the view height in world units.
#include "platform/scene/component.h"
#include "platform/util/math.h"

namespace ka {

class Camera : public Component {
public:
    float orthographicSize = 5.0f;
    Color backgroundColor = Color::Bytes(40, 44, 52);

    /// The first active camera named "Main Camera" or tagged "MainCamera", else any
    /// active camera; null when there is none.
    static Camera* main();

    /// Screen pixels (origin bottom-left) to world units, and back.
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec2 world) const;
    /// Pixels per world unit at the current screen size.
    float pixelsPerUnit() const;
    float aspect() const;
    Vec2 screenSize() const;
};

}  // namespace ka
