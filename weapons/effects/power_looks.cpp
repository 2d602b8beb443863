// SPDX-License-Identifier: MIT
#include "weapons/effects/power_looks.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/destroy_in_time.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/render_backend.h"
#include "platform/render/shapes.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace ka {

namespace {

// Draws weapon and power effects as layered lines and translucent shapes, computing their look
// from live scene state on each draw. Body velocity sets a streak's length, object scale drives a
// blast's growth and fade, and a lifetime counter dims the shield. The trail differs: it gathers
// positions in its late update and hands them to a separate line renderer. The blast and the
// shield share the colour helpers and the pixel-width ring below.
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color Lighten(Color c, float k) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }

// A closed ring of `widthPx` pixels through the world circle (c, r).
void Ring(const DrawContext& ctx, Vec2 c, float r, float widthPx, Color colour) {
    // A shape with no radius or opacity is dropped before any mesh is built.
    if (colour.a <= 0.0f || r <= 0.0f) return;
    std::vector<Vec2> px;
    // Points become pixels before the outline is thickened, so the width stays in pixels whatever
    // the zoom.
    for (Vec2 p : MakeCircle(c, r, 48)) px.push_back(ctx.ToPixel(p));
    TriangleMesh mesh = MakeThickPolyline(px, widthPx, widthPx, colour, colour, true);
    if (!mesh.indices.empty()) ctx.backend.FillTriangles(mesh.vertices, mesh.indices);
}

}  // namespace

// ---------------------------------------------------------------- ropes

void CoredLine::Draw(const DrawContext& ctx) {
    // Two passes: the full line first, then a core scaled by coreShare and coreShade on top. The
    // base class reads the member fields, so they are changed for the second pass and must be
    // restored, or the line would shrink and change shade with every draw.
    LineRenderer::Draw(ctx);
    const float w0 = startWidth, w1 = endWidth;
    const Color c0 = startColor, c1 = endColor;
    startWidth *= coreShare;
    endWidth *= coreShare;
    startColor = Shade(c0, coreShade);
    endColor = Shade(c1, coreShade);
    LineRenderer::Draw(ctx);
    startWidth = w0;
    endWidth = w1;
    startColor = c0;
    endColor = c1;
}

// ---------------------------------------------------------------- streaks

std::vector<Vec2> Streak::Tail() const {
    const RigidBody* b = body.get();
    if (!b && gameObject()) b = gameObject()->GetComponent<RigidBody>();
    if (!b) return {};
    const Vec2 v = b->velocity();
    const float speed = v.magnitude();
    // Written as a negated comparison so that a NaN speed also fails; infinity is caught by the
    // second test.
    if (!(speed >= minSpeed) || !std::isfinite(speed)) return {};
    const float len = std::min(maxLength, speed * seconds);
    const Vec2 head = transform().position();
    // The tail points against the motion. With velocity (6, 8) and seconds 0.1, speed is 10 and
    // length 1 if maxLength allows, so the tail ends at head minus (0.6, 0.8).
    return {head, head - v * (len / speed)};
}

void Streak::Draw(const DrawContext& ctx) {
    useWorldSpace = true;
    // Rebuilt on every draw, replacing any points set elsewhere; a slow or missing body leaves the
    // list empty.
    points = Tail();
    LineRenderer::Draw(ctx);
}

// ---------------------------------------------------------------- trails

LineRenderer* PowerTrail::Line() {
    if (!line && gameObject()) line = gameObject()->GetComponent<LineRenderer>();
    return line.get();
}

// A weapon switched off and on again starts a fresh path, not one from where it was.
void PowerTrail::OnEnable() {
    m_path.clear();
    if (LineRenderer* l = Line()) l->points.clear();
}

void PowerTrail::LateUpdate() {
    LineRenderer* l = Line();
    if (!l) return;
    // An unset predicate counts as off, and one off frame drops the whole path.
    if (!on || !on()) {
        m_path.clear();
    } else {
        // Newest position first, so trimming at the back discards the oldest.
        m_path.push_front(transform().position());
        while (m_path.size() > length) m_path.pop_back();
    }
    l->useWorldSpace = true;
    l->points.assign(m_path.begin(), m_path.end());
}

// ---------------------------------------------------------------- blasts

