// SPDX-License-Identifier: MIT
#include "platform/render/sdl_render_backend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <unordered_map>

#include "platform/render/font_locator.h"
#include "platform/render/polygon_triangulate.h"
#include "platform/util/assert.h"
#include "platform/util/log.h"

namespace ka {
namespace {

// Vertices further out than this are pulled in: the software rasteriser works in
// fixed point and overflows on absurd coordinates. 32768 px is dozens of screens away.
constexpr float kCoordLimit = 32768.0f;
constexpr int kMaxFontPixels = 1024;
constexpr int kMaxOpenFonts = 12;
constexpr std::size_t kMaxCachedTexts = 256;
// 33,554,432 bytes, counted at 4 bytes per pixel: a 1000 x 100 text costs 400,000, so about 83 of
// them fit. Evict applies this limit and the entry count together, whichever is passed first.
constexpr std::size_t kMaxCachedTextBytes = 32u << 20;
// One text texture may not exceed this many pixels on a side (GL's usual limit).
constexpr int kMaxTextSide = 8192;

// Rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128. Values above 1, infinity included,
// saturate at 255.
Uint8 ToByte(float v) {
    if (!(v > 0.0f)) return 0;  // also catches NaN
    if (v >= 1.0f) return 255;
    return static_cast<Uint8>(v * 255.0f + 0.5f);
}

SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// The negated comparisons matter for NaN: every comparison with NaN is false, so the first test
// succeeds and NaN becomes -32768 instead of reaching SDL.
float ClampCoord(float v) {
    if (!(v > -kCoordLimit)) return -kCoordLimit;
    if (!(v < kCoordLimit)) return kCoordLimit;
    return v;
}

SDL_Vertex ToSdl(Vec2 p, SDL_Color color) { return {{ClampCoord(p.x), ClampCoord(p.y)}, color, {0.0f, 0.0f}}; }

// Font size in SDL_ttf points: at its 72 dpi default one point is one pixel of em.
int FontPixels(float pixelHeight) {
    // Zero means "draw nothing" to DrawText and MeasureText. Halves round up, so 0.5 gives 1 and
    // 23.5 gives 24, while 5000 is cut to 1024.
    if (!std::isfinite(pixelHeight) || pixelHeight < 0.5f) return 0;
    return std::min(kMaxFontPixels, static_cast<int>(std::lround(pixelHeight)));
}

// Everything needed to redraw one text without its texture: Execute takes the body back out of the
// key and looks it up with the stored size and alignment.
struct TextCommand {
    std::string key;
    int fontPixels = 0;
    int wrappedAlign = 0;
    SDL_FRect dst{};
    SDL_Color color{};
};

// One step of the replay, either a run of triangles or a single text. Positions are offsets into
// the FrameRecord vectors, not pointers, because those vectors may reallocate while the frame is
// still being recorded. The vertex and index ranges count for geometry, textIndex for text.
struct Command {
    bool text = false;
    int firstVertex = 0, vertexCount = 0;
    int firstIndex = 0, indexCount = 0;
    int textIndex = 0;
};

// One frame's draw calls, kept after present so a screenshot can redraw it.
struct FrameRecord {
    SDL_Color clear{0, 0, 0, 255};
    int width = 0, height = 0;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<Command> commands;
    std::vector<TextCommand> texts;

