// SPDX-License-Identifier: MIT
#include "platform/render/camera.h"

#include "platform/input/input_state.h"
#include "platform/scene/world.h"
#include "platform/time/presentation.h"

namespace ka {

// Maps between screen pixels and world units for the view being shown, and picks the camera to
// show. Both conversions share the centre, scale and rotation, so they undo each other; shake,
// zoom and focus enter only through viewCenter and viewSize, leaving the object's transform alone.
Camera* Camera::main() {
    World* w = World::current();
    if (!w) return nullptr;
    Camera* any = nullptr;
    for (Camera* c : w->FindObjectsOfType<Camera>()) {
        if (!c->enabled()) continue;
        if (c->gameObject()->name == "Main Camera" || c->gameObject()->tag == "MainCamera") return c;
        if (!any) any = c;
    }
    return any;
}

Vec2 Camera::viewCenter() const {
    Vec2 c = transform().position();
    if (!Presentation::enabled()) return c;
    const float w = Presentation::focusWeight();
    // Weight 0 keeps the camera's own position and 1 lands on the focus; shake is added
    // afterwards, so the blend does not dampen it.
    if (w > 0.0f) c = c + (Presentation::zoomFocus() - c) * w;
    return c + Presentation::shakeOffset();
}

float Camera::viewSize() const {
    return Presentation::enabled() ? orthographicSize / Presentation::zoom() : orthographicSize;
}

Vec2 Camera::screenSize() const { return world().input().screenSize(); }
float Camera::pixelsPerUnit() const {
    const float size = viewSize();
    // A 600-pixel-high screen at view size 5 gives 60 pixels per unit.
    return size > 0.0f ? screenSize().y / (2.0f * size) : 1.0f;
}
float Camera::aspect() const {
    Vec2 s = screenSize();
    return s.y > 0 ? s.x / s.y : 1.0f;
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
    Vec2 s = screenSize();
    float ppu = pixelsPerUnit();
    Vec2 local = (screen - s * 0.5f) / ppu;
    return viewCenter() + Vec2::Rotate(local, transform().rotation());
}

Vec2 Camera::WorldToScreenPoint(Vec2 worldPoint) const {
    Vec2 s = screenSize();
    Vec2 local = Vec2::Rotate(worldPoint - viewCenter(), -transform().rotation());
    return local * pixelsPerUnit() + s * 0.5f;
}

}  // namespace ka