float BlastLook::Progress() const {
    const float grown = std::abs(transform().localScale().x) - startScale;
    // With startScale 1 and lifeSteps 50, a scale of 26 gives 25 / 50 = 0.5. The floor of 1 avoids
    // dividing by zero.
    return std::clamp(grown / static_cast<float>(std::max(1, lifeSteps)), 0.0f, 1.0f);
}

void BlastLook::Draw(const DrawContext& ctx) {
    const float p = Progress();
    const float r = discRadius * std::abs(transform().lossyScale().x);
    if (r <= 0.0f) return;
    const Vec2 c = transform().position();
    const float fade = 1.0f - p;
    // The body of the blast: a warm glow, deeper in the middle, light enough to see the
    // fighters through it.
    ctx.FillWorldPolygon(MakeCircle(c, r, 40), tint.withAlpha(0.32f * fade));
    ctx.FillWorldPolygon(MakeCircle(c, r * 0.68f, 32), Lighten(tint, 0.25f).withAlpha(0.38f * fade));
    // The flash: a white-hot core in the first third of the blast.
    const float flash = std::max(0.0f, 1.0f - p / 0.35f);
    if (flash > 0.0f)
        ctx.FillWorldPolygon(MakeCircle(c, r * (0.45f + 0.3f * p), 32), Color(1, 0.97f, 0.85f, 0.9f * flash));
    // The shock ring at the blast's edge.
    const float ringPx = std::max(4.0f, 0.24f * ctx.pixelsPerUnit) * (1.0f - 0.4f * p);
    Ring(ctx, c, r, ringPx, Lighten(tint, 0.3f).withAlpha(0.95f * std::sqrt(fade)));
    // Debris: chips thrown out past the ring, at fixed angles so every blast is the same.
    constexpr int kChips = 10;
    for (int i = 0; i < kChips; ++i) {
        const float angle = (36.0f * static_cast<float>(i) + ((i % 2) ? 11.0f : -7.0f)) * kDeg2Rad;
        // The modulo scatters the chips without random numbers: i = 1 gives 7 % 5 = 2, so it
        // starts at 1.21 r and drifts outwards with p.
        const float out = r * (1.1f + 0.22f * static_cast<float>((i * 7) % 5) / 4.0f + 0.6f * p);
        const float half = (0.11f + 0.06f * static_cast<float>((i * 3) % 4) / 3.0f) * (1.0f - 0.4f * p);
        const Vec2 at = c + Vec2{std::cos(angle), std::sin(angle)} * out;
        const float spin = angle + p * 4.0f;
        std::vector<Vec2> chip;
        for (int k = 0; k < 4; ++k) {
            const float a = spin + static_cast<float>(k) * 1.5708f;
            // Corners a quarter turn apart, with odd ones pulled in to 0.7, make a narrow diamond.
            chip.push_back(at + Vec2{std::cos(a), std::sin(a)} * half * ((k % 2) ? 0.7f : 1.0f));
        }
        const Color colour = (i % 2) ? Lighten(tint, 0.5f) : Shade(tint, 0.35f);
        ctx.FillWorldPolygon(chip, colour.withAlpha(std::sqrt(fade)));
    }
}

// ---------------------------------------------------------------- the shield

float BarrierLook::Strength() const {
    const DestroyInTime* l = life.get();
    // Without a usable lifetime the shield stays at full strength, which also avoids a zero
    // divisor. Otherwise, time 30 of 120 gives 0.75.
    if (!l || l->timeToDesactive <= 0) return 1.0f;
    return std::clamp(1.0f - static_cast<float>(l->time) / static_cast<float>(l->timeToDesactive), 0.0f, 1.0f);
}

void BarrierLook::Draw(const DrawContext& ctx) {
    const float k = Strength();
    const float r = radius * std::abs(transform().lossyScale().x);
    if (k <= 0.0f || r <= 0.0f) return;
    const Vec2 c = transform().position();
    ctx.FillWorldPolygon(MakeCircle(c, r, 48), colour.withAlpha(0.14f * k));
    const float rimPx = std::max(3.0f, 0.1f * ctx.pixelsPerUnit);
    Ring(ctx, c, r, rimPx, Lighten(colour, 0.15f).withAlpha(0.9f * k));
    Ring(ctx, c, r * 0.86f, rimPx * 0.5f, Lighten(colour, 0.6f).withAlpha(0.3f * k));
}

}  // namespace ka