    // Clearing the vectors keeps their capacity, so later frames of similar size record without
    // allocating again.
    void Reset(SDL_Color c, int w, int h) {
        clear = c;
        width = w;
        height = h;
        vertices.clear();
        indices.clear();
        commands.clear();
        texts.clear();
    }
    // Starts or extends a geometry run; returns the offset to add to the caller's indices.
    int OpenGeometry() {
        // Must run before the caller appends its vertices, since the current size marks where they
        // will start. If a run began at vertex 100 and holds 4 vertices, first is 104 and the
        // result is 4, so the new shape's index 0 is stored as 4. Execute passes SDL a pointer to
        // the run's first vertex, which is why indices count from the run and not from the frame.
        const int first = static_cast<int>(vertices.size());
        // Only a text ends a run. Consecutive fills therefore share one SDL call, while a fill
        // after a text gets its own and still lands on top of it.
        if (commands.empty() || commands.back().text) {
            Command cmd;
            cmd.firstVertex = first;
            cmd.firstIndex = static_cast<int>(indices.size());
            commands.push_back(cmd);
        }
        return first - commands.back().firstVertex;
    }
    // Call after appending. Both counts are recomputed from the start of the run, so the same code
    // serves a new run and an extended one.
    void CloseGeometry() {
        Command& cmd = commands.back();
        cmd.vertexCount = static_cast<int>(vertices.size()) - cmd.firstVertex;
        cmd.indexCount = static_cast<int>(indices.size()) - cmd.firstIndex;
    }
};

// The size is kept even without a texture, because MeasureText needs it for blank text too.
struct TextEntry {
    std::string key;
    SDL_Texture* texture = nullptr;  // null for text with no visible pixels
    int w = 0, h = 0;
    std::size_t bytes = 0;
};

struct FontSlot {
    int pixels = 0;
    TTF_Font* font = nullptr;
};

// Text "Score" at 24 px with alignment 0 becomes "240|Score". The alignment takes exactly one
// character and the prefix holds no bar, so Execute can cut at the first '|' even when the text
// itself contains one.
std::string TextKey(std::string_view utf8, int fontPixels, int wrappedAlign) {
    std::string key;
    key.reserve(utf8.size() + 8);
    key += std::to_string(fontPixels);
    key += static_cast<char>('0' + wrappedAlign);
    key += '|';
    key += utf8;
    return key;
}

bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Width in pixels of the soft rim laid outside every slanted edge, so a shape fades out
// over about a pixel instead of ending in stair steps.
constexpr float kFeatherWidth = 1.0f;
// A rim corner reaches at most this many rim widths out: a sharp tip would spike.
constexpr float kFeatherMiterLimit = 2.0f;
// Edges that cross fewer pixel rows or columns than this get no rim: horizontal and
// vertical ones show no steps and boxes keep their exact, crisp pixels; one that is a
// pixel off upright shows a single step, and rims on those (most of the short
// stretches of small round shapes) would take most of the rims' cost for little gain.
constexpr float kStraightEdge = 1.5f;

bool Slanted(float dx, float dy) { return std::min(std::abs(dx), std::abs(dy)) >= kStraightEdge; }

// Reused buffers of the rim builder.
struct FeatherScratch {
    struct Edge {
        int lo, hi;    // corner ids (by position) of the edge, lo <= hi
        int from, to;  // the edge's vertices
        int third;     // the triangle's other vertex, inside the shape
    };
    struct Corner {
        float nx = 0.0f, ny = 0.0f;  // sum of the outward normals of its rim edges
        float minDot = 1.0f;         // least cosine between that sum and one of them
        int outer = -1;              // the rim's outer vertex, once made
        int vertex = -1;             // one of the shape's vertices at this corner
    };
    std::vector<std::pair<std::uint64_t, int>> keys;
    std::vector<SDL_FPoint> points;
    std::vector<int> corner;
    std::vector<Edge> edges;
    std::vector<Corner> corners;
    struct Rim {
        int from, to;
        float nx, ny;
        bool slanted;
    };
    std::vector<Rim> rims;
};

// Whether a rim along a-b could show in the frame (it reaches a few pixels out).
bool OnScreen(const FrameRecord& frame, SDL_FPoint a, SDL_FPoint b) {
    constexpr float kMargin = 3.0f;
    const float w = static_cast<float>(frame.width), h = static_cast<float>(frame.height);
    return std::max(a.x, b.x) > -kMargin && std::min(a.x, b.x) < w + kMargin && std::max(a.y, b.y) > -kMargin &&
           std::min(a.y, b.y) < h + kMargin;
}

std::uint64_t PositionKey(SDL_FPoint p) {
    auto bits = [](float v) {
        if (v == 0.0f) v = 0.0f;  // -0 and +0 are one corner
        std::uint32_t b;
        std::memcpy(&b, &v, sizeof b);
        return static_cast<std::uint64_t>(b);
    };
    return bits(p.x) << 32 | bits(p.y);
}

// Lays a soft rim around the triangles just added to `frame` (vertices from
// `firstVertex`, indices from `firstIndex`, both into the frame's open run): every
// edge that no second triangle shares (matched by position, so unshared copies of a
// corner count as one) gets a strip a rim wide on its outer side, going from the edge's
// colours to transparent. Neighbouring strips share their outer corners, so the rim
// has no gaps and never covers itself, and it lies wholly outside the shape: inside,
// every pixel keeps exactly its colour.
//
// `wholePixels`: the rasteriser cuts every corner to whole pixels (SDL's software
// filler). The rims are then worked out on the cut corners and their outer corners
// put on whole pixels themselves, a whole pixel or more out along each edge's normal
// direction, so that no cut can tip a rim strip over its edge into the shape.
void AppendFeather(FrameRecord& frame, std::size_t firstVertex, std::size_t firstIndex, FeatherScratch& s,
                   bool wholePixels) {
    const int n = static_cast<int>(frame.vertices.size() - firstVertex);
    const std::size_t indexEnd = frame.indices.size();
    if (n < 3 || indexEnd - firstIndex < 3) return;
    const int base = frame.commands.back().firstVertex;
    const int local = static_cast<int>(firstVertex) - base;  // run index of the first new vertex
    const SDL_Vertex* v = frame.vertices.data() + firstVertex;
    // Where the rasteriser will really put a vertex.
    auto at = [wholePixels](const SDL_Vertex& vertex) {
        if (!wholePixels) return vertex.position;
        return SDL_FPoint{static_cast<float>(static_cast<int>(vertex.position.x)),
                          static_cast<float>(static_cast<int>(vertex.position.y))};
    };

    s.keys.clear();
    for (int i = 0; i < n; ++i) s.keys.push_back({PositionKey(v[i].position), i});
    std::sort(s.keys.begin(), s.keys.end());
    s.corner.assign(static_cast<std::size_t>(n), 0);
    s.corners.clear();
    for (std::size_t k = 0; k < s.keys.size(); ++k) {
        if (k == 0 || s.keys[k].first != s.keys[k - 1].first) {
            s.corners.emplace_back();
            s.corners.back().vertex = s.keys[k].second;
        }
        s.corner[static_cast<std::size_t>(s.keys[k].second)] = static_cast<int>(s.corners.size()) - 1;
    }

    s.edges.clear();
    for (std::size_t t = firstIndex; t + 2 < indexEnd; t += 3) {
        const int a = frame.indices[t] - local, b = frame.indices[t + 1] - local, c = frame.indices[t + 2] - local;
        const SDL_FPoint pa = at(v[a]), pb = at(v[b]), pc = at(v[c]);
        const float area2 = (pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x);
        if (!(std::abs(area2) > 1e-6f)) continue;  // a sliver has no inside to fade from
        const int tri[3] = {a, b, c};
        for (int k = 0; k < 3; ++k) {
            const int from = tri[k], to = tri[(k + 1) % 3], third = tri[(k + 2) % 3];
            const int ca = s.corner[static_cast<std::size_t>(from)], cb = s.corner[static_cast<std::size_t>(to)];
            if (ca == cb) continue;
            s.edges.push_back({std::min(ca, cb), std::max(ca, cb), from, to, third});
        }
    }
    std::sort(s.edges.begin(), s.edges.end(), [](const FeatherScratch::Edge& x, const FeatherScratch::Edge& y) {
        return x.lo != y.lo ? x.lo < y.lo : x.hi < y.hi;
    });

    // Outer edges: those of exactly one triangle. Their outward normals point away from
    // that triangle's third corner.
    s.rims.clear();
    bool anySlanted = false;
    for (std::size_t i = 0; i < s.edges.size();) {
        std::size_t j = i + 1;
        while (j < s.edges.size() && s.edges[j].lo == s.edges[i].lo && s.edges[j].hi == s.edges[i].hi) ++j;
        if (j - i == 1) {
            const FeatherScratch::Edge& e = s.edges[i];
            const SDL_FPoint pa = at(v[e.from]), pb = at(v[e.to]), pc = at(v[e.third]);
            const float dx = pb.x - pa.x, dy = pb.y - pa.y;
            const float len = std::sqrt(dx * dx + dy * dy);
            if (len > 1e-4f) {
                float nx = -dy / len, ny = dx / len;
                if (nx * (pc.x - pa.x) + ny * (pc.y - pa.y) > 0.0f) {
                    nx = -nx;
                    ny = -ny;
                }
                const bool slanted = Slanted(dx, dy) && OnScreen(frame, pa, pb);
                anySlanted = anySlanted || slanted;
                s.rims.push_back({e.from, e.to, nx, ny, slanted});
                for (int c : {e.lo, e.hi}) {
                    s.corners[static_cast<std::size_t>(c)].nx += nx;
                    s.corners[static_cast<std::size_t>(c)].ny += ny;
                }
            }
        }
        i = j;
    }
    if (!anySlanted) return;
    for (const FeatherScratch::Rim& r : s.rims)
        for (int vi : {r.from, r.to}) {
            FeatherScratch::Corner& c = s.corners[static_cast<std::size_t>(s.corner[static_cast<std::size_t>(vi)])];
            const float len = std::sqrt(c.nx * c.nx + c.ny * c.ny);
            const float dot = len > 1e-3f ? (c.nx * r.nx + c.ny * r.ny) / len : -1.0f;
            c.minDot = std::min(c.minDot, dot);
        }
    // The outer vertex of a corner: out along the mean normal far enough that each rim
    // strip keeps its width (a mitre), within the limit.
    auto outer = [&](int vi, const FeatherScratch::Rim& r) {
        const int id = s.corner[static_cast<std::size_t>(vi)];
        FeatherScratch::Corner& c = s.corners[static_cast<std::size_t>(id)];
        if (c.outer >= 0) return c.outer;
        float dx = r.nx, dy = r.ny, reach = kFeatherWidth;
        const float len = std::sqrt(c.nx * c.nx + c.ny * c.ny);
        if (len > 1e-3f && c.minDot > 0.0f) {
            dx = c.nx / len;
            dy = c.ny / len;
            reach = kFeatherWidth / std::max(c.minDot, 1.0f / kFeatherMiterLimit);
        }
        SDL_Vertex o = frame.vertices[firstVertex + static_cast<std::size_t>(c.vertex)];
        const SDL_FPoint p = at(o);
        if (wholePixels) {
            // Rounded to the grid the offset may lose up to half a pixel on each axis;
            // a reach of a pixel along every edge normal still leaves it outside.
            o.position = {ClampCoord(p.x + std::round(dx * reach)), ClampCoord(p.y + std::round(dy * reach))};
        } else {
            o.position = {ClampCoord(p.x + dx * reach), ClampCoord(p.y + dy * reach)};
        }
        o.color.a = 0;
        c.outer = static_cast<int>(frame.vertices.size()) - base;
        frame.vertices.push_back(o);
        return c.outer;
    };
    for (const FeatherScratch::Rim& r : s.rims) {
        if (!r.slanted) continue;
        const int oa = outer(r.from, r), ob = outer(r.to, r);
        // A strip whose outer corner does not lie clearly outside its edge (a needle tip
        // on the pixel grid) would fold back over the shape: that edge stays hard.
        const SDL_FPoint pa = at(frame.vertices[firstVertex + static_cast<std::size_t>(r.from)]);
        auto outside = [&](int o) {
            const SDL_FPoint q = frame.vertices[static_cast<std::size_t>(base + o)].position;
            return (q.x - pa.x) * r.nx + (q.y - pa.y) * r.ny > 0.25f;
        };
        if (!outside(oa) || !outside(ob)) continue;
        const int a = r.from + local, b = r.to + local;
        frame.indices.insert(frame.indices.end(), {a, b, ob, a, ob, oa});
    }
}

// The same rim for a polygon just added as `count` vertices in outline order from
// `firstVertex`: its outer edges are the outline's, so no edge matching is needed.
void AppendPolygonFeather(FrameRecord& frame, std::size_t firstVertex, FeatherScratch& s, bool wholePixels) {
    const int n = static_cast<int>(frame.vertices.size() - firstVertex);
    if (n < 3) return;
    const int base = frame.commands.back().firstVertex;
    const int local = static_cast<int>(firstVertex) - base;
    std::vector<SDL_FPoint>& snapped = s.points;
    snapped.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const SDL_FPoint p = frame.vertices[firstVertex + static_cast<std::size_t>(i)].position;
        snapped[static_cast<std::size_t>(i)] = wholePixels ? SDL_FPoint{static_cast<float>(static_cast<int>(p.x)),
                                                                        static_cast<float>(static_cast<int>(p.y))}
                                                           : p;
    }
    auto at = [&](int i) { return snapped[static_cast<std::size_t>(i)]; };
    auto same = [](SDL_FPoint a, SDL_FPoint b) { return a.x == b.x && a.y == b.y; };
    // The outline's distinct corners where the rasteriser puts them.
    std::vector<int>& ring = s.corner;
    ring.clear();
    for (int i = 0; i < n; ++i)
        if (ring.empty() || !same(at(i), at(ring.back()))) ring.push_back(i);
    while (ring.size() > 1 && same(at(ring.back()), at(ring.front()))) ring.pop_back();
    const int m = static_cast<int>(ring.size());
    if (m < 3) return;
    double area2 = 0.0;
    for (int j = 0; j < m; ++j) {
        const SDL_FPoint a = at(ring[static_cast<std::size_t>(j)]), b = at(ring[static_cast<std::size_t>((j + 1) % m)]);
        area2 += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    if (!(std::abs(area2) > 1e-3)) return;
    const float outward = area2 > 0.0 ? 1.0f : -1.0f;
    // Edge j runs from corner j to corner j + 1.
    s.rims.clear();
    bool anySlanted = false;
    for (int j = 0; j < m; ++j) {
        const int from = ring[static_cast<std::size_t>(j)], to = ring[static_cast<std::size_t>((j + 1) % m)];
        const SDL_FPoint a = at(from), b = at(to);
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float len = std::sqrt(dx * dx + dy * dy);
        const bool slanted = Slanted(dx, dy) && OnScreen(frame, a, b);
        anySlanted = anySlanted || slanted;
        s.rims.push_back({from, to, outward * dy / len, -outward * dx / len, slanted});
    }
    if (!anySlanted) return;
    s.corners.assign(static_cast<std::size_t>(m), {});
    auto outer = [&](int j) {
        FeatherScratch::Corner& c = s.corners[static_cast<std::size_t>(j)];
        if (c.outer >= 0) return c.outer;
        const FeatherScratch::Rim& in = s.rims[static_cast<std::size_t>((j + m - 1) % m)];
        const FeatherScratch::Rim& out = s.rims[static_cast<std::size_t>(j)];
        // Between two rims the corner is mitred; where only one edge has a rim its end
        // is square (a mitre towards an edge without one pokes out as a burr), unless
        // the turn is so sharp that a square end could reach over that edge's line.
        const FeatherScratch::Rim& own = out.slanted ? out : in;
        const FeatherScratch::Rim& other = out.slanted ? in : out;
        const bool mitre = (in.slanted && out.slanted) || own.nx * other.nx + own.ny * other.ny < 0.5f;
        float dx = own.nx, dy = own.ny, reach = kFeatherWidth;
        const float sx = in.nx + out.nx, sy = in.ny + out.ny;
        const float len = std::sqrt(sx * sx + sy * sy);
        const float dot = len > 1e-3f ? (sx * out.nx + sy * out.ny) / len : -1.0f;
        if (mitre && dot > 0.0f) {
            dx = sx / len;
            dy = sy / len;
            reach = kFeatherWidth / std::max(dot, 1.0f / kFeatherMiterLimit);
        }
        SDL_Vertex o = frame.vertices[firstVertex + static_cast<std::size_t>(out.from)];
        const SDL_FPoint p = at(out.from);
        if (wholePixels)
            o.position = {ClampCoord(p.x + std::round(dx * reach)), ClampCoord(p.y + std::round(dy * reach))};
        else
            o.position = {ClampCoord(p.x + dx * reach), ClampCoord(p.y + dy * reach)};
        o.color.a = 0;
        c.outer = static_cast<int>(frame.vertices.size()) - base;
        frame.vertices.push_back(o);
        return c.outer;
    };
    for (int j = 0; j < m; ++j) {
        const FeatherScratch::Rim& r = s.rims[static_cast<std::size_t>(j)];
        if (!r.slanted) continue;
        const int oa = outer(j), ob = outer((j + 1) % m);
        const SDL_FPoint pa = at(r.from);
        auto outside = [&](int o) {
            const SDL_FPoint q = frame.vertices[static_cast<std::size_t>(base + o)].position;
            return (q.x - pa.x) * r.nx + (q.y - pa.y) * r.ny > 0.25f;
        };
        if (!outside(oa) || !outside(ob)) continue;
        const int a = r.from + local, b = r.to + local;
        frame.indices.insert(frame.indices.end(), {a, b, ob, a, ob, oa});
    }
}

// The box two triangles tile between them: every corner used, one colour throughout,
// each triangle three distinct corners, and the two sharing a diagonal. `mainDiagonal`
// tells whether that diagonal runs from the top-left (least x and y) corner.
bool TiledBox(const SDL_Vertex* v, const int* a, const int* b, SDL_FRect& box, bool& mainDiagonal) {
    const SDL_Color c = v[a[0]].color;
    float x0 = v[a[0]].position.x, x1 = x0, y0 = v[a[0]].position.y, y1 = y0;
    for (const int* t : {a, b})
        for (int k = 0; k < 3; ++k) {
            const SDL_Vertex& p = v[t[k]];
            if (!SameColor(p.color, c)) return false;
            x0 = std::min(x0, p.position.x);
            x1 = std::max(x1, p.position.x);
            y0 = std::min(y0, p.position.y);
            y1 = std::max(y1, p.position.y);
        }
    if (!(x0 < x1) || !(y0 < y1)) return false;
    // Corner bits: 1 = right, 2 = bottom. A triangle's corner mask says which it uses.
    auto corners = [&](const int* t, int& mask) {
        mask = 0;
        for (int k = 0; k < 3; ++k) {
            const SDL_FPoint p = v[t[k]].position;
            const bool left = p.x == x0, right = p.x == x1, top = p.y == y0, bottom = p.y == y1;
            if (!(left || right) || !(top || bottom)) return false;
            const int bit = 1 << ((right ? 1 : 0) | (bottom ? 2 : 0));
            if (mask & bit) return false;
            mask |= bit;
        }
        return true;
    };
    int ma = 0, mb = 0;
    if (!corners(a, ma) || !corners(b, mb)) return false;
    const int shared = ma & mb;
    if ((ma | mb) != 0xF || (shared != 0x9 && shared != 0x6)) return false;
    mainDiagonal = shared == 0x9;  // top-left (bit 0) and bottom-right (bit 3)
    box = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// A box SDL's software renderer fills as a rect rather than as two triangles: the
// pair shares the two vertices (by index) of its top-left to bottom-right diagonal.
bool DiagonalBox(const SDL_Vertex* v, const int* a, const int* b, SDL_FRect& box) {
    int shared = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) shared += a[i] == b[j] ? 1 : 0;
    bool mainDiagonal = false;
    return shared == 2 && TiledBox(v, a, b, box, mainDiagonal) && mainDiagonal;
}

// SDL's filler keeps its edge functions in 32 bits; they reach twice the product of a
// triangle's doubled width and height, so beyond that it wraps around and draws
// triangles that big its own broken way (usually not at all). Only triangles well
// inside the exact range are filled here; bigger ones stay with SDL.
constexpr long long kSpanAreaLimit = 1LL << 27;  // width times height in pixels

bool FitsSpanFiller(const SDL_Vertex* v, const int* tri) {
    int minX = static_cast<int>(v[tri[0]].position.x), maxX = minX;
    int minY = static_cast<int>(v[tri[0]].position.y), maxY = minY;
    for (int k = 1; k < 3; ++k) {
        const int x = static_cast<int>(v[tri[k]].position.x);
        const int y = static_cast<int>(v[tri[k]].position.y);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    return static_cast<long long>(maxX - minX) * (maxY - minY) <= kSpanAreaLimit;
}

// An opaque box drawn as two triangles, as the whole pixels those triangles cover:
// the software filler snaps corners toward zero and lights pixel centres from the
// left/top edge up to, not including, the right/bottom edge. Boxes too big for SDL's
// filler to draw right stay triangles, drawn as SDL draws them.
bool OpaqueBox(const SDL_Vertex* v, const int* a, const int* b, SDL_Rect& rect) {
    SDL_FRect box;
    bool mainDiagonal = false;
    if (!TiledBox(v, a, b, box, mainDiagonal) || v[a[0]].color.a != 255) return false;
    if (!FitsSpanFiller(v, a) || !FitsSpanFiller(v, b)) return false;
    const int x0 = static_cast<int>(box.x), y0 = static_cast<int>(box.y);
    const int x1 = static_cast<int>(box.x + box.w), y1 = static_cast<int>(box.y + box.h);
    rect = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// Floor of n / d for d > 0, also for negative n.
long long FloorDiv(long long n, long long d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }

// floor(n / d) for a fixed d > 0 by a multiplication with 1 / d, corrected to the exact
// quotient: the span filler divides a few times per row, and a thin triangle (a soft
// rim) has many rows of a pixel or two each. The operands stay far inside a double's
// exact range, so the estimate is off by at most one before the correction.
struct Divisor {
    long long d = 1;
    double inverse = 1.0;
    Divisor() = default;
    explicit Divisor(long long divisor) : d(divisor), inverse(1.0 / static_cast<double>(divisor)) {}
    long long Floor(long long n) const {
        long long q = static_cast<long long>(static_cast<double>(n) * inverse);
        long long r = n - q * d;
        // Corrections without branches: which way they go follows no pattern, and a
        // mispredicted branch costs more than the arithmetic.
        for (int i = 0; i < 2; ++i) {
            const long long under = r < 0 ? 1 : 0;
            q -= under;
            r += under * d;
        }
        const long long over = r >= d ? 1 : 0;
        return q + over;
    }
};

// Sets `count` pixels from `row` to `pixel`. Spans of opaque fills are most of a
// frame's pixels; written 16 bytes at a time where the compiler offers vectors.
void FillPixels(Uint32* row, long long count, Uint32 pixel) {
#if defined(__GNUC__)
    typedef Uint32 Quad __attribute__((vector_size(16), aligned(4), may_alias));
    const Quad quad = {pixel, pixel, pixel, pixel};
    long long i = 0;
    for (; i + 16 <= count; i += 16) {
        *reinterpret_cast<Quad*>(row + i) = quad;
        *reinterpret_cast<Quad*>(row + i + 4) = quad;
        *reinterpret_cast<Quad*>(row + i + 8) = quad;
        *reinterpret_cast<Quad*>(row + i + 12) = quad;
    }
    for (; i + 4 <= count; i += 4) *reinterpret_cast<Quad*>(row + i) = quad;
    for (; i < count; ++i) row[i] = pixel;
#else
    std::fill(row, row + count, pixel);
#endif
}

// One colour channel blended the way SDL 2.26's x86 blitter does it (see
// FillTriangleSpans); BlendMatchesSdl checks that the running SDL agrees.
Uint32 BlendChannel(Uint32 s, Uint32 d, Uint32 a) { return ((s * a) >> 8) + ((d * (255 - a)) >> 8); }

// Fills one triangle into a 32-bit surface with exactly the pixels and colours
// SDL 2's software filler gives it: corners cut to whole pixels, then doubled so that
// pixel centres fall on odd numbers; a centre is in when no edge function is negative,
// one that is zero counting only on a top or left edge; a corner's colour weighs by the
// edge function opposite it, divided by the doubled area and rounded down. SDL tests
// and divides at every pixel of the bounding box; here each row's span is solved from
// the three edges, and a gradient steps its quotients along the span.
void FillTriangleSpans(SDL_Surface* surface, const SDL_Vertex* v, const int* tri) {
    struct P {
        long long x, y;
    };
    P p[3];
    for (int k = 0; k < 3; ++k)
        p[k] = {2LL * static_cast<int>(v[tri[k]].position.x), 2LL * static_cast<int>(v[tri[k]].position.y)};
    auto cross = [](P a, P b, long long cx, long long cy) {
        return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
    };
    const long long signedArea = cross(p[0], p[1], p[2].x, p[2].y);
    if (signedArea == 0) return;
    const bool clockwise = signedArea > 0;
    const long long sign = clockwise ? 1 : -1;
    const long long area = signedArea * sign;
    auto topLeft = [clockwise](P a, P b) {
        if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
        return (a.y == b.y && b.x < a.x) || a.y < b.y;
    };
    const long long minX = std::min({p[0].x, p[1].x, p[2].x}) / 2;
    const long long maxX = std::max({p[0].x, p[1].x, p[2].x}) / 2;
    const long long minY = std::min({p[0].y, p[1].y, p[2].y}) / 2;
    const long long maxY = std::max({p[0].y, p[1].y, p[2].y}) / 2;
    const SDL_Rect& clip = surface->clip_rect;
    const long long x0 = std::max<long long>(minX, clip.x);
    const long long x1 = std::min<long long>(maxX, clip.x + clip.w);  // exclusive
    const long long y0 = std::max<long long>(minY, clip.y);
    const long long y1 = std::min<long long>(maxY, clip.y + clip.h);
    if (x0 >= x1 || y0 >= y1) return;
    // Edge k (opposite corner k) runs from p[a] to p[b]; along a row its function is
    // base + step * x.
    struct Edge {
        P a, b;
        long long bias = 0, step = 0;
        long long run = 0;  // |step|
    };
    Edge e[3] = {{p[1], p[2], 0, 0, 0}, {p[2], p[0], 0, 0, 0}, {p[0], p[1], 0, 0, 0}};
    for (Edge& k : e) {
        k.bias = topLeft(k.a, k.b) ? 0 : -1;
        k.step = -2 * sign * (k.b.y - k.a.y);
        k.run = std::abs(k.step);
    }
    const Divisor byArea(area);
    const SDL_PixelFormat* f = surface->format;
    const SDL_Color c[3] = {v[tri[0]].color, v[tri[1]].color, v[tri[2]].color};
    const bool uniform = SameColor(c[0], c[1]) && SameColor(c[1], c[2]);
    const bool blended = c[0].a != 255 || c[1].a != 255 || c[2].a != 255;
    // One colour fading in alpha only (a soft rim): the weights always sum to the area,
    // so red, green and blue come out exactly as given and only alpha needs working out.
    const bool sameRgb = c[0].r == c[1].r && c[1].r == c[2].r && c[0].g == c[1].g && c[1].g == c[2].g &&
                         c[0].b == c[1].b && c[1].b == c[2].b;
    const int firstChannel = sameRgb ? 3 : 0;
    const Uint32 alpha = (255u >> f->Aloss << f->Ashift) & f->Amask;
    auto map = [&](Uint32 r, Uint32 g, Uint32 b) {
        return (r >> f->Rloss << f->Rshift) | (g >> f->Gloss << f->Gshift) | (b >> f->Bloss << f->Bshift) | alpha;
    };
    // SDL blends through a cleared ARGB surface blitted onto the window: alpha 0 leaves
    // the pixel, 255 replaces it, anything else gives s * a / 256 + d * (255 - a) / 256,
    // each part rounded down (measured against SDL 2.26's blitter, not /255).
    auto put = [&](Uint32* px, Uint32 r, Uint32 g, Uint32 b, Uint32 a) {
        if (!blended || a == 255) {
            *px = map(r, g, b);
            return;
        }
        if (a == 0) return;
        const Uint32 d = *px;
        *px = (BlendChannel(r, (d >> 16) & 0xFFu, a) << 16) | (BlendChannel(g, (d >> 8) & 0xFFu, a) << 8) |
              BlendChannel(b, d & 0xFFu, a) | (BlendChannel(a, d >> 24, a) << 24);
    };
    // Per channel: the weighted sum's step along x, as a whole quotient and a remainder.
    const int channels = blended ? 4 : 3;
    long long channelStep[4] = {}, quotientStep[4] = {}, remainderStep[4] = {};
    auto channel = [&](int k, int ch) -> long long {
        return ch == 0 ? c[k].r : ch == 1 ? c[k].g : ch == 2 ? c[k].b : c[k].a;
    };
    if (!uniform)
        for (int ch = firstChannel; ch < channels; ++ch) {
            for (int k = 0; k < 3; ++k) channelStep[ch] += e[k].step * channel(k, ch);
            quotientStep[ch] = FloorDiv(channelStep[ch], area);
            remainderStep[ch] = channelStep[ch] - quotientStep[ch] * area;
        }
    bool rowConstant = !uniform;
    for (int ch = 0; ch < channels; ++ch) rowConstant = rowConstant && channelStep[ch] == 0;
    // Row by row, each edge function at x = 0 grows by a constant, so the span's ends
    // (its quotients by the edge's step) and the colour sums are stepped, not divided.
    long long base[3], rise[3], bound[3], rest[3], boundStep[3], restStep[3];
    for (int k = 0; k < 3; ++k) {
        base[k] = sign * cross(e[k].a, e[k].b, 1, 2 * y0 + 1);
        rise[k] = 2 * sign * (e[k].b.x - e[k].a.x);
        if (e[k].step == 0) continue;
        const long long d = e[k].run;
        bound[k] = FloorDiv(base[k] + e[k].bias, d);
        rest[k] = base[k] + e[k].bias - bound[k] * d;
        boundStep[k] = FloorDiv(rise[k], d);
        restStep[k] = rise[k] - boundStep[k] * d;
    }
    long long rowSum[4] = {}, rowSumStep[4] = {};
    if (!uniform)
        for (int ch = firstChannel; ch < channels; ++ch)
            for (int k = 0; k < 3; ++k) {
                rowSum[ch] += base[k] * channel(k, ch);
                rowSumStep[ch] += rise[k] * channel(k, ch);
            }
    auto* rowBytes = static_cast<Uint8*>(surface->pixels) + y0 * surface->pitch;
    for (long long y = y0; y < y1; ++y, rowBytes += surface->pitch) {
        if (y > y0) {
            for (int k = 0; k < 3; ++k) {
                base[k] += rise[k];
                if (e[k].step == 0) continue;
                rest[k] += restStep[k];
                const long long carry = rest[k] >= e[k].run ? 1 : 0;
                bound[k] += boundStep[k] + carry;
                rest[k] -= carry * e[k].run;
            }
            for (int ch = firstChannel; ch < channels; ++ch) rowSum[ch] += rowSumStep[ch];
        }
        long long lo = x0, hi = x1 - 1;
        for (int k = 0; k < 3; ++k) {
            if (e[k].step > 0)
                lo = std::max(lo, -bound[k]);
            else if (e[k].step < 0)
                hi = std::min(hi, bound[k]);
            else if (base[k] + e[k].bias < 0)
                hi = lo - 1;
        }
        if (lo > hi) continue;
        auto* row = reinterpret_cast<Uint32*>(rowBytes);
        if (uniform && !blended) {
            FillPixels(row + lo, hi - lo + 1, map(c[0].r, c[0].g, c[0].b));
            continue;
        }
        if (uniform) {
            for (long long x = lo; x <= hi; ++x) put(row + x, c[0].r, c[0].g, c[0].b, c[0].a);
            continue;
        }
        // Inside the triangle every edge function is at least zero, so the sums are
        // too and stepping the quotient matches SDL's division exactly.
        if (sameRgb) {
            // A fade in alpha alone (a soft rim): one quotient to step, kept in registers.
            const long long sum = rowSum[3] + channelStep[3] * lo;
            long long qa = byArea.Floor(sum), ra = sum - qa * area;
            const long long qs = quotientStep[3], rs = remainderStep[3];
            for (long long x = lo;; ++x) {
                put(row + x, c[0].r, c[0].g, c[0].b, static_cast<Uint32>(qa));
                if (x == hi) break;
                ra += rs;
                const long long carry = ra >= area ? 1 : 0;
                qa += qs + carry;
                ra -= carry * area;
            }
            continue;
        }
        long long q[4] = {c[0].r, c[0].g, c[0].b, 0}, r[4] = {};
        for (int ch = firstChannel; ch < channels; ++ch) {
            const long long sum = rowSum[ch] + channelStep[ch] * lo;
            q[ch] = byArea.Floor(sum);
            r[ch] = sum - q[ch] * area;
        }
        if (rowConstant) {
            // A ramp across rows only (a sky): the whole span has one colour.
            const Uint32 r0 = static_cast<Uint32>(q[0]), g0 = static_cast<Uint32>(q[1]), b0 = static_cast<Uint32>(q[2]);
            if (!blended) {
                FillPixels(row + lo, hi - lo + 1, map(r0, g0, b0));
            } else {
                for (long long x = lo; x <= hi; ++x) put(row + x, r0, g0, b0, static_cast<Uint32>(q[3]));
            }
            continue;
        }
        for (long long x = lo;; ++x) {
            put(row + x, static_cast<Uint32>(q[0]), static_cast<Uint32>(q[1]), static_cast<Uint32>(q[2]),
                static_cast<Uint32>(q[3]));
            if (x == hi) break;
            for (int ch = firstChannel; ch < channels; ++ch) {
                r[ch] += remainderStep[ch];
                const long long carry = r[ch] >= area ? 1 : 0;
                q[ch] += quotientStep[ch] + carry;
                r[ch] -= carry * area;
            }
        }
    }
}

// Whether SDL's own filler blends onto surfaces of this format as BlendChannel does.
// Its blitter is picked by CPU and SDL version, so this asks it: translucent triangles
// over a spread of colours and alphas on a scratch surface, compared pixel by pixel.
bool BlendMatchesSdl(Uint32 format) {
    SDL_Surface* scratch = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, format);
    if (!scratch) return false;
    SDL_Renderer* probe = SDL_CreateSoftwareRenderer(scratch);
    bool same = probe != nullptr && scratch->format->BytesPerPixel == 4 && scratch->format->Rmask == 0x00FF0000u &&
                scratch->format->Gmask == 0x0000FF00u && scratch->format->Bmask == 0x000000FFu;
    const Uint8 values[] = {0, 1, 37, 99, 128, 200, 254, 255};
    for (int i = 0; same && i < 512; ++i) {
        const Uint8 src = values[i % 8], dst = values[(i / 8) % 8];
        const Uint8 alpha = static_cast<Uint8>(1 + (i * 37) % 254);
        SDL_SetRenderDrawBlendMode(probe, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(probe, dst, static_cast<Uint8>(255 - dst), dst, 255);
        SDL_RenderClear(probe);
        SDL_SetRenderDrawBlendMode(probe, SDL_BLENDMODE_BLEND);
        const SDL_Color c{src, static_cast<Uint8>(255 - src), static_cast<Uint8>(src / 2), alpha};
        const SDL_Vertex tri[3] = {{{0, 0}, c, {0, 0}}, {{8, 0}, c, {0, 0}}, {{0, 8}, c, {0, 0}}};
        SDL_RenderGeometry(probe, nullptr, tri, 3, nullptr, 0);
        SDL_RenderFlush(probe);
        const Uint32 got = static_cast<const Uint32*>(scratch->pixels)[0];
        const Uint32 want[3] = {BlendChannel(c.r, dst, alpha), BlendChannel(c.g, 255u - dst, alpha),
                                BlendChannel(c.b, dst, alpha)};
        same = ((got >> 16) & 0xFFu) == want[0] && ((got >> 8) & 0xFFu) == want[1] && (got & 0xFFu) == want[2];
    }
    if (probe) SDL_DestroyRenderer(probe);
    SDL_FreeSurface(scratch);
    return same;
}

}  // namespace

struct SdlRenderBackend::Impl {
    bool videoStarted = false;
    bool ttfStarted = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool software = false;
    std::string rendererName;

    std::string fontPath;        // empty while text is disabled
    // A font pointer from Font stays valid until that slot is evicted or the fonts are closed, so
    // use it at once and don't store it.
    std::list<FontSlot> fonts;   // most recently used first
    std::list<TextEntry> texts;  // most recently used first
    // Points into texts. List iterators survive splicing and the removal of other entries, so
    // moving an entry to the front needs no update here; each removal from texts must also remove
    // its key.
    std::unordered_map<std::string, std::list<TextEntry>::iterator> textIndex;
    std::size_t textBytes = 0;

    FrameRecord recording;
    FrameRecord presented;
    bool inFrame = false;
    bool havePresented = false;

    std::vector<int> scratchIndices;
    // Smooth edges: our own soft rims unless the driver multisamples for us.
    bool antialias = true;
    bool multisampled = false;  // the window's framebuffer has several samples a pixel
    FeatherScratch feather;
    bool Feathers() const { return antialias && !multisampled; }
    // Software fast path state (see DrawRunSoftware).
    bool fastFills = true;
    bool direct = false;                   // this Execute draws into the window surface itself
    bool sdlQueued = false;                // SDL may hold draws not yet applied to that surface
    SDL_Surface* directSurface = nullptr;  // that surface, while nothing else drew
    Uint32 blendCheckedFormat = SDL_PIXELFORMAT_UNKNOWN;
    bool blendMatches = false;
    SDL_BlendMode blendMode = SDL_BLENDMODE_BLEND;
    struct Op {
        enum Kind { Triangle, Box } kind;
        int triangle;  // the triangle, or a box's second triangle
        SDL_FRect box;
    };
    std::vector<Op> ops;
    std::vector<int> batch;
    bool loggedBadIndices = false;
    bool loggedDrawError = false;
    bool loggedTextError = false;

    // Order matters: textures belong to the renderer and fonts to SDL_ttf, so both go before their
    // owners, and the renderer goes before its window. Each step checks what was really started,
    // which lets Create drop a half-built backend at any point.
    ~Impl() {
        ClearTexts();
        CloseFonts();
        if (ttfStarted) TTF_Quit();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void ClearTexts() {
        for (TextEntry& e : texts)
            if (e.texture) SDL_DestroyTexture(e.texture);
        texts.clear();
        textIndex.clear();
        textBytes = 0;
    }

    void CloseFonts() {
        for (FontSlot& f : fonts) TTF_CloseFont(f.font);
        fonts.clear();
    }

    TTF_Font* Font(int pixels) {
        if (fontPath.empty()) return nullptr;
        for (auto it = fonts.begin(); it != fonts.end(); ++it) {
            if (it->pixels != pixels) continue;
            fonts.splice(fonts.begin(), fonts, it);
            return it->font;
        }
        TTF_Font* font = TTF_OpenFont(fontPath.c_str(), pixels);
        if (!font) {
            if (!loggedTextError) {
                Log::Error("Render: cannot open font " + fontPath + " at " + std::to_string(pixels) +
                           " px: " + TTF_GetError());
                loggedTextError = true;
            }
            return nullptr;
        }
        if (static_cast<int>(fonts.size()) >= kMaxOpenFonts) {
            TTF_CloseFont(fonts.back().font);
            fonts.pop_back();
        }
        fonts.push_front({pixels, font});
        return font;
    }

    // The cached texture of this text, rendered on a miss; null when it cannot be drawn.
    const TextEntry* Text(std::string_view utf8, int pixels, int wrappedAlign) {
        std::string key = TextKey(utf8, pixels, wrappedAlign);
        if (auto found = textIndex.find(key); found != textIndex.end()) {
            texts.splice(texts.begin(), texts, found->second);
            return &*found->second;
        }
        TTF_Font* font = Font(pixels);
        if (!font) return nullptr;

        // SDL_ttf needs a terminated string; an embedded NUL ends the text there.
        const std::string text(utf8.substr(0, utf8.find('\0')));
        const bool multiline = text.find('\n') != std::string::npos;
        if (!FitsTexture(font, text)) {
            if (!loggedTextError) {
                Log::Warning("Render: text of " + std::to_string(text.size()) + " bytes too large to draw at " +
                             std::to_string(pixels) + " px");
                loggedTextError = true;
            }
            return nullptr;
        }
        // Rendered white and tinted per draw, so a fading or flashing text reuses one texture.
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* surface = nullptr;
        if (multiline) {
            TTF_SetFontWrappedAlign(font, wrappedAlign);
            surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0);
        } else if (!text.empty()) {
            surface = TTF_RenderUTF8_Blended(font, text.c_str(), white);
        }
        TextEntry entry;
        entry.key = std::move(key);
        if (surface) {
            entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
            entry.w = surface->w;
            entry.h = surface->h;
            SDL_FreeSurface(surface);
            if (entry.texture) {
                SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
                entry.bytes = static_cast<std::size_t>(entry.w) * entry.h * 4;
            } else if (!loggedTextError) {
                Log::Error(std::string("Render: cannot make a text texture: ") + SDL_GetError());
                loggedTextError = true;
            }
        } else {
            // Blank text (empty, only spaces or newlines): nothing to draw, but it still
            // takes room; remembered so it is not retried every frame.
            int w = 0;
            if (!text.empty() && !multiline) TTF_SizeUTF8(font, text.c_str(), &w, nullptr);
            entry.w = w;
            entry.h = text.empty() ? 0 : TTF_FontHeight(font);
        }
        textBytes += entry.bytes;
        texts.push_front(std::move(entry));
        textIndex[texts.front().key] = texts.begin();
        Evict();
        return &texts.front();
    }

    // Adds up the lines by hand: the widest one gives the width, the line count times the font's
    // line skip gives the height. Three lines with a skip of 28 make 84. A trailing newline counts
    // as one more empty line, and a line that SDL_ttf cannot measure makes the whole text count as
    // not fitting.
    bool FitsTexture(TTF_Font* font, const std::string& text) const {
        int widest = 0, lines = 0;
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            const std::string line = text.substr(start, end - start);
            int w = 0;
            if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, nullptr) != 0) return false;
            widest = std::max(widest, w);
            ++lines;
            start = end + 1;
        }
        const long long tall = static_cast<long long>(lines) * TTF_FontLineSkip(font);
        return widest <= kMaxTextSide && tall <= kMaxTextSide;
    }

