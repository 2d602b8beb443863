// SPDX-License-Identifier: MIT
#include "menus/weapon_icon.h"

#include <algorithm>
#include <limits>

#include "platform/render/render_backend.h"

namespace ka {

void WeaponIcon::DrawUI(RenderBackend& backend, const ScreenRect& rect, float scale) {
    (void)scale;
    // The bounds start inverted, so the first point replaces both corners. Shapes without points
    // leave them inverted and end at the return below.
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}, hi{-lo.x, -lo.y};
    for (const IconShape& s : shapes)
        for (Vec2 p : s.points) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
    // Outlines with no width or no height stop here, since the scale divides by both spans.
    if (shapes.empty() || hi.x <= lo.x || hi.y <= lo.y) return;
    const Vec2 span = hi - lo, box = rect.size();
    // The smaller ratio keeps the proportions: a 4 by 1 outline in a 100 by 50 box gets min(25,
    // 50) = 25 and covers 100 by 25.
    const float k = std::min(box.x / span.x, box.y / span.y);
    const Vec2 mid = (lo + hi) * 0.5f, centre = rect.center();
    const float h = static_cast<float>(backend.height());
    std::vector<Vec2> pts;
    for (const IconShape& s : shapes) {
        if (s.points.size() < 3) continue;
        pts.clear();
        for (Vec2 p : s.points) {
            Vec2 q = centre + (p - mid) * k;
            // The vertical axis is flipped here, after the fit.
            pts.push_back({q.x, h - q.y});
        }
        Color c = s.color;
        if (dimmed) c = {c.r * 0.45f, c.g * 0.45f, c.b * 0.5f, c.a};
        backend.FillPolygon(pts, c);
    }
}

}  // namespace ka
