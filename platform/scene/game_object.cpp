// SPDX-License-Identifier: MIT
#include "platform/scene/game_object.h"

#include <algorithm>

#include "platform/scene/world.h"

namespace ka {

// Keeps the object tree and passes its changes on: layer and pose changes go straight to the
// components, while activation changes and new components go to the World, which decides on hooks.
// Parent and child links are raw pointers in both directions, so SetParent updates both sides. The
// object owns its components, but not its children.
GameObject::GameObject(World* world, std::string n) : name(std::move(n)), m_world(world) {}

GameObject::~GameObject() {
    // Components go in reverse order of addition, so a joint leaves before its body.
    while (!m_components.empty()) m_components.pop_back();
}

void GameObject::SetLayer(int layer) {
    KA_ASSERT(layer >= 0 && layer < 32, "layer out of range");
    if (m_layer == layer) return;
    m_layer = layer;
    for (auto& c : m_components) c->OnLayerChanged();
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    m_world->UpdateActive(this);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    KA_ASSERT(parent != this && (!parent || !parent->IsDescendantOf(this)), "parent cycle");
    if (parent == m_parent) return;
    // Taken before the links change, then turned into a local pose under the new parent: world
    // (12, 0) under an unrotated, unscaled parent at (10, 0) becomes local (2, 0). The local scale
    // is left alone.
    Vec2 pos = m_transform.position();
    float rot = m_transform.rotation();
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    m_parent = parent;
    if (parent) parent->m_children.push_back(this);
    if (worldPositionStays) m_transform.SetWorldPoseSilently(pos, rot);
    m_transform.ForgetPreviousPose();  // the local pose jumped; blending it would smear
    NotifyTransformChanged(true);
    m_world->UpdateActive(this);
}

// Walks one name per turn, so "a/b" looks for a child `a` here and then `b` in it. The first child
// with a matching name is taken without backtracking; an empty path yields this object.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto* c : cur->m_children)
            if (c->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->m_parent) o = o->m_parent;
    return o;
}

bool GameObject::IsDescendantOf(const GameObject* ancestor) const {
    for (const GameObject* o = m_parent; o; o = o->m_parent)
        if (o == ancestor) return true;
    return false;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // Set before the World is told, because the hooks it calls may use the component's object at
    // once.
    raw->m_gameObject = this;
    m_components.push_back(std::move(component));
    m_world->AttachComponent(this, raw);
}

void GameObject::NotifyTransformChanged(bool scaleChanged) {
    for (auto& c : m_components) c->OnTransformChanged(scaleChanged);
    for (auto* child : m_children) child->NotifyTransformChanged(scaleChanged);
}

}  // namespace ka