    void Evict() {
        // The newest entry always stays: it is about to be drawn.
        while (texts.size() > 1 && (texts.size() > kMaxCachedTexts || textBytes > kMaxCachedTextBytes)) {
            TextEntry& last = texts.back();
            if (last.texture) SDL_DestroyTexture(last.texture);
            textBytes -= last.bytes;
            textIndex.erase(last.key);
            texts.pop_back();
        }
    }

    void OutputSize(int& w, int& h) const {
        // Callers pass uninitialised variables and rely on getting 0 x 0 when SDL fails.
        w = h = 0;
        if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) w = h = 0;
    }

    // `toWindow`: drawing into the window's own back buffer, not a render target.
    void Execute(const FrameRecord& frame, bool toWindow) {
        direct = toWindow && software && fastFills;
        sdlQueued = true;
        directSurface = nullptr;
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, frame.clear.r, frame.clear.g, frame.clear.b, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        blendMode = SDL_BLENDMODE_BLEND;
        for (const Command& cmd : frame.commands) {
            if (cmd.text) {
                const TextCommand& t = frame.texts[static_cast<std::size_t>(cmd.textIndex)];
                // Looked up again: a frame with very many texts may have pushed it out.
                std::string_view body(t.key);
                body.remove_prefix(body.find('|') + 1);
                const TextEntry* e = Text(body, t.fontPixels, t.wrappedAlign);
                if (!e || !e->texture) continue;
                SDL_SetTextureColorMod(e->texture, t.color.r, t.color.g, t.color.b);
                SDL_SetTextureAlphaMod(e->texture, t.color.a);
                SDL_RenderCopyF(renderer, e->texture, nullptr, &t.dst);
                sdlQueued = true;
                continue;
            }
            if (cmd.indexCount == 0) continue;
            const SDL_Vertex* v = frame.vertices.data() + cmd.firstVertex;
            const int* idx = frame.indices.data() + cmd.firstIndex;
            if (fastFills && software)
                DrawRunSoftware(v, cmd.vertexCount, idx, cmd.indexCount / 3);
            else
                Geometry(v, cmd.vertexCount, idx, cmd.indexCount, SDL_BLENDMODE_BLEND);
        }
    }

    // Whether translucent triangles may be span-filled onto `surface` (asked of SDL once
    // per surface format).
    bool BlendsHere(const SDL_Surface* surface) {
        if (surface->format->format != blendCheckedFormat) {
            blendCheckedFormat = surface->format->format;
            blendMatches = BlendMatchesSdl(blendCheckedFormat);
        }
        return blendMatches;
    }

    // The window surface, ready for writing by hand (SDL's queue applied first), or
    // null when it cannot be written directly.
    SDL_Surface* DirectSurface() {
        if (!direct) return nullptr;
        if (sdlQueued) {
            SDL_RenderFlush(renderer);
            sdlQueued = false;
            directSurface = nullptr;  // asked again after SDL has drawn
        }
        if (directSurface) return directSurface;
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (!surface || surface->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) {
            direct = false;
            return nullptr;
        }
        directSurface = surface;
        return surface;
    }

    void Blend(SDL_BlendMode mode) {
        if (mode == blendMode) return;
        SDL_SetRenderDrawBlendMode(renderer, mode);
        blendMode = mode;
    }

    void Geometry(const SDL_Vertex* v, int vertexCount, const int* idx, int indexCount, SDL_BlendMode mode) {
        Blend(mode);
        sdlQueued = true;
        if (SDL_RenderGeometry(renderer, nullptr, v, vertexCount, idx, indexCount) != 0 && !loggedDrawError) {
            Log::Error(std::string("Render: SDL_RenderGeometry failed: ") + SDL_GetError());
            loggedDrawError = true;
        }
    }

    // SDL's software filler blends a triangle through a temporary surface of its
    // bounding box, opaque or not, tests every pixel of that box, and turns a pair of
    // triangles that tiles an axis-aligned box along its top-left to bottom-right
    // diagonal into a filled rect. This draws the same pixels for less: the boxes SDL
    // would find are filled here directly, opaque boxes cut along the other diagonal
    // become plain rect fills, and triangles are filled span by span into the window
    // surface (translucent ones only where SDL blends as BlendChannel does). Drawing
    // into a render target, opaque triangles go to SDL unblended (a blend at full alpha
    // gives the source exactly) and translucent ones to SDL's filler as before. A
    // feathered edge (translucent rim triangles) takes the translucent span path.
    void DrawRunSoftware(const SDL_Vertex* v, int vertexCount, const int* idx, int triangles) {
        // First SDL's own pairing, greedy in triangle order: a triangle waits for the
        // next one; a pair that makes a box is drawn as the box, else the waiting one
        // is drawn alone.
        ops.clear();
        int waiting = -1;
        for (int t = 0; t < triangles; ++t) {
            SDL_FRect box;
            if (waiting >= 0 && DiagonalBox(v, idx + 3 * waiting, idx + 3 * t, box)) {
                ops.push_back({Op::Box, t, box});
                waiting = -1;
                continue;
            }
            if (waiting >= 0) ops.push_back({Op::Triangle, waiting, {}});
            waiting = t;
        }
        if (waiting >= 0) ops.push_back({Op::Triangle, waiting, {}});

        batch.clear();
        bool batchOpaque = false;
        auto flushBatch = [&] {
            if (batch.empty()) return;
            Geometry(v, vertexCount, batch.data(), static_cast<int>(batch.size()),
                     batchOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            batch.clear();
        };
        for (std::size_t i = 0; i < ops.size(); ++i) {
            const Op& op = ops[i];
            const int* tri = idx + 3 * op.triangle;
            const SDL_Color c = v[tri[0]].color;
            if (op.kind == Op::Box) {
                flushBatch();
                Blend(c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
                SDL_RenderFillRectF(renderer, &op.box);
                sdlQueued = true;
                continue;
            }
            SDL_Rect rect;
            if (i + 1 < ops.size() && ops[i + 1].kind == Op::Triangle &&
                OpaqueBox(v, tri, idx + 3 * ops[i + 1].triangle, rect)) {
                flushBatch();
                ++i;
                if (rect.w <= 0 || rect.h <= 0) continue;
                if (SDL_Surface* surface = DirectSurface()) {
                    SDL_FillRect(surface, &rect, SDL_MapRGBA(surface->format, c.r, c.g, c.b, 255));
                    continue;
                }
                Blend(SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
                SDL_RenderFillRect(renderer, &rect);
                sdlQueued = true;
                continue;
            }
            const bool opaque = c.a == 255 && v[tri[1]].color.a == 255 && v[tri[2]].color.a == 255;
            if (direct && FitsSpanFiller(v, tri)) {
                flushBatch();
                SDL_Surface* surface = DirectSurface();
                if (surface && (opaque || BlendsHere(surface))) {
                    FillTriangleSpans(surface, v, tri);
                    continue;
                }
            }
            if (opaque != batchOpaque) flushBatch();
            batchOpaque = opaque;
            batch.insert(batch.end(), tri, tri + 3);
        }
        flushBatch();
    }

    bool ReadBack(const FrameRecord& frame, std::vector<std::uint8_t>& rgba) {
        const int w = frame.width, h = frame.height;
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
        auto read = [&] {
            return SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) == 0;
        };
        int ow = 0, oh = 0;
        OutputSize(ow, oh);
        const bool sameSize = ow == w && oh == h;
        SDL_Texture* target = nullptr;
        bool ok = false;
        if (software && sameSize) {
            // The software renderer's back buffer is the window surface, which nothing
            // shows until the next present: redrawn there, the frame takes the very path
            // it took when shown.
            Execute(frame, true);
            ok = read();
        } else if (SDL_RenderTargetSupported(renderer) &&
                   (target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h)) !=
                       nullptr &&
                   SDL_SetRenderTarget(renderer, target) == 0) {
            Execute(frame, false);
            ok = read();
            SDL_SetRenderTarget(renderer, nullptr);
        } else if (sameSize) {
            // No render targets: redraw into the back buffer without presenting. The
            // next BeginFrame clears it again, so nothing of this shows.
            Execute(frame, true);
            ok = read();
        } else {
            SDL_SetError("window resized since the frame and no render targets");
        }
        if (target) SDL_DestroyTexture(target);
        if (!ok) {
            Log::Error(std::string("Render: cannot read back the frame: ") + SDL_GetError());
            return false;
        }
        // A screen has no transparency, whatever the blending left in the alpha channel.
        for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
        rgba.swap(pixels);
        return true;
    }

    bool MakeRenderer(const WindowOptions& options) {
        const char* driver = SDL_GetCurrentVideoDriver();
        const bool headless = driver && std::strcmp(driver, "offscreen") == 0;
        const char* forced = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        const bool forcedAny = forced && *forced;
        const bool forcedSoftware = forcedAny && SDL_strcasecmp(forced, "software") == 0;
        // Headless runs (tests, captures) draw in software unless told otherwise: no GL
        // stack, no driver threads, and the same pixels on every machine.
        const bool wantSoftware = forcedSoftware || (headless && !forcedAny);
        // Without this hint the software renderer presents through a software OpenGL
        // texture, which measured about 2.5x slower and 100 MB heavier here.
        if (headless || wantSoftware) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

        // Accelerated renderers smooth edges by multisampling when the driver grants
        // it; a driver that refuses gets a plain window and our own soft rims instead.
        if (!wantSoftware) RequestMultisampling(true);
        if (!wantSoftware && !(window = MakeWindow(options))) RequestMultisampling(false);
        if (!window && !OpenWindow(options)) return false;
        if (!wantSoftware) {
            Uint32 flags = SDL_RENDERER_ACCELERATED;
            if (options.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
            renderer = SDL_CreateRenderer(window, -1, flags);
            if (!renderer && RequestMultisampling(false)) {
                SDL_DestroyWindow(window);
                window = nullptr;
                if (!OpenWindow(options)) return false;
                renderer = SDL_CreateRenderer(window, -1, flags);
            }
            if (renderer) multisampled = GrantedMultisampling();
            if (multisampled) {
                // A GL driver that rasterises on the CPU pays for every sample: there
                // our soft rims are several times cheaper than multisampling.
                const std::string gl = GlRendererName();
                if (IsSoftwareGl(gl)) {
                    Log::Info("Render: no multisampling on the software GL driver " + gl);
                    SDL_DestroyRenderer(renderer);
                    renderer = nullptr;
                    SDL_DestroyWindow(window);
                    window = nullptr;
                    RequestMultisampling(false);
                    if (!OpenWindow(options)) return false;
                    renderer = SDL_CreateRenderer(window, -1, flags);
                    multisampled = renderer && GrantedMultisampling();
                }
            }
            RequestMultisampling(false);  // later windows choose for themselves
            if (!renderer) {
                Log::Info(std::string("Render: no accelerated renderer (") + SDL_GetError() + "), using software");
                // A fresh window, so its framebuffer is made under the hint below.
                SDL_DestroyWindow(window);
                window = nullptr;
                SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
                if (!OpenWindow(options)) return false;
            }
        }
        if (!renderer) {
            int index = -1;
            for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
                SDL_RendererInfo info;
                if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "software") == 0) index = i;
            }
            renderer = SDL_CreateRenderer(window, index, SDL_RENDERER_SOFTWARE);
        }
        if (!renderer) {
            Log::Error(std::string("Render: cannot create a renderer: ") + SDL_GetError());
            return false;
        }
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer, &info) == 0) {
            rendererName = info.name ? info.name : "";
            software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        }
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        return true;
    }

    // Sets or clears the GL multisampling request; true when it was set before.
    bool RequestMultisampling(bool on) {
        int before = 0;
        SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &before);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, on ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, on ? 4 : 0);
        return before != 0;
    }

    // The GL_RENDERER string of the current context, empty without one. Asked through
    // SDL's loader so that no GL header is needed.
    static std::string GlRendererName() {
        if (!SDL_GL_GetCurrentContext()) return {};
        using GetString = const unsigned char* (*)(unsigned int);
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        constexpr unsigned int kGlRenderer = 0x1F01;
        const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
        return name ? reinterpret_cast<const char*>(name) : "";
    }

    static bool IsSoftwareGl(const std::string& name) {
        for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "lavapipe"})
            if (name.find(cpu) != std::string::npos) return true;
        return false;
    }

    // Whether the renderer's GL context really draws with several samples a pixel.
    bool GrantedMultisampling() const {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
            return false;
        if (!SDL_GL_GetCurrentContext()) return false;
        int buffers = 0, samples = 0;
        if (SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers) != 0) return false;
        if (SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples) != 0) return false;
        return buffers > 0 && samples > 1;
    }

    SDL_Window* MakeWindow(const WindowOptions& options) const {
        // Full-resolution pixels on HiDPI screens; sizes given in screen coordinates.
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        return SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(1, options.width), std::max(1, options.height), flags);
    }

    bool OpenWindow(const WindowOptions& options) {
        window = MakeWindow(options);
        if (!window) {
            Log::Error(std::string("Render: cannot open a window: ") + SDL_GetError());
            return false;
        }
        return true;
    }
};

