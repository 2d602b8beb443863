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

    /// Where the view looks and its half height: the object's position and
    /// `orthographicSize`, with the shake and the zoom of the moment on top (both are
    /// only in what is shown; the object itself stays put).
    Vec2 viewCenter() const;
    float viewSize() const;

    /// Screen pixels (origin bottom-left) to world units, and back, through the view shown.
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec2 world) const;
    /// Pixels per world unit of the view shown at the current screen size.
    float pixelsPerUnit() const;
    float aspect() const;
    Vec2 screenSize() const;
};

}  // namespace ka
