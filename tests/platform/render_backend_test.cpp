// SPDX-License-Identifier: MIT
#include "platform/render/render_backend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/render/font_locator.h"
#include "platform/render/null_render_backend.h"
#include "platform/render/polygon_triangulate.h"
#include "platform/render/sdl_render_backend.h"
#include "platform/render/shapes.h"
#include "platform/util/log.h"

namespace ka {
namespace {

// ------------------------------------------------------------------ helpers

double TriArea2(Vec2 a, Vec2 b, Vec2 c) {
    // Twice the signed area, worked in double: converting the first operand of each difference
    // widens the whole expression. (0,0), (10,0), (0,10) gives 10 * 10 - 0 * 0 = 100; swapping two
    // corners gives -100, which is how ExpectTiles sees an inverted triangle.
    return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
           (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
}

// Even-odd test: counts the edges crossed by a ray from q towards +x, and an odd count means
// inside. j trails i by one and starts at the last point, so the closing edge is included. An
// empty polygon skips the loop and returns false.
bool PointInPolygon(const std::vector<Vec2>& poly, Vec2 q) {
    bool inside = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2 a = poly[i], b = poly[j];
        // An edge counts only when exactly one end lies above q.y. Horizontal edges therefore
        // never reach the division, where b.y - a.y would be zero, and a corner level with the ray
        // is not counted twice as the outline passes through it. For the 10 x 10 square and q =
        // (3, 3) only the right edge at x = 10 toggles, so the point is inside.
        if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// The triangles must tile the polygon: every index valid, every triangle wound like
// the polygon and non-degenerate, centroids inside, and areas adding up.
void ExpectTiles(const std::vector<Vec2>& poly, const std::vector<int>& idx, int triangles, double area) {
    // A fatal assertion leaves only this helper, and the calling test carries on. It still has to
    // be fatal here, because the loop below reads idx in groups of three.
    ASSERT_EQ(idx.size(), static_cast<std::size_t>(triangles) * 3);
    // Taking the sign from the polygon itself lets one check serve both windings: a clockwise
    // triangle in a clockwise polygon comes out positive after the multiplication.
    const double orient = SignedArea2(poly) > 0 ? 1.0 : -1.0;
    double sum = 0.0;
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            // Range checks come before the corners are looked up, since an index outside poly
            // would make the test itself read out of bounds.
            ASSERT_GE(idx[t + k], 0);
            ASSERT_LT(idx[t + k], static_cast<int>(poly.size()));
        }
        const Vec2 a = poly[idx[t]], b = poly[idx[t + 1]], c = poly[idx[t + 2]];
        const double a2 = TriArea2(a, b, c) * orient;
        EXPECT_GT(a2, 0.0) << "triangle " << t / 3 << " inverted or flat";
        // The centroid check catches a triangle that spans a notch, which the winding test alone
        // would accept.
        EXPECT_TRUE(PointInPolygon(poly, (a + b + c) / 3.0f)) << "triangle " << t / 3 << " outside";
        sum += a2 * 0.5;
    }
    // The tolerance scales with the area, so the 0.04 and the 500 cases are held to the same
    // relative precision. With every centroid inside, a matching total also rules out a plain gap
    // or a plain overlap.
    EXPECT_NEAR(sum, area, area * 1e-5);
}

std::vector<Vec2> Reversed(std::vector<Vec2> v) {
    std::reverse(v.begin(), v.end());
    return v;
}

// Yields 2 * tips points with outer and inner radii alternating, starting with an outer one on the
// +x axis and stepping by pi / tips. Five tips give ten corners and so eight triangles. Each inner
// point is a reflex corner when inner is small enough, as with 10 and 4.
std::vector<Vec2> Star(int tips, float outer, float inner) {
    std::vector<Vec2> pts;
    for (int i = 0; i < tips * 2; ++i) {
        const float a = kPi * static_cast<float>(i) / static_cast<float>(tips);
        const float r = (i % 2 == 0) ? outer : inner;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

// ------------------------------------------------------------------ triangulation

struct PolygonCase {
    const char* name;
    std::vector<Vec2> points;
    // Collinear points count as corners and repeated points do not. The square with an extra point
    // on an edge expects 5 - 2 = 3 triangles, while the square with a duplicated corner still
    // expects 4 - 2 = 2.
    int triangles;  // distinct corners - 2
    double area;
};

std::vector<PolygonCase> PolygonCases() {
    const std::vector<Vec2> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<Vec2> ell{{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 30}, {0, 30}};
    const std::vector<Vec2> star = Star(5, 10.0f, 4.0f);
    // Lines from the centre cut the star into ten triangles with sides 10 and 4 and an angle of pi
    // / 5 between them. Ten times 0.5 * 10 * 4 * sin(pi / 5) is the expression here, about 117.6.
    const double starArea = 5.0 * 10.0 * 4.0 * std::sin(kPi / 5.0);
    std::vector<Vec2> tinyEll;
    // Scaling lengths by 0.01 scales the area by 0.0001, so the L's 400 becomes the 0.04 in the
    // table. An absolute epsilon tuned for large shapes would fail on this case.
    for (Vec2 p : ell) tinyEll.push_back(p * 0.01f);
    return {
        {"square ccw", square, 2, 100.0},
        {"square cw", Reversed(square), 2, 100.0},
        {"L ccw", ell, 4, 400.0},
        {"L cw", Reversed(ell), 4, 400.0},
        {"star ccw", star, 8, starArea},
        {"star cw", Reversed(star), 8, starArea},
        {"U with two reflex corners",
         {{0, 0}, {30, 0}, {30, 20}, {20, 20}, {20, 10}, {10, 10}, {10, 20}, {0, 20}},
         6,
         500.0},
        {"collinear point on an edge", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, 3, 100.0},
        {"collinear point next to a reflex corner",
         {{0, 0}, {20, 0}, {20, 10}, {15, 10}, {10, 10}, {10, 30}, {0, 30}},
         5,
         400.0},
        {"triangle with midpoints", {{0, 0}, {2, 0}, {4, 0}, {3, 1}, {2, 2}, {1, 1}}, 4, 4.0},
        {"duplicated point", {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}}, 2, 100.0},
        {"closing copy of the first point", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 2, 100.0},
        {"duplicate at a reflex corner", {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 10}, {10, 30}, {0, 30}}, 4, 400.0},
        {"world-unit scale", tinyEll, 4, 0.04},
        {"far from the origin", {{10000, 10000}, {10004, 10000}, {10004, 10002}, {10000, 10002}}, 2, 8.0},
    };
}

// Several shapes appear in both windings, and ExpectTiles compares each triangle with its own
// polygon, so the output has to follow the input's winding rather than a fixed one.
TEST(TriangulatePolygon, TilesEveryPolygonOfTheTable) {
    for (const PolygonCase& c : PolygonCases()) {
        SCOPED_TRACE(c.name);
        ExpectTiles(c.points, TriangulatePolygon(c.points), c.triangles, c.area);
    }
}

TEST(TriangulatePolygon, DegenerateInputGivesNothing) {
    const float nan = std::nanf("");
    const std::vector<std::vector<Vec2>> cases{
        {},
        {{1, 1}},
        {{0, 0}, {5, 5}},
        {{0, 0}, {5, 0}, {10, 0}},              // a line
        {{0, 0}, {10, 0}, {5, 0}, {20, 0}},     // a line doubling back
        {{3, 3}, {3, 3}, {3, 3}, {3, 3}},       // one point
        {{0, 0}, {10, 0}, {0, 0}, {10, 0}},     // one segment, twice
        {{0, 0}, {10, 0}, {nan, 10}, {0, 10}},  // non-finite
        {{0, 0}, {10, 0}, {5, 1e-8f}},          // a sliver: a line to float precision
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Adds the case index to any failure message, as these inputs carry no names.
        SCOPED_TRACE(i);
        EXPECT_TRUE(TriangulatePolygon(cases[i]).empty());
    }
    // Tolerances follow the polygon's size: a small triangle is still a triangle.
    EXPECT_EQ(TriangulatePolygon(std::vector<Vec2>{{0, 0}, {1e-6f, 0}, {0, 1e-6f}}).size(), 3u);
}

// Star-shaped outlines with random radii are always simple and mostly concave: a
// broad check of the ear clipper beyond the hand-made table.
TEST(TriangulatePolygon, RandomStarShapedPolygonsTile) {
    // The fixed seed makes a failure repeat from run to run. The standard fixes the generator's
    // sequence but not the distribution's, so the outlines may differ between standard libraries.
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> radius(1.0f, 10.0f);
    for (int round = 0; round < 200; ++round) {
        // Corner counts run from 3 to 42, and each count comes up five times in the 200 rounds.
        const int n = 3 + round % 40;
        std::vector<Vec2> poly;
        for (int i = 0; i < n; ++i) {
            // Angles rise in equal steps below a half turn, even for n = 3, so the outline goes
            // round the origin once and cannot cross itself whatever the radii are.
            const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
            const float r = radius(rng);
            poly.push_back({r * std::cos(a), r * std::sin(a)});
        }
        if (round % 2) poly = Reversed(poly);
        SCOPED_TRACE(round);
        // The expected area comes from SignedArea2, because random radii have no closed form.
        // Every corner lies in a different direction from the origin, so there are no duplicates
        // and the count is exactly n - 2.
        ExpectTiles(poly, TriangulatePolygon(poly), n - 2, std::abs(SignedArea2(poly)) * 0.5);
    }
}

// Self-intersecting and random clouds are outside the contract, but must still end
// with valid indices and never more than n - 2 triangles.
TEST(TriangulatePolygon, GarbageInputEndsWithValidIndices) {
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> coord(-5,
                                             5);  // a small grid forces repeats and collinear runs
    for (int round = 0; round < 300; ++round) {
        // n runs from 3 to 27. It never drops below 3, so n - 2 stays positive and its conversion
        // to size_t below cannot wrap to a huge limit.
        const int n = 3 + round % 25;
        std::vector<Vec2> pts;
        for (int i = 0; i < n; ++i) pts.push_back({static_cast<float>(coord(rng)), static_cast<float>(coord(rng))});
        const auto idx = TriangulatePolygon(pts);
        ASSERT_EQ(idx.size() % 3, 0u);
        // Only an upper bound is possible here: repeats and collinear runs may leave fewer
        // triangles, or none at all.
        ASSERT_LE(idx.size(), static_cast<std::size_t>(n - 2) * 3);
        for (int i : idx) {
            ASSERT_GE(i, 0);
            ASSERT_LT(i, n);
        }
    }
    const std::vector<Vec2> bowtie{{0, 0}, {10, 10}, {10, 0}, {0, 10}};
    // Four points allow at most two triangles, hence six indices. How the crossing is divided up
    // is left open.
    EXPECT_LE(TriangulatePolygon(bowtie).size(), 6u);
}

TEST(TriangulatePolygon, BufferOverloadReplacesOldContents) {
    // Four entries are not a multiple of three and 7 is not a corner of the square, so anything
    // left over from the old contents would break the comparison.
    std::vector<int> out{7, 7, 7, 7};
    const std::vector<Vec2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    TriangulatePolygon(square, out);
    EXPECT_EQ(out, TriangulatePolygon(square));
    // At this point out holds the square's six indices, so the call also shows that input with no
    // triangles clears the buffer instead of leaving it untouched.
    TriangulatePolygon(std::vector<Vec2>{{0, 0}, {1, 1}}, out);
    EXPECT_TRUE(out.empty());
}

// ------------------------------------------------------------------ shapes

double PolylineLengthAreaOfMesh(const TriangleMesh& m) {
    // Adds absolute triangle areas, so winding does not matter. Overlapping triangles are counted
    // twice rather than cancelling out, which makes a badly joined strip show up as a wrong total.
    double sum = 0.0;
    // Comparing t + 2 with the size handles an empty index list without an unsigned subtraction
    // and ignores an incomplete last triple.
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3)
        sum += std::abs(TriArea2(m.vertices[m.indices[t]].position, m.vertices[m.indices[t + 1]].position,
                                 m.vertices[m.indices[t + 2]].position)) *
               0.5;
    return sum;
}

// Projects p onto the line through a and b and clamps the result to the segment. For p = (12, 0)
// and the segment (0,0)-(10,0) the raw value 1.2 becomes 1, and the distance is measured from b as
// 2.
float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = ab.sqrMagnitude();
    // A segment of zero length would divide by zero. Using t = 0 measures from a instead, which is
    // what the capsule case with equal ends relies on.
    const float t = len2 > 0 ? Clamp01(Vec2::Dot(p - a, ab) / len2) : 0.0f;
    return Vec2::Distance(p, a + ab * t);
}