SdlRenderBackend::SdlRenderBackend() : m_impl(std::make_unique<Impl>()) {}
SdlRenderBackend::~SdlRenderBackend() = default;

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::Create(const WindowOptions& options) {
    std::unique_ptr<SdlRenderBackend> backend(new SdlRenderBackend());
    Impl& impl = *backend->m_impl;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Render: cannot start SDL video: ") + SDL_GetError());
        return nullptr;
    }
    impl.videoStarted = true;
    if (!impl.MakeRenderer(options)) return nullptr;
    if (TTF_Init() != 0) {
        Log::Error(std::string("Render: cannot start SDL_ttf, text disabled: ") + TTF_GetError());
    } else {
        impl.ttfStarted = true;
        if (std::optional<std::string> font = GameFontFile()) backend->LoadFont(*font);
    }
    return backend;
}

// Asks SDL on each call, so it follows window resizes at once; a frame being recorded keeps the
// size taken in BeginFrame.
int SdlRenderBackend::width() const {
    int w, h;
    m_impl->OutputSize(w, h);
    return w;
}

int SdlRenderBackend::height() const {
    int w, h;
    m_impl->OutputSize(w, h);
    return h;
}

void SdlRenderBackend::BeginFrame(Color clear) {
    Impl& impl = *m_impl;
    KA_ASSERT(!impl.inFrame, "BeginFrame called twice without EndFrame");
    impl.inFrame = true;
    int w, h;
    impl.OutputSize(w, h);
    impl.recording.Reset(ToSdl(clear), w, h);
}

