// SPDX-License-Identifier: MIT
#include "scenes/prefabs/hit_effect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/destroy_in_time.h"
#include "core/hit_feel.h"
#include "platform/render/render_backend.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

namespace ka {

namespace {

// Makes the burst of sparks shown where a blow lands. BuildHitEffect assembles an inactive object;
// activating it runs BurstOnEnable, which passes the stored strength to HitSparks::Burst, and
// Burst sizes the streaks and the ring through SparkShapeFor. From then on Advance ages and moves
// the streaks on each update, and Draw turns whatever is still alive into one list of triangles.
constexpr int kLifeSteps = 25;
constexpr float kGravity = 9.0f;
constexpr float kRingSeconds = 0.14f;
constexpr int kRingSegments = 20;

// The sparks' own generator: a seeded fight draws the same numbers whatever sparks fly.
float Unit() {
    // The state is shared by every effect. It must never be zero, since the shifts and xors would
    // then yield zero forever; from a nonzero seed they cannot reach it. The 24 bits kept fit a
    // float exactly, so the result stays below 1.
    static std::uint64_t x = 0xD1B54A32D192ED03ull;
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    return static_cast<float>((x >> 40) & 0xFFFFFF) / static_cast<float>(0x1000000);
}

// Bursts whenever the effect is (re)activated and moves its streaks on game time, so a
// hit-stop holds them in the air with everything else.
class BurstOnEnable : public Behaviour {
public:
    HitSparks* sparks = nullptr;
    HitBurstStrength* strength = nullptr;
    void OnEnable() override {
        // The strength is read only at this moment, so it has to be set before the object is
        // activated; a later change counts for the next burst.
        if (sparks) sparks->Burst(strength ? strength->strength : 0.5f);
    }
    void Update() override {
        if (sparks) sparks->Advance(Time::deltaTime());
    }
};

}  // namespace

// Strengths outside 0 to 1 are clamped. A strength of 0.5 gives 19 streaks, a top speed of 17, a
// lifetime of 0.27 s and a ring of 1.2 units; below 0.3 there is no ring.
SparkBurstShape SparkShapeFor(float strength) {
    const float s = std::clamp(strength, 0.0f, 1.0f);
    SparkBurstShape b;
    b.count = 8 + static_cast<int>(std::lround(22.0f * s));
    b.speed = 8.0f + 18.0f * s;
    b.lifetime = 0.16f + 0.22f * s;
    b.width = 0.07f + 0.09f * s;
    b.ringRadius = s >= 0.3f ? 0.6f + 1.2f * s : 0.0f;
    return b;
}

void HitSparks::Burst(float strength) {
    const SparkBurstShape shape = SparkShapeFor(strength);
    // The origin is copied once, so the ring and flash stay where the blow landed even if the
    // object moves afterwards.
    m_origin = transform().position();
    m_width = shape.width;
    m_ringRadius = shape.ringRadius;
    m_ringAge = 0.0f;
    m_sparks.clear();
    for (int i = 0; i < shape.count; ++i) {
        const float angle = 360.0f * Unit();
        // Each streak gets 45 to 100 percent of the top speed and, below, 60 to 100 percent of the
        // longest lifetime, so the burst spreads and thins out unevenly.
        const float speed = shape.speed * (0.45f + 0.55f * Unit());
        m_sparks.push_back(
            {m_origin, Vec2::Rotate({speed, 0.0f}, angle), 0.0f, shape.lifetime * (0.6f + 0.4f * Unit())});
    }
}

void HitSparks::Advance(float dt) {
    // Written as a negation so that a NaN step is turned away along with zero and negative ones.
    if (!(dt > 0.0f)) return;
    m_ringAge += dt;
    for (Spark& p : m_sparks) {
        p.age += dt;
        // Drag: a step of 0.02 s keeps 96 percent of the velocity. The floor at zero stops a step
        // longer than half a second from reversing the flight.
        p.velocity = p.velocity * std::max(0.0f, 1.0f - 2.0f * dt);
        p.velocity.y -= kGravity * dt;
        p.position += p.velocity * dt;
    }
    // Draw relies on this removal: the survivors have age below lifetime, so its remaining-life
    // fraction stays above zero.
    std::erase_if(m_sparks, [](const Spark& p) { return p.age >= p.lifetime; });
}

void HitSparks::Draw(const DrawContext& ctx) {
    std::vector<Vertex> verts;
    std::vector<int> idx;
    const Color hot = Color::Lerp(tint, Color(1.0f, 1.0f, 0.9f), 0.75f);
    // Warmer and more saturated than the tint, so the streaks read on a pale sky too.
    const Color ember = Color::Lerp(tint, Color(1.0f, 0.45f, 0.08f), 0.5f);
    if (m_ringRadius > 0.0f && m_ringAge < kRingSeconds) {
        const float t = m_ringAge / kRingSeconds;
        // The flash of the blow: a soft white disc that shrinks away.
        const float flash = m_ringRadius * 0.45f * (1.0f - t);
        const int centre = static_cast<int>(verts.size());
        verts.push_back({ctx.ToPixel(m_origin), hot.withAlpha(0.95f * (1.0f - t))});
        // One rim point more than there are segments: the last repeats the first, so the fan
        // closes without wrapping its indices.
        for (int i = 0; i <= kRingSegments; ++i)
            verts.push_back(
                {ctx.ToPixel(m_origin + Vec2::Rotate({flash, 0}, 360.0f * static_cast<float>(i) / kRingSegments)),
                 hot.withAlpha(0.0f)});
        for (int i = 0; i < kRingSegments; ++i)
            for (int k : {centre, centre + 1 + i, centre + 2 + i}) idx.push_back(k);
        // The ring: a thin band that grows and fades, the shock of it.
        const float outer = m_ringRadius * (0.35f + 0.65f * std::sqrt(t));
        const float inner = outer * (0.72f + 0.2f * t);
        const Color c = Color::Lerp(hot, ember, 0.6f).withAlpha(0.9f * (1.0f - t));
        for (int i = 0; i < kRingSegments; ++i) {
            const float a0 = 360.0f * static_cast<float>(i) / kRingSegments;
            const float a1 = 360.0f * static_cast<float>(i + 1) / kRingSegments;
            const int base = static_cast<int>(verts.size());
            verts.push_back({ctx.ToPixel(m_origin + Vec2::Rotate({outer, 0}, a0)), c});
            verts.push_back({ctx.ToPixel(m_origin + Vec2::Rotate({outer, 0}, a1)), c});
            verts.push_back({ctx.ToPixel(m_origin + Vec2::Rotate({inner, 0}, a1)), ember.withAlpha(0.0f)});
            verts.push_back({ctx.ToPixel(m_origin + Vec2::Rotate({inner, 0}, a0)), ember.withAlpha(0.0f)});
            for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
        }
    }
    // Each spark a streak along its flight: a white-hot head and an ember tail.
    for (const Spark& p : m_sparks) {
        const float life = 1.0f - p.age / p.lifetime;
        const float speed = p.velocity.magnitude();
        // A streak that has almost stopped has no usable direction, so it points right instead of
        // dividing by nearly zero.
        const Vec2 dir = speed > 1e-3f ? p.velocity / speed : Vec2{1, 0};
        const Vec2 side = Vec2{-dir.y, dir.x} * (m_width * (0.5f + 0.5f * life) * 0.5f);
        // The tail grows with speed: 17 units per second gives 1.36 units, while 26 would give
        // 2.08 and is cut to 1.6. The lower bound is at most 0.32, as widths end at 0.16, so the
        // clamp's limits stay in order.
        const Vec2 tail = p.position - dir * std::clamp(speed * 0.08f, 2.0f * m_width, 1.6f);
        const Color head = Color::Lerp(ember, hot, life).withAlpha(std::min(1.0f, 1.5f * life));
        const Color end = ember.withAlpha(0.25f * life);
        const int base = static_cast<int>(verts.size());
        verts.push_back({ctx.ToPixel(p.position + side), head});
        verts.push_back({ctx.ToPixel(p.position + dir * m_width * 0.6f), head});
        verts.push_back({ctx.ToPixel(p.position - side), head});
        verts.push_back({ctx.ToPixel(tail), end});
        for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
    }
    if (!idx.empty()) ctx.backend.FillTriangles(verts, idx);
}

GameObject* BuildHitEffect(World& w, const char* name, Color tint, GameObject* parent) {
    GameObject* o = w.CreateObject(name, parent);
    // Switched off before the components go on, so that building the effect does not set off a
    // burst.
    o->SetActive(false);
    auto* sparks = o->AddComponent<HitSparks>();
    sparks->tint = tint;
    sparks->sortingOrder = 20;
    auto* strength = o->AddComponent<HitBurstStrength>();
    auto* burst = o->AddComponent<BurstOnEnable>();
    burst->sparks = sparks;
    burst->strength = strength;
    o->AddComponent<DestroyInTime>()->timeToDesactive = kLifeSteps;
    return o;
}

}  // namespace ka
