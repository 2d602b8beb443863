// SPDX-License-Identifier: MIT
#pragma once
// Components hang on scene objects; behaviours are the components with game hooks.
#include <cstdint>

#include "platform/scene/object.h"

namespace ka {

class GameObject;
class Transform;
class World;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return m_gameObject; }
    Transform& transform() const;
    World& world() const;

    /// The component's own switch. Engine components (bodies, colliders, renderers)
    /// stop acting while disabled; behaviours get no hooks.
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    /// Enabled and on an object that is active in the tree.
    bool isActiveAndEnabled() const;

    // Engine-side notifications, for the platform's own components.
    /// The object became active or inactive in the tree, or the component was switched.
    virtual void OnActiveChanged(bool /*activeAndEnabled*/) {}
    /// The object's world pose changed by assignment (not by physics); `scaleChanged`
    /// when its world scale may have changed.
    virtual void OnTransformChanged(bool /*scaleChanged*/) {}
    /// The object's layer changed.
    virtual void OnLayerChanged() {}

    /// The engine kinds the per-step paths look for, tagged by their constructors so
    /// that contact dispatch and the hook passes need no dynamic_cast.
    enum Kind : std::uint8_t { kBehaviourKind = 1, kColliderKind = 2, kRigidBodyKind = 4 };
    bool isKind(Kind k) const { return (m_kind & k) != 0; }

protected:
    Component() = default;
    void AddKind(Kind k) { m_kind = static_cast<std::uint8_t>(m_kind | k); }

private:
    friend class GameObject;
    friend class World;
    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_lastActive = false;  // what OnActiveChanged last reported
    std::uint8_t m_kind = 0;
};

}  // namespace ka
