// SPDX-License-Identifier: MIT
// Drawing of the world-space renderers.
#include <algorithm>
#include <cmath>

#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_backend.h"
#include "platform/render/render_system.h"
#include "platform/render/shapes.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/util/random.h"

namespace ka {

// Converts world-space shapes, lines, text and particles to pixels and hands them to the backend.
// RenderSystem calls each Draw with the frame's DrawContext, whose ToPixel does the conversion,
// and sprites go through an outline built in local space and then moved to the world. Renderers
// add and remove themselves from the render system as they are switched on and off. Particle
// systems also carry state between frames: Simulate ages, moves and emits, while Draw only reads
// the result.
void DrawContext::FillWorldPolygon(std::span<const Vec2> worldPoints, Color c) const {
    if (worldPoints.size() < 3 || c.a <= 0.0f) return;
    std::vector<Vec2> px;
    px.reserve(worldPoints.size());
    for (Vec2 p : worldPoints) px.push_back(ToPixel(p));
    backend.FillPolygon(px, c);
}

// The render system holds raw pointers, so a renderer destroyed while registered has to take
// itself out.
Renderer::~Renderer() {
    if (m_registered && gameObject()) world().render().Unregister(this);
}

// The m_registered tests make repeated calls with the same state do nothing, so a renderer is not
// listed twice.
void Renderer::OnActiveChanged(bool active) {
    if (active && !m_registered) world().render().Register(this);
    if (!active && m_registered) world().render().Unregister(this);
}

// ---------------------------------------------------------------- sprites

namespace {
// Corners a round outline of `pixelRadius` needs so that no chord strays more than
// half a pixel from the arc (a big sun would show facets with a fixed count), never
// fewer than `least`.
int RoundSegments(float pixelRadius, int least) {
    if (!(pixelRadius > 0.0f)) return least;
    // With n corners a chord strays about r * pi^2 / (2 * n^2) from the arc, which is half a pixel
    // at n = pi * sqrt(r): radius 100 gives 31.4, so 32 corners. Capping the radius keeps the int
    // conversion in range for huge or infinite values.
    const float n = kPi * std::sqrt(std::min(pixelRadius, 1e5f));
    return ClampInt(static_cast<int>(std::ceil(n)), least, 256);
}

// `pixelsPerLocalUnit` sets round shapes' corner counts; 0 keeps the fixed counts.
std::vector<Vec2> LocalOutline(const SpriteRenderer& s, float grow, float pixelsPerLocalUnit = 0.0f) {
    // grow is added on each side in local units, before scaling: a 2 x 1 sprite grown by 0.1
    // becomes 2.2 x 1.2.
    Vec2 half = s.size * 0.5f + Vec2{grow, grow};
    switch (s.shape) {
        case SpriteShape::Rect:
            return {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
        case SpriteShape::RoundedRect:
            return MakeRoundedRect({0, 0}, half * 2.0f, std::min(s.cornerRadius + grow, std::min(half.x, half.y)), 4);
        case SpriteShape::Circle:
            return MakeCircle({0, 0}, half.x, RoundSegments(half.x * pixelsPerLocalUnit, 24));
        case SpriteShape::Capsule: {
            // A capsule along its longer axis, as wide as the shorter one.
            float r = std::min(half.x, half.y);
            // Size 4 x 2 gives half extents (2, 1), r = 1 and centres at (-1, 0) and (1, 0), so
            // the round ends reach exactly -2 and 2.
            Vec2 a = half.x >= half.y ? Vec2{-half.x + r, 0} : Vec2{0, -half.y + r};
            return MakeCapsule(a, -a, r, (RoundSegments(r * pixelsPerLocalUnit, 20) + 1) / 2);
        }
        case SpriteShape::Polygon: {
            if (grow == 0.0f) return s.points;
            // Grow a polygon about its centroid: good enough for outlines of convex shapes.
            Vec2 c;
            for (Vec2 p : s.points) c += p;
            if (!s.points.empty()) c = c / static_cast<float>(s.points.size());
            std::vector<Vec2> out;
            for (Vec2 p : s.points) out.push_back(p + (p - c).normalized() * grow);
            return out;
        }
    }
    return {};
}
}  // namespace

std::vector<Vec2> SpriteRenderer::WorldOutline(float grow) const { return WorldOutline(grow, 0.0f); }

std::vector<Vec2> SpriteRenderer::WorldOutline(float grow, float pixelsPerUnit) const {
    const Transform& t = transform();
    Vec2 scale = t.lossyScale();
    // The larger axis scale decides the corner count, so a stretched circle stays smooth along its
    // long side. A non-finite value falls back to the fixed counts.
    const float unit = std::max(std::abs(scale.x), std::abs(scale.y)) * pixelsPerUnit;
    std::vector<Vec2> pts = LocalOutline(*this, grow, std::isfinite(unit) ? unit : 0.0f);
    Vec2 flip{flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f};
    Vec2 pos = t.position();
    float rot = t.rotation();
    for (Vec2& p : pts) {
        // The offset is scaled and flipped together with the shape, before rotation: with offset
        // (1, 0), scale 2 and flipX, the local origin lands at (-2, 0).
        Vec2 q = p + offset;
        q = {q.x * scale.x * flip.x, q.y * scale.y * flip.y};
        p = pos + Vec2::Rotate(q, rot);
    }
    return pts;
}

void SpriteRenderer::Draw(const DrawContext& ctx) {
    const float ppu = ctx.pixelsPerUnit;
    // The outline is a larger copy painted first; the fill then covers all but its border.
    if (outlineWidth > 0.0f && outlineColor.a > 0.0f)
        ctx.FillWorldPolygon(WorldOutline(outlineWidth, ppu), outlineColor);
    if (!verticalGradient || shape != SpriteShape::Rect) {
        ctx.FillWorldPolygon(WorldOutline(0.0f, ppu), color);
        return;
    }
    // Corners in LocalOutline's order: bottom left, bottom right, top right, top left.
    const std::vector<Vec2> pts = WorldOutline(0.0f, ppu);
    // This path bypasses FillWorldPolygon and its alpha test, so the check is repeated here; one
    // visible end of the gradient is enough to draw.
    if (pts.size() != 4 || (color.a <= 0.0f && topColor.a <= 0.0f)) return;
    Vertex v[4] = {{ctx.ToPixel(pts[0]), color},
                   {ctx.ToPixel(pts[1]), color},
                   {ctx.ToPixel(pts[2]), topColor},
                   {ctx.ToPixel(pts[3]), topColor}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    ctx.backend.FillTriangles(v, idx);
}

// ---------------------------------------------------------------- lines

void LineRenderer::Draw(const DrawContext& ctx) {
    if (points.size() < 2) return;
    std::vector<Vec2> px;
    px.reserve(points.size());
    for (Vec2 p : points) px.push_back(ctx.ToPixel(useWorldSpace ? p : transform().TransformPoint(p)));
    // With one width and one colour throughout, a point in line with its neighbours
    // changes nothing drawn but costs a quad (and the renderer's soft rims around it).
    const bool even = startWidth == endWidth && startColor.r == endColor.r && startColor.g == endColor.g &&
                      startColor.b == endColor.b && startColor.a == endColor.a;
    if (even && px.size() > 2) {
        std::size_t kept = 1;
        // Compacts px in place: a is the last point kept, and kept never exceeds i, so no unread
        // point is overwritten. The first and last points always stay.
        for (std::size_t i = 1; i + 1 < px.size(); ++i) {
            const Vec2 a = px[kept - 1], p = px[i], b = px[i + 1];
            const Vec2 ab = b - a;
            const float len = ab.magnitude();
            // Keeps turning points: in (0,0), (10,0), (5,0) the middle one is in line, but
            // dropping it would lose the stretch out to 10.
            const bool between = Vec2::Dot(p - a, b - p) > 0.0f;
            // The cross product divided by len is p's distance from the line a-b, so the tolerance
            // is a hundredth of a pixel.
            const bool inLine = len > 0.0f && std::abs(ab.x * (p.y - a.y) - ab.y * (p.x - a.x)) <= 0.01f * len;
            if (!(between && inLine)) px[kept++] = p;
        }
        px[kept++] = px.back();
        px.resize(kept);
    }
    auto tint = [this](Color c) { return Color{c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a}; };
    // Thinner than a pixel, a strip falls between pixel centres and shows as dots;
    // a taper to nothing keeps its point.
    auto pixels = [&ctx](float w) { return w > 0.0f ? std::max(w * ctx.pixelsPerUnit, kMinLinePixels) : 0.0f; };
    TriangleMesh mesh = MakeThickPolyline(px, pixels(startWidth), pixels(endWidth), tint(startColor), tint(endColor));
    // The SDL backend reads an empty index list as "take the vertices three by three", so a mesh
    // without indices is not passed on.
    if (!mesh.indices.empty()) ctx.backend.FillTriangles(mesh.vertices, mesh.indices);
}

// ---------------------------------------------------------------- text

void TextMesh::Draw(const DrawContext& ctx) {
    if (text.empty()) return;
    // Only the vertical scale counts, made positive so that a flipped object keeps its text: size
    // 0.5 at 100 pixels per unit and scale 2 gives 100 px.
    float px = characterSize * ctx.pixelsPerUnit * std::abs(transform().lossyScale().y);
    if (px < 1.0f) return;
    TextAlign align = anchor == TextAnchor::Left    ? TextAlign::Left
                      : anchor == TextAnchor::Right ? TextAlign::Right
                                                    : TextAlign::Center;
    ctx.backend.DrawText(text, ctx.ToPixel(transform().position()), px, color, align, TextVAlign::Middle);
}

// ---------------------------------------------------------------- particles

void ParticleSystem::OnActiveChanged(bool active) {
    Renderer::OnActiveChanged(active);
    if (active) {
        // Each activation resets emitting to playOnAwake, whatever it was set to before.
        emitting = playOnAwake;
        m_emitDebt = 0.0f;
    } else {
        m_particles.clear();
    }
}

void ParticleSystem::Emit(int count) {
    Vec2 origin = transform().position();
    float base = transform().rotation() + 90.0f;
    // Stops silently at maxParticles. Each particle takes three values from the shared random
    // stream (angle, speed, lifetime), so changing their number or order shifts what later users
    // draw.
    for (int i = 0; i < count && static_cast<int>(m_particles.size()) < maxParticles; ++i) {
        float angle = base + Random::Range(-spreadDegrees * 0.5f, spreadDegrees * 0.5f);
        float speed = startSpeed * Random::Range(0.6f, 1.0f);
        m_particles.push_back(
            {origin, Vec2::Rotate({speed, 0}, angle), 0.0f, startLifetime * Random::Range(0.7f, 1.0f)});
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    for (auto& p : m_particles) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before emission so that their places count as free under maxParticles.
    m_particles.erase(
        std::remove_if(m_particles.begin(), m_particles.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
        m_particles.end());
    if (emitting && emissionRate > 0.0f) {
        // Carries the fraction between steps: 30 per second at dt 0.05 owes 1.5, emits 1 and keeps
        // 0.5, and the next step emits 2.
        m_emitDebt += emissionRate * dt;
        int n = static_cast<int>(m_emitDebt);
        m_emitDebt -= static_cast<float>(n);
        Emit(n);
    }
}

void ParticleSystem::Draw(const DrawContext& ctx) {
    if (m_particles.empty()) return;
    std::vector<Vertex> verts;
    std::vector<int> idx;
    verts.reserve(m_particles.size() * 4);
    idx.reserve(m_particles.size() * 6);
    for (auto& p : m_particles) {
        // Simulate has removed particles that reached their lifetime, so t stays below 1 for
        // positive lifetimes.
        float t = p.age / p.lifetime;
        float half = (startSize + (endSize - startSize) * t) * 0.5f * ctx.pixelsPerUnit;
        Color c = Color::Lerp(startColor, endColor, t);
        Vec2 centre = ctx.ToPixel(p.position);
        // Index of this quad's first vertex: the second particle has b = 4 and uses 4, 5, 6 and 4,
        // 6, 7.
        int b = static_cast<int>(verts.size());
        verts.push_back({centre + Vec2{-half, -half}, c});
        verts.push_back({centre + Vec2{half, -half}, c});
        verts.push_back({centre + Vec2{half, half}, c});
        verts.push_back({centre + Vec2{-half, half}, c});
        idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    ctx.backend.FillTriangles(verts, idx);
}

}  // namespace ka
