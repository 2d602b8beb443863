// SPDX-License-Identifier: MIT
#include "core/pied.h"

#include "core/player_direction.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/time/time_state.h"

namespace ka {

void Pied::OnCollisionEnter(const Collision& c) {
    if (!c.gameObject) return;
    if (c.gameObject->CompareTag("sol")) {
        TimeControll = 0;
        jump.y = puissanceJump + 5.5f;
        haut = true;
        if (DirectionJoueur) DirectionJoueur->ColTime = 100;
    } else if (c.gameObject->CompareTag("rebond")) {
        jump.y = 25.0f;
        TimeControll = 0;
        haut = true;
        if (DirectionJoueur) DirectionJoueur->ColTime = 100;
    }
}

void Pied::OnCollisionExit(const Collision& c) {
    haut = false;
    if (c.gameObject && (c.gameObject->CompareTag("sol") || c.gameObject->CompareTag("rebond")) && DirectionJoueur)
        DirectionJoueur->ColTime = 100;
}

void Pied::FixedUpdate() {
    if (!haut) return;
    if (rg) rg->MovePosition(rg->position() + jump * TimeState::kFixedDeltaTime);
    TimeControll += 1;
    if (TimeControll > 100) haut = false;
}

}  // namespace ka
