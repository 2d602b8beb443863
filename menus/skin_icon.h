// SPDX-License-Identifier: MIT
#pragma once
// A skin's portrait on the UI: the head with its costume piece and a face, drawn from the
// skin table. The championship bracket shows it in a winner look (bright, gold ring), a
// loser look (greyed, dimmed) or as an undecided place (a grey disc with a "?").
#include "platform/render/ui.h"

namespace ka {

enum class IconLook { Winner, Loser, Undecided };

class SkinIcon : public Graphic {
public:
    int skinId = 0;
    int faceId = 0;
    IconLook look = IconLook::Winner;
    bool isB = true;     // side tint of skin 0
    bool flipX = false;  // looks left instead of right (the bracket's right half)
    bool ring = true;    // the round frame behind the head
    void Show(int id, IconLook l) {
        skinId = id;
        look = l;
    }
    void DrawUI(RenderBackend& backend, const ScreenRect& rect, float scale) override;
};

}  // namespace ka
