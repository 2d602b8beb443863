// SPDX-License-Identifier: MIT
#include "menus/world_control.h"

#include <algorithm>

#include "core/game_manager.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/ui.h"
#include "platform/scene/world.h"

namespace ka {

namespace {
// A control under a shown pop-up must not take the presses aimed at the pop-up.
bool Reachable(const GameObject* o) {
    // Of the enabled panels, the one with the highest shownOrder is on top and alone decides.
    ModalPanel* top = nullptr;
    for (ModalPanel* p : o->world().FindObjectsOfType<ModalPanel>())
        if (p->enabled() && (!top || p->shownOrder() > top->shownOrder())) top = p;
    if (!top) return true;
    // The walk starts at the object itself and climbs its parents, so a control inside the top
    // pop-up stays reachable and one outside it does not.
    for (const GameObject* g = o; g; g = g->parent())
        if (g == top->gameObject()) return true;
    return false;
}
}  // namespace

void WorldControl::Start() {
    // Made at start, after the menu's arena, so a press finds the control before the
    // scenery behind it.
    GameObject* t = world().CreateObject(controlName);
    t->tag = controlTag;
    // As a trigger it can be found by the router without pushing bodies in the arena.
    t->AddComponent<BoxCollider>()->SetIsTrigger(true);
    m_target = t;
    Place();
}

// The target is not parented to the button, so its active state and its lifetime are carried over
// by hand here, in OnDisable and in OnDestroy. Before Start there is no target and the call does
// nothing.
void WorldControl::OnEnable() {
    if (GameObject* t = m_target.get()) t->SetActive(true);
}

void WorldControl::OnDisable() {
    if (GameObject* t = m_target.get()) t->SetActive(false);
}

void WorldControl::OnDestroy() {
    if (GameObject* t = m_target.get()) world().Destroy(t);
}

// Repeated each frame because the button, the camera or the top pop-up may have changed since the
// last one.
void WorldControl::LateUpdate() { Place(); }

Vec2 WorldControl::ScreenCentre() const {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    return rt ? rt->scaledScreenRect().center() : Vec2{};
}

void WorldControl::Place() {
    GameObject* t = m_target.get();
    auto* rt = gameObject()->GetComponent<RectTransform>();
    Camera* cam = Camera::main();
    if (!t || !rt || !cam) return;
    bool reach = Reachable(gameObject());
    if (t->activeSelf() != reach) t->SetActive(reach);
    ScreenRect r = rt->scaledScreenRect();
    float ppu = cam->pixelsPerUnit();
    // The size below is divided by this value.
    if (ppu <= 0.0f) return;
    t->transform().SetPosition(cam->ScreenToWorldPoint(r.center()));
    // Pixels become world units: a button 200 pixels wide at 100 pixels per unit gets a box 2
    // units wide. The floor of 0.01 keeps a collapsed button from giving a box of zero size.
    Vec2 size{std::max(r.size().x / ppu, 0.01f), std::max(r.size().y / ppu, 0.01f)};
    // The position is written every time, the collider's size only when it changed.
    if (size != m_size) {
        m_size = size;
        if (auto* box = t->GetComponent<BoxCollider>()) box->SetSize(size);
    }
}

void WorldControl::Press() {
    if (GameManager* hub = GameManager::instance.get()) hub->checkTouch(ScreenCentre());
}

}  // namespace ka
