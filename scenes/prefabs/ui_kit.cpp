// SPDX-License-Identifier: MIT
#include "scenes/prefabs/ui_kit.h"

#include "platform/scene/world.h"

namespace ka {

// Creates canvas elements in layers: the rect builder places an existing object, the panel and
// text builders each create an object and place it that way, and the button puts a text on a panel
// and adds the press handler. Each returns what it made, so callers can adjust it afterwards.
RectTransform* UiRect(GameObject* o, Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot) {
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    rt->pivot = pivot;
    return rt;
}

Image* UiPanel(World& w, GameObject* parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, Color color,
               float outline, Color outlineColor) {
    GameObject* o = w.CreateObject(name, parent);
    UiRect(o, anchor, position, size);
    auto* img = o->AddComponent<Image>();
    img->shape = ImageShape::RoundedRect;
    img->color = color;
    img->outlineColor = outlineColor;
    img->outlineWidth = outline;
    return img;
}

UIText* UiText(World& w, GameObject* parent, const char* name, const std::string& text, float size, Vec2 position,
               Vec2 box, Color color) {
    GameObject* o = w.CreateObject(name, parent);
    UiRect(o, {0.5f, 0.5f}, position, box);
    auto* t = o->AddComponent<UIText>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    return t;
}

GameObject* UiButton(World& w, GameObject* parent, const char* name, const char* label, Vec2 position, Color color,
                     std::function<void()> onClick, Vec2 size, Color ink) {
    Image* img = UiPanel(w, parent, name, {0.5f, 0.5f}, position, size, color);
    // The label's box is the button's own size, so the text sits in its middle. The weapon cards
    // look this child up by the name "Label", so the name has to stay.
    UiText(w, img->gameObject(), "Label", label, 30, {}, size, ink);
    img->gameObject()->AddComponent<Button>()->onClick = std::move(onClick);
    return img->gameObject();
}

}  // namespace ka