void SdlRenderBackend::EndFrame() {
    Impl& impl = *m_impl;
    KA_ASSERT(impl.inFrame, "EndFrame called without BeginFrame");
    impl.inFrame = false;
    impl.Execute(impl.recording, true);
    SDL_RenderPresent(impl.renderer);
    std::swap(impl.recording, impl.presented);
    impl.havePresented = impl.presented.width > 0 && impl.presented.height > 0;
}

void SdlRenderBackend::FillPolygon(std::span<const Vec2> points, Color color) {
    Impl& impl = *m_impl;
    KA_ASSERT(impl.inFrame, "FillPolygon called outside BeginFrame/EndFrame");
    const SDL_Color c = ToSdl(color);
    if (c.a == 0) return;
    TriangulatePolygon(points, impl.scratchIndices);
    if (impl.scratchIndices.empty()) return;
    FrameRecord& frame = impl.recording;
    const int offset = frame.OpenGeometry();
    const std::size_t firstVertex = frame.vertices.size();
    for (Vec2 p : points) frame.vertices.push_back(ToSdl(p, c));
    for (int i : impl.scratchIndices) frame.indices.push_back(i + offset);
    if (impl.Feathers()) AppendPolygonFeather(frame, firstVertex, impl.feather, impl.software);
    frame.CloseGeometry();
}

