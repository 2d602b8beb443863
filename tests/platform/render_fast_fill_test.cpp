// SPDX-License-Identifier: MIT
// The software renderer's fast fills against the plain path (every triangle sent to
// SDL blended): the same draw calls must give the same bytes, for hand-made tables of
// boxes and triangles, for random soups of them, and for real fight frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "platform/render/null_render_backend.h"
#include "platform/render/recording_render_backend.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_render_backend.h"
#include "platform/render/shapes.h"
#include "tests/fixtures/fight_fixture.h"

namespace ka {
namespace {

constexpr int kW = 160, kH = 120;

std::unique_ptr<SdlRenderBackend> MakeBackend(int w, int h) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions options;
    options.title = "fast fill test";
    options.width = w;
    options.height = h;
    return SdlRenderBackend::Create(options);
}

// Pixels of `frame` drawn with the fast fills on or off.
std::vector<std::uint8_t> Draw(SdlRenderBackend& backend, const RecordedFrame& frame, bool fast) {
    backend.SetFastFills(fast);
    frame.Replay(backend);
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(backend.ReadPixels(rgba, w, h));
    return rgba;
}

// Pixels that differ from the clear colour: a scene that draws nothing proves nothing.
int Painted(const std::vector<std::uint8_t>& rgba, Color clear) {
    const int r = static_cast<int>(clear.r * 255.0f + 0.5f);
    int n = 0;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) n += rgba[i] != r ? 1 : 0;
    return n;
}

// Compares both paths and reports where the first difference lies. `mustPaint`: the
// scene is meant to change pixels (a sliver thinner than a pixel may rightly not).
void ExpectSamePixels(SdlRenderBackend& backend, const RecordedFrame& frame, const char* what, bool mustPaint = true) {
    const std::vector<std::uint8_t> plain = Draw(backend, frame, false);
    const std::vector<std::uint8_t> fast = Draw(backend, frame, true);
    ASSERT_EQ(plain.size(), fast.size()) << what;
    if (mustPaint) {
        EXPECT_GT(Painted(plain, frame.clear), 0) << what << ": the scene draws nothing";
    }
    for (std::size_t i = 0; i < plain.size(); ++i) {
        if (plain[i] == fast[i]) continue;
        const std::size_t px = i / 4;
        ADD_FAILURE() << what << ": first difference at pixel (" << px % frame.width << ", " << px / frame.width
                      << ") channel " << i % 4 << ": " << int{plain[i]} << " plain, " << int{fast[i]} << " fast";
        return;
    }
}

RecordedCall Triangles(std::vector<Vertex> vertices, std::vector<int> indices) {
    RecordedCall call;
    call.kind = RecordedCall::Kind::Triangles;
    call.vertices = std::move(vertices);
    call.indices = std::move(indices);
    return call;
}

RecordedCall Polygon(std::vector<Vec2> points, Color color) {
    RecordedCall call;
    call.kind = RecordedCall::Kind::Polygon;
    call.points = std::move(points);
    call.color = color;
    return call;
}

RecordedFrame Frame(int w, int h) {
    RecordedFrame frame;
    frame.clear = Color::Bytes(20, 30, 40);
    frame.width = w;
    frame.height = h;
    return frame;
}

class RenderFastFill : public testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        backend = MakeBackend(kW, kH);
        ASSERT_NE(backend, nullptr);
        if (!backend->isSoftware()) GTEST_SKIP() << "the fast fills serve the software renderer";
    }
    void TearDown() override {
        backend.reset();
        Log::SetEcho(true);
    }
    std::unique_ptr<SdlRenderBackend> backend;
};

TEST_F(RenderFastFill, IsOnByDefaultAndCanBeSwitchedOff) {
    EXPECT_TRUE(backend->fastFills());
    backend->SetFastFills(false);
    EXPECT_FALSE(backend->fastFills());
}

