// SPDX-License-Identifier: MIT
#pragma once
// Ear-clipping triangulation of simple polygons, for filling sprite outlines and
// weapon shapes. Pure geometry: no renderer involved.
#include <span>
#include <vector>

#include "platform/util/math.h"

namespace ka {

/// Triangulates a simple polygon (convex or concave, either winding, any units).
/// Returns index triples into `points`, each triangle wound like the polygon.
/// Repeated consecutive points (including a closing copy of the first point) and
/// collinear points are tolerated; a polygon of m distinct corners gives m - 2
/// triangles. Degenerate input (fewer than 3 distinct points, zero area, non-finite
/// coordinates) gives an empty list. Always terminates, even on self-intersecting input.
std::vector<int> TriangulatePolygon(std::span<const Vec2> points);

/// Same as above, writing into `outIndices` (cleared first) so a per-frame caller can
/// reuse its buffer.
void TriangulatePolygon(std::span<const Vec2> points, std::vector<int>& outIndices);

/// Twice the signed area (shoelace); positive when the points turn counter-clockwise
/// in a y-up frame (clockwise on screen, where y points down).
double SignedArea2(std::span<const Vec2> points);

}  // namespace ka
