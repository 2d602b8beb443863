// SPDX-License-Identifier: MIT
#include "modes/transision_scene.h"

#include <algorithm>

#include "platform/render/sprite_renderer.h"
#include "platform/render/ui.h"
#include "platform/scene/game_object.h"

namespace ka {

// Moves one opacity towards 1 or 0 by a fixed step and paints it in black on the object's graphic
// and sprite. On the first activation Start runs after OnEnable and cancels its darkening; later
// activations run OnEnable alone, so they darken.
void TransisionScene::OnEnable() { Transition = true; }

void TransisionScene::Start() {
    Transition = false;
    Apply();
}

void TransisionScene::FixedUpdate() {
    if (Transition)
        Transparent = std::min(Transparent + SpeedTrans, 1.0f);
    else
        Transparent = std::max(Transparent - SpeedTrans, 0.0f);
    Apply();
    if (HideWhenClear && !Transition && Transparent <= 0.0f) gameObject()->SetActive(false);
}

void TransisionScene::Apply() {
    const Color black(0, 0, 0, Transparent);
    if (auto* g = gameObject()->GetComponent<Graphic>()) g->color = black;
    if (auto* s = gameObject()->GetComponent<SpriteRenderer>()) s->color = black;
}

}  // namespace ka
