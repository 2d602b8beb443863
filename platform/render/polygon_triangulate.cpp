// SPDX-License-Identifier: MIT
#include "platform/render/polygon_triangulate.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace ka {
namespace {

// Tolerances are relative to the polygon's size so the same code works on pixel
// outlines and on sprite outlines in world units.
constexpr double kRelativeEpsilon = 1e-7;

struct P {
    double x, y;
};

double Cross(P o, P a, P b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
// Plain sqrt: hypot's care about overflow costs several times more, and outlines are
// nowhere near the range where it matters.
double Dist(P a, P b) {
    const double dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

enum class Turn { Convex, Collinear, Reflex };

class EarClipper {
public:
    EarClipper(std::vector<P> pts, std::vector<int> ids, double orient, double eps, std::vector<int>& out)
        : m_p(std::move(pts)), m_id(std::move(ids)), m_orient(orient), m_eps(eps), m_out(out) {
        const int n = static_cast<int>(m_p.size());
        m_prev.resize(n);
        m_next.resize(n);
        for (int i = 0; i < n; ++i) {
            m_prev[i] = (i + n - 1) % n;
            m_next[i] = (i + 1) % n;
        }
        m_remaining = n;
    }

    void Run() {
        int v = 0;
        // Every pass of this loop removes one vertex or stops, so it always ends.
        while (m_remaining > 3) {
            int ear = FindEar(v);
            if (ear >= 0) {
                Emit(ear);
                v = m_next[ear];
                Remove(ear);
                continue;
            }
            // No clean ear: drop a collinear vertex (it carries no area), else clip
            // the first convex corner regardless of overlap (self-intersecting or
            // numerically borderline input), else give up on what is left.
            int collinear = FindTurn(v, Turn::Collinear);
            if (collinear >= 0) {
                v = m_next[collinear];
                Remove(collinear);
                continue;
            }
            int convex = FindTurn(v, Turn::Convex);
            if (convex < 0) return;
            Emit(convex);
            v = m_next[convex];
            Remove(convex);
        }
        if (m_remaining == 3 && Classify(v) == Turn::Convex) Emit(v);
    }

private:
    Turn Classify(int v) const {
        const P a = m_p[m_prev[v]], b = m_p[v], c = m_p[m_next[v]];
        const double cross = Cross(a, b, c) * m_orient;
        // Distance of b from the line a-c; a spike back onto itself (a == c) is collinear.
        const double base = Dist(a, c);
        if (base <= m_eps || std::abs(cross) <= m_eps * base) return Turn::Collinear;
        return cross > 0.0 ? Turn::Convex : Turn::Reflex;
    }

    bool Inside(P a, P b, P c, P q) const {
        // Boundary counts as inside so an ear never leaves a vertex on its diagonal.
        return Cross(a, b, q) * m_orient >= 0.0 && Cross(b, c, q) * m_orient >= 0.0 && Cross(c, a, q) * m_orient >= 0.0;
    }

    bool IsEar(int v) const {
        if (Classify(v) != Turn::Convex) return false;
        const int ia = m_prev[v], ic = m_next[v];
        const P a = m_p[ia], b = m_p[v], c = m_p[ic];
        for (int w = m_next[ic]; w != ia; w = m_next[w]) {
            const P q = m_p[w];
            // A touching vertex at one of the corners (a pinched polygon) does not block.
            if (Dist(q, a) <= m_eps || Dist(q, b) <= m_eps || Dist(q, c) <= m_eps) continue;
            // Only non-convex vertices can reach into an ear of a simple polygon.
            if (Classify(w) == Turn::Convex) continue;
            if (Inside(a, b, c, q)) return false;
        }
        return true;
    }

    int FindEar(int start) const {
        int v = start;
        for (int i = 0; i < m_remaining; ++i, v = m_next[v])
            if (IsEar(v)) return v;
        return -1;
    }

    int FindTurn(int start, Turn turn) const {
        int v = start;
        for (int i = 0; i < m_remaining; ++i, v = m_next[v])
            if (Classify(v) == turn) return v;
        return -1;
    }

    void Emit(int v) {
        m_out.push_back(m_id[m_prev[v]]);
        m_out.push_back(m_id[v]);
        m_out.push_back(m_id[m_next[v]]);
    }

    void Remove(int v) {
        m_next[m_prev[v]] = m_next[v];
        m_prev[m_next[v]] = m_prev[v];
        --m_remaining;
    }

    std::vector<P> m_p;
    std::vector<int> m_id;  // index into the caller's points
    std::vector<int> m_prev, m_next;
    int m_remaining = 0;
    double m_orient;
    double m_eps;
    std::vector<int>& m_out;
};

}  // namespace

double SignedArea2(std::span<const Vec2> points) {
    double sum = 0.0;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = points[i], b = points[(i + 1) % n];
        sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return sum;
}

void TriangulatePolygon(std::span<const Vec2> points, std::vector<int>& out) {
    out.clear();
    if (points.size() < 3 || points.size() > static_cast<std::size_t>(INT_MAX / 3)) return;

    double minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const Vec2& p : points) {
        if (!p.isFinite()) return;
        minX = std::min(minX, static_cast<double>(p.x));
        maxX = std::max(maxX, static_cast<double>(p.x));
        minY = std::min(minY, static_cast<double>(p.y));
        maxY = std::max(maxY, static_cast<double>(p.y));
    }
    const double extent = std::max(maxX - minX, maxY - minY);
    if (!(extent > 0.0)) return;
    const double eps = extent * kRelativeEpsilon;

    // Drop repeated consecutive points, including a closing copy of the first one.
    std::vector<P> pts;
    std::vector<int> ids;
    pts.reserve(points.size());
    ids.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        P p{points[i].x, points[i].y};
        if (!pts.empty() && Dist(p, pts.back()) <= eps) continue;
        pts.push_back(p);
        ids.push_back(static_cast<int>(i));
    }
    while (pts.size() > 1 && Dist(pts.back(), pts.front()) <= eps) {
        pts.pop_back();
        ids.pop_back();
    }
    const int n = static_cast<int>(pts.size());
    if (n < 3) return;

