// SPDX-License-Identifier: MIT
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
    // A zero or negative reference cannot be divided by, so the layout falls back to one pixel per
    // canvas unit.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    // The height decides on screens at least as wide as the reference; on narrower ones
    // (a portrait window) the width does, so the whole layout still fits across.
    return std::min(s.x / referenceResolution.x, s.y / referenceResolution.y);
}

Canvas::~Canvas() {
    // m_registered is private and not written in this class, so only the friend RenderSystem can
    // change it. The flag keeps a canvas that was never registered from being unregistered.
    if (m_registered && gameObject()) world().render().Unregister(this);
}

void Canvas::OnActiveChanged(bool active) {
    if (active && !m_registered) world().render().Register(this);
    if (!active && m_registered) world().render().Unregister(this);
}

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

namespace {
// What a rect is laid out against: the parent's rectangle in pixels, and the pixels per canvas
// unit.
struct Layout {
    ScreenRect parent;
    float scale = 1.0f;
};

// Walks up the tree by recursion: the parent's rect asks for its own parent layout in turn, until
// a canvas object or a parent without a RectTransform gives the whole screen. Nothing is cached,
// so the cost grows with depth. `scaled` must stay the same all the way up, or scaled and unscaled
// rects would mix.
Layout ParentLayout(const RectTransform& rt, bool scaled) {
    const GameObject* o = rt.gameObject();
    Canvas* canvas = rt.canvas();
    Vec2 screen = o->world().input().screenSize();
    Layout l{{{0, 0}, screen}, canvas ? canvas->scaleFactor() : 1.0f};
    if (o->GetComponent<Canvas>()) return l;  // the canvas object spans the screen
    if (GameObject* p = o->parent())
        if (auto* prt = p->GetComponent<RectTransform>())
            l.parent = scaled ? prt->scaledScreenRect() : prt->screenRect();
    return l;
}

// Anchors are fractions of the parent, while sizeDelta and anchoredPosition are canvas units
// turned into pixels by l.scale. With the default anchors, pivot and size on a 1920x1080 parent at
// scale 1.5, both anchors land on (960, 540), the size is 150x150 and the result runs from (885,
// 465) to (1035, 615).
ScreenRect Compute(const RectTransform& rt, const Layout& l) {
    Vec2 psize = l.parent.size();
    Vec2 aMin = l.parent.min + Vec2{psize.x * rt.anchorMin.x, psize.y * rt.anchorMin.y};
    Vec2 aMax = l.parent.min + Vec2{psize.x * rt.anchorMax.x, psize.y * rt.anchorMax.y};
    // Split anchors stretch the rect with its parent and sizeDelta adjusts that span. Anchors 0
    // and 1 with a sizeDelta of -20 and a centred pivot leave a margin of 10 units on both sides.
    Vec2 size = (aMax - aMin) + rt.sizeDelta * l.scale;
    Vec2 pivotPos =
        aMin + Vec2{(aMax.x - aMin.x) * rt.pivot.x, (aMax.y - aMin.y) * rt.pivot.y} + rt.anchoredPosition * l.scale;
    Vec2 mn = pivotPos - Vec2{size.x * rt.pivot.x, size.y * rt.pivot.y};
    return {mn, mn + size};
}
}  // namespace

ScreenRect RectTransform::screenRect() const {
    if (gameObject()->GetComponent<Canvas>()) return ParentLayout(*this, false).parent;
    return Compute(*this, ParentLayout(*this, false));
}

