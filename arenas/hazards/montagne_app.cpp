// SPDX-License-Identifier: MIT
#include "arenas/hazards/montagne_app.h"

#include "platform/scene/game_object.h"

namespace ka {

// Moves the mountain and its collision object to the stone's position, then deactivates the stone.
void MontagneApp::OnCollisionEnter(const Collision&) {
    const Vec2 at = transform().position();
    GameObject* mountain = Montagne.get();
    if (mountain) {
        // Switching off first makes the mountain's OnDisable reset its size, and it is moved
        // before it is switched on again.
        mountain->SetActive(false);
        mountain->transform().SetPosition(at);
        mountain->SetActive(true);
    }
    if (GameObject* solid = MontagneCollision.get()) {
        solid->SetActive(false);
        solid->transform().SetPosition(at);
        if (mountain) solid->transform().SetRotation(mountain->transform().rotation());
        solid->SetActive(true);
    }
    gameObject()->SetActive(false);
}

}  // namespace ka
