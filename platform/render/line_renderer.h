// SPDX-License-Identifier: MIT
#pragma once
// A polyline with widths and colours ramped from start to end (bowstrings, ropes, gauges).
#include <vector>

#include "platform/render/renderer.h"

namespace ka {

/// No line is drawn thinner than this many pixels (a width of 0 still draws nothing).
inline constexpr float kMinLinePixels = 1.0f;

class LineRenderer : public Renderer {
public:
    std::vector<Vec2> points;
    bool useWorldSpace = true;  // otherwise points are in the object's local frame
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();

    void SetPosition(std::size_t index, Vec2 p) {
        if (index >= points.size()) points.resize(index + 1);
        points[index] = p;
    }
    void Draw(const DrawContext& ctx) override;
};

}  // namespace ka