// A parent's local scale arrives through the parent rectangle alone: it moves the anchor points
// and stretches anchored spans, but sizeDelta and anchoredPosition still use the canvas scale.
ScreenRect RectTransform::scaledScreenRect() const {
    if (gameObject()->GetComponent<Canvas>()) return ParentLayout(*this, true).parent;
    ScreenRect r = Compute(*this, ParentLayout(*this, true));
    Vec2 s = transform().localScale();
    if (s == Vec2{1, 1}) return r;
    Vec2 pivotPos = r.min + Vec2{r.size().x * pivot.x, r.size().y * pivot.y};
    Vec2 a = pivotPos + Vec2{(r.min.x - pivotPos.x) * s.x, (r.min.y - pivotPos.y) * s.y};
    Vec2 b = pivotPos + Vec2{(r.max.x - pivotPos.x) * s.x, (r.max.y - pivotPos.y) * s.y};
    // A negative scale mirrors the rect about its pivot and swaps its corners, so they are sorted
    // again. A rect from x 100 to 200 with pivot.x 0 and scale.x -1 becomes 0 to 100; Contains
    // would fail if min exceeded max.
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

Vec2 RectTransform::pivotScreenPosition() const {
    ScreenRect r = screenRect();
    return r.min + Vec2{r.size().x * pivot.x, r.size().y * pivot.y};
}

void RectTransform::SetScreenPosition(Vec2 screen) {
    Layout l = ParentLayout(*this, false);
    // Guards the division below, for example when the screen size is zero.
    if (l.scale <= 0.0f) return;
    // The pixel distance is turned back into canvas units, so a move of 30 pixels at scale 1.5
    // adds 20 to anchoredPosition. Anchors and size stay as they are.
    anchoredPosition += (screen - pivotScreenPosition()) / l.scale;
}

// ---------------------------------------------------------------- graphics

namespace {
// UI layout has y going up from the bottom and the backend has it going down from the top, so y
// 100 on a 720 pixel high target becomes 620.
Vec2 ToBackend(RenderBackend& b, Vec2 screen) { return {screen.x, static_cast<float>(b.height()) - screen.y}; }

// Point on the shape's boundary in direction `degrees` from the centre.
Vec2 Boundary(ImageShape shape, const ScreenRect& r, float degrees) {
    Vec2 c = r.center(), half = r.size() * 0.5f;
    Vec2 d{std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad)};
    if (shape == ImageShape::Circle) return c + Vec2{d.x * half.x, d.y * half.y};
    // Distance along the ray to the vertical and horizontal sides; the nearer one is where it
    // leaves the box. With half sizes 100 and 50 at 45 degrees, tx is about 141.4 and ty about
    // 70.7, which gives the point (50, 50) from the centre. The large value stands in for a side
    // the ray runs parallel to.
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
    // Takes the points by value because they are converted to backend coordinates in place.
    auto emit = [&](std::vector<Vec2> pts, Color c) {
        if (pts.size() < 3 || c.a <= 0.0f) return;
        for (Vec2& p : pts) p = ToBackend(backend, p);
        backend.FillPolygon(pts, c);
    };
    // The outline is a larger filled shape drawn first, with the fill painted over its middle. It
    // therefore shows through a translucent fill and in the unfilled part of a partial one.
    if (outlineWidth > 0.0f) {
        float g = outlineWidth * scale;
        ScreenRect outer{rect.min - Vec2{g, g}, rect.max + Vec2{g, g}};
        // The corner radius grows with the box so the border keeps an even width round the
        // corners: radius 12 and outline 5 at scale 1.5 give 18 + 7.5 = 25.5 pixels.
        emit(ShapeOutline(shape, outer, cornerRadius * scale + g), outlineColor);
    }
    float amount = Clamp01(fillAmount);
    switch (fillMethod) {
        case FillMethod::None:
            emit(ShapeOutline(shape, rect, cornerRadius * scale), color);
            break;
        case FillMethod::Horizontal:
            // Straight fills are plain rectangles whatever the shape, growing from the left edge
            // here and from the bottom edge in the vertical case.
            emit(ShapeOutline(ImageShape::Rect, {rect.min, {rect.min.x + rect.size().x * amount, rect.max.y}}, 0),
                 color);
            break;
        case FillMethod::Vertical:
            emit(ShapeOutline(ImageShape::Rect, {rect.min, {rect.max.x, rect.min.y + rect.size().y * amount}}, 0),
                 color);
            break;
        case FillMethod::Radial360: {
            if (amount <= 0.0f) break;
            if (amount >= 1.0f) {
                // Boundary treats a rounded box as a plain one, so the full fill has square
                // corners too and matches the nearly full pie.
                emit(ShapeOutline(shape == ImageShape::RoundedRect ? ImageShape::Rect : shape, rect, 0), color);
                break;
            }
            // A pie from the top, turning clockwise (or counter-clockwise); a box's
            // corners are kept as vertices so the pie never cuts them off.
            std::vector<Vec2> pts{rect.center()};
            float sweep = 360.0f * amount * (fillClockwise ? -1.0f : 1.0f);
            // Steps are at most 6 degrees wide. A clockwise quarter gives a sweep of -90 and 16
            // steps of 5.625 degrees.
            int steps = std::max(2, static_cast<int>(std::abs(sweep) / 6.0f) + 1);
            std::vector<float> angles;
            for (int i = 0; i <= steps; ++i)
                angles.push_back(sweep * static_cast<float>(i) / static_cast<float>(steps));
            if (shape != ImageShape::Circle) {
                float c = std::atan2(rect.size().y, rect.size().x) * kRad2Deg;
                for (float corner : {c, 180.0f - c, 180.0f + c, 360.0f - c}) {
                    // Offset of the corner from the top, measured in the sweep's direction.
                    float off = fillClockwise ? 90.0f - corner : corner - 90.0f;
                    // fmod keeps the sign of its input, so 720 is added first to make it positive.
                    // For a square turning clockwise, the corners at 45, 135, 225 and 315 degrees
                    // get offsets 45, 315, 225 and 135; a quarter sweep then adds just the first
                    // one.
                    off = std::fmod(off + 720.0f, 360.0f);
                    if (off < std::abs(sweep)) angles.push_back(fillClockwise ? -off : off);
                }
                // The corners were appended after the even steps and must be put back in sweep
                // order, or the polygon would cross itself.
                std::sort(angles.begin(), angles.end(),
                          [&](float a, float b) { return fillClockwise ? a > b : a < b; });
            }
            // Angles are offsets from the top, which is 90 degrees in Boundary's terms.
            for (float a : angles) pts.push_back(Boundary(shape, rect, 90.0f + a));
            emit(std::move(pts), color);
            break;
        }
    }
}

void UIText::DrawUI(RenderBackend& backend, const ScreenRect& rect, float scale) {
    if (text.empty()) return;
    float px = fontSize * scale;
    // The rect supplies just the anchor point: text is centred on its middle height, and its width
    // neither wraps nor clips the text here.
    Vec2 anchor = alignment == TextAlignment::Left    ? Vec2{rect.min.x, rect.center().y}
                  : alignment == TextAlignment::Right ? Vec2{rect.max.x, rect.center().y}
                                                      : rect.center();
    TextAlign a = alignment == TextAlignment::Left    ? TextAlign::Left
                  : alignment == TextAlignment::Right ? TextAlign::Right
                                                      : TextAlign::Center;
    backend.DrawText(text, ToBackend(backend, anchor), px, color, a, TextVAlign::Middle);
}

void VectorImage::DrawUI(RenderBackend& backend, const ScreenRect& rect, float) {
    if (triangles.size() < 3) return;
    // Works on a copy so the stored picture stays in unit coordinates for the next draw. An
    // incomplete last triple is dropped: 8 vertices become 6.
    std::vector<Vertex> v(triangles.begin(), triangles.end() - static_cast<std::ptrdiff_t>(triangles.size() % 3));
    Vec2 size = rect.size();
    for (Vertex& p : v) {
        Vec2 screen = rect.min + Vec2{p.position.x * size.x, p.position.y * size.y};
        p.position = ToBackend(backend, screen);
        p.color = {p.color.r * color.r, p.color.g * color.g, p.color.b * color.b, p.color.a * color.a};
    }
    backend.FillTriangles(v, {});
}

// ---------------------------------------------------------------- modal panels

namespace {
// Shared by the panels of all worlds. It is raised before use, so 0 means a panel was never shown.
std::uint64_t g_shownCounter = 0;
}  // namespace

namespace {
std::vector<ModalPanel*>& ShownPanels() {
    static std::vector<ModalPanel*> panels;
    return panels;
}
}  // namespace

// The list holds plain pointers, so a dying panel must leave it or Shown would hand out a dangling
// one.
ModalPanel::~ModalPanel() { std::erase(ShownPanels(), this); }

const std::vector<ModalPanel*>& ModalPanel::Shown() { return ShownPanels(); }

void ModalPanel::OnActiveChanged(bool active) {
    // Removing first keeps a panel from being listed twice if it is activated again; it then gets
    // a new, higher order.
    std::erase(ShownPanels(), this);
    if (!active) return;
    m_shownOrder = ++g_shownCounter;
    ShownPanels().push_back(this);
}

// ---------------------------------------------------------------- button

void Button::OnPointerDown(const PointerEventData&) {
    if (!interactable) return;
    m_pressed = true;
    if (auto* img = gameObject()->GetComponent<Image>()) {
        // Saved before tinting so OnPointerUp can put the original colour back.
        m_restColor = img->color;
        img->color = {img->color.r * pressedTint.r, img->color.g * pressedTint.g, img->color.b * pressedTint.b,
                      img->color.a * pressedTint.a};
    }
}

void Button::OnPointerUp(const PointerEventData& e) {
    if (!m_pressed) return;
    m_pressed = false;
    // The colour comes back even when the release is outside or the button was disabled meanwhile.
    // This happens before Click, so a colour set by the handler stays.
    if (auto* img = gameObject()->GetComponent<Image>()) img->color = m_restColor;
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (interactable && rt && rt->scaledScreenRect().Contains(e.position)) Click();
}

void Button::SetHighlight(bool on) {
    // A repeated call must not save again: the outline is then already the focus ring, and it
    // would be kept as the resting one. The ring itself is set by FocusNavigator::Update.
    if (on == m_highlighted) return;
    auto* img = gameObject()->GetComponent<Image>();
    m_highlighted = on;
    if (!img) return;
    if (on) {
        m_restOutline = img->outlineColor;
        m_restOutlineWidth = img->outlineWidth;
    } else {
        img->outlineColor = m_restOutline;
        img->outlineWidth = m_restOutlineWidth;
    }
}

// Needs no earlier press, so FocusNavigator can call it directly, and it checks interactable for
// itself.
void Button::Click() {
    if (interactable && onClick) {
        auto fn = onClick;  // the handler may replace itself
        fn();
    }
}

}  // namespace ka

