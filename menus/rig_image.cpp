// SPDX-License-Identifier: MIT
#include "menus/rig_image.h"

#include <algorithm>
#include <vector>

#include "platform/render/render_backend.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"

namespace ka {

namespace {
// Sprites of the shown parts of the tree, in tree order: a hidden weapon hides its shapes.
void Collect(GameObject* o, std::vector<SpriteRenderer*>& out) {
    for (SpriteRenderer* r : o->GetComponents<SpriteRenderer>())
        if (r->enabled()) out.push_back(r);
    for (GameObject* child : o->children())
        if (child->activeSelf() && !child->destroying()) Collect(child, out);
}
}  // namespace

void RigImage::DrawUI(RenderBackend& backend, const ScreenRect& rect, float) {
    m_drawn = 0;
    if (!figure || viewHalfHeight <= 0.0f || rect.size().y <= 0.0f) return;
    std::vector<SpriteRenderer*> sprites;
    Collect(figure, sprites);
    // Layers as the world draws them; within a layer, the tree's order.
    std::stable_sort(sprites.begin(), sprites.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    // A camera whose view puts the figure's view centre on the rect's centre, the rect's
    // height spanning twice the view's half height.
    const Vec2 screen{static_cast<float>(backend.width()), static_cast<float>(backend.height())};
    const float ppu = rect.size().y / (2.0f * viewHalfHeight);
    const Vec2 centre = figure->transform().TransformPoint(viewCentre);
    const Vec2 target{rect.center().x, screen.y - rect.center().y};  // backend pixels, y down
    const Vec2 camera{centre.x - (target.x - screen.x * 0.5f) / ppu, centre.y - (screen.y * 0.5f - target.y) / ppu};
    DrawContext ctx{backend, camera, 0.0f, ppu, screen};
    for (SpriteRenderer* r : sprites) {
        // The picture's colour tints the figure for this draw only (a dimmed view dims it).
        const Color keep = r->color;
        r->color = {keep.r * color.r, keep.g * color.g, keep.b * color.b, keep.a * color.a};
        r->Draw(ctx);
        r->color = keep;
        ++m_drawn;
    }
}

}  // namespace ka
