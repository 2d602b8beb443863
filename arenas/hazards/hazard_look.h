// SPDX-License-Identifier: MIT
#pragma once
// Small helpers the arena hazards share: a sprite drawn as its own colour times a tint
// (so a white tint shows the arena's colour unchanged), and a rescale that keeps the
// physics engine from being handed a collider too small to have a shape.
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/util/math.h"

namespace ka {

/// Remembers a sprite's own colour the first time it is tinted and draws it as that
/// colour multiplied by the tint, channel by channel.
class SpriteTint {
public:
    void Set(SpriteRenderer* sprite, Color tint) {
        if (!sprite) return;
        if (sprite != m_sprite) {
            m_sprite = sprite;
            m_base = sprite->color;
        }
        sprite->color = {m_base.r * tint.r, m_base.g * tint.g, m_base.b * tint.b, m_base.a * tint.a};
    }

private:
    SpriteRenderer* m_sprite = nullptr;
    Color m_base = Color::White();
};

/// Below this scale factor a hazard's colliders are switched off rather than rebuilt.
inline constexpr float kHazardMinSolidScale = 0.02f;

/// Sets `object`'s local scale; its own colliders take part only while both axes are at
/// least kHazardMinSolidScale (a shrinking or growing block has no shape at nothing).
inline void SetHazardScale(GameObject& object, Vec2 scale) {
    const bool solid = scale.x >= kHazardMinSolidScale && scale.y >= kHazardMinSolidScale;
    for (Collider* c : object.GetComponents<Collider>())
        if (!solid && c->enabled()) c->SetEnabled(false);
    object.transform().SetLocalScale(scale);
    for (Collider* c : object.GetComponents<Collider>())
        if (solid && !c->enabled()) c->SetEnabled(true);
}

}  // namespace ka
