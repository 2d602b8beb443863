// SPDX-License-Identifier: MIT
#pragma once
// A weapon's picture on a card: the outlines of the weapon object's own shapes, fitted
// into the card's rectangle.
#include <vector>

#include "platform/render/ui.h"

namespace ka {

struct IconShape {
    std::vector<Vec2> points;  // any units; the icon fits their bounds into its rectangle
    Color color;
};

class WeaponIcon : public Graphic {
public:
    WeaponIcon() { raycastTarget = false; }
    std::vector<IconShape> shapes;  // back to front
    bool dimmed = false;            // a locked weapon shows darker
    void DrawUI(RenderBackend& backend, const ScreenRect& rect, float scale) override;
};

}  // namespace ka
