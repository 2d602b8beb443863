// SPDX-License-Identifier: MIT
#include "weapons/effects/explosion.h"

#include "core/game_manager.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

namespace ka {

void explosion::Awake() { m_startScale = transform().localScale(); }

// A pooled blast would otherwise come back at the size the last one ended with.
void explosion::OnEnable() { transform().SetLocalScale(m_startScale); }

void explosion::Update() {
    GameManager* hub = GameManager::instance.get();
    if (hub && hub->_isStop) return;
    const float grow = kGrowthPerSecond * Time::deltaTime();
    if (grow <= 0.0f) return;
    const Vec2 s = transform().localScale();
    transform().SetLocalScale({s.x + grow, s.y + grow});
}

}  // namespace ka