void SdlRenderBackend::FillTriangles(std::span<const Vertex> vertices, std::span<const int> indices) {
    Impl& impl = *m_impl;
    KA_ASSERT(impl.inFrame, "FillTriangles called outside BeginFrame/EndFrame");
    const int count = static_cast<int>(std::min<std::size_t>(vertices.size(), INT32_MAX / 2));
    for (int i : indices) {
        if (i >= 0 && i < count) continue;
        if (!impl.loggedBadIndices) {
            Log::Error("Render: FillTriangles index " + std::to_string(i) + " outside " + std::to_string(count) +
                       " vertices; call dropped");
            impl.loggedBadIndices = true;
        }
        return;
    }
    const std::size_t indexCount = indices.empty() ? static_cast<std::size_t>(count) / 3 * 3 : indices.size() / 3 * 3;
    if (indexCount == 0) return;
    FrameRecord& frame = impl.recording;
    const int offset = frame.OpenGeometry();
    const std::size_t firstVertex = frame.vertices.size(), firstIndex = frame.indices.size();
    for (const Vertex& v : vertices) frame.vertices.push_back(ToSdl(v.position, ToSdl(v.color)));
    if (indices.empty()) {
        for (std::size_t i = 0; i < indexCount; ++i) frame.indices.push_back(static_cast<int>(i) + offset);
    } else {
        for (std::size_t i = 0; i < indexCount; ++i) frame.indices.push_back(indices[i] + offset);
    }
    if (impl.Feathers()) AppendFeather(frame, firstVertex, firstIndex, impl.feather, impl.software);
    frame.CloseGeometry();
}