// Every way two triangles can tile a box (which corner each leaves out, every vertex
// order), shared or separate vertices, opaque and translucent, at whole, half and
// odd fractional corners, partly off the window.
TEST_F(RenderFastFill, BoxesInEveryOrderMatchThePlainPath) {
    struct Case {
        const char* name;
        float x0, y0, x1, y1;
        Color color;
        bool paints = true;
    };
    const Case cases[] = {
        {"whole pixels", 10, 10, 50, 40, Color::Bytes(200, 100, 50)},
        {"fractional corners", 35.26f, 16.31f, 61.09f, 25.21f, Color::Bytes(90, 200, 60)},
        {"fractions the other way", 12.8f, 30.9f, 40.2f, 45.1f, Color::Bytes(250, 250, 250)},
        {"half pixels", 20.5f, 5.5f, 70.5f, 60.5f, Color::Bytes(10, 10, 200)},
        {"thinner than a pixel", 30.2f, 40.1f, 30.9f, 80.7f, Color::Bytes(255, 0, 0), false},
        {"partly off the window", -15.7f, -3.2f, 25.4f, 130.6f, Color::Bytes(0, 255, 0)},
        {"screens wide", -3000.2f, 20.7f, 5000.9f, 90.3f, Color::Bytes(0, 90, 90)},
        {"screens wide and tall", -5000.6f, -4000.3f, 6000.2f, 6000.8f, Color::Bytes(9, 90, 9)},
        // SDL's filler drops triangles this large (only its rect fills show them); the
        // fast path must not draw them either.
        {"far beyond the window", -30000.5f, -20000.1f, 30000.5f, 25000.2f, Color::Bytes(90, 0, 90), false},
        {"translucent", 5.3f, 50.6f, 90.1f, 70.4f, Color::Bytes(255, 255, 0, 128)},
        {"nearly opaque", 40.6f, 20.2f, 100.3f, 90.8f, Color::Bytes(0, 128, 255, 254)},
    };
    for (const Case& c : cases) {
        // Corners 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left.
        const std::array<Vec2, 4> corner{Vec2{c.x0, c.y0}, Vec2{c.x1, c.y0}, Vec2{c.x1, c.y1}, Vec2{c.x0, c.y1}};
        // Each tiling in a frame of its own: a later box would hide an earlier one's edges.
        // Vertices: one per corner shared by index, one per triangle corner, or shared
        // but with one corner of the second triangle a separate copy.
        const char* sharing[] = {", separate", ", shared", ", one corner copied"};
        for (int shared = 0; shared < 3; ++shared)
            for (int leftOut = 0; leftOut < 4; ++leftOut) {
                std::array<int, 3> a{}, b{};
                for (int i = 0, ka = 0, kb = 0; i < 4; ++i) {
                    if (i != leftOut) a[ka++] = i;
                    if (i != (leftOut + 2) % 4) b[kb++] = i;
                }
                do {
                    do {
                        const std::vector<int> order{a[0], a[1], a[2], b[0], b[1], b[2]};
                        std::vector<Vertex> vs;
                        std::vector<int> is;
                        if (shared == 0) {
                            for (int k : order) vs.push_back({corner[k], c.color});
                        } else {
                            for (Vec2 p : corner) vs.push_back({p, c.color});
                            is = order;
                        }
                        if (shared == 2) {
                            vs.push_back(vs[static_cast<std::size_t>(order[3])]);
                            is[3] = 4;
                        }
                        RecordedFrame frame = Frame(kW, kH);
                        frame.calls.push_back(Triangles(vs, is));
                        std::string what = std::string(c.name) + sharing[shared];
                        for (int k : order) what += static_cast<char>('0' + k);
                        ExpectSamePixels(*backend, frame, what.c_str(), c.paints);
                    } while (std::next_permutation(b.begin(), b.end()));
                } while (std::next_permutation(a.begin(), a.end()));
            }
        RecordedFrame frame = Frame(kW, kH);
        frame.calls.push_back(Polygon({corner.begin(), corner.end()}, c.color));
        ExpectSamePixels(*backend, frame, c.name, c.paints);
    }
}

