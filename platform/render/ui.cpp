#include "platform/render/ui.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input_state.h"
#include "platform/render/render_backend.h"
#include "platform/render/render_system.h"
#include "platform/render/shapes.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace ka {

// ---------------------------------------------------------------- canvas and layout

float Canvas::scaleFactor() const {
    Vec2 s = world().input().screenSize();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    // The height decides on screens at least as wide as the reference; on narrower ones
    // (a portrait window) the width does, so the whole layout still fits across.
    return std::min(s.x / referenceResolution.x, s.y / referenceResolution.y);
}

Canvas::~Canvas() {
    if (m_registered && gameObject()) world().render().Unregister(this);
}

void Canvas::OnActiveChanged(bool active) {
    if (active && !m_registered) world().render().Register(this);
    if (!active && m_registered) world().render().Unregister(this);
}

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

namespace {
struct Layout {
    ScreenRect parent;
    float scale = 1.0f;
};

Layout ParentLayout(const RectTransform& rt, bool scaled) {
    const GameObject* o = rt.gameObject();
    Canvas* canvas = rt.canvas();
    Vec2 screen = o->world().input().screenSize();
    Layout l{{{0, 0}, screen}, canvas ? canvas->scaleFactor() : 1.0f};
    if (o->GetComponent<Canvas>()) return l;  // the canvas object spans the screen
    if (GameObject* p = o->parent())
        if (auto* prt = p->GetComponent<RectTransform>()) l.parent = scaled ? prt->scaledScreenRect() : prt->screenRect();
    return l;
}

ScreenRect Compute(const RectTransform& rt, const Layout& l) {
    Vec2 psize = l.parent.size();
    Vec2 aMin = l.parent.min + Vec2{psize.x * rt.anchorMin.x, psize.y * rt.anchorMin.y};
    Vec2 aMax = l.parent.min + Vec2{psize.x * rt.anchorMax.x, psize.y * rt.anchorMax.y};
    Vec2 size = (aMax - aMin) + rt.sizeDelta * l.scale;
    Vec2 pivotPos = aMin + Vec2{(aMax.x - aMin.x) * rt.pivot.x, (aMax.y - aMin.y) * rt.pivot.y} + rt.anchoredPosition * l.scale;
    Vec2 mn = pivotPos - Vec2{size.x * rt.pivot.x, size.y * rt.pivot.y};
    return {mn, mn + size};
}
}  // namespace

ScreenRect RectTransform::screenRect() const {
    if (gameObject()->GetComponent<Canvas>()) return ParentLayout(*this, false).parent;
    return Compute(*this, ParentLayout(*this, false));
}