void ExpectNoRepeats(const std::vector<Vec2>& pts) {
    // The modulo also compares the last point with the first, so an outline closed by a copy of
    // its first point fails too.
    for (std::size_t i = 0; i < pts.size(); ++i)
        EXPECT_GT(Vec2::Distance(pts[i], pts[(i + 1) % pts.size()]), 1e-4f) << "repeat at " << i;
}

TEST(ShapesCircle, PointsLieOnTheRadiusInAngleOrder) {
    struct Case {
        Vec2 c;
        float r;
        // The two counts differ when too few segments are asked for: the last case requests 1 and
        // expects the minimum of 3, the fewest that enclose an area.
        int segments, expected;
    };
    for (const Case& k : {Case{{0, 0}, 1.0f, 16, 16}, Case{{100, 50}, 37.5f, 64, 64}, Case{{-3, 2}, 0.25f, 3, 3},
                          Case{{5, 5}, 2.0f, 1, 3}}) {
        const auto pts = MakeCircle(k.c, k.r, k.segments);
        ASSERT_EQ(static_cast<int>(pts.size()), k.expected);
        for (std::size_t i = 0; i < pts.size(); ++i) {
            // The tolerance grows with the radius, because float rounding does too: 37.5 allows
            // about 0.0004, while 0.25 allows only 0.0000025.
            EXPECT_NEAR(Vec2::Distance(pts[i], k.c), k.r, k.r * 1e-5f);
            const Vec2 d = pts[i] - k.c;
            float angle = std::atan2(d.y, d.x);
            // atan2 returns angles from -pi to pi, while the expected ones run from 0 to 2 pi.
            // With 16 points, point 12 reads -pi / 2 and becomes 3 pi / 2. The small negative
            // threshold keeps point 0 near zero when rounding puts it just below the axis.
            if (angle < -1e-4f) angle += 2.0f * kPi;
            EXPECT_NEAR(angle, 2.0f * kPi * static_cast<float>(i) / static_cast<float>(pts.size()), 1e-4f);
        }
        // A regular polygon: its area is known exactly, and it fills without loss.
        const double n = static_cast<double>(pts.size());
        // n triangles meet at the centre, each with two sides of length r and an angle of 2 pi / n
        // between them. For r = 1 and n = 16 that is 8 * sin(pi / 8), about 3.06, a little less
        // than the full circle's 3.14.
        const double area = 0.5 * n * k.r * k.r * std::sin(2.0 * kPi / n);
        EXPECT_NEAR(std::abs(SignedArea2(pts)) * 0.5, area, area * 1e-4);
        ExpectTiles(pts, TriangulatePolygon(pts), static_cast<int>(pts.size()) - 2, area);
    }
}

