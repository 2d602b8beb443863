// SPDX-License-Identifier: MIT
#include "arenas/hazards/chutebloc.h"

#include "arenas/hazards/hazard_look.h"
#include "platform/scene/game_object.h"

namespace ka {

// Keeps the starting scale, then after a contact shrinks the block in proportion to the time left.
void chutebloc::Start() { localScale = transform().localScale(); }

void chutebloc::OnCollisionEnter(const Collision&) {
    // Later contacts find the counter nonzero and do not restart it.
    if (time == 0.0f) time = kShrinkTime;
}

void chutebloc::FixedUpdate() {
    if (time <= 0.0f) return;
    SetHazardScale(*gameObject(), localScale * (time / kShrinkTime));
    time -= kShrinkPerStep;
    if (time < kVanishBelow) gameObject()->SetActive(false);
}

}  // namespace ka
