// SPDX-License-Identifier: MIT
#include "platform/render/render_system.h"

#include <algorithm>

#include "platform/input/input_state.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_backend.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"

namespace ka {

// Keeps the lists of live renderers, particle systems and canvases and turns them into frames and
// pointer events. An order number, drawn from one shared counter at first registration, survives
// switching off and on and breaks ties between equal sorting orders. Draw sorts copies of the
// lists and paints the world first, then the UI; RaycastUI searches the canvases in the opposite
// order, so a hit is the element painted last. RoutePointerEvents binds a finger to the object it
// pressed until release.
void RenderSystem::Register(Renderer* r) {
    r->m_registered = true;
    if (r->m_order == 0) {
        r->m_order = m_nextOrder++;
        r->m_particles = dynamic_cast<ParticleSystem*>(r);  // once per renderer, not per frame
    }
    // Draw sorts by order, so the list's own order does not matter: removal swaps.
    r->m_slot = m_renderers.size();
    m_renderers.push_back(r);
    if (r->m_particles) m_particles.push_back(r->m_particles);
}

// Fills the gap with the last entry: removing A from [A, B, C] leaves [C, B], with C's slot now 0.
// The list stays untouched when r is not at its recorded slot.
void RenderSystem::Unregister(Renderer* r) {
    r->m_registered = false;
    std::size_t slot = r->m_slot;
    if (slot < m_renderers.size() && m_renderers[slot] == r) {
        m_renderers[slot] = m_renderers.back();
        m_renderers[slot]->m_slot = slot;
        m_renderers.pop_back();
    }
    // Particles keep registration order: their draws come from the shared random stream.
    if (r->m_particles)
        m_particles.erase(std::remove(m_particles.begin(), m_particles.end(), r->m_particles), m_particles.end());
}

void RenderSystem::Register(Canvas* c) {
    c->m_registered = true;
    if (c->m_order == 0) c->m_order = m_nextOrder++;
    m_canvases.push_back(c);
}

void RenderSystem::Unregister(Canvas* c) {
    c->m_registered = false;
    m_canvases.erase(std::remove(m_canvases.begin(), m_canvases.end(), c), m_canvases.end());
}

void RenderSystem::Update(float dt) {
    // Index loop: a simulation may not register renderers, but stay safe if it does.
    for (std::size_t i = 0; i < m_particles.size(); ++i) m_particles[i]->Simulate(dt);
}

// Without a main camera the frame is cleared to black and only the UI is drawn. BeginFrame is
// called here but EndFrame is left to the caller.
void RenderSystem::Draw(RenderBackend& backend) {
    Vec2 screen{static_cast<float>(backend.width()), static_cast<float>(backend.height())};
    m_world.input().SetScreenSize(screen);
    m_lastDrawCount = 0;
    Camera* cam = Camera::main();
    backend.BeginFrame(cam ? cam->backgroundColor : Color::Black());
    if (cam) {
        DrawContext ctx{backend, cam->viewCenter(), cam->transform().rotation(), cam->pixelsPerUnit(), screen};
        // Sorting m_renderers itself would invalidate every m_slot that Unregister relies on, so a
        // copy is sorted.
        std::vector<Renderer*> order = m_renderers;
        std::stable_sort(order.begin(), order.end(), [](Renderer* a, Renderer* b) {
            return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->m_order < b->m_order;
        });
        for (Renderer* r : order) {
            r->Draw(ctx);
            ++m_lastDrawCount;
        }
    }
    std::vector<Canvas*> canvases = m_canvases;
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->m_order < b->m_order;
    });
    for (Canvas* c : canvases) DrawUITree(backend, c->gameObject(), c->scaleFactor());
}

