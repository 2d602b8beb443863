// SPDX-License-Identifier: MIT
#pragma once
// A scene object: name, tag, layer, activation, a transform, components and children.
// Objects are created and destroyed through the World that owns them.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/util/assert.h"

namespace ka {

class World;

class GameObject : public Object {
public:
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";

    /// Collision layer, 0 to 31. Changing it re-filters the object's colliders.
    int layer() const { return m_layer; }
    void SetLayer(int layer);

    /// The object's own flag, and whether it and all its ancestors are active.
    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    World& world() const { return *m_world; }

    GameObject* parent() const { return m_parent; }
    const std::vector<GameObject*>& children() const { return m_children; }
    /// Re-parents; the world pose is kept when `worldPositionStays`.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    /// Direct child by name, or a path "a/b/c" of them; inactive children included.
    GameObject* FindChild(std::string_view path) const;
    GameObject* root();
    bool IsDescendantOf(const GameObject* ancestor) const;

    /// Adds a component. Outside a template build, on an active object, a behaviour
    /// gets Awake and OnEnable before this returns.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// First match on this object or below it, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* c : m_children)
            if (auto* t = c->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    /// First match on this object or above it.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->m_parent)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    bool CompareTag(std::string_view t) const { return tag == t; }
    /// Marked for destruction at the end of this frame.
    bool destroying() const { return m_destroying; }
    bool keptAcrossLoads() const { return m_dontDestroy; }

private:
    friend class World;
    friend class Transform;
    GameObject(World* world, std::string name);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !m_activeInHierarchy) return;
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto* c : m_children) c->CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component);
    void NotifyTransformChanged(bool scaleChanged);

    World* m_world;
    Transform m_transform{this};
    GameObject* m_parent = nullptr;
    std::vector<GameObject*> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;  // set when the object enters the world
    bool m_everActive = false;
    bool m_destroying = false;
    bool m_dontDestroy = false;
    bool m_pendingAwake = false;  // built inside a template; woken when the build ends
    bool m_doomed = false;        // in the tree that World::DestroyNow is removing
    std::size_t m_slot = 0;       // index in the world's object list
};

}  // namespace ka
