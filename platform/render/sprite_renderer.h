// SPDX-License-Identifier: MIT
#pragma once
// Procedural sprites: rectangles, rounded rectangles, circles, capsules and polygons in
// the object's local units, drawn with its world pose and scale.
#include <vector>

#include "platform/render/renderer.h"

namespace ka {

enum class SpriteShape { Rect, RoundedRect, Circle, Capsule, Polygon };

class SpriteRenderer : public Renderer {
public:
    SpriteShape shape = SpriteShape::Rect;
    Vec2 size{1, 1};            // local units; a circle uses size.x as its diameter
    float cornerRadius = 0.1f;  // rounded rectangles
    std::vector<Vec2> points;   // polygon, local units
    Vec2 offset;                // local units
    bool flipX = false;
    bool flipY = false;
    Color outlineColor = Color::Clear();
    float outlineWidth = 0.0f;  // local units; 0 draws no outline

    void Draw(const DrawContext& ctx) override;
    /// Rect sprites: the fill ramps from `color` along the bottom edge to `topColor`
    /// along the top (local y), e.g. one step of a sky.
    bool verticalGradient = false;
    Color topColor = Color::White();

    /// The outline in world space (tests and hit checks use it).
    std::vector<Vec2> WorldOutline(float grow = 0.0f) const;
    /// The same, with round shapes given as many corners as their size on screen needs
    /// at `pixelsPerUnit` (0 gives the fixed counts above).
    std::vector<Vec2> WorldOutline(float grow, float pixelsPerUnit) const;
};

}  // namespace ka
