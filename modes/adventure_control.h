// SPDX-License-Identifier: MIT
#pragma once
// The adventure view: the pictures of a level map, with no play behind them yet (the
// menu's adventure button says "coming soon").
#include <vector>

#include "platform/scene/behaviour.h"

namespace ka {

class Image;

class AdventureControl : public Behaviour {
public:
    std::vector<GameObject*> _listStar;
    std::vector<Image*> _levelImage;
    std::vector<GameObject*> _levelSprite;  // the level pictures
    std::vector<Image*> _bossImage;
};

}  // namespace ka
