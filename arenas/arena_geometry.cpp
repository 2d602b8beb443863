// SPDX-License-Identifier: MIT
#include "arenas/arena_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace ka {

namespace {

// Corners closer than this would be welded together by the physics engine, leaving
// a polygon with fewer corners than the file says.
constexpr double kMinCornerGap = 0.01;
// Smaller polygons are drawn as nothing and collide as nothing useful.
constexpr double kMinArea = 1e-4;

// Twice the signed area of the triangle o, a, b; for o = (0, 0), a = (1, 0), b = (0, 1) it is +1,
// and swapping a and b gives -1. The differences are taken in double because float products could
// round a near-zero result to the wrong sign.
double Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
           (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

// Only a bounding-box test, so it means "on the segment" just for a point already known to be
// collinear with a and b; callers check the sign of Cross first.
bool OnSegment(Vec2 a, Vec2 b, Vec2 p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

int Sign(double v) {
    // Relative tolerance: arena coordinates run to a few hundred units.
    constexpr double kEps = 1e-9;
    return v > kEps ? 1 : (v < -kEps ? -1 : 0);
}

}  // namespace

bool SegmentsIntersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    int d1 = Sign(Cross(c, d, a));
    int d2 = Sign(Cross(c, d, b));
    int d3 = Sign(Cross(a, b, c));
    int d4 = Sign(Cross(a, b, d));
    // A proper crossing: each segment has its ends strictly on opposite sides of the other. A zero
    // makes the product zero, so touching and collinear cases fall through to the tests below.
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    if (d1 == 0 && OnSegment(c, d, a)) return true;
    if (d2 == 0 && OnSegment(c, d, b)) return true;
    if (d3 == 0 && OnSegment(a, b, c)) return true;
    if (d4 == 0 && OnSegment(a, b, d)) return true;
    return false;
}

std::string PolygonProblem(std::span<const Vec2> points, bool forCollider) {
    const std::size_t n = points.size();
    const std::size_t maxPoints = forCollider ? kArenaMaxColliderPoints : kArenaMaxDecorPoints;
    if (n < 3) return "a polygon needs at least 3 points, it has " + std::to_string(n);
    if (n > maxPoints)
        return std::string(forCollider ? "a collider polygon" : "a polygon") + " takes at most " +
               std::to_string(maxPoints) + " points, it has " + std::to_string(n);
    for (Vec2 p : points)
        if (!p.isFinite()) return "a polygon point is not finite";

    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            double dx = static_cast<double>(points[i].x) - points[j].x;
            double dy = static_cast<double>(points[i].y) - points[j].y;
            double gap = forCollider ? kMinCornerGap : 1e-6;
            if (dx * dx + dy * dy < gap * gap) return "two polygon points coincide";
        }

    // Edges that are not neighbours must not meet.
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 a = points[i], b = points[(i + 1) % n];
        for (std::size_t j = i + 1; j < n; ++j) {
            // Neighbouring edges share a corner and would count as touching, so they are left to
            // the fold test further down. In a triangle this skips every pair.
            if (j == i || (j + 1) % n == i || (i + 1) % n == j) continue;
            Vec2 c = points[j], d = points[(j + 1) % n];
            if (SegmentsIntersect(a, b, c, d)) return "the polygon crosses itself";
        }
    }
    double area2 = 0.0;
    // Shoelace sum: twice the area, negative for one of the two windings, hence the abs below.
    for (std::size_t i = 0; i < n; ++i) area2 += Cross({0, 0}, points[i], points[(i + 1) % n]);
    if (std::abs(area2) * 0.5 < kMinArea) return "the polygon has no area";

    // Neighbouring edges must not fold back over each other.
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 a = points[(i + n - 1) % n], b = points[i], c = points[(i + 1) % n];
        if (Sign(Cross(a, b, c)) == 0 && Vec2::Dot(b - a, c - b) < 0.0f) return "the polygon folds back on itself";
    }

    if (forCollider) {
        int turn = 0;
        for (std::size_t i = 0; i < n; ++i) {
            int s = Sign(Cross(points[i], points[(i + 1) % n], points[(i + 2) % n]));
            // Collinear corners are allowed and do not settle the direction; the first real turn
            // does, so either winding passes. Equal turns alone would also accept a five-pointed
            // star, which the crossing test has already refused.
            if (s == 0) continue;
            if (turn == 0) turn = s;
            if (s != turn) return "a collider polygon must be convex; split it into convex pieces";
        }
    }
    return {};
}

bool PolygonContains(std::span<const Vec2> points, Vec2 p) {
    const std::size_t n = points.size();
    if (n < 3) return false;
    bool inside = false;
    // j trails i by one and starts at the last corner, so the closing edge is included.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        Vec2 a = points[i], b = points[j];
        if (Sign(Cross(a, b, p)) == 0 && OnSegment(a, b, p)) return true;
        // Counting one end as above and the other as not makes a ray through a shared corner count
        // once. It also rules out horizontal edges, so the division below cannot be by zero.
        if ((a.y > p.y) != (b.y > p.y)) {
            double x = a.x + (static_cast<double>(p.y) - a.y) * (static_cast<double>(b.x) - a.x) /
                                 (static_cast<double>(b.y) - a.y);
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

}  // namespace ka
