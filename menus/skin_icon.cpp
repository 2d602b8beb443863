// SPDX-License-Identifier: MIT
#include "menus/skin_icon.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/skin_table.h"
#include "platform/render/render_backend.h"
#include "platform/render/shapes.h"

namespace ka {

namespace {

// Paints a round portrait as filled polygons from back to front: the ring, the pieces behind the
// head, the head, then costume and face pieces in front. Shapes are given in units around a
// centre, and Painter turns them into backend pixels, mirroring and greying them as asked. An
// outline is the same shape drawn larger beforehand, so the fill leaves a rim of it. An undecided
// portrait ends after a disc and question mark, while a loser is greyed throughout and veiled at
// the end.
Color Grey(Color c) {
    const float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return {l * 0.55f + 0.1f, l * 0.55f + 0.1f, l * 0.55f + 0.12f, c.a};
}

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

struct Painter {
    RenderBackend& b;
    Vec2 centre;  // screen pixels, y up
    float unit;   // pixels per head diameter
    bool flip;
    bool grey;
    Color Ink(Color c) const { return grey ? Grey(c) : c; }
    Vec2 P(Vec2 local) const {
        Vec2 s{centre.x + (flip ? -local.x : local.x) * unit, centre.y + local.y * unit};
        // Screen y runs up and backend y runs down: with a height of 600, a y of 200 becomes 400.
        return {s.x, static_cast<float>(b.height()) - s.y};
    }
    // The points are taken by value because they are converted to pixels in place, leaving the
    // caller's shape in local units.
    void Fill(std::vector<Vec2> local, Color c) {
        if (local.size() < 3 || c.a <= 0) return;
        for (Vec2& p : local) p = P(p);
        b.FillPolygon(local, Ink(c));
    }
    void Shape(const Deco& d, Color c, float grow = 0) {
        switch (d.shape) {
            case DecoShape::Circle:
                Fill(MakeCircle(d.offset, d.size.x * 0.5f + grow, 28), c);
                break;
            case DecoShape::Polygon: {
                std::vector<Vec2> pts = d.points;
                if (grow > 0) {
                    Vec2 mid;
                    for (Vec2 p : pts) mid = mid + p;
                    mid = mid * (1.0f / pts.size());
                    for (Vec2& p : pts) {
                        // Each corner moves outward by the same distance, not in proportion to its
                        // own. A corner at (3, 4) from the middle has length 5, so a grow of 1
                        // moves it by (0.6, 0.8).
                        Vec2 d2 = p - mid;
                        float len = std::sqrt(d2.x * d2.x + d2.y * d2.y);
                        if (len > 0) p = p + d2 * (grow / len);
                    }
                }
                Fill(pts, c);
                break;
            }
            default: {
                // The growth counts on both sides, so 0.04 makes the box 0.08 wider and taller.
                Vec2 size = d.size + Vec2{grow * 2, grow * 2};
                float r = d.shape == DecoShape::Rect ? 0.0f : 0.25f * std::min(size.x, size.y);
                Fill(MakeRoundedRect(d.offset, size, r, 4), c);
                break;
            }
        }
    }
};

}  // namespace

void SkinIcon::DrawUI(RenderBackend& backend, const ScreenRect& rect, float scale) {
    (void)scale;
    const float side = std::min(rect.size().x, rect.size().y);
    if (side <= 0) return;
    Painter p{backend, rect.center(), side * 0.5f, flipX, look == IconLook::Loser};
    const Color gold = Color::Bytes(253, 220, 12);
    if (ring) {
        const Color rim = look == IconLook::Winner ? gold : Color::Bytes(120, 120, 130);
        p.Fill(MakeCircle({0, 0}, 0.98f, 40), rim);
        p.Fill(MakeCircle({0, 0}, 0.86f, 40), Color::Bytes(30, 34, 52));
    }
    if (look == IconLook::Undecided) {
        p.Fill(MakeCircle({0, -0.05f}, 0.55f, 32), Color::Bytes(110, 112, 125));
        backend.DrawText("?", p.P({0, -0.05f}), side * 0.45f, Color::White(), TextAlign::Center, TextVAlign::Middle);
        return;
    }
    // Keeps the table lookups in range: an id of -1 is drawn as skin 0.
    const int id = std::clamp(skinId, 0, kSkinCount - 1);
    const PartLook* head = SkinAtlas(AtlasName(id, BodyPart::Head));
    const Color outline = SkinOutline(id), tint = SkinTint(id, isB);
    // The head fills about half the frame; costume pieces may reach beyond it.
    p.unit = side * 0.5f;
    p.centre = rect.center() + Vec2{0, -side * 0.1f};
    Deco headShape{
        DecoShape::Circle, {0, 0}, {1, 1}, Times(head ? head->color : Color::White(), tint), 0, {}, false, false};
    // Both lists point into head->decos and faces, so neither may change or go away before the
    // drawing ends.
    std::vector<const Deco*> behind, front;
    std::vector<Deco> faces = FaceDecos(faceId);
    if (head)
        for (const Deco& d : head->decos) (d.order < 0 ? behind : front).push_back(&d);
    for (const Deco& d : faces) front.push_back(&d);
    // A stable sort keeps costume pieces beneath face pieces of the same order, since they were
    // added first.
    std::stable_sort(front.begin(), front.end(), [](const Deco* a, const Deco* b) { return a->order < b->order; });
    auto draw = [&](const Deco& d) {
        if (d.outlined) p.Shape(d, outline, 0.04f);
        p.Shape(d, d.color);
    };
    for (const Deco* d : behind) draw(*d);
    p.Shape(headShape, outline, 0.06f);
    p.Shape(headShape, headShape.color);
    for (const Deco* d : front) draw(*d);
    // The centre was lowered by 0.1 of the side, which is 0.2 units, so the veil is raised by 0.2
    // to sit on the frame's middle again.
    if (look == IconLook::Loser) {
        // A dark veil keeps the loser readable but clearly out.
        p.Fill(MakeCircle({0, 0.2f}, 0.98f, 40), Color(0, 0, 0, 0.35f));
    }
}

}  // namespace ka