// Depth first, parent before children, so children paint over their parent. An inactive object
// hides its whole subtree; one without a RectTransform draws nothing itself, but its children are
// still visited.
void RenderSystem::DrawUITree(RenderBackend& backend, GameObject* o, float scale) {
    if (!o->activeInHierarchy()) return;
    if (auto* rt = o->GetComponent<RectTransform>()) {
        ScreenRect rect = rt->scaledScreenRect();
        for (auto* g : o->GetComponents<Graphic>())
            if (g->enabled()) {
                g->DrawUI(backend, rect, scale);
                ++m_lastDrawCount;
            }
    }
    for (auto* child : o->children()) DrawUITree(backend, child, scale);
}

namespace {
// Must walk in the same order as DrawUITree, because RaycastUI takes the last match as the topmost
// one. An object is listed once however many of its graphics qualify.
void CollectTargets(GameObject* o, std::vector<GameObject*>& out) {
    if (!o->activeInHierarchy()) return;
    if (o->GetComponent<RectTransform>())
        for (auto* g : o->GetComponents<Graphic>())
            if (g->enabled() && g->raycastTarget) {
                out.push_back(o);
                break;
            }
    for (auto* c : o->children()) CollectTargets(c, out);
}
}  // namespace

GameObject* RenderSystem::RaycastUI(Vec2 screen, Canvas** canvasOut) const {
    std::vector<Canvas*> canvases = m_canvases;
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder > b->sortingOrder : a->m_order > b->m_order;
    });
    for (Canvas* c : canvases) {
        std::vector<GameObject*> targets;
        CollectTargets(c->gameObject(), targets);
        // Targets have a RectTransform by CollectTargets' own test, hence no null check below.
        for (auto it = targets.rbegin(); it != targets.rend(); ++it)
            if ((*it)->GetComponent<RectTransform>()->scaledScreenRect().Contains(screen)) {
                if (canvasOut) *canvasOut = c;
                return *it;
            }
    }
    return nullptr;
}

namespace {
// The press goes to the nearest object, from the hit one upwards, that has behaviours.
GameObject* Handler(GameObject* hit) {
    // The canvas object itself is still tested before the walk stops. Enabled state is not looked
    // at here; Send skips disabled behaviours.
    for (GameObject* o = hit; o; o = o->parent()) {
        if (!o->GetComponents<Behaviour>().empty()) return o;
        if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

template <class Fn>
void Send(GameObject* o, Fn&& fn) {
    for (auto* b : o->GetComponents<Behaviour>())
        if (b->isActiveAndEnabled()) fn(b);
}
}  // namespace

void RenderSystem::RoutePointerEvents() {
    const InputState& in = m_world.input();
    for (const Touch& t : in.touches()) {
        auto it = m_presses.find(t.fingerId);
        if (t.phase == TouchPhase::Began) {
            Canvas* canvas = nullptr;
            GameObject* hit = RaycastUI(t.position, &canvas);
            GameObject* target = hit ? Handler(hit) : nullptr;
            if (!target) continue;
            Press p{target, canvas ? canvas->worldCamera.get() : nullptr, t.position, t.position};
            m_presses[t.fingerId] = p;
            PointerEventData e{t.fingerId, t.position, {}, t.position, p.camera, target};
            Send(target, [&](Behaviour* b) { b->OnPointerDown(e); });
            continue;
        }
        if (it == m_presses.end()) continue;
        Press& p = it->second;
        GameObject* target = p.target.get();
        if (!target) {
            m_presses.erase(it);
            continue;
        }
        // Built before lastPosition moves on: pressed at (100, 200) and moved to (110, 205), the
        // delta is (10, 5) and the press position stays (100, 200).
        PointerEventData e{t.fingerId, t.position, t.position - p.lastPosition, p.pressPosition, p.camera, target};
        if (t.phase == TouchPhase::Moved) {
            p.lastPosition = t.position;
            Send(target, [&](Behaviour* b) { b->OnDrag(e); });
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            // p dangles after this erase; the handlers get e, which already holds copies of its
            // values.
            m_presses.erase(it);
            Send(target, [&](Behaviour* b) { b->OnPointerUp(e); });
        }
    }
}

}  // namespace ka
