// SPDX-License-Identifier: MIT
#pragma once
// Text in the world (damage numbers, labels), sized in world units.
#include <string>

#include "platform/render/renderer.h"

namespace ka {

enum class TextAnchor { Left, Center, Right };

class TextMesh : public Renderer {
public:
    std::string text;
    float characterSize = 0.5f;  // line height in world units
    TextAnchor anchor = TextAnchor::Center;

    void Draw(const DrawContext& ctx) override;
};

}  // namespace ka