TEST(ShapesRoundedRect, FitsTheBoxAndClampsTheRadius) {
    struct Case {
        Vec2 center, size;
        float radius;
        int corner;
        // Each corner arc has corner + 1 points, so corner = 4 gives 20. Where arcs meet, the
        // shared point is kept once: the stadium has 4 * 4 - 2 = 14 and the circle 4 * 7 - 4 = 24.
        // A zero radius leaves just the 4 corners.
        std::size_t points;
        // The radius left after clamping to half the shorter side: 99 on a 20 x 10 box becomes 5.
        // The area bounds below use this value, not the requested one.
        float effectiveRadius;
    };
    for (const Case& k : {Case{{0, 0}, {20, 10}, 0.0f, 4, 4u, 0.0f}, Case{{50, 40}, {20, 10}, 2.0f, 4, 20u, 2.0f},
                          Case{{0, 0}, {20, 10}, 99.0f, 3, 14u, 5.0f},  // stadium: arcs meet
                          Case{{0, 0}, {8, 8}, 4.0f, 6, 24u, 4.0f}}) {  // circle: arcs meet
        const auto pts = MakeRoundedRect(k.center, k.size, k.radius, k.corner);
        EXPECT_EQ(pts.size(), k.points);
        ExpectNoRepeats(pts);
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (Vec2 p : pts) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        // The outline has to reach all four sides of the box, so the arcs must include their end
        // points, where they touch the straight edges.
        EXPECT_NEAR(minX, k.center.x - k.size.x / 2, 1e-4f);
        EXPECT_NEAR(maxX, k.center.x + k.size.x / 2, 1e-4f);
        EXPECT_NEAR(minY, k.center.y - k.size.y / 2, 1e-4f);
        EXPECT_NEAR(maxY, k.center.y + k.size.y / 2, 1e-4f);
        // The arcs are polygons inscribed in the rounded corners, so the area sits between
        // the box minus square corners and the true rounded box.
        const double r = k.effectiveRadius;
        const double box = static_cast<double>(k.size.x) * k.size.y;
        // Rounding replaces four r x r corner squares with one full circle. With r = 2 on the 20 x
        // 10 box this is 200 - 0.858 * 4, about 196.6.
        const double rounded = box - (4.0 - kPi) * r * r;
        const double area = std::abs(SignedArea2(pts)) * 0.5;
        EXPECT_LE(area, rounded + 1e-3);
        // The lower bound is the box with each corner cut by one straight chord, which removes a
        // triangle of r * r / 2 per corner. With r = 2 that is 200 - 8 = 192, and any arc with
        // points between its ends encloses more.
        EXPECT_GE(area, box - 4.0 * r * r * 0.5);
        ExpectTiles(pts, TriangulatePolygon(pts), static_cast<int>(pts.size()) - 2, area);
    }
}

// Besides plain segments the cases cover equal end points, where the shape becomes a circle, and a
// single segment per cap, the coarsest outline.
TEST(ShapesCapsule, EveryPointIsRadiusFromTheSegment) {
    struct Case {
        Vec2 a, b;
        float r;
        int segments;
    };
    for (const Case& k : {Case{{0, 0}, {10, 0}, 2.0f, 8}, Case{{1, 1}, {4, 5}, 0.5f, 5}, Case{{3, 3}, {3, 3}, 1.5f, 6},
                          Case{{0, 10}, {0, -10}, 3.0f, 1}}) {
        const auto pts = MakeCapsule(k.a, k.b, k.r, k.segments);
        // With equal end points the two half circles meet directly, and their shared points must
        // not appear twice.
        ExpectNoRepeats(pts);
        for (Vec2 p : pts) EXPECT_NEAR(DistanceToSegment(p, k.a, k.b), k.r, 1e-4f);
        const double len = Vec2::Distance(k.a, k.b);
        const double area = std::abs(SignedArea2(pts)) * 0.5;
        // The upper bound is the exact capsule: a rectangle of 2 r by len plus two half circles.
        // The outline is inscribed in it, so only rounding can carry its area above that.
        EXPECT_LE(area, 2.0 * k.r * len + kPi * k.r * k.r + 1e-3);
        // The rectangle between the caps is the least the outline may cover. The factor 0.999
        // leaves room for rounding when coarse caps add next to nothing.
        EXPECT_GT(area, 2.0 * k.r * len * 0.999);
        ExpectTiles(pts, TriangulatePolygon(pts), static_cast<int>(pts.size()) - 2, area);
    }
}

TEST(ShapesCapsule, BoundsOfAnAxisAlignedCapsule) {
    const auto pts = MakeCapsule({0, 0}, {10, 0}, 2.0f, 8);
    // Two caps of 8 segments have 9 points each, and the straight sides need no points of their
    // own.
    EXPECT_EQ(pts.size(), 18u);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (Vec2 p : pts) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // The caps extend one radius past the end points, so x runs from -2 to 12. The tips are hit
    // exactly because 8 is even, which puts a point in the middle of each half circle.
    EXPECT_NEAR(minX, -2.0f, 1e-4f);
    EXPECT_NEAR(maxX, 12.0f, 1e-4f);
    EXPECT_NEAR(minY, -2.0f, 1e-4f);
    EXPECT_NEAR(maxY, 2.0f, 1e-4f);
}

TEST(ShapesThickPolyline, WidthAndColourRampAlongTheLength) {
    // The repeated point adds no length, so the total stays 30 and the joint at x = 10 lies a
    // third of the way along.
    const std::vector<Vec2> line{{0, 0}, {10, 0}, {10, 0}, {30, 0}};  // repeat is skipped
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 0};
    const TriangleMesh m = MakeThickPolyline(line, 2.0f, 4.0f, red, blue);
    // Three distinct points give a left and a right vertex each, 6 in all. Two segments of two
    // triangles each give the 12 indices.
    ASSERT_EQ(m.vertices.size(), 6u);
    ASSERT_EQ(m.indices.size(), 12u);
    const float halfWidths[] = {1.0f, 1.0f + 1.0f / 3.0f, 2.0f};  // 1/3 of the length at x = 10
    const float xs[] = {0.0f, 10.0f, 30.0f};
    for (int i = 0; i < 3; ++i) {
        // Vertices come in pairs, 2i and 2i + 1 for point i. The checks use the absolute gap and
        // the sum of the y values, so they hold whichever side comes first.
        const Vec2 l = m.vertices[i * 2].position, r = m.vertices[i * 2 + 1].position;
        EXPECT_NEAR(l.x, xs[i], 1e-4f);
        EXPECT_NEAR(r.x, xs[i], 1e-4f);
        EXPECT_NEAR(std::abs(l.y - r.y), 2.0f * halfWidths[i], 1e-4f);
        EXPECT_NEAR(l.y + r.y, 0.0f, 1e-4f);
    }
    EXPECT_EQ(m.vertices.front().color, red);
    EXPECT_EQ(m.vertices.back().color, blue);
    // A third of the way from red to blue leaves 1 - 1/3 of the red. Alpha ramps from 1 to 0 in
    // the same way, so it is interpolated along with the colours.
    EXPECT_NEAR(m.vertices[2].color.r, 2.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(m.vertices[2].color.a, 2.0f / 3.0f, 1e-5f);
    // A trapezoid from 2 to 4 wide over 30 units.
    EXPECT_NEAR(PolylineLengthAreaOfMesh(m), 90.0, 1e-3);
}

