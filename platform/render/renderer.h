// SPDX-License-Identifier: MIT
#pragma once
// Base of everything drawn in the world. Renderers register with the RenderSystem while
// active and enabled and are drawn by sorting order, then creation order.
#include <span>
#include <vector>

#include "platform/scene/component.h"
#include "platform/util/math.h"

namespace ka {

class RenderBackend;
class Camera;
class ParticleSystem;

/// World-to-pixel conversion for one frame.
struct DrawContext {
    RenderBackend& backend;
    Vec2 cameraPosition;
    float cameraRotation = 0.0f;
    float pixelsPerUnit = 1.0f;
    Vec2 screen;  // pixels

    /// World point to backend pixels (origin top-left).
    Vec2 ToPixel(Vec2 world) const {
        Vec2 local = Vec2::Rotate(world - cameraPosition, -cameraRotation) * pixelsPerUnit;
        return {screen.x * 0.5f + local.x, screen.y * 0.5f - local.y};
    }
    /// Fills a world-space polygon.
    void FillWorldPolygon(std::span<const Vec2> worldPoints, Color color) const;
};

class Renderer : public Component {
public:
    ~Renderer() override;
    int sortingOrder = 0;
    Color color = Color::White();

    virtual void Draw(const DrawContext& ctx) = 0;
    void OnActiveChanged(bool active) override;
    std::uint64_t registrationOrder() const { return m_order; }

private:
    friend class RenderSystem;
    std::uint64_t m_order = 0;
    std::size_t m_slot = 0;                 // index in the render system's list
    ParticleSystem* m_particles = nullptr;  // this renderer as a particle system, if it is one
    bool m_registered = false;
};

}  // namespace ka
