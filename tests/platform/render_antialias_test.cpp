// SPDX-License-Identifier: MIT
// Smooth edges and ramps: slanted edges fade over about a pixel, the inside of every
// shape keeps exactly its colour (no cracks or double blends between its triangles),
// boxes stay crisp, skies ramp without steps, and the recording and null backends see
// the same calls as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/null_render_backend.h"
#include "platform/render/polygon_triangulate.h"
#include "platform/render/recording_render_backend.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_render_backend.h"
#include "platform/render/shapes.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/util/log.h"

namespace ka {
namespace {

constexpr int kW = 160, kH = 120;
const Color kBackground = Color::Bytes(10, 20, 30);
const Color kInk = Color::Bytes(230, 180, 40);

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

Rgb Bytes(Color c) {
    auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b)};
}

struct Picture {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    Rgb At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

// One way of drawing a shape: the calls it makes on a backend.
struct Shape {
    const char* name;
    RecordedFrame frame;
};

RecordedCall PolygonCall(std::vector<Vec2> points, Color color) {
    RecordedCall call;
    call.kind = RecordedCall::Kind::Polygon;
    call.points = std::move(points);
    call.color = color;
    return call;
}

RecordedCall TrianglesCall(std::vector<Vertex> vertices, std::vector<int> indices) {
    RecordedCall call;
    call.kind = RecordedCall::Kind::Triangles;
    call.vertices = std::move(vertices);
    call.indices = std::move(indices);
    return call;
}

RecordedFrame OneCall(RecordedCall call) {
    RecordedFrame frame;
    frame.clear = kBackground;
    frame.width = kW;
    frame.height = kH;
    frame.calls.push_back(std::move(call));
    return frame;
}

std::vector<Vec2> Rotated(std::vector<Vec2> pts, Vec2 centre, float degrees) {
    for (Vec2& p : pts) p = centre + Vec2::Rotate(p - centre, degrees);
    return pts;
}

// Slanted shapes of every kind the game draws: a rotated box (a limb), a circle (a
// head, a sun), a concave outline (a blade), a thick diagonal line (a rope) and a
// mesh whose triangles share no vertex (a vector icon).
std::vector<Shape> SlantedShapes() {
    std::vector<Shape> shapes;
    shapes.push_back({"rotated box", OneCall(PolygonCall(
                                         Rotated({{40, 40}, {120, 40}, {120, 80}, {40, 80}}, {80, 60}, 23.0f), kInk))});
    shapes.push_back({"circle", OneCall(PolygonCall(MakeCircle({80, 60}, 41.3f, 96), kInk))});
    shapes.push_back({"concave outline",
                      OneCall(PolygonCall({{20, 100}, {70, 15}, {95, 60}, {140, 20}, {130, 105}, {80, 80}}, kInk))});
    const std::vector<Vec2> rope{{15, 105}, {75, 50}, {145, 20}};
    TriangleMesh line = MakeThickPolyline(rope, 6.0f, 6.0f, kInk, kInk);
    shapes.push_back({"thick line", OneCall(TrianglesCall(line.vertices, line.indices))});
    // A diamond cut into four triangles, each with its own copy of the corners.
    const Vec2 c{80, 60}, n{80, 10}, e{140, 62}, s{78, 112}, w{22, 58};
    std::vector<Vertex> loose;
    for (Vec2 p : {c, n, e, c, e, s, c, s, w, c, w, n}) loose.push_back({p, kInk});
    shapes.push_back({"unshared mesh", OneCall(TrianglesCall(loose, {}))});
    return shapes;
}

class RenderAntialias : public testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowOptions options;
        options.title = "antialias test";
        options.width = kW;
        options.height = kH;
        backend = SdlRenderBackend::Create(options);
        ASSERT_NE(backend, nullptr);
    }
    void TearDown() override {
        backend.reset();
        Log::SetEcho(true);
    }

    Picture Draw(const RecordedFrame& frame, bool smooth, bool fast = true) {
        backend->SetAntialiasing(smooth);
        backend->SetFastFills(fast);
        frame.Replay(*backend);
        Picture p;
        EXPECT_TRUE(backend->ReadPixels(p.rgba, p.w, p.h));
        return p;
    }

    std::unique_ptr<SdlRenderBackend> backend;
};