TEST(ShapesThickPolyline, RightAngleJointIsMitred) {
    const std::vector<Vec2> line{{0, 0}, {10, 0}, {10, 10}};
    const TriangleMesh m = MakeThickPolyline(line, 2.0f, 2.0f, Color::White(), Color::White());
    ASSERT_EQ(m.vertices.size(), 6u);
    // The joint's two vertices sit on the diagonal, one half width from each edge.
    for (int k : {2, 3}) {
        // The pair should be (9, 1) on the inside of the turn and (11, -1) on the outside, both
        // sqrt(2) from the corner. Ending each segment square instead would leave a wedge open on
        // the outside and overlap on the inside.
        const Vec2 p = m.vertices[k].position;
        EXPECT_NEAR(Vec2::Distance(p, {10, 0}), std::sqrt(2.0f), 1e-4f);
        EXPECT_NEAR(std::abs(p.y), 1.0f, 1e-4f);
        EXPECT_NEAR(std::abs(p.x - 10.0f), 1.0f, 1e-4f);
    }
    // Two trapezoids 2 wide with edges 9 and 11 long, meeting on the diagonal.
    EXPECT_NEAR(PolylineLengthAreaOfMesh(m), 40.0, 1e-3);
}

TEST(ShapesThickPolyline, LoopsAppendsAndDegenerateLines) {
    const std::vector<Vec2> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // The final argument closes the line, adding a fourth edge from the last point back to the
    // first.
    const TriangleMesh loop = MakeThickPolyline(square, 2.0f, 2.0f, Color::White(), Color::White(), true);
    EXPECT_EQ(loop.vertices.size(), 10u);  // the first point again at the end
    // Four edges with two triangles each: 4 * 6 = 24.
    EXPECT_EQ(loop.indices.size(), 24u);
    // Mitred all round: a square ring from 12 x 12 outside to 8 x 8 inside.
    EXPECT_NEAR(PolylineLengthAreaOfMesh(loop), 80.0, 1e-3);
    // Vertex 8 begins the repeated pair at the start point. It must coincide with vertex 0,
    // meaning both ends got the same mitre, or the ring would show a seam.
    EXPECT_EQ(loop.vertices[0].position, loop.vertices[8].position);

    TriangleMesh batch = MakeThickPolyline(square, 1.0f, 1.0f, Color::White(), Color::White());
    const std::size_t firstVertices = batch.vertices.size();
    // Appending must shift the new indices by the number of vertices already in the mesh. Without
    // the shift the second strip would draw the first one again.
    AppendThickPolyline(batch, square, 1.0f, 1.0f, Color::White(), Color::White());
    ASSERT_EQ(batch.vertices.size(), firstVertices * 2);
    // Both strips are identical and so have equally many indices, which makes the second half of
    // the list exactly the appended strip. Its smallest index must be the first new vertex, 8
    // here.
    const int minSecond = *std::min_element(batch.indices.begin() + batch.indices.size() / 2, batch.indices.end());
    EXPECT_EQ(minSecond, static_cast<int>(firstVertices));

    // Three copies of one point have no direction to offset along, so no triangles may come out.
    const std::vector<Vec2> onePoint{{4, 4}, {4, 4}, {4, 4}};
    EXPECT_TRUE(MakeThickPolyline(onePoint, 1, 1, Color::White(), Color::White()).indices.empty());
    EXPECT_TRUE(MakeThickPolyline({}, 1, 1, Color::White(), Color::White()).vertices.empty());
}

// ------------------------------------------------------------------ text estimate, PNG

TEST(RenderBackendEstimate, CountsCodePointsAndLines) {
    // Empty text has no height either; it does not count as one blank line.
    EXPECT_EQ(EstimateTextSize("", 20.0f), Vec2{});
    const Vec2 ascii = EstimateTextSize("hello", 20.0f);
    // The accented letter takes two bytes, so a count of bytes would give a width for six
    // characters instead of five.
    EXPECT_EQ(EstimateTextSize("h\xC3\xA9llo", 20.0f), ascii);  // é is one code point
    const Vec2 two = EstimateTextSize("hello\nhi", 20.0f);
    // The width is that of the longest line, here still "hello", while the height adds up over the
    // lines.
    EXPECT_FLOAT_EQ(two.x, ascii.x);
    EXPECT_FLOAT_EQ(two.y, ascii.y * 2.0f);
    EXPECT_FLOAT_EQ(EstimateTextSize("hello", 40.0f).x, ascii.x * 2.0f);
}

// The process id keeps test processes running side by side from overwriting each other's files.
// Within one process the same name always gives the same path, so each test uses its own.
std::string TempPath(const std::string& name) {
    return testing::TempDir() + "ka_h2_" + std::to_string(::getpid()) + "_" + name;
}

// Decodes through libpng's simplified API, independently of the code under test. Returns false on
// failure, and w and h are written only on success.
bool ReadPng(const std::string& path, std::vector<std::uint8_t>& rgba, int& w, int& h) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    // libpng requires a zeroed struct with the version set before the first call; otherwise it
    // refuses the image.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // The format has to be chosen between the two read calls: it asks for conversion to 8-bit
    // RGBA, and PNG_IMAGE_SIZE on the next line computes the buffer size from it.
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows. No background colour is needed, because the
    // requested format keeps its alpha channel.
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    w = static_cast<int>(image.width);
    h = static_cast<int>(image.height);
    return true;
}

bool HasPngSignature(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char sig[8] = {};
    in.read(reinterpret_cast<char*>(sig), 8);
    // gcount rejects a missing file or one shorter than 8 bytes before the comparison counts.
    // png_sig_cmp returns 0 for a match.
    return in.gcount() == 8 && png_sig_cmp(sig, 0, 8) == 0;
}

TEST(RenderBackendPng, RoundTripsPixelsExactly) {
    // Unequal sides that are not powers of two expose swapped dimensions or padded rows.
    const int w = 7, h = 3;
    std::vector<std::uint8_t> rgba(w * h * 4);
    // The values wrap modulo 256, for example byte 7 is 270 - 256 = 14. As 37 is odd, all 84 bytes
    // differ, so any misplaced byte shows. Alpha varies too, which would reveal colours multiplied
    // by it.
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 37 + 11);
    const std::string path = TempPath("roundtrip.png");
    ASSERT_TRUE(SavePng(path, rgba, w, h));
    EXPECT_TRUE(HasPngSignature(path));
    std::vector<std::uint8_t> back;
    int bw = 0, bh = 0;
    ASSERT_TRUE(ReadPng(path, back, bw, bh));
    EXPECT_EQ(bw, w);
    EXPECT_EQ(bh, h);
    EXPECT_EQ(back, rgba);
    std::remove(path.c_str());
}

TEST(RenderBackendPng, BadInputLogsAndFails) {
    Log::SetEcho(false);
    struct Case {
        std::string path;
        int w, h;
        // A 4 x 4 image needs 4 * 4 * 4 = 64 bytes, so the third case is exactly one short. The
        // first two have plenty of data and can fail only on their dimensions.
        std::size_t bytes;
        const char* logged;
    };
    for (const Case& c :
         {Case{TempPath("a.png"), 0, 5, 64, "bad image size"}, Case{TempPath("b.png"), 4, -1, 64, "bad image size"},
          Case{TempPath("c.png"), 4, 4, 63, "bytes given"},
          Case{"/nonexistent-dir-ka/x.png", 1, 1, 4, "cannot write"}}) {
        // Each case must produce its own message; one left from the previous case would otherwise
        // satisfy the check.
        Log::ClearCaptured();
        EXPECT_FALSE(SavePng(c.path, std::vector<std::uint8_t>(c.bytes, 0), c.w, c.h));
        EXPECT_TRUE(Log::Contains(c.logged)) << c.path;
        // A failed save must not leave a file behind, not even an empty one.
        EXPECT_FALSE(std::ifstream(c.path).good()) << c.path;
    }
    Log::SetEcho(true);
}

