// SPDX-License-Identifier: MIT
#pragma once
// Plain geometry the arena loader checks its shapes with before any of them reaches the
// physics engine (which aborts on bad polygons) or the renderer.
#include <span>
#include <string>

#include "platform/util/math.h"

namespace ka {

/// Most corners of a collider polygon (the physics engine's own limit).
inline constexpr int kArenaMaxColliderPoints = 8;
/// Most corners of a purely decorative polygon.
inline constexpr int kArenaMaxDecorPoints = 64;

/// Why `points` cannot be used as an arena polygon, or an empty string when it can.
/// Every polygon needs 3 or more finite corners, a non-zero area and no crossing edges;
/// a collider polygon must also be convex, have at most 8 corners, and no two corners
/// closer than 0.01 units. Pure function, callable anywhere.
std::string PolygonProblem(std::span<const Vec2> points, bool forCollider);

/// Whether `p` lies inside or on the simple polygon `points` (either winding).
bool PolygonContains(std::span<const Vec2> points, Vec2 p);

/// Whether segments a-b and c-d share a point (touching counts).
bool SegmentsIntersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d);

}  // namespace ka