    double area2 = 0.0;
    for (int i = 0; i < n; ++i) {
        const P a = pts[i], b = pts[(i + 1) % n];
        area2 += a.x * b.y - b.x * a.y;
    }
    // A sliver no wider than the tolerance is a line, not a polygon.
    if (std::abs(area2) * 0.5 <= eps * extent) return;
    const double orient = area2 > 0.0 ? 1.0 : -1.0;

    // Strictly convex outlines (circles, capsules, rounded boxes: the common case)
    // take a zigzag strip down from the lowest y, which is linear time. Its triangles
    // are slabs across the shape, where a fan's all reach back to one corner: a
    // rasteriser that visits each triangle's box (or its rows) does a fraction of the
    // work on a big round shape.
    bool convex = true;
    for (int i = 0; i < n && convex; ++i) {
        const P a = pts[(i + n - 1) % n], b = pts[i], c = pts[(i + 1) % n];
        const double cross = Cross(a, b, c) * orient;
        convex = cross > eps * Dist(a, c);
    }
    if (convex) {
        out.reserve(static_cast<std::size_t>(n - 2) * 3);
        int start = 0;
        for (int i = 1; i < n; ++i)
            if (pts[i].y < pts[start].y) start = i;
        // `ahead` walks the ring forwards from the start, `behind` backwards; each step
        // takes the side whose next corner lies nearer the start's height. Three corners
        // in ring order keep the polygon's winding.
        int ahead = (start + 1) % n, behind = (start + n - 1) % n;
        auto emit = [&](int a, int b, int c) {
            out.push_back(ids[a]);
            out.push_back(ids[b]);
            out.push_back(ids[c]);
        };
        emit(behind, start, ahead);
        for (int left = n - 3; left > 0; --left) {
            const int next = (ahead + 1) % n, prev = (behind + n - 1) % n;
            if (pts[next].y <= pts[prev].y) {
                emit(behind, ahead, next);
                ahead = next;
            } else {
                emit(prev, behind, ahead);
                behind = prev;
            }
        }
        return;
    }

    out.reserve(static_cast<std::size_t>(n - 2) * 3);
    EarClipper clipper(std::move(pts), std::move(ids), orient, eps, out);
    clipper.Run();
}

std::vector<int> TriangulatePolygon(std::span<const Vec2> points) {
    std::vector<int> out;
    TriangulatePolygon(points, out);
    return out;
}

}  // namespace ka