// ------------------------------------------------------------------ null backend

TEST(RenderBackendNull, CountsCallsPerFrameAndInTotal) {
    NullRenderBackend backend;
    EXPECT_EQ(backend.width(), 1280);
    EXPECT_EQ(backend.height(), 720);
    EXPECT_EQ(backend.windowId(), 0u);
    const std::vector<Vec2> tri{{0, 0}, {10, 0}, {0, 10}};
    const std::vector<Vertex> verts{
        {{0, 0}, Color::White()}, {{1, 0}, Color::White()}, {{0, 1}, Color::White()}, {{1, 1}, Color::White()}};
    const std::vector<int> idx{0, 1, 2, 1, 3, 2};

    backend.BeginFrame(Color{0.1f, 0.2f, 0.3f, 1});
    backend.FillPolygon(tri, Color::White());
    backend.FillPolygon(tri, Color::White());
    backend.FillTriangles(verts, idx);
    // Without indices every three consecutive vertices form a triangle, so this adds one to the
    // two of the indexed batch. That makes the 3 triangles in 2 batches expected below.
    backend.FillTriangles(std::span<const Vertex>(verts.data(), 3), {});
    backend.DrawText("Round 1", {640, 100}, 32.0f, Color::White(), TextAlign::Center, TextVAlign::Top);
    EXPECT_TRUE(backend.inFrame());
    backend.EndFrame();

    EXPECT_EQ(backend.frameStats().polygons, 2);
    EXPECT_EQ(backend.frameStats().triangleBatches, 2);
    EXPECT_EQ(backend.frameStats().triangles, 3);
    EXPECT_EQ(backend.frameStats().texts, 1);
    ASSERT_EQ(backend.frameTexts().size(), 1u);
    EXPECT_EQ(backend.frameTexts()[0].text, "Round 1");
    EXPECT_EQ(backend.frameTexts()[0].align, TextAlign::Center);
    EXPECT_EQ(backend.clearColor(), (Color{0.1f, 0.2f, 0.3f, 1}));

    // Starting a frame clears the per-frame counters and recorded texts, while stats() keeps
    // adding up: 2 polygons from the first frame and 1 from this one make 3.
    backend.BeginFrame(Color::Black());
    backend.FillPolygon(tri, Color::White());
    backend.EndFrame();
    EXPECT_EQ(backend.frameStats().polygons, 1);
    EXPECT_EQ(backend.frameStats().texts, 0);
    EXPECT_TRUE(backend.frameTexts().empty());
    EXPECT_EQ(backend.stats().frames, 2);
    EXPECT_EQ(backend.stats().polygons, 3);
    EXPECT_EQ(backend.stats().triangles, 3);
    backend.ResetStats();
    EXPECT_EQ(backend.stats().polygons, 0);
}

TEST(RenderBackendNull, SizeFullscreenMeasureAndNoPixels) {
    NullRenderBackend backend(640, 360);
    EXPECT_EQ(backend.width(), 640);
    // A height of zero is raised to 1, so code that divides by the height never sees zero.
    backend.SetSize(800, 0);
    EXPECT_EQ(backend.width(), 800);
    EXPECT_EQ(backend.height(), 1);
    EXPECT_FALSE(backend.fullscreen());
    backend.SetFullscreen(true);
    EXPECT_TRUE(backend.fullscreen());
    EXPECT_EQ(backend.MeasureText("abc", 10.0f), EstimateTextSize("abc", 10.0f));

    backend.BeginFrame(Color::Black());
    backend.EndFrame();
    // The three bytes and the -1 values are markers: a failed ReadPixels must leave its outputs
    // untouched.
    std::vector<std::uint8_t> rgba{1, 2, 3};
    int w = -1, h = -1;
    EXPECT_FALSE(backend.ReadPixels(rgba, w, h));
    EXPECT_EQ(w, -1);
    EXPECT_EQ(rgba.size(), 3u);
    Log::SetEcho(false);
    Log::ClearCaptured();
    const std::string path = TempPath("null.png");
    EXPECT_FALSE(backend.Screenshot(path));
    EXPECT_TRUE(Log::Contains("Screenshot"));
    EXPECT_FALSE(std::ifstream(path).good());
    Log::SetEcho(true);
}

TEST(RenderBackendNullDeathTest, FrameMisuseAsserts) {
    // The threadsafe style starts the test binary afresh for each death test instead of continuing
    // in a bare fork, which matters when other threads may exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in a child process that has to die, and its error output must match the text.
    // The parent goes on to the next misuse.
    EXPECT_DEATH(
        {
            NullRenderBackend b;
            b.EndFrame();
        },
        "EndFrame called without BeginFrame");
    EXPECT_DEATH(
        {
            NullRenderBackend b;
            b.BeginFrame(Color::Black());
            b.BeginFrame(Color::Black());
        },
        "BeginFrame called twice");
    EXPECT_DEATH(
        {
            NullRenderBackend b;
            b.DrawText("x", {}, 10, Color::White(), TextAlign::Left, TextVAlign::Top);
        },
        "outside BeginFrame");
}

// ------------------------------------------------------------------ SDL backend, headless

struct Rgba {
    // Int channels let sums such as nearRed.g + 150 go past 255, and failures print them as
    // numbers.
    int r, g, b, a;
};

// Each test gets a new backend with its own window. Pixel checks work on a copy: Read() fills
// pixels, w and h from the last finished frame, and At, BrightBox and CountBright look only at
// that copy. A test must therefore call Read() after EndFrame and before any of them.
class RenderBackendSdl : public testing::Test {
protected:
    static constexpr int kW = 320, kH = 240;
    const Color kDark = Color::Bytes(16, 16, 32);

    void SetUp() override {
        // Must be set before Create starts SDL video, because the driver is picked at that moment.
        // Offscreen needs no display, and the final 1 overrides a value already in the
        // environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Log::SetEcho(false);
        WindowOptions options;
        options.title = "render backend test";
        options.width = kW;
        options.height = kH;
        backend = SdlRenderBackend::Create(options);
        // A fatal failure in SetUp makes googletest skip the test body, so the tests may use
        // backend without checking it. TearDown still runs, and resetting an empty pointer does
        // nothing.
        ASSERT_NE(backend, nullptr);
    }
    void TearDown() override {
        backend.reset();
        Log::SetEcho(true);
    }

    bool Read() { return backend->ReadPixels(pixels, w, h); }
    Rgba At(int x, int y) const {
        // Rows are w pixels of 4 bytes, top row first. For w = 320, (30, 100) starts at (100 * 320
        // + 30) * 4 = 128120. The coordinates are not checked, so callers must stay inside the
        // image last read.
        const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
    // All three channels must be high, so the scene's red, its gradient and the dark background
    // never count, and neither do the faint edges of smoothed glyphs.
    static bool Bright(Rgba p) { return p.r > 200 && p.g > 200 && p.b > 200; }
    // Bounding box of bright pixels in [x0, x1) x [y0, y1); false when there are none.
    bool BrightBox(int x0, int y0, int x1, int y1, int& minX, int& minY, int& maxX, int& maxY) const {
        // The start values lie outside any image, so the first bright pixel replaces all four.
        // maxX still being -1 at the end means none was found.
        minX = minY = 1 << 30;
        maxX = maxY = -1;
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x)
                if (Bright(At(x, y))) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
        return maxX >= 0;
    }
    int CountBright(int x0, int y0, int x1, int y1) const {
        // Unlike BrightBox this does not clip its range to the image, so the whole rectangle has
        // to lie inside it.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += Bright(At(x, y)) ? 1 : 0;
        return n;
    }

