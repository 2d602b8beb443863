// SPDX-License-Identifier: MIT
#include "modes/transition_in_scene.h"

#include <algorithm>

#include "platform/render/sprite_renderer.h"
#include "platform/render/ui.h"
#include "platform/scene/game_object.h"

namespace ka {

void transitionInScene::OnEnable() { Transition = true; }

void transitionInScene::Start() {
    Transition = OneTime;
    Apply();
}

void transitionInScene::FixedUpdate() {
    const float before = Transparent;
    if (Transition) {
        const float t = Transparent + SpeedTrans;
        if (t >= 1.0f) {
            Transparent = 1.0f;
        } else {
            Transparent = t;
            // Turn back one step short of the top, so a flash never quite covers.
            if (t + SpeedTrans > 0.9f && !OneTime) Transition = false;
        }
    } else {
        Transparent = std::max(Transparent - SpeedTrans, 0.0f);
    }
    // A cleared overlay waits for its next flash without touching its graphic every step.
    if (Transparent != before || Transition) Apply();
}

void transitionInScene::Apply() {
    // The overlay keeps its own colour; only its opacity changes.
    if (auto* g = gameObject()->GetComponent<Graphic>()) g->color.a = Transparent;
    if (auto* s = gameObject()->GetComponent<SpriteRenderer>()) s->color.a = Transparent;
}

}  // namespace ka
