// SPDX-License-Identifier: MIT
#pragma once
// Small builders for the screens' UI: a rect, a panel, a label and a button, in canvas
// units (1280 x 720 reference).
#include <functional>
#include <string>

#include "platform/render/ui.h"

namespace ka {

class World;

/// Adds a rect transform anchored at `anchor` (min and max alike).
RectTransform* UiRect(GameObject* o, Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f});
/// A rounded panel; `outline` 0 draws none.
Image* UiPanel(World& w, GameObject* parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, Color color,
               float outline = 3.0f, Color outlineColor = Color(1, 1, 1, 0.8f));
/// A centred text line.
UIText* UiText(World& w, GameObject* parent, const char* name, const std::string& text, float size, Vec2 position = {},
               Vec2 box = {600, 80}, Color color = Color::White());
/// A panel with a label that calls `onClick` when pressed and released over it.
GameObject* UiButton(World& w, GameObject* parent, const char* name, const char* label, Vec2 position, Color color,
                     std::function<void()> onClick, Vec2 size = {220, 70}, Color ink = Color::White());

}  // namespace ka