    // A concave red L in the top-left, a red/green/blue triangle on the right and white
    // text along the bottom.
    void DrawScene() {
        // The expected pixels in several tests depend on these coordinates: the L's arms and
        // notch, the gradient's corners and the text's bottom-left anchor at (20, 220). Moving a
        // shape means updating those samples.
        backend->BeginFrame(kDark);
        const std::vector<Vec2> ell{{20, 20}, {120, 20}, {120, 50}, {50, 50}, {50, 110}, {20, 110}};
        backend->FillPolygon(ell, Color{1, 0, 0, 1});
        const std::vector<Vertex> tri{
            {{200, 20}, Color{1, 0, 0, 1}}, {{300, 20}, Color{0, 1, 0, 1}}, {{250, 120}, Color{0, 0, 1, 1}}};
        backend->FillTriangles(tri, std::vector<int>{0, 1, 2});
        backend->DrawText("Knockabout", {20, 220}, 28.0f, Color::White(), TextAlign::Left, TextVAlign::Bottom);
        backend->EndFrame();
    }

    std::unique_ptr<SdlRenderBackend> backend;
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
};

TEST_F(RenderBackendSdl, HeadlessWindowUsesSoftwareRenderer) {
    EXPECT_EQ(backend->width(), kW);
    EXPECT_EQ(backend->height(), kH);
    // SDL never gives a window the id 0, which it uses to report an error.
    EXPECT_NE(backend->windowId(), 0u);
    // The environment variable can force another renderer, so the software checks apply only when
    // it is unset.
    if (!std::getenv("SDL_RENDER_DRIVER")) {
        EXPECT_TRUE(backend->isSoftware());
        EXPECT_EQ(backend->rendererName(), "software");
    }
    // Nothing drawn yet: nothing to read.
    EXPECT_FALSE(Read());
}

TEST_F(RenderBackendSdl, DrawsPolygonGradientAndText) {
    DrawScene();
    ASSERT_TRUE(Read());
    ASSERT_EQ(w, kW);
    ASSERT_EQ(h, kH);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kW * kH * 4));

    // Both arms of the L are red, its notch is background: concave fill, y down.
    for (auto [x, y] : {std::pair{30, 30}, {110, 40}, {30, 100}, {45, 60}}) {
        // The last two samples lie in the lower arm, which covers x from 20 to 50 and y from 20 to
        // 110. A fill with y pointing up would miss them.
        const Rgba p = At(x, y);
        EXPECT_GT(p.r, 240) << x << "," << y;
        EXPECT_LT(p.g, 15) << x << "," << y;
        EXPECT_EQ(p.a, 255);
    }
    for (auto [x, y] : {std::pair{80, 80}, {110, 100}, {10, 10}}) {
        const Rgba p = At(x, y);
        // (80, 80) and (110, 100) are inside the L's bounding box but in its notch, so a fill that
        // ignores the reflex corner would colour them. The values are exact, since nothing is
        // blended over the background there.
        EXPECT_EQ(p.r, 16) << x << "," << y;
        EXPECT_EQ(p.g, 16) << x << "," << y;
        EXPECT_EQ(p.b, 32) << x << "," << y;
    }
    // The gradient: each corner is dominated by its own colour, the middle is a mix.
    const Rgba nearRed = At(206, 24), nearGreen = At(294, 24), nearBlue = At(250, 112);
    // Sampled a few pixels inside the corner: at (206, 24) the weights are 0.92 red, 0.04 green
    // and 0.04 blue, roughly 235, 10 and 10. A margin of 150 leaves room for differences in
    // rasterising.
    EXPECT_GT(nearRed.r, nearRed.g + 150);
    EXPECT_GT(nearGreen.g, nearGreen.r + 150);
    EXPECT_GT(nearBlue.b, nearBlue.r + 150);
    // Close to the centroid (250, 53.3), where each colour has a weight of about a third, or 85 of
    // 255.
    const Rgba middle = At(250, 53);
    for (int c : {middle.r, middle.g, middle.b}) {
        EXPECT_GT(c, 40);
        EXPECT_LT(c, 140);
    }
    // Text: bright pixels inside its box and nowhere else.
    const Vec2 size = backend->MeasureText("Knockabout", 28.0f);
    EXPECT_GT(size.x, 100.0f);
    EXPECT_GT(size.y, 28.0f);
    EXPECT_LT(size.y, 40.0f);
    int minX, minY, maxX, maxY;
    // Searches the whole image, not just the text box, so bright pixels drawn elsewhere would
    // stretch the box and fail the limits below.
    ASSERT_TRUE(BrightBox(0, 0, kW, kH, minX, minY, maxX, maxY));
    EXPECT_GT(CountBright(20, 220 - static_cast<int>(size.y), 20 + static_cast<int>(size.x), 220), 200);
    EXPECT_GE(minX, 20);
    EXPECT_LE(maxX, 20 + static_cast<int>(size.x));
    EXPECT_GE(minY, 220 - static_cast<int>(size.y));
    EXPECT_LE(maxY, 220);
}

TEST_F(RenderBackendSdl, ScreenshotWritesADecodablePng) {
    DrawScene();
    // Fills pixels with the frame that Screenshot should save. Nothing is drawn in between and PNG
    // is lossless, so the decoded bytes must match exactly.
    ASSERT_TRUE(Read());
    const std::string path = TempPath("screenshot.png");
    ASSERT_TRUE(backend->Screenshot(path));
    EXPECT_TRUE(HasPngSignature(path));
    std::vector<std::uint8_t> decoded;
    int dw = 0, dh = 0;
    ASSERT_TRUE(ReadPng(path, decoded, dw, dh));
    EXPECT_EQ(dw, kW);
    EXPECT_EQ(dh, kH);
    EXPECT_EQ(decoded, pixels);
    std::remove(path.c_str());
}

// The read-back redraws the recorded frame off screen; it must match what was shown.
// The headless software renderer keeps the shown surface, so it can be read directly.
TEST_F(RenderBackendSdl, ReadBackMatchesThePresentedFrame) {
    if (!backend->isSoftware()) GTEST_SKIP() << "only the software window keeps its pixels";
    DrawScene();
    ASSERT_TRUE(Read());
    SDL_Renderer* renderer = SDL_GetRenderer(SDL_GetWindowFromID(backend->windowId()));
    ASSERT_NE(renderer, nullptr);
    std::vector<std::uint8_t> shown(pixels.size());
    // RGBA32 means the byte order R, G, B, A on any machine, the same layout ReadPixels returns.
    // The pitch is 4 bytes per pixel with no padding.
    ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shown.data(), kW * 4), 0);
    // The backend's read-back reports opaque pixels, whereas the window surface's own alpha
    // carries no meaning, so only the colours are compared.
    for (std::size_t i = 3; i < shown.size(); i += 4) shown[i] = 255;
    EXPECT_EQ(shown, pixels);
}

TEST_F(RenderBackendSdl, ReadsTheLastFinishedFrame) {
    DrawScene();
    backend->BeginFrame(Color{0, 0, 1, 1});
    const std::vector<Vec2> box{{0, 0}, {40, 0}, {40, 40}, {0, 40}};
    backend->FillPolygon(box, Color{0, 1, 0, 1});
    // Mid-frame the finished frame is still the scene.
    ASSERT_TRUE(Read());
    EXPECT_GT(At(30, 30).r, 240);
    // Only now does the blue frame replace the scene as the one Read() returns.
    backend->EndFrame();
    ASSERT_TRUE(Read());
    EXPECT_EQ(At(30, 30).g, 255);
    EXPECT_EQ(At(30, 30).r, 0);
    EXPECT_EQ(At(200, 200).b, 255);
    // Reading twice gives the same frame.
    const auto first = pixels;
    // The first result was copied because Read() overwrites pixels. Equality shows that reading
    // does not use up or alter the recorded frame.
    ASSERT_TRUE(Read());
    EXPECT_EQ(first, pixels);
}