// Random triangles with corners on a small lattice, so that many pairs happen to tile
// boxes along either diagonal, with or without a matching colour, in one call or many.
TEST_F(RenderFastFill, RandomLatticeSoupsMatchThePlainPath) {
    const std::vector<Color> palette{Color::Bytes(255, 0, 0),         Color::Bytes(0, 200, 80),
                                     Color::Bytes(30, 30, 255),       Color::Bytes(250, 240, 10, 128),
                                     Color::Bytes(255, 255, 255, 30), Color::Bytes(90, 10, 90, 254)};
    const float xs[] = {-4.6f, 12.3f, 40.0f, 77.7f, 120.5f, 170.2f};
    const float ys[] = {-2.2f, 9.9f, 33.5f, 60.0f, 88.8f, 126.1f};
    struct Case {
        const char* name;
        unsigned seed;
        bool gradients;
        int perCall;
        bool sharedVertices;  // indexed into one vertex per lattice point and colour
    };
    const Case cases[] = {
        {"one colour per triangle, one call", 1, false, 30, false},
        {"one colour per triangle, small calls", 2, false, 5, false},
        {"gradients mixed in", 3, true, 15, false},
        {"single triangles", 4, true, 1, false},
        {"shared vertices, one call", 5, false, 30, true},
        {"shared vertices with gradients", 6, true, 10, true},
    };
    for (const Case& c : cases) {
        std::mt19937 rng(c.seed);
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        // Thirty frames of thirty triangles: few enough that later ones do not hide the
        // edges of earlier ones.
        for (int f = 0; f < 30; ++f) {
            RecordedFrame frame = Frame(kW, kH);
            for (int call = 0; call < 30 / c.perCall; ++call) {
                std::vector<Vertex> vs;
                for (int t = 0; t < c.perCall; ++t) {
                    const Color color = palette[static_cast<std::size_t>(pick(6))];
                    // Half the triangles are corners of one lattice cell's box, so pairs form.
                    const int gx = pick(5), gy = pick(5), gx2 = gx + 1 + pick(5 - gx), gy2 = gy + 1 + pick(5 - gy);
                    const std::array<Vec2, 4> box{Vec2{xs[gx], ys[gy]}, Vec2{xs[gx2], ys[gy]}, Vec2{xs[gx2], ys[gy2]},
                                                  Vec2{xs[gx], ys[gy2]}};
                    for (int k = 0; k < 3; ++k) {
                        Vec2 p = pick(2) ? box[static_cast<std::size_t>(pick(4))] : Vec2{xs[pick(6)], ys[pick(6)]};
                        Color cc = c.gradients && pick(3) == 0 ? palette[static_cast<std::size_t>(pick(6))] : color;
                        vs.push_back({p, cc});
                    }
                }
                if (!c.sharedVertices) {
                    frame.calls.push_back(Triangles(vs, {}));
                    continue;
                }
                // The same triangles, each corner one vertex of a pool, found by position and
                // colour.
                std::vector<Vertex> pool;
                std::vector<int> indices;
                for (const Vertex& v : vs) {
                    auto same = [&](const Vertex& p) { return p.position == v.position && p.color == v.color; };
                    auto it = std::find_if(pool.begin(), pool.end(), same);
                    indices.push_back(static_cast<int>(it - pool.begin()));
                    if (it == pool.end()) pool.push_back(v);
                }
                frame.calls.push_back(Triangles(pool, indices));
            }
            ExpectSamePixels(*backend, frame, c.name);
        }
    }
}

