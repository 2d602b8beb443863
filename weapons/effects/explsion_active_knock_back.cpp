// SPDX-License-Identifier: MIT
#include "weapons/effects/explsion_active_knock_back.h"

#include "platform/scene/game_object.h"

namespace ka {

// Enabling the blast activates the linked push object, if any; nothing here deactivates it.
void explsionActiveKnockBack::OnEnable() {
    if (GameObject* push = KnockBack.get()) push->SetActive(true);
}

}  // namespace ka