TEST_F(RenderAntialias, IsOnByDefaultAndSoftwareHasNoMultisampling) {
    EXPECT_TRUE(backend->antialiasing());
    if (backend->isSoftware()) {
        EXPECT_FALSE(backend->multisampled());
    }
    backend->SetAntialiasing(false);
    EXPECT_FALSE(backend->antialiasing());
}

// Edge pixels hold in-between values; a hard fill has none.
TEST_F(RenderAntialias, SlantedEdgesFadeOverAboutAPixel) {
    if (backend->multisampled()) GTEST_SKIP() << "the driver smooths edges itself";
    const Rgb bg = Bytes(kBackground), ink = Bytes(kInk);
    for (const Shape& shape : SlantedShapes()) {
        SCOPED_TRACE(shape.name);
        const Picture hard = Draw(shape.frame, false);
        const Picture soft = Draw(shape.frame, true);
        ASSERT_EQ(hard.rgba.size(), soft.rgba.size());
        int inked = 0, hardBetween = 0, softBetween = 0, farBetween = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const Rgb h = hard.At(x, y), s = soft.At(x, y);
                inked += h == ink ? 1 : 0;
                hardBetween += (h == ink || h == bg) ? 0 : 1;
                if (s == ink || s == bg) continue;
                ++softBetween;
                // A rim pixel sits next to the hard shape, never further out.
                bool nearShape = false;
                for (int dy = -2; dy <= 2 && !nearShape; ++dy)
                    for (int dx = -2; dx <= 2 && !nearShape; ++dx) {
                        const int xx = x + dx, yy = y + dy;
                        nearShape = xx >= 0 && yy >= 0 && xx < kW && yy < kH && hard.At(xx, yy) == ink;
                    }
                farBetween += nearShape ? 0 : 1;
                // Between the two colours channel by channel: a fade, not a new colour
                // (the blend rounds down, so it may end a step below the darker one).
                auto between = [](int v, int a, int b) { return v >= std::min(a, b) - 1 && v <= std::max(a, b); };
                EXPECT_TRUE(between(s.r, bg.r, ink.r) && between(s.g, bg.g, ink.g) && between(s.b, bg.b, ink.b))
                    << "pixel " << x << "," << y;
            }
        ASSERT_GT(inked, 500) << "the shape must cover a fair area";
        EXPECT_EQ(hardBetween, 0) << "without smoothing the edges are hard";
        // Every slanted edge pixel row or column contributes: a perimeter's worth.
        EXPECT_GT(softBetween, 60);
        EXPECT_EQ(farBetween, 0);
    }
}

// The rims lie outside: every pixel the hard fill covers keeps exactly its colour, so
// no crack or double-blended seam shows between a shape's triangles. Translucent
// shapes too, where a second blend would show at once.
TEST_F(RenderAntialias, InsidePixelsKeepExactlyTheirColour) {
    for (bool translucent : {false, true}) {
        for (Shape shape : SlantedShapes()) {
            SCOPED_TRACE(std::string(shape.name) + (translucent ? ", translucent" : ", opaque"));
            for (RecordedCall& call : shape.frame.calls) {
                if (translucent) call.color.a = 0.5f;
                for (Vertex& v : call.vertices)
                    if (translucent) v.color.a = 0.5f;
            }
            const Picture hard = Draw(shape.frame, false);
            const Picture soft = Draw(shape.frame, true);
            const Rgb bg = Bytes(kBackground);
            int inside = 0, changed = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    if (hard.At(x, y) == bg) continue;
                    ++inside;
                    changed += hard.At(x, y) == soft.At(x, y) ? 0 : 1;
                }
            EXPECT_GT(inside, 500);
            EXPECT_EQ(changed, 0) << "of " << inside << " inside pixels";
        }
    }
}