// Triangles with corners anywhere: thin slivers, huge ones reaching far off the window
// (up to the coordinate clamp), tiny ones inside one pixel, both windings, one colour
// or a gradient.
TEST_F(RenderFastFill, RandomTrianglesAnywhereMatchThePlainPath) {
    struct Case {
        const char* name;
        unsigned seed;
        float lo, hi;  // corner range
        int frames, perFrame;
    };
    // Few triangles a frame, so that later ones do not cover the edges of earlier ones.
    const Case cases[] = {
        {"inside the window", 7, 0.0f, 160.0f, 30, 10},
        {"around the window", 8, -200.0f, 400.0f, 30, 4},
        {"a few screens out", 11, -6000.0f, 6000.0f, 20, 2},
        {"far off", 9, -20000.0f, 20000.0f, 1, 40},
        {"specks", 10, 50.0f, 53.0f, 10, 30},
    };
    for (const Case& c : cases) {
        std::mt19937 rng(c.seed);
        std::uniform_real_distribution<float> coord(c.lo, c.hi);
        std::uniform_int_distribution<int> byte(0, 255);
        for (int f = 0; f < c.frames; ++f) {
            RecordedFrame frame = Frame(kW, kH);
            std::vector<Vertex> vs;
            for (int t = 0; t < c.perFrame; ++t) {
                // One colour, a gradient, or (every fourth) translucent.
                const int alpha = t % 4 == 3 ? byte(rng) : 255;
                const Color color = Color::Bytes(byte(rng), byte(rng), byte(rng), alpha);
                for (int k = 0; k < 3; ++k) {
                    const Color corner = t % 2 ? color : Color::Bytes(byte(rng), byte(rng), byte(rng), alpha);
                    vs.push_back({{coord(rng), coord(rng)}, corner});
                }
            }
            frame.calls.push_back(Triangles(vs, {}));
            // A few triangles around or beyond the window may well all miss it.
            ExpectSamePixels(*backend, frame, c.name, c.lo >= 0.0f);
        }
    }
}

