// SPDX-License-Identifier: MIT
#pragma once
// The survival course's bounds: a blue fighter who falls off empties the life bar and is
// put back on the floor (frozen, as the emptied bar leaves him, until a revival); enemies
// and pooled pieces that fall off go back to their pools, and shots that fly off the
// course are put away.
#include <functional>

#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace ka {

class barre;

class CourseBounds : public Behaviour {
public:
    barre* JoueurVIe = nullptr;                     // the blue fighter's bar
    float killY = -14.0f;                           // below this a body has fallen off
    float floorLeft = -30.0f, floorRight = 262.0f;  // x range to put blue back within
    float returnHeight = 4.0f;                      // y of blue's upper torso when put back
    float margin = 40.0f;                           // past the floor's ends by this much, things have left
    float ceiling = 80.0f;                          // above this too
    int falls = 0;                                  // blue falls this run

    /// Called on each fall of blue (the simulator counts how runs end).
    static inline std::function<void()> onBlueFall;

    void FixedUpdate() override;

private:
    void ReturnBlue(float x);
    Ref<GameObject> m_body;  // blue's torso, looked up again only when it has gone
};

}  // namespace ka