// Horizontal and vertical edges show no steps and get no rim: boxes, bars and panels
// keep their exact pixels, at whole and at fractional corners.
TEST_F(RenderAntialias, UprightBoxesStayCrisp) {
    const struct {
        const char* name;
        std::vector<Vec2> points;
    } cases[] = {
        {"whole pixels", {{20, 20}, {100, 20}, {100, 70}, {20, 70}}},
        {"fractional corners", {{20.4f, 30.7f}, {110.6f, 30.7f}, {110.6f, 90.2f}, {20.4f, 90.2f}}},
        {"rounded-off L", {{10, 10}, {60, 10}, {60, 40}, {30, 40}, {30, 100}, {10, 100}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordedFrame frame = OneCall(PolygonCall(c.points, kInk));
        const Picture hard = Draw(frame, false);
        const Picture soft = Draw(frame, true);
        EXPECT_EQ(hard.rgba, soft.rgba);
    }
}

// The soft rims take the span filler's translucent path: it must give SDL's own bytes.
TEST_F(RenderAntialias, RimsDrawTheSameOnTheFastAndPlainPaths) {
    if (!backend->isSoftware()) GTEST_SKIP() << "the fast fills serve the software renderer";
    for (const Shape& shape : SlantedShapes()) {
        SCOPED_TRACE(shape.name);
        const Picture plain = Draw(shape.frame, true, false);
        const Picture fast = Draw(shape.frame, true, true);
        EXPECT_EQ(plain.rgba, fast.rgba);
    }
}

// A sky's ramp across rows: each row one colour, neighbouring rows at most one step
// apart per channel (no bands), ends at the corner colours, and the fast path's
// row fill gives SDL's bytes.
TEST_F(RenderAntialias, RowRampsAreSmoothAndExact) {
    const Color top = Color::Bytes(40, 20, 90), bottom = Color::Bytes(240, 120, 80);
    const std::vector<Vertex> quad{{{0, 0}, top}, {{kW, 0}, top}, {{kW, kH}, bottom}, {{0, kH}, bottom}};
    const RecordedFrame frame = OneCall(TrianglesCall(quad, {0, 1, 2, 0, 2, 3}));
    const Picture fast = Draw(frame, true, true);
    if (backend->isSoftware()) {
        const Picture plain = Draw(frame, true, false);
        EXPECT_EQ(plain.rgba, fast.rgba);
    }
    int steps = 0;
    for (int y = 0; y < kH; ++y) {
        const Rgb row = fast.At(0, y);
        for (int x = 1; x < kW; ++x) ASSERT_EQ(fast.At(x, y), row) << "row " << y << " has more than one colour";
        if (y == 0) continue;
        const Rgb above = fast.At(0, y - 1);
        EXPECT_LE(std::abs(row.r - above.r), 2) << "row " << y;
        EXPECT_LE(std::abs(row.g - above.g), 2) << "row " << y;
        EXPECT_LE(std::abs(row.b - above.b), 2) << "row " << y;
        steps += row == above ? 0 : 1;
    }
    EXPECT_GT(steps, kH / 2) << "the ramp changes nearly every row";
    EXPECT_NEAR(fast.At(0, 0).r, 40, 3);
    EXPECT_NEAR(fast.At(0, kH - 1).r, 240, 4);
}

// ------------------------------------------------------------------ the renderers

struct SceneFixture {
    World world;
    GameObject* camera = nullptr;
    SceneFixture() {
        world.input().SetScreenSize({kW, kH});
        camera = world.CreateObject("Main Camera");
        camera->AddComponent<Camera>()->orthographicSize = 6.0f;  // 10 px a unit at 120 px tall
    }
};

// Round sprites get as many corners as their size on screen needs: no chord strays
// half a pixel from the arc, small ones keep the fixed count.
TEST(RenderAntialiasSprites, RoundOutlinesFollowTheirSizeOnScreen) {
    SceneFixture scene;
    auto* s = scene.world.CreateObject("Sun")->AddComponent<SpriteRenderer>();
    s->shape = SpriteShape::Circle;
    const struct {
        float diameter, pixelsPerUnit;
        std::size_t least;
    } cases[] = {{1.0f, 10.0f, 24}, {20.0f, 20.0f, 40}, {40.0f, 30.0f, 70}};
    for (const auto& c : cases) {
        s->size = {c.diameter, c.diameter};
        const std::vector<Vec2> pts = s->WorldOutline(0.0f, c.pixelsPerUnit);
        EXPECT_GE(pts.size(), c.least) << "diameter " << c.diameter;
        const float r = c.diameter * 0.5f * c.pixelsPerUnit;
        const float chordGap = r * (1.0f - std::cos(kPi / static_cast<float>(pts.size())));
        EXPECT_LE(chordGap, 0.51f) << "diameter " << c.diameter;
    }
    // Without a scale the fixed count stays, as hit checks expect.
    s->size = {40.0f, 40.0f};
    EXPECT_EQ(s->WorldOutline().size(), 24u);
}

// A ramped box records one call with the bottom colour below and the top colour above.
TEST(RenderAntialiasSprites, VerticalGradientRampsBottomToTop) {
    SceneFixture scene;
    auto* s = scene.world.CreateObject("Band")->AddComponent<SpriteRenderer>();
    s->shape = SpriteShape::Rect;
    s->size = {4.0f, 2.0f};
    s->color = Color::Bytes(200, 0, 0);
    s->verticalGradient = true;
    s->topColor = Color::Bytes(0, 0, 200);
    RecordingRenderBackend recorder(kW, kH);
    scene.world.render().Draw(recorder);
    recorder.EndFrame();
    ASSERT_EQ(recorder.frame().calls.size(), 1u);
    const RecordedCall& call = recorder.frame().calls[0];
    ASSERT_EQ(call.kind, RecordedCall::Kind::Triangles);
    ASSERT_EQ(call.vertices.size(), 4u);
    for (const Vertex& v : call.vertices) {
        const bool below = v.position.y > kH * 0.5f;  // pixels grow downwards
        EXPECT_EQ(Bytes(v.color), below ? Bytes(s->color) : Bytes(s->topColor));
    }
    // Without the ramp it stays one flat polygon.
    s->verticalGradient = false;
    scene.world.render().Draw(recorder);
    recorder.EndFrame();
    ASSERT_EQ(recorder.frame().calls.size(), 1u);
    EXPECT_EQ(recorder.frame().calls[0].kind, RecordedCall::Kind::Polygon);
}

// Hairlines are drawn a pixel wide; a taper to nothing keeps its point.
TEST(RenderAntialiasLines, NoLineIsThinnerThanAPixel) {
    SceneFixture scene;
    auto* line = scene.world.CreateObject("Rope")->AddComponent<LineRenderer>();
    line->points = {{-3, 0}, {3, 0}};
    const struct {
        float start, end;
        float startPixels, endPixels;
    } cases[] = {{0.01f, 0.01f, 1.0f, 1.0f}, {0.3f, 0.02f, 3.0f, 1.0f}, {0.5f, 0.0f, 5.0f, 0.0f}};
    for (const auto& c : cases) {
        line->startWidth = c.start;
        line->endWidth = c.end;
        RecordingRenderBackend recorder(kW, kH);
        scene.world.render().Draw(recorder);
        recorder.EndFrame();
        ASSERT_EQ(recorder.frame().calls.size(), 1u);
        const std::vector<Vertex>& v = recorder.frame().calls[0].vertices;
        ASSERT_EQ(v.size(), 4u);
        EXPECT_NEAR(Vec2::Distance(v[0].position, v[1].position), c.startPixels, 1e-3f) << c.start;
        EXPECT_NEAR(Vec2::Distance(v[2].position, v[3].position), c.endPixels, 1e-3f) << c.end;
    }
}

// An even line drops the points in line with their neighbours (each would cost a quad
// and its rims) and keeps every corner, every turn back, and every point of a ramp.
TEST(RenderAntialiasLines, EvenLinesDropPointsInLineWithTheirNeighbours) {
    const struct {
        const char* name;
        std::vector<Vec2> points;
        float endWidth;
        std::size_t vertices;
    } cases[] = {
        {"straight, five points", {{-4, -2}, {-2, -1}, {0, 0}, {2, 1}, {4, 2}}, 0.2f, 4},
        {"bent, midpoints on both legs", {{-4, 0}, {-2, 0}, {0, 0}, {0, 2}, {0, 4}}, 0.2f, 6},
        {"turning back on itself", {{-3, 0}, {3, 0}, {1, 0}}, 0.2f, 6},
        {"tapering, so every point counts", {{-4, 0}, {-2, 0}, {0, 0}, {2, 0}}, 0.05f, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFixture scene;
        auto* line = scene.world.CreateObject("Line")->AddComponent<LineRenderer>();
        line->points = c.points;
        line->startWidth = 0.2f;
        line->endWidth = c.endWidth;
        RecordingRenderBackend recorder(kW, kH);
        scene.world.render().Draw(recorder);
        recorder.EndFrame();
        ASSERT_EQ(recorder.frame().calls.size(), 1u);
        const std::vector<Vertex>& v = recorder.frame().calls[0].vertices;
        EXPECT_EQ(v.size(), c.vertices);
        // The ends stay where they were.
        ASSERT_GE(v.size(), 4u);
        const Vec2 first = (v[0].position + v[1].position) * 0.5f;
        const Vec2 last = (v[v.size() - 2].position + v[v.size() - 1].position) * 0.5f;
        EXPECT_NEAR(first.x, kW * 0.5f + c.points.front().x * 10.0f, 1e-3f);
        EXPECT_NEAR(last.x, kW * 0.5f + c.points.back().x * 10.0f, 1e-3f);
    }
}

// The rims belong to the SDL renderer alone: the recording and null backends see the
// calls the game made, and a recorded frame replays to the same pixels as drawing it
// straight away.
TEST_F(RenderAntialias, RecordingAndNullBackendsSeeTheGamesOwnCalls) {
    auto drawAll = [](RenderBackend& b) {
        b.BeginFrame(kBackground);
        for (const Shape& shape : SlantedShapes())
            for (const RecordedCall& call : shape.frame.calls) {
                if (call.kind == RecordedCall::Kind::Polygon) b.FillPolygon(call.points, call.color);
                if (call.kind == RecordedCall::Kind::Triangles) b.FillTriangles(call.vertices, call.indices);
            }
        b.EndFrame();
    };
    NullRenderBackend null(kW, kH);
    drawAll(null);
    EXPECT_EQ(null.frameStats().polygons, 3);
    EXPECT_EQ(null.frameStats().triangleBatches, 2);
    EXPECT_EQ(null.frameStats().triangles, 4 + 4);  // the line's two quads and the diamond

    RecordingRenderBackend recorder(kW, kH);
    drawAll(recorder);
    ASSERT_EQ(recorder.frame().calls.size(), 5u);
    EXPECT_EQ(recorder.frame().calls[0].points.size(), 4u);
    EXPECT_EQ(recorder.frame().calls[3].vertices.size(), 6u);

    backend->SetAntialiasing(true);
    drawAll(*backend);
    Picture direct;
    ASSERT_TRUE(backend->ReadPixels(direct.rgba, direct.w, direct.h));
    const Picture replayed = Draw(recorder.frame(), true);
    EXPECT_EQ(direct.rgba, replayed.rgba);
}

// Convex outlines are cut into slabs: the triangles' boxes add up to a small multiple
// of the shape's box, where a fan from one corner costs many times it.
TEST(RenderAntialiasTriangulation, ConvexOutlinesCutIntoSlabs) {
    const struct {
        const char* name;
        std::vector<Vec2> points;
    } cases[] = {
        {"circle", MakeCircle({100, 100}, 80.0f, 128)},
        {"tilted ellipse",
         [] {
             std::vector<Vec2> pts = MakeCircle({100, 100}, 50.0f, 64);
             for (Vec2& p : pts) p = {100 + (p.x - 100) * 1.6f, p.y};
             return Rotated(pts, {100, 100}, 35.0f);
         }()},
        {"rounded box", MakeRoundedRect({100, 100}, {160, 60}, 20.0f, 12)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> idx = TriangulatePolygon(c.points);
        ASSERT_EQ(idx.size(), (c.points.size() - 2) * 3);
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (Vec2 p : c.points) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        double boxes = 0.0, area = 0.0;
        const double sign = SignedArea2(c.points) > 0.0 ? 1.0 : -1.0;
        for (std::size_t i = 0; i < idx.size(); i += 3) {
            const Vec2 a = c.points[idx[i]], b = c.points[idx[i + 1]], d = c.points[idx[i + 2]];
            const double tri = 0.5 * ((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x)) * sign;
            EXPECT_GT(tri, 0.0) << "triangle " << i / 3 << " keeps the outline's winding";
            area += tri;
            boxes += (std::max({a.x, b.x, d.x}) - std::min({a.x, b.x, d.x})) *
                     (std::max({a.y, b.y, d.y}) - std::min({a.y, b.y, d.y}));
        }
        EXPECT_NEAR(area, 0.5 * std::abs(SignedArea2(c.points)), 1e-3 * area) << "the triangles tile the outline";
        EXPECT_LT(boxes, 2.5 * (maxX - minX) * (maxY - minY));
    }
}

}  // namespace
}  // namespace ka