TEST_F(RenderBackendSdl, ResizeFollowsWindowAndKeepsTheLastFrame) {
    DrawScene();
    SDL_Window* window = SDL_GetWindowFromID(backend->windowId());
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 200, 100);
    // Lets SDL handle the window change before the size is queried; no frame is drawn in between.
    SDL_PumpEvents();
    EXPECT_EQ(backend->width(), 200);
    EXPECT_EQ(backend->height(), 100);
    ASSERT_TRUE(Read());
    // The recorded frame keeps the size it was drawn at, so the read-back is still 320 x 240
    // although the window is now 200 x 100.
    EXPECT_EQ(w, kW);
    EXPECT_EQ(h, kH);
    EXPECT_GT(At(30, 100).r, 240);  // the L's lower arm, below the new window height
    // The next frame picks up the new window size, and from then on the read-back follows it.
    backend->BeginFrame(kDark);
    backend->EndFrame();
    ASSERT_TRUE(Read());
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 100);
}

TEST_F(RenderBackendSdl, TextAlignsAroundTheAnchor) {
    struct Case {
        TextAlign align;
        TextVAlign valign;
        float fx, fy;  // where the anchor sits in the box, 0..1
    };
    const Vec2 anchor{160, 120};
    // A wide capital and a letter with a descender give ink over most of the box, which makes the
    // limits below tight enough to notice a shifted anchor.
    const Vec2 size = backend->MeasureText("Wq", 40.0f);
    for (const Case& c :
         {Case{TextAlign::Left, TextVAlign::Top, 0, 0}, Case{TextAlign::Center, TextVAlign::Middle, 0.5f, 0.5f},
          Case{TextAlign::Right, TextVAlign::Bottom, 1, 1}, Case{TextAlign::Center, TextVAlign::Top, 0.5f, 0}}) {
        backend->BeginFrame(Color::Black());
        backend->DrawText("Wq", anchor, 40.0f, Color::White(), c.align, c.valign);
        backend->EndFrame();
        ASSERT_TRUE(Read());
        int minX, minY, maxX, maxY;
        ASSERT_TRUE(BrightBox(0, 0, kW, kH, minX, minY, maxX, maxY));
        // The ink lies inside the box DrawText promised for this anchor.
        const float boxX = anchor.x - size.x * c.fx, boxY = anchor.y - size.y * c.fy;
        SCOPED_TRACE(static_cast<int>(c.align) * 3 + static_cast<int>(c.valign));
        // One pixel of slack on each side covers rounding when the centred box starts at a
        // fractional position.
        EXPECT_GE(minX, boxX - 1);
        EXPECT_LE(maxX, boxX + size.x + 1);
        EXPECT_GE(minY, boxY - 1);
        EXPECT_LE(maxY, boxY + size.y + 1);
        // ...and fills most of its width.
        EXPECT_GT(maxX - minX, size.x * 0.7f);
    }
}

TEST_F(RenderBackendSdl, OneTextTintedTwiceInAFrame) {
    backend->BeginFrame(Color::Black());
    backend->DrawText("HH", {10, 10}, 40.0f, Color{1, 0, 0, 1}, TextAlign::Left, TextVAlign::Top);
    backend->DrawText("HH", {10, 130}, 40.0f, Color{0, 1, 0, 1}, TextAlign::Left, TextVAlign::Top);
    backend->EndFrame();
    // Both draws share one cache entry, so the colour must not be part of the key but be applied
    // when drawing.
    EXPECT_EQ(backend->cachedTextCount(), 1);
    ASSERT_TRUE(Read());
    int red = 0, green = 0, wrong = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const Rgba p = At(x, y);
            // The conditional picks which counter to increment. The texts start at y = 10 and y =
            // 130 and are about 40 high, so y = 120 separates them, and a tint leaking from one
            // draw to the other lands in wrong.
            if (p.r > 200 && p.g < 30) (y < 120 ? red : wrong)++;
            if (p.g > 200 && p.r < 30) (y >= 120 ? green : wrong)++;
        }
    EXPECT_GT(red, 100);
    EXPECT_GT(green, 100);
    EXPECT_EQ(wrong, 0);
}

TEST_F(RenderBackendSdl, MeasureFollowsLengthLinesAndSize) {
    const Vec2 one = backend->MeasureText("abc", 20.0f);
    const Vec2 longer = backend->MeasureText("abcabc", 20.0f);
    const Vec2 two = backend->MeasureText("abc\nabc", 20.0f);
    const Vec2 big = backend->MeasureText("abc", 40.0f);
    EXPECT_GT(one.x, 10.0f);
    // The slack of a few pixels absorbs rounding and spacing between glyphs; the width is not
    // expected to double exactly.
    EXPECT_NEAR(longer.x, one.x * 2.0f, 2.0f);
    EXPECT_NEAR(two.x, one.x, 1.0f);
    EXPECT_NEAR(two.y, one.y * 2.0f, 3.0f);
    EXPECT_NEAR(big.x, one.x * 2.0f, 3.0f);
    EXPECT_EQ(backend->MeasureText("", 20.0f), Vec2{});
    EXPECT_EQ(backend->MeasureText("abc", 0.0f), Vec2{});
    // NaN fails every ordinary comparison, so a check written only as size <= 0 would let it
    // through.
    EXPECT_EQ(backend->MeasureText("abc", std::nanf("")), Vec2{});
}

TEST_F(RenderBackendSdl, MultilineTextDrawsEveryLine) {
    backend->BeginFrame(Color::Black());
    backend->DrawText("XX\nXX", {160, 20}, 30.0f, Color::White(), TextAlign::Center, TextVAlign::Top);
    backend->EndFrame();
    ASSERT_TRUE(Read());
    const Vec2 size = backend->MeasureText("XX\nXX", 30.0f);
    // Splits the measured box at half its height, so each half holds one line. A lost second line,
    // or both drawn on top of each other, leaves a half empty.
    const int mid = 20 + static_cast<int>(size.y / 2);
    EXPECT_GT(CountBright(0, 20, kW, mid), 50);
    EXPECT_GT(CountBright(0, mid, kW, 20 + static_cast<int>(size.y)), 50);
}

TEST_F(RenderBackendSdl, MissingFontDisablesTextWithoutCrashing) {
    Log::ClearCaptured();
    EXPECT_FALSE(backend->LoadFont("/nonexistent-ka/NoSuchFont.ttf"));
    EXPECT_TRUE(Log::Contains("cannot open font"));
    const std::size_t logged = Log::Captured().size();
    // Without a font, layout code still gets usable sizes, from the same estimate the null backend
    // uses.
    EXPECT_EQ(backend->MeasureText("abc", 20.0f), EstimateTextSize("abc", 20.0f));
    for (int frame = 0; frame < 3; ++frame) {
        backend->BeginFrame(Color::Black());
        backend->DrawText("Knockabout", {10, 10}, 30.0f, Color::White(), TextAlign::Left, TextVAlign::Top);
        backend->EndFrame();
    }
    EXPECT_EQ(Log::Captured().size(), logged);  // logged once, not every frame
    ASSERT_TRUE(Read());
    EXPECT_EQ(CountBright(0, 0, kW, kH), 0);
    // A failed load must not be final: the regular face and then the bold one load into the same
    // backend, and measuring works again after each.
    EXPECT_TRUE(backend->LoadFont(GameFontFile(false).value_or("")));
    EXPECT_GT(backend->MeasureText("abc", 20.0f).x, 0.0f);
    EXPECT_TRUE(backend->LoadFont(GameFontFile(true).value_or("")));
    EXPECT_GT(backend->MeasureText("abc", 20.0f).x, 0.0f);
}

