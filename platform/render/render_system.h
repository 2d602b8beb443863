// SPDX-License-Identifier: MIT
#pragma once
// Renderables and UI of one World: draws the world through the main camera, then the
// canvases, and routes pointer input to UI elements.
#include <unordered_map>
#include <vector>

#include "platform/render/ui.h"

namespace ka {

class World;
class Renderer;
class ParticleSystem;
class RenderBackend;

class RenderSystem {
public:
    explicit RenderSystem(World& world) : m_world(world) {}

    /// Routes this frame's touches to UI elements (press, drag, release); the frame
    /// loop calls it after the physics steps and before Update.
    void RoutePointerEvents();
    /// Advances particles by scaled seconds.
    void Update(float dt);
    /// Draws the whole frame (world, then UI) into `backend`; does not present.
    void Draw(RenderBackend& backend);
    /// The topmost raycast-target graphic under a screen point, or null.
    GameObject* RaycastUI(Vec2 screen, Canvas** canvasOut = nullptr) const;

    void Register(Renderer* r);
    void Unregister(Renderer* r);
    void Register(Canvas* c);
    void Unregister(Canvas* c);
    std::size_t rendererCount() const { return m_renderers.size(); }
    /// Renderers and graphics drawn in the last Draw.
    std::size_t lastDrawCount() const { return m_lastDrawCount; }

private:
    struct Press {
        Ref<GameObject> target;
        Camera* camera = nullptr;
        Vec2 pressPosition;
        Vec2 lastPosition;
    };
    void DrawCanvas(RenderBackend& backend, Canvas* canvas);
    void DrawUITree(RenderBackend& backend, GameObject* o, float scale);

    World& m_world;
    std::vector<Renderer*> m_renderers;        // unordered; Draw sorts
    std::vector<ParticleSystem*> m_particles;  // the registered particle systems, so Update skips the rest
    std::vector<Canvas*> m_canvases;
    std::uint64_t m_nextOrder = 1;
    std::unordered_map<int, Press> m_presses;  // by finger id
    std::size_t m_lastDrawCount = 0;
};

}  // namespace ka
