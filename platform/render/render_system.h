#pragma once
// Renderables and UI of one World (placeholder until the render module lands).
namespace ka {
class World;
class RenderSystem {
public:
    explicit RenderSystem(World& world) : m_world(world) {}
    /// Routes this frame's touches to UI elements (press, drag, release).
    void RoutePointerEvents() {}
    /// Advances particles and other frame-driven visuals by scaled seconds.
    void Update(float /*dt*/) {}
private:
    World& m_world;
};
}  // namespace ka