// The strips and quads the game's renderers build: straight and bent lines, particle
// squares, rounded panels, circles.
TEST_F(RenderFastFill, GameShapesMatchThePlainPath) {
    RecordedFrame frame = Frame(kW, kH);
    TriangleMesh lines;
    const std::vector<std::vector<Vec2>> paths{{{5.3f, 10.7f}, {150.2f, 10.7f}},
                                               {{20.4f, 5.1f}, {20.4f, 110.9f}},
                                               {{30, 30}, {90, 30}, {90, 90}, {30, 90}},
                                               {{40.5f, 100.2f}, {120.7f, 60.3f}}};
    for (const auto& p : paths)
        AppendThickPolyline(lines, p, 6.3f, 6.3f, Color::Bytes(240, 200, 40), Color::Bytes(240, 200, 40));
    AppendThickPolyline(lines, paths[3], 2.0f, 9.0f, Color::Bytes(255, 0, 0), Color::Bytes(0, 0, 255, 100));
    frame.calls.push_back(Triangles(lines.vertices, lines.indices));
    std::vector<Vertex> quads;
    std::vector<int> quadIdx;
    for (int i = 0; i < 30; ++i) {
        const Vec2 c{7.3f + 5.1f * static_cast<float>(i), 60.6f + static_cast<float>(i % 7) * 3.3f};
        const float h = 1.2f + 0.4f * static_cast<float>(i % 5);
        const Color col = Color::Bytes(255, 120 + 4 * i, 40, i % 3 == 0 ? 255 : 140);
        const int b = static_cast<int>(quads.size());
        quads.push_back({c + Vec2{-h, -h}, col});
        quads.push_back({c + Vec2{h, -h}, col});
        quads.push_back({c + Vec2{h, h}, col});
        quads.push_back({c + Vec2{-h, h}, col});
        quadIdx.insert(quadIdx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    frame.calls.push_back(Triangles(quads, quadIdx));
    frame.calls.push_back(Polygon(MakeRoundedRect({80.4f, 40.6f}, {70.3f, 30.2f}, 6.0f, 4), Color::Bytes(60, 60, 70)));
    frame.calls.push_back(Polygon(MakeCircle({120.2f, 90.7f}, 20.3f, 24), Color::Bytes(200, 10, 10)));
    frame.calls.push_back(Polygon(MakeRoundedRect({60, 60}, {100, 20}, 0.0f, 1), Color::Bytes(0, 0, 0, 120)));
    ExpectSamePixels(*backend, frame, "game shapes");
}

// The recorder keeps every call of its last frame and replays them in order.
TEST(RenderRecording, ReplaysEveryCallInOrder) {
    RecordingRenderBackend recorder(200, 100);
    EXPECT_EQ(recorder.width(), 200);
    EXPECT_EQ(recorder.height(), 100);
    recorder.BeginFrame(Color::Bytes(1, 2, 3));
    recorder.FillPolygon(std::vector<Vec2>{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {-5, 5}}, Color::White());
    const std::vector<Vertex> tri{
        {{0, 0}, Color::White()}, {{5, 0}, Color::White()}, {{0, 5}, Color::White()}, {{9, 9}, Color::White()}};
    recorder.FillTriangles(tri, std::vector<int>{0, 1, 2, 1, 2, 3});
    recorder.FillTriangles(tri, {});  // one consecutive triple, the fourth vertex unused
    recorder.DrawText("Hello", {4, 5}, 12.0f, Color::Black(), TextAlign::Right, TextVAlign::Bottom);
    recorder.EndFrame();
    const RecordedFrame& frame = recorder.frame();
    EXPECT_EQ(frame.clear, Color::Bytes(1, 2, 3));
    ASSERT_EQ(frame.calls.size(), 4u);
    EXPECT_EQ(frame.triangleCount(), 3 + 2 + 1);
    EXPECT_EQ(recorder.MeasureText("Hello", 12.0f), EstimateTextSize("Hello", 12.0f));

    NullRenderBackend target(200, 100);
    frame.Replay(target);
    EXPECT_FALSE(target.inFrame());
    EXPECT_EQ(target.clearColor(), Color::Bytes(1, 2, 3));
    EXPECT_EQ(target.frameStats().polygons, 1);
    EXPECT_EQ(target.frameStats().triangleBatches, 2);
    EXPECT_EQ(target.frameStats().triangles, 3);
    ASSERT_EQ(target.frameTexts().size(), 1u);
    EXPECT_EQ(target.frameTexts()[0].text, "Hello");
    EXPECT_EQ(target.frameTexts()[0].anchor, (Vec2{4, 5}));
    EXPECT_EQ(target.frameTexts()[0].align, TextAlign::Right);
    EXPECT_EQ(target.frameTexts()[0].valign, TextVAlign::Bottom);

    // A new frame forgets the old one.
    recorder.BeginFrame(Color::Black());
    recorder.EndFrame();
    EXPECT_TRUE(recorder.frame().calls.empty());
    EXPECT_EQ(recorder.frame().triangleCount(), 0);
}

// Whole fight frames of several arenas, recorded from the real scenes.
class RenderFastFillFight : public FightFixture {};

TEST_F(RenderFastFillFight, FightFramesMatchThePlainPath) {
    std::unique_ptr<SdlRenderBackend> backend = MakeBackend(1280, 720);
    ASSERT_NE(backend, nullptr);
    if (!backend->isSoftware()) GTEST_SKIP() << "the fast fills serve the software renderer";
    for (int arena : {0, 7, 12, 25}) {
        hub->map = arena;
        StartFight();
        world.StepFrames(40);
        RecordingRenderBackend recorder(1280, 720, backend.get());
        world.render().Draw(recorder);
        recorder.EndFrame();
        EXPECT_GT(recorder.frame().triangleCount(), 500) << "arena " << arena;
        const std::string what = "arena " + std::to_string(arena);
        ExpectSamePixels(*backend, recorder.frame(), what.c_str());
    }
}

}  // namespace
}  // namespace ka