ScreenRect RectTransform::scaledScreenRect() const {
    if (gameObject()->GetComponent<Canvas>()) return ParentLayout(*this, true).parent;
    ScreenRect r = Compute(*this, ParentLayout(*this, true));
    Vec2 s = transform().localScale();
    if (s == Vec2{1, 1}) return r;
    Vec2 pivotPos = r.min + Vec2{r.size().x * pivot.x, r.size().y * pivot.y};
    Vec2 a = pivotPos + Vec2{(r.min.x - pivotPos.x) * s.x, (r.min.y - pivotPos.y) * s.y};
    Vec2 b = pivotPos + Vec2{(r.max.x - pivotPos.x) * s.x, (r.max.y - pivotPos.y) * s.y};
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

Vec2 RectTransform::pivotScreenPosition() const {
    ScreenRect r = screenRect();
    return r.min + Vec2{r.size().x * pivot.x, r.size().y * pivot.y};
}

void RectTransform::SetScreenPosition(Vec2 screen) {
    Layout l = ParentLayout(*this, false);
    if (l.scale <= 0.0f) return;
    anchoredPosition += (screen - pivotScreenPosition()) / l.scale;
}

// ---------------------------------------------------------------- graphics

namespace {
Vec2 ToBackend(RenderBackend& b, Vec2 screen) { return {screen.x, static_cast<float>(b.height()) - screen.y}; }

// Point on the shape's boundary in direction `degrees` from the centre.
Vec2 Boundary(ImageShape shape, const ScreenRect& r, float degrees) {
    Vec2 c = r.center(), half = r.size() * 0.5f;
    Vec2 d{std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad)};
    if (shape == ImageShape::Circle) return c + Vec2{d.x * half.x, d.y * half.y};
    float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f;
    float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f;
    return c + d * std::min(tx, ty);
}

std::vector<Vec2> ShapeOutline(ImageShape shape, const ScreenRect& r, float radius) {
    switch (shape) {
        case ImageShape::Rect:
            return {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
        case ImageShape::RoundedRect:
            return MakeRoundedRect(r.center(), r.size(), std::min(radius, std::min(r.size().x, r.size().y) * 0.5f), 5);
        case ImageShape::Circle: {
            std::vector<Vec2> pts;
            for (int i = 0; i < 32; ++i) pts.push_back(Boundary(shape, r, static_cast<float>(i) * 360.0f / 32.0f));
            return pts;
        }
    }
    return {};
}
}  // namespace

void Image::DrawUI(RenderBackend& backend, const ScreenRect& rect, float scale) {
    if (rect.size().x <= 0 || rect.size().y <= 0) return;
    auto emit = [&](std::vector<Vec2> pts, Color c) {
        if (pts.size() < 3 || c.a <= 0.0f) return;
        for (Vec2& p : pts) p = ToBackend(backend, p);
        backend.FillPolygon(pts, c);
    };
    if (outlineWidth > 0.0f) {
        float g = outlineWidth * scale;
        ScreenRect outer{rect.min - Vec2{g, g}, rect.max + Vec2{g, g}};
        emit(ShapeOutline(shape, outer, cornerRadius * scale + g), outlineColor);
    }
    float amount = Clamp01(fillAmount);
    switch (fillMethod) {
        case FillMethod::None:
            emit(ShapeOutline(shape, rect, cornerRadius * scale), color);
            break;
        case FillMethod::Horizontal:
            emit(ShapeOutline(ImageShape::Rect, {rect.min, {rect.min.x + rect.size().x * amount, rect.max.y}}, 0), color);
            break;
        case FillMethod::Vertical:
            emit(ShapeOutline(ImageShape::Rect, {rect.min, {rect.max.x, rect.min.y + rect.size().y * amount}}, 0), color);
            break;
        case FillMethod::Radial360: {
            if (amount <= 0.0f) break;
            if (amount >= 1.0f) {
                emit(ShapeOutline(shape == ImageShape::RoundedRect ? ImageShape::Rect : shape, rect, 0), color);
                break;
            }
            // A pie from the top, turning clockwise (or counter-clockwise); a box's
            // corners are kept as vertices so the pie never cuts them off.
            std::vector<Vec2> pts{rect.center()};
            float sweep = 360.0f * amount * (fillClockwise ? -1.0f : 1.0f);
            int steps = std::max(2, static_cast<int>(std::abs(sweep) / 6.0f) + 1);
            std::vector<float> angles;
            for (int i = 0; i <= steps; ++i) angles.push_back(sweep * static_cast<float>(i) / static_cast<float>(steps));
            if (shape != ImageShape::Circle) {
                float c = std::atan2(rect.size().y, rect.size().x) * kRad2Deg;
                for (float corner : {c, 180.0f - c, 180.0f + c, 360.0f - c}) {
                    // Offset of the corner from the top, measured in the sweep's direction.
                    float off = fillClockwise ? 90.0f - corner : corner - 90.0f;
                    off = std::fmod(off + 720.0f, 360.0f);
                    if (off < std::abs(sweep)) angles.push_back(fillClockwise ? -off : off);
                }
                std::sort(angles.begin(), angles.end(),
                          [&](float a, float b) { return fillClockwise ? a > b : a < b; });
            }
            for (float a : angles) pts.push_back(Boundary(shape, rect, 90.0f + a));
            emit(std::move(pts), color);
            break;
        }
    }
}

void UIText::DrawUI(RenderBackend& backend, const ScreenRect& rect, float scale) {
    if (text.empty()) return;
    float px = fontSize * scale;
    Vec2 anchor = alignment == TextAlignment::Left    ? Vec2{rect.min.x, rect.center().y}
                  : alignment == TextAlignment::Right ? Vec2{rect.max.x, rect.center().y}
                                                      : rect.center();
    TextAlign a = alignment == TextAlignment::Left    ? TextAlign::Left
                  : alignment == TextAlignment::Right ? TextAlign::Right
                                                      : TextAlign::Center;
    backend.DrawText(text, ToBackend(backend, anchor), px, color, a, TextVAlign::Middle);
}

// ---------------------------------------------------------------- button

void Button::OnPointerDown(const PointerEventData&) {
    if (!interactable) return;
    m_pressed = true;
    if (auto* img = gameObject()->GetComponent<Image>()) {
        m_restColor = img->color;
        img->color = {img->color.r * pressedTint.r, img->color.g * pressedTint.g, img->color.b * pressedTint.b,
                      img->color.a * pressedTint.a};
    }
}

void Button::OnPointerUp(const PointerEventData& e) {
    if (!m_pressed) return;
    m_pressed = false;
    if (auto* img = gameObject()->GetComponent<Image>()) img->color = m_restColor;
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (interactable && rt && rt->scaledScreenRect().Contains(e.position)) Click();
}

void Button::Click() {
    if (interactable && onClick) {
        auto fn = onClick;  // the handler may replace itself
        fn();
    }
}

}  // namespace ka
