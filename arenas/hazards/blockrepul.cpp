// SPDX-License-Identifier: MIT
#include "arenas/hazards/blockrepul.h"

#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"

namespace ka {

// A contact sets colorIntensity to full, and FixedUpdate counts it down and turns it into a tint
// on Bloc.
void blockrepul::Start() {
    if (Bloc) Bloc = gameObject()->GetComponent<SpriteRenderer>();
}

void blockrepul::OnCollisionEnter(const Collision&) {
    if (!Bloc) return;
    colorIntensity = 1.0f;
    m_tint.Set(Bloc, {0.0f, 1.0f, 0.0f, 1.0f});
}

void blockrepul::FixedUpdate() {
    if (!Bloc || colorIntensity <= kFadeUntil) return;
    colorIntensity -= kFadePerStep;
    // At intensity 0.5 the tint is {0.5, 1, 0.5}: red and blue return while green stays full.
    m_tint.Set(Bloc, {1.0f - colorIntensity, 1.0f, 1.0f - colorIntensity, 1.0f});
}

}  // namespace ka
