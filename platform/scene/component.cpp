// SPDX-License-Identifier: MIT
#include "platform/scene/component.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace ka {

// Reaches the transform and world through the owning object, so both need an attached component;
// SetEnabled tells the world only of real changes, and before attachment merely stores the flag.
Transform& Component::transform() const { return m_gameObject->transform(); }
World& Component::world() const { return m_gameObject->world(); }

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    if (m_gameObject) m_gameObject->world().ComponentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const { return m_enabled && m_gameObject && m_gameObject->activeInHierarchy(); }

}  // namespace ka
