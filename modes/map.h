// SPDX-License-Identifier: MIT
#pragma once
// A marker on the adventure map: which arena a level is fought in and which level opens
// it. Nothing reads the values yet.
#include "platform/scene/behaviour.h"

namespace ka {

class map : public Behaviour {
public:
    int MapNum = 0;           // arena index
    int LevelADebloquer = 0;  // level that unlocks it
};

}  // namespace ka