TEST_F(RenderBackendSdl, BadTextAndGeometryAreSkippedSafely) {
    Log::ClearCaptured();
    // A white triangle over the upper left half of the window. It is valid in itself, so only the
    // bad indices can stop it from being drawn.
    const std::vector<Vertex> tri{{{0, 0}, Color::White()}, {{319, 0}, Color::White()}, {{0, 239}, Color::White()}};
    const float nan = std::nanf(""), inf = INFINITY;
    backend->BeginFrame(Color::Black());
    // Index 3 is one past the last vertex, and the next call tries a negative one. One bad index
    // drops the whole call.
    backend->FillTriangles(tri, std::vector<int>{0, 1, 3});  // out of range: dropped
    backend->FillTriangles(tri, std::vector<int>{0, -1, 2});
    backend->FillPolygon(std::vector<Vec2>{{0, 0}, {nan, 5}, {5, 5}}, Color::White());
    const std::vector<Vertex> huge{
        {{-1e30f, -1e30f}, Color{1, 0, 0, 1}}, {{inf, 0}, Color{1, 0, 0, 1}}, {{0, 1e30f}, Color{nan, 0, 0, 1}}};
    // Extreme and infinite positions along with a NaN channel. They must not upset the renderer or
    // the later draws in this frame.
    backend->FillTriangles(huge, {});
    // 0xFF and 0xFE never occur in UTF-8, and the final 0xC3 announces a second byte that does not
    // follow.
    backend->DrawText("\xFF\xFE broken \xC3", {10, 10}, 20.0f, Color::White(), TextAlign::Left, TextVAlign::Top);
    // The explicit length of 10 keeps the NUL inside the text; built from the literal alone the
    // view would end after "nul".
    backend->DrawText(std::string_view("nul\0inside", 10), {10, 40}, 20.0f, Color::White(), TextAlign::Left,
                      TextVAlign::Top);
    // Sizes far beyond and far below anything drawable, followed by text with no visible ink,
    // where the rendered glyph image may be blank or have no width.
    backend->DrawText("huge", {0, 0}, 1e9f, Color::White(), TextAlign::Left, TextVAlign::Top);
    backend->DrawText("tiny", {0, 0}, 0.1f, Color::White(), TextAlign::Left, TextVAlign::Top);
    backend->DrawText("   ", {0, 0}, 20.0f, Color::White(), TextAlign::Left, TextVAlign::Top);
    backend->DrawText("\n", {0, 0}, 20.0f, Color::White(), TextAlign::Left, TextVAlign::Top);
    backend->EndFrame();
    EXPECT_TRUE(Log::Contains("outside 3 vertices"));
    ASSERT_TRUE(Read());
    // The dropped white triangle would cover (5, 200); the clamped red one may.
    EXPECT_FALSE(Bright(At(5, 200)));
    EXPECT_FALSE(Bright(At(300, 200)));
}

TEST_F(RenderBackendSdl, TextCacheStaysBounded) {
    backend->BeginFrame(Color::Black());
    // 300 different strings in one frame exceed the limit of 256, so entries have to be evicted
    // while the frame is still being drawn.
    for (int i = 0; i < 300; ++i)
        backend->DrawText("score " + std::to_string(i), {10, 10}, 12.0f, Color::White(), TextAlign::Left,
                          TextVAlign::Top);
    backend->EndFrame();
    EXPECT_EQ(backend->cachedTextCount(), 256);
    // The last texts of the frame survived eviction and are drawn (last one on top).
    ASSERT_TRUE(Read());
    EXPECT_GT(CountBright(0, 0, kW, kH), 20);
    // A new string arriving in a full cache pushes out another entry, and later frames reuse it,
    // so the count stays at 256.
    for (int frame = 0; frame < 3; ++frame) {
        backend->BeginFrame(Color::Black());
        backend->DrawText("steady", {10, 10}, 12.0f, Color{1, 1, 1, 0.5f}, TextAlign::Left, TextVAlign::Top);
        backend->EndFrame();
    }
    EXPECT_EQ(backend->cachedTextCount(), 256);
}

TEST_F(RenderBackendSdl, FullscreenToggleIsReflected) {
    EXPECT_FALSE(backend->fullscreen());
    backend->SetFullscreen(true);
    EXPECT_TRUE(backend->fullscreen());
    backend->SetFullscreen(false);
    EXPECT_FALSE(backend->fullscreen());
}

// SDL counts subsystem references but cannot report them: count by releasing them
// all, then take them back. Only call while no window is open.
int VideoReferences() {
    int n = 0;
    // SDL_WasInit turns 0 once the last reference is released, so the number of releases is the
    // count. The limit of 1000 ends the loop even if the count never drops.
    while (SDL_WasInit(SDL_INIT_VIDEO) != 0 && n < 1000) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        ++n;
    }
    // Takes back as many references as were released, so the count is the same after the call as
    // before it.
    for (int i = 0; i < n; ++i) SDL_InitSubSystem(SDL_INIT_VIDEO);
    return n;
}

TEST_F(RenderBackendSdl, BackendsKeepSdlVideoReferencesBalanced) {
    // The fixture's window must be gone first, because counting shuts the video subsystem down for
    // a moment.
    backend.reset();
    const int before = VideoReferences();
    const int ttfBefore = TTF_WasInit();  // SDL_ttf does report its count
    SDL_InitSubSystem(SDL_INIT_VIDEO);    // someone else's reference
    {
        // Default options give the same 1280 x 720 size as the null backend. The inner block
        // destroys this backend before the counts below are compared.
        auto second = SdlRenderBackend::Create({});
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->width(), 1280);
        EXPECT_EQ(second->height(), 720);
        second->BeginFrame(Color::White());
        second->EndFrame();
        const std::string path = TempPath("second.png");
        EXPECT_TRUE(second->Screenshot(path));
        std::remove(path.c_str());
        EXPECT_EQ(TTF_WasInit(), ttfBefore + 1);
    }
    EXPECT_EQ(TTF_WasInit(), ttfBefore);
    // Only our reference went with the backend; the other one keeps video running.
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    // Gives up the reference this test took itself; what remains must equal the count at the
    // start.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    EXPECT_EQ(VideoReferences(), before);
}

TEST(FontLocator, FindsTheGameFaceByFamilyAndRefusesAFamilyThatIsNotInstalled) {
    for (bool bold : {false, true}) {
        std::optional<std::string> file = FindFontFile("DejaVu Sans", bold);
        // Fails on a machine without DejaVu Sans, the face the game uses. It is fatal because the
        // lines below dereference the optional.
        ASSERT_TRUE(file.has_value()) << "bold " << bold;
        EXPECT_TRUE(std::filesystem::is_regular_file(*file)) << *file;
        EXPECT_NE(file->find(bold ? "Bold" : "DejaVuSans"), std::string::npos) << *file;
        // Ties the two lookups together: the game's font must be the very file found under this
        // family name, in both weights.
        EXPECT_EQ(GameFontFile(bold), file);
    }
    // fontconfig answers every request with its closest face; a missing family is no match.
    EXPECT_FALSE(FindFontFile("Knockabout No Such Family", false).has_value());
}

}  // namespace
}  // namespace ka
