// SPDX-License-Identifier: MIT
#pragma once
// The arena picker of the set-up screen: shows the picture of the chosen arena and steps
// through the pictured arenas 0 to 30.
#include <functional>
#include <string>
#include <vector>

#include "platform/render/render_backend.h"
#include "platform/scene/behaviour.h"

namespace ka {

class UIText;
class VectorImage;

class MapIndex : public Behaviour {
public:
    VectorImage* _mapImage = nullptr;
    std::vector<std::vector<Vertex>> _listMap;  // pictures of arenas 0..30
    /// What the picker shows for arena 31, which the list has no picture for.
    std::vector<Vertex> _pictureBeyondList;
    /// Draws arena `index`'s picture when the picker first needs it (an empty entry of the
    /// list, or of the picture beyond it): drawing all 32 when the menu opens cost more
    /// than half of the menu's start.
    std::function<std::vector<Vertex>(int index)> paint;
    UIText* _caption = nullptr;         // the chosen arena's name under the picture
    GameObject* _randomMark = nullptr;  // shown over the dimmed picture for the random arena
    int _idMap = 0;

    void Start() override;
    /// Follows the hub's arena when something else (the "map+"/"map-" controls) changed it.
    void LateUpdate() override;
    void Next();
    void previous();
    /// The menu's arena choice: shows the hub's arena (already set) and selects it again.
    void OnSelectMap(int aIndex);
    /// The arena shown now.
    int shown() const { return m_shown; }

private:
    void Show(int index);
    int m_shown = -1;
};

/// The caption the picker writes under arena `index`.
std::string ArenaCaption(int index);

}  // namespace ka