void SdlRenderBackend::DrawText(std::string_view utf8, Vec2 anchorPixel, float pixelHeight, Color color,
                                TextAlign align, TextVAlign valign) {
    Impl& impl = *m_impl;
    KA_ASSERT(impl.inFrame, "DrawText called outside BeginFrame/EndFrame");
    const SDL_Color c = ToSdl(color);
    const int pixels = FontPixels(pixelHeight);
    if (c.a == 0 || pixels == 0 || utf8.empty() || !anchorPixel.isFinite()) return;
    const int wrapped = align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                        : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                    : TTF_WRAPPED_ALIGN_LEFT;
    // Single lines render the same whatever the alignment, so they share one entry.
    const int keyAlign = utf8.find('\n') == std::string_view::npos ? 0 : wrapped;
    const TextEntry* e = impl.Text(utf8, pixels, keyAlign);
    if (!e || !e->texture) return;
    const float w = static_cast<float>(e->w), h = static_cast<float>(e->h);
    float x = anchorPixel.x, y = anchorPixel.y;
    if (align == TextAlign::Center) x -= w * 0.5f;
    if (align == TextAlign::Right) x -= w;
    if (valign == TextVAlign::Middle) y -= h * 0.5f;
    if (valign == TextVAlign::Bottom) y -= h;
    // Whole pixels keep the glyphs crisp (no resampling of the texture).
    TextCommand cmd;
    cmd.key = e->key;
    cmd.fontPixels = pixels;
    cmd.wrappedAlign = keyAlign;
    cmd.dst = {ClampCoord(std::round(x)), ClampCoord(std::round(y)), w, h};
    cmd.color = c;
    FrameRecord& frame = impl.recording;
    Command command;
    command.text = true;
    command.textIndex = static_cast<int>(frame.texts.size());
    frame.texts.push_back(std::move(cmd));
    frame.commands.push_back(command);
}

