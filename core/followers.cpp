// SPDX-License-Identifier: MIT
#include "core/followers.h"

#include "platform/scene/world.h"
#include "platform/time/time_state.h"

namespace ka {

// Both followers close a share of the remaining gap on each fixed step, so they move fast when far
// away and slow down on approach. With a gain of 3, a target 2 units away gives a speed of 6 units
// per second.
void camerafollow::FixedUpdate() {
    if (!Joueur) return;
    Vec2 t = Joueur->transform().position(), p = transform().position();
    xpos = (delay + t.x - p.x) * 3.0f;
    ypos = (t.y - p.y) * 3.0f;
    transform().SetPosition(p + Vec2{xpos, ypos} * TimeState::kFixedDeltaTime);
}

void suiveur::Start() {
    if (prefDev) return;
    // With the flag set, a failed search keeps the configured target; with it clear, a failed
    // search empties the target and the object stands still.
    if (!Player1)
        Joueur = world().Find("Head");
    else if (GameObject* red = world().Find("Head (3)"))
        Joueur = red;
}

void suiveur::FixedUpdate() {
    if (!Joueur) return;
    Vec2 t = Joueur->transform().position(), p = transform().position();
    xpos = speed * (t.x - p.x);
    // The offset is vertical here, so the object settles `delay` units above the head.
    ypos = speed * (delay + t.y - p.y);
    transform().SetPosition(p + Vec2{xpos, ypos} * TimeState::kFixedDeltaTime);
}

}  // namespace ka
