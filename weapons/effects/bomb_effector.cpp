// SPDX-License-Identifier: MIT
#include "weapons/effects/bomb_effector.h"

#include "platform/scene/game_object.h"

namespace ka {

// Enabling this object activates its companion, skipping an empty reference; disabling is not
// mirrored.
void BombEffector::OnEnable() {
    if (GameObject* effect = Effet.get()) effect->SetActive(true);
}

}  // namespace ka
