// SPDX-License-Identifier: MIT
#pragma once
// A UI picture of a figure kept out of the world: draws the sprites under `figure` (a
// hidden object) into its rect, so that the figure sits on a menu panel above the scenery.
// Several pictures may show the same figure.
#include "platform/render/ui.h"

namespace ka {

class RigImage : public Graphic {
public:
    RigImage() { raycastTarget = false; }
    GameObject* figure = nullptr;  // the figure's root; hidden so the world does not draw it
    Vec2 viewCentre{0, 1.9f};      // in the figure's frame, shown at the rect's centre
    float viewHalfHeight = 2.4f;   // figure units from the rect's centre to its top edge

    void DrawUI(RenderBackend& backend, const ScreenRect& rect, float scale) override;
    /// How many sprites the last draw drew.
    int drawnLastTime() const { return m_drawn; }

private:
    int m_drawn = 0;
};

}  // namespace ka
