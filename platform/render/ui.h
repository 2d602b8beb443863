// SPDX-License-Identifier: MIT
#pragma once
// The UI canvas: rect transforms laid out in canvas units over the screen, images (with
// radial fill), texts and buttons, drawn after the world and hit-tested by pointers.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/render_backend.h"
#include "platform/render/renderer.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace ka {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vec2 position;                       // screen pixels, origin bottom-left
    Vec2 delta;                          // pixels moved since the last event of this pointer
    Vec2 pressPosition;                  // where the press began
    Camera* pressEventCamera = nullptr;  // the camera of the canvas that took the press
    GameObject* pointerPress = nullptr;  // the object that took the press
};

/// Axis-aligned rectangle in screen pixels (origin bottom-left).
struct ScreenRect {
    Vec2 min, max;
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
};

class Canvas : public Component {
public:
    /// The camera the canvas is bound to; null draws over the screen with no camera.
    Ref<Camera> worldCamera;
    Vec2 referenceResolution{1280, 720};  // canvas units scale with the screen height, or
                                          // with its width on narrower screens
    int sortingOrder = 0;
    /// Canvas units to pixels at the current screen size.
    float scaleFactor() const;
    ~Canvas() override;
    void OnActiveChanged(bool active) override;

private:
    friend class RenderSystem;
    bool m_registered = false;
    std::uint64_t m_order = 0;
};

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;  // canvas units from the anchor point to the pivot
    Vec2 sizeDelta{100, 100};

    /// The rectangle on screen (without the object's scale).
    ScreenRect screenRect() const;
    /// The rectangle with the object's local scale applied about the pivot.
    ScreenRect scaledScreenRect() const;
    /// The enclosing canvas, or null.
    Canvas* canvas() const;
    /// Moves the rect so its pivot sits at a screen point.
    void SetScreenPosition(Vec2 screen);
    Vec2 pivotScreenPosition() const;
};

/// UI graphics draw in tree order inside their canvas; later ones are on top.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    virtual void DrawUI(RenderBackend& backend, const ScreenRect& rect, float scale) = 0;
};

enum class ImageShape { Rect, RoundedRect, Circle };
enum class FillMethod { None, Radial360, Horizontal, Vertical };

class Image : public Graphic {
public:
    ImageShape shape = ImageShape::Rect;
    float cornerRadius = 12.0f;  // canvas units
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;    // 0..1
    bool fillClockwise = true;  // radial fill starts at the top
    Color outlineColor = Color::Clear();
    float outlineWidth = 0.0f;  // canvas units
    void DrawUI(RenderBackend& backend, const ScreenRect& rect, float scale) override;
};

enum class TextAlignment { Left, Center, Right };

class UIText : public Graphic {
public:
    UIText() { raycastTarget = false; }
    std::string text;
    float fontSize = 32.0f;  // canvas units
    TextAlignment alignment = TextAlignment::Center;
    void DrawUI(RenderBackend& backend, const ScreenRect& rect, float scale) override;
};

/// Marks a shown panel (a pop-up) that keeps the keyboard and controller focus inside it:
/// while one is active, focus moves only among its own buttons, the most recently shown
/// panel first.
class ModalPanel : public Component {
public:
    ~ModalPanel() override;
    void OnActiveChanged(bool active) override;
    /// Grows each time the panel is shown; the highest active one holds the focus.
    std::uint64_t shownOrder() const { return m_shownOrder; }
    /// The panels shown now, in every world (the focus asks every frame; a search over
    /// every object there cost more than the fight's physics).
    static const std::vector<ModalPanel*>& Shown();

private:
    std::uint64_t m_shownOrder = 0;
};

/// A picture made of coloured triangles in unit coordinates (0..1 across its rect, y up),
/// stretched over the rect: cached drawings such as an arena or a fighter seen small.
/// `color` tints it.
class VectorImage : public Graphic {
public:
    VectorImage() { raycastTarget = false; }
    std::vector<Vertex> triangles;  // consecutive triples, positions in 0..1
    void DrawUI(RenderBackend& backend, const ScreenRect& rect, float scale) override;
};

/// Calls `onClick` when a press that began on it is released over it.
class Button : public Behaviour {
public:
    std::function<void()> onClick;
    bool interactable = true;
    Color pressedTint = Color(0.8f, 0.8f, 0.8f, 1.0f);
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData& e) override;
    /// Runs the click as a player would (tests, keyboard shortcuts).
    void Click();
    /// Keyboard and controller focus can land on it.
    bool focusable = true;
    /// Shows or hides the focus ring (the image's outline while focused).
    void SetHighlight(bool on);
    bool highlighted() const { return m_highlighted; }

private:
    Color m_restColor;
    bool m_pressed = false;
    bool m_highlighted = false;
    Color m_restOutline;
    float m_restOutlineWidth = 0.0f;
};

/// Keyboard and controller focus for the buttons of the shown view: arrow keys and the
/// D-pad move it to the nearest button in that direction, Enter, Space and controller A
/// press it, and the mouse moves it to the button it hovers. While a ModalPanel is shown
/// only its buttons take part. When the focused button goes away (its view closed) while
/// the player uses the keys, the focus goes to the first button of what is shown now.
/// One per scene.
class FocusNavigator : public Behaviour {
public:
    /// Only acts while a ModalPanel is shown (screens whose arrow keys steer the game).
    bool onlyInModal = false;
    Color focusColor = Color::Bytes(255, 226, 110);
    float focusWidth = 5.0f;  // canvas units

    void Update() override;
    void OnDisable() override;
    /// The buttons focus may move among now, in creation order.
    std::vector<Button*> Candidates() const;
    Button* focused() const { return m_focused.get(); }
    /// Moves the focus (null clears it).
    void Focus(Button* button);
    /// One step of focus in a direction (x, y of −1, 0, 1; y up), as an arrow key does.
    void Move(Vec2 direction);

private:
    Ref<Button> m_focused;
    Vec2 m_lastMouse{-1, -1};
    bool m_keyboard = false;          // the last move came from keys or a controller, not the mouse
    std::array<bool, 5> m_padHeld{};  // up, down, left, right, A of any pad last frame
};

}  // namespace ka