// ---------------------------------------------------------------- focus

namespace ka {

namespace {
bool InPanel(const GameObject* o, const GameObject* panel) {
    for (; o; o = o->parent())
        if (o == panel) return true;
    return false;
}
}  // namespace

std::vector<Button*> FocusNavigator::Candidates() const {
    // The shown list covers all worlds, so panels of other worlds are passed over before the
    // latest one is picked.
    ModalPanel* top = nullptr;
    for (ModalPanel* p : ModalPanel::Shown())
        if (&p->world() == &world() && (!top || p->shownOrder() > top->shownOrder())) top = p;
    std::vector<Button*> out;
    if (onlyInModal && !top) return out;
    for (Button* b : world().FindObjectsOfType<Button>()) {
        if (!b->isActiveAndEnabled() || !b->interactable || !b->focusable) continue;
        auto* rt = b->gameObject()->GetComponent<RectTransform>();
        if (!rt || !rt->canvas()) continue;
        if (top && !InPanel(b->gameObject(), top->gameObject())) continue;
        // Buttons scaled down to nothing cannot be seen, so they cannot take focus.
        ScreenRect r = rt->scaledScreenRect();
        if (r.size().x <= 0 || r.size().y <= 0) continue;
        out.push_back(b);
    }
    return out;
}

void FocusNavigator::Focus(Button* button) {
    if (m_focused.get() == button) return;
    // The old button gets its own outline back before the new one saves its own.
    if (Button* old = m_focused.get()) old->SetHighlight(false);
    m_focused = button;
    if (button) button->SetHighlight(true);
}

void FocusNavigator::Move(Vec2 d) {
    std::vector<Button*> all = Candidates();
    if (all.empty()) return;
    Button* cur = m_focused.get();
    // With no usable starting point, the step goes to the first candidate instead of moving in the
    // direction.
    if (!cur || std::find(all.begin(), all.end(), cur) == all.end()) {
        Focus(all.front());
        return;
    }
    Vec2 c = cur->gameObject()->GetComponent<RectTransform>()->scaledScreenRect().center();
    Button* best = nullptr;
    float bestScore = 0.0f;
    for (Button* b : all) {
        if (b == cur) continue;
        Vec2 p = b->gameObject()->GetComponent<RectTransform>()->scaledScreenRect().center() - c;
        // `along` is the distance in pixels in the direction of travel and `across` the distance
        // to its side. Buttons behind or level with the current one are skipped.
        float along = p.x * d.x + p.y * d.y;
        if (along <= 1.0f) continue;
        float across = std::abs(p.x * d.y - p.y * d.x);
        // Buttons straight ahead win over nearer ones far off to the side.
        float score = along + 2.5f * across;
        // Going right, a button at (200, 0) scores 200 and one at (100, 60) scores 100 + 150 =
        // 250, so the first wins. On a tie the earlier candidate stays.
        if (!best || score < bestScore) {
            best = b;
            bestScore = score;
        }
    }
    if (best) Focus(best);
}

void FocusNavigator::Update() {
    const InputState& in = world().input();
    std::vector<Button*> all = Candidates();
    Button* cur = m_focused.get();
    if (cur && std::find(all.begin(), all.end(), cur) == all.end()) {
        // A focus that is no longer a candidate moves on for keyboard players, but is simply
        // cleared for mouse players.
        Focus(m_keyboard && !all.empty() ? all.front() : nullptr);
        cur = m_focused.get();
    }
    // Hover: the mouse takes the focus to the button under it when it moves.
    Vec2 mouse = in.mousePosition();
    // The first reading is only recorded, since (-1, -1) means no position is known yet. A resting
    // mouse never takes focus back from the keys, and moving over empty space leaves the focus
    // alone.
    if (mouse != m_lastMouse) {
        if (m_lastMouse != Vec2{-1, -1})
            for (auto it = all.rbegin(); it != all.rend(); ++it)
                if ((*it)->gameObject()->GetComponent<RectTransform>()->scaledScreenRect().Contains(mouse)) {
                    Focus(*it);
                    break;
                }
        if (m_lastMouse != Vec2{-1, -1}) m_keyboard = false;
        m_lastMouse = mouse;
    }
    // All pads are merged into one state, so a button already held on one pad hides a press of the
    // same button on another.
    std::array<bool, 5> pad{};
    for (int i = 0; i < kMaxGamepads; ++i) {
        pad[0] = pad[0] || in.gamepadButton(i, GamepadButton::DpadUp);
        pad[1] = pad[1] || in.gamepadButton(i, GamepadButton::DpadDown);
        pad[2] = pad[2] || in.gamepadButton(i, GamepadButton::DpadLeft);
        pad[3] = pad[3] || in.gamepadButton(i, GamepadButton::DpadRight);
        pad[4] = pad[4] || in.gamepadButton(i, GamepadButton::A);
    }
    auto edge = [&](int i) { return pad[static_cast<std::size_t>(i)] && !m_padHeld[static_cast<std::size_t>(i)]; };
    bool up = in.GetKeyDown(Key::Up) || edge(0), down = in.GetKeyDown(Key::Down) || edge(1);
    bool left = in.GetKeyDown(Key::Left) || edge(2), right = in.GetKeyDown(Key::Right) || edge(3);
    bool press = in.GetKeyDown(Key::Return) || in.GetKeyDown(Key::Space) || edge(4);
    // Stored before the early return below, so a button held while a panel opens does not count as
    // a new press inside it.
    m_padHeld = pad;
    if (onlyInModal && all.empty()) return;
    if (up || down || left || right || press) m_keyboard = true;
    if (up)
        Move({0, 1});
    else if (down)
        Move({0, -1});
    else if (left)
        Move({-1, 0});
    else if (right)
        Move({1, 0});
    // Runs after the move, so a direction and a press in the same frame click the newly focused
    // button. With nothing focused, the press just places the focus.
    if (press) {
        if (Button* b = m_focused.get())
            b->Click();
        else if (!all.empty())
            Focus(all.front());
    }
    // The ring is drawn as the focused image's outline, kept over whatever the button sets.
    if (Button* b = m_focused.get())
        if (auto* img = b->gameObject()->GetComponent<Image>()) {
            // Written each frame; the button's own outline was saved by SetHighlight and returns
            // when the focus leaves.
            img->outlineColor = focusColor;
            img->outlineWidth = focusWidth;
        }
}

// Update no longer runs once disabled, so the ring is taken off here.
void FocusNavigator::OnDisable() { Focus(nullptr); }

}  // namespace ka
