// SPDX-License-Identifier: MIT
#pragma once
// Outline and strip builders shared by the sprite and line renderers. They work in any
// units (world or pixels); the caller transforms the points before drawing.
#include <span>
#include <vector>

#include "platform/render/render_backend.h"
#include "platform/util/math.h"

namespace ka {

/// Triangles ready for RenderBackend::FillTriangles.
struct TriangleMesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;  // triples into vertices
};

/// `segments` points on the circle of radius `r` around `c`, by increasing angle from
/// +x (counter-clockwise with y up). `segments` is clamped to [3, 65536].
std::vector<Vec2> MakeCircle(Vec2 c, float r, int segments);

/// Outline of a box of full `size` around `center` with corners rounded by `radius`
/// (clamped to half the shorter side), `cornerSegments` (>= 1) arc steps per corner,
/// by increasing angle. A radius of 0 gives the four corners.
std::vector<Vec2> MakeRoundedRect(Vec2 center, Vec2 size, float radius, int cornerSegments);

/// Outline of the stadium around segment a-b: every point is `radius` from the
/// segment, with `segments` (>= 1) arc steps on each half-circle end. a == b gives a
/// circle. Ordered by increasing angle like MakeCircle.
std::vector<Vec2> MakeCapsule(Vec2 a, Vec2 b, float radius, int segments);

/// A strip of quads along `points`, `startWidth` wide at the first point and
/// `endWidth` at the last, its colour ramping from `startColor` to `endColor`; both
/// follow the distance travelled along the line. Joints are mitred (a very sharp
/// turn is capped at twice the half width). `loop` closes the strip back to the
/// first point. Repeated points are skipped; fewer than 2 distinct points give an
/// empty mesh.
TriangleMesh MakeThickPolyline(std::span<const Vec2> points, float startWidth, float endWidth, Color startColor,
                               Color endColor, bool loop = false);

/// Appends the same strip to `mesh` (indices offset past its existing vertices), so a
/// caller can batch many lines into one FillTriangles call.
void AppendThickPolyline(TriangleMesh& mesh, std::span<const Vec2> points, float startWidth, float endWidth,
                         Color startColor, Color endColor, bool loop = false);

}  // namespace ka
