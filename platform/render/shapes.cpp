// SPDX-License-Identifier: MIT
#include "platform/render/shapes.h"

#include <algorithm>
#include <cmath>

namespace ka {
namespace {

constexpr int kMaxSegments = 65536;
// A mitre longer than this many half widths is cut short (a hairpin would spike out).
constexpr float kMiterLimit = 2.0f;

Vec2 Perp(Vec2 v) { return {-v.y, v.x}; }

void AppendArc(std::vector<Vec2>& out, Vec2 c, float r, float fromRad, float toRad, int steps) {
    for (int i = 0; i <= steps; ++i) {
        const float a = fromRad + (toRad - fromRad) * static_cast<float>(i) / steps;
        out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
}

// Removes consecutive repeats (and a last point equal to the first), relative to size.
void DropRepeats(std::vector<Vec2>& pts, bool closed) {
    if (pts.size() < 2) return;
    float minX = pts[0].x, maxX = minX, minY = pts[0].y, maxY = minY;
    for (Vec2 p : pts) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const float eps = std::max(maxX - minX, maxY - minY) * 1e-6f;
    std::vector<Vec2> kept;
    kept.reserve(pts.size());
    for (Vec2 p : pts)
        if (kept.empty() || Vec2::Distance(p, kept.back()) > eps) kept.push_back(p);
    if (closed)
        while (kept.size() > 1 && Vec2::Distance(kept.back(), kept.front()) <= eps) kept.pop_back();
    pts.swap(kept);
}

}  // namespace

std::vector<Vec2> MakeCircle(Vec2 c, float r, int segments) {
    segments = ClampInt(segments, 3, kMaxSegments);
    std::vector<Vec2> out;
    out.reserve(static_cast<std::size_t>(segments));
    const float step = 2.0f * kPi / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
        const float a = step * static_cast<float>(i);
        out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return out;
}

std::vector<Vec2> MakeRoundedRect(Vec2 center, Vec2 size, float radius, int cornerSegments) {
    const float hx = std::abs(size.x) * 0.5f, hy = std::abs(size.y) * 0.5f;
    const float r = Clamp(std::isfinite(radius) ? radius : 0.0f, 0.0f, std::min(hx, hy));
    std::vector<Vec2> out;
    if (r <= 0.0f) {
        out = {{center.x + hx, center.y + hy},
               {center.x - hx, center.y + hy},
               {center.x - hx, center.y - hy},
               {center.x + hx, center.y - hy}};
        return out;
    }
    const int steps = ClampInt(cornerSegments, 1, kMaxSegments);
    out.reserve(static_cast<std::size_t>(steps + 1) * 4);
    const float ix = hx - r, iy = hy - r;  // corner arc centres sit this far from the middle
    const float q = kPi * 0.5f;
    AppendArc(out, {center.x + ix, center.y + iy}, r, 0.0f, q, steps);
    AppendArc(out, {center.x - ix, center.y + iy}, r, q, 2.0f * q, steps);
    AppendArc(out, {center.x - ix, center.y - iy}, r, 2.0f * q, 3.0f * q, steps);
    AppendArc(out, {center.x + ix, center.y - iy}, r, 3.0f * q, 4.0f * q, steps);
    // With the radius at half a side, neighbouring arcs meet in one point.
    DropRepeats(out, true);
    return out;
}

std::vector<Vec2> MakeCapsule(Vec2 a, Vec2 b, float radius, int segments) {
    const int steps = ClampInt(segments, 1, kMaxSegments);
    const Vec2 d = b - a;
    const float len = d.magnitude();
    const float angle = len > 0.0f ? std::atan2(d.y, d.x) : 0.0f;
    const float q = kPi * 0.5f;
    std::vector<Vec2> out;
    out.reserve(static_cast<std::size_t>(steps + 1) * 2);
    // The b end faces along a->b, the a end faces back; each spans half a turn.
    AppendArc(out, b, radius, angle - q, angle + q, steps);
    AppendArc(out, a, radius, angle + q, angle + 3.0f * q, steps);
    DropRepeats(out, true);
    return out;
}

void AppendThickPolyline(TriangleMesh& mesh, std::span<const Vec2> points, float startWidth, float endWidth,
                         Color startColor, Color endColor, bool loop) {
    std::vector<Vec2> pts(points.begin(), points.end());
    for (const Vec2& p : pts)
        if (!p.isFinite()) return;
    DropRepeats(pts, loop);
    const std::size_t n = pts.size();
    if (n < 2) return;
    if (loop && n < 3) loop = false;  // a closed two-point line is just the segment

    // Cumulative length drives the width and colour ramps.
    const std::size_t count = loop ? n + 1 : n;  // a loop repeats the first point at the end
    std::vector<float> along(count, 0.0f);
    for (std::size_t i = 1; i < count; ++i) along[i] = along[i - 1] + Vec2::Distance(pts[(i - 1) % n], pts[i % n]);
    const float total = along.back() > 0.0f ? along.back() : 1.0f;

    const int base = static_cast<int>(mesh.vertices.size());
    mesh.vertices.reserve(mesh.vertices.size() + count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        const Vec2 p = pts[i % n];
        // Directions of the segments into and out of this point (one of them absent at
        // the ends of an open line).
        Vec2 dirIn, dirOut;
        const bool hasIn = loop || i > 0;
        const bool hasOut = loop || i + 1 < count;
        if (hasIn) dirIn = (p - pts[(i + n - 1) % n]).normalized();
        if (hasOut) dirOut = (pts[(i + 1) % n] - p).normalized();
        Vec2 normal;
        float scale = 1.0f;
        if (hasIn && hasOut) {
            const Vec2 nIn = Perp(dirIn), nOut = Perp(dirOut);
            const Vec2 sum = nIn + nOut;
            if (sum.sqrMagnitude() > 1e-8f) {
                normal = sum.normalized();
                const float cosHalf = Vec2::Dot(normal, nIn);
                scale = std::min(1.0f / std::max(cosHalf, 1e-6f), kMiterLimit);
            } else {
                normal = nIn;  // the line doubles back on itself
            }
        } else {
            normal = Perp(hasIn ? dirIn : dirOut);
        }
        const float t = along[i] / total;
        const float half = 0.5f * (startWidth + (endWidth - startWidth) * t) * scale;
        const Color color = Color::Lerp(startColor, endColor, t);
        mesh.vertices.push_back({p + normal * half, color});
        mesh.vertices.push_back({p - normal * half, color});
    }
    mesh.indices.reserve(mesh.indices.size() + (count - 1) * 6);
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const int l0 = base + static_cast<int>(i * 2), r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
        mesh.indices.insert(mesh.indices.end(), {l0, r0, l1, r0, r1, l1});
    }
}

TriangleMesh MakeThickPolyline(std::span<const Vec2> points, float startWidth, float endWidth, Color startColor,
                               Color endColor, bool loop) {
    TriangleMesh mesh;
    AppendThickPolyline(mesh, points, startWidth, endWidth, startColor, endColor, loop);
    return mesh;
}

}  // namespace ka