Vec2 SdlRenderBackend::MeasureText(std::string_view utf8, float pixelHeight) {
    Impl& impl = *m_impl;
    const int pixels = FontPixels(pixelHeight);
    if (pixels == 0 || utf8.empty()) return {};
    if (impl.fontPath.empty()) return EstimateTextSize(utf8, pixelHeight);
    // Uses the same cache as DrawText, so measuring a single line and then drawing it renders it
    // once. Several lines drawn centred or right-aligned get a separate entry. No frame has to be
    // open.
    const TextEntry* e = impl.Text(utf8, pixels, 0);
    if (!e) return EstimateTextSize(utf8, pixelHeight);
    return {static_cast<float>(e->w), static_cast<float>(e->h)};
}

bool SdlRenderBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& w, int& h) {
    Impl& impl = *m_impl;
    if (!impl.havePresented) return false;
    if (!impl.ReadBack(impl.presented, rgba)) return false;
    // The outputs are written only on success, and they give the size of the recorded frame, which
    // may differ from the window's present size.
    w = impl.presented.width;
    h = impl.presented.height;
    return true;
}

void SdlRenderBackend::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(m_impl->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("Render: cannot change fullscreen: ") + SDL_GetError());
}

bool SdlRenderBackend::fullscreen() const {
    return (SDL_GetWindowFlags(m_impl->window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

std::uint32_t SdlRenderBackend::windowId() const { return SDL_GetWindowID(m_impl->window); }

std::string SdlRenderBackend::rendererName() const { return m_impl->rendererName; }

bool SdlRenderBackend::isSoftware() const { return m_impl->software; }

bool SdlRenderBackend::LoadFont(const std::string& path) {
    Impl& impl = *m_impl;
    impl.ClearTexts();
    impl.CloseFonts();
    impl.fontPath.clear();
    impl.loggedTextError = false;
    if (!impl.ttfStarted) {
        Log::Error("Render: SDL_ttf is not running, cannot load font " + path);
        return false;
    }
    TTF_Font* probe = TTF_OpenFont(path.c_str(), 16);
    if (!probe) {
        Log::Error("Render: cannot open font " + path + " (" + TTF_GetError() + "); text will not be drawn");
        return false;
    }
    impl.fonts.push_front({16, probe});
    impl.fontPath = path;
    return true;
}

void SdlRenderBackend::SetAntialiasing(bool enabled) { m_impl->antialias = enabled; }

bool SdlRenderBackend::antialiasing() const { return m_impl->antialias; }

bool SdlRenderBackend::multisampled() const { return m_impl->multisampled; }

void SdlRenderBackend::SetFastFills(bool enabled) { m_impl->fastFills = enabled; }

bool SdlRenderBackend::fastFills() const { return m_impl->fastFills; }

// Includes blank texts, which take an entry but no texture memory.
int SdlRenderBackend::cachedTextCount() const { return static_cast<int>(m_impl->texts.size()); }

}  // namespace ka
