// SPDX-License-Identifier: MIT
#pragma once
// The impact spark a weapon restarts where it strikes: a burst of streaks and, for a
// hard blow, a bright ring, both sized by how hard the hit was; it switches itself off
// again. The burst draws from its own generator, never from the game's seeded Random.
#include <vector>

#include "platform/render/renderer.h"
#include "platform/util/math.h"

namespace ka {

class GameObject;
class World;

/// The burst's look for a hit of strength 0 (a graze) to 1 (the hardest blow).
struct SparkBurstShape {
    int count = 0;
    float speed = 0.0f;       // units per second, the fastest streak
    float lifetime = 0.0f;    // seconds, the longest-lived streak
    float width = 0.0f;       // world units
    float ringRadius = 0.0f;  // world units the ring grows to; 0: no ring
};
SparkBurstShape SparkShapeFor(float strength);

/// Draws and moves one burst's streaks; the effect object carries it.
class HitSparks : public Renderer {
public:
    Color tint = Color::White();
    struct Spark {
        Vec2 position, velocity;
        float age = 0.0f, lifetime = 0.3f;
    };
    /// Starts a burst of `strength` at the object's position (the previous one ends).
    void Burst(float strength);
    /// Moves the streaks on by `dt` seconds of game time.
    void Advance(float dt);
    const std::vector<Spark>& sparks() const { return m_sparks; }
    float ringAge() const { return m_ringAge; }
    void Draw(const DrawContext& ctx) override;

private:
    std::vector<Spark> m_sparks;
    Vec2 m_origin;
    float m_width = 0.08f;
    float m_ringRadius = 0.0f, m_ringAge = 1e9f;
};

/// Builds an inactive hit effect named `name` tinted `tint` (under `parent` when given).
/// Activating it bursts sparks as hard as its HitBurstStrength says (a middling burst by
/// default); it deactivates itself 25 physics steps later.
GameObject* BuildHitEffect(World& world, const char* name, Color tint, GameObject* parent = nullptr);

}  // namespace ka
