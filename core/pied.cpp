// SPDX-License-Identifier: MIT
#include "core/pied.h"

#include "core/player_direction.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/time/time_state.h"

namespace ka {

namespace {
bool Footing(const GameObject* o) { return o && (o->CompareTag("sol") || o->CompareTag("rebond")); }
}  // namespace

bool Pied::Steered() const { return DirectionJoueur && DirectionJoueur->direction.sqrMagnitude() > 0.0f; }

void Pied::SpringFromGround() {
    TimeControll = 0;
    jump.y = puissanceJump + 5.5f;
    // Springing a fighter that stands still threw its body back up at every landing: it
    // bobbed by 10 px, walked off on the bounce and jarred its knees apart.
    m_resting = standingJump >= 0.0f && !Steered() && m_idleSteps >= restAfter;
    if (m_resting) jump.y = standingJump;
    haut = true;
}

void Pied::OnCollisionEnter(const Collision& c) {
    if (!c.gameObject) return;
    if (Footing(c.gameObject)) m_groundContacts += 1;
    if (c.gameObject->CompareTag("sol")) {
        SpringFromGround();
        if (DirectionJoueur) DirectionJoueur->ColTime = 100;
    } else if (c.gameObject->CompareTag("rebond")) {
        jump.y = 25.0f;
        m_resting = false;
        TimeControll = 0;
        haut = true;
        if (DirectionJoueur) DirectionJoueur->ColTime = 100;
    }
}

void Pied::OnCollisionExit(const Collision& c) {
    haut = false;
    if (Footing(c.gameObject)) {
        m_groundContacts = m_groundContacts > 0 ? m_groundContacts - 1 : 0;
        if (DirectionJoueur) DirectionJoueur->ColTime = 100;
    }
}

void Pied::FixedUpdate() {
    // A fighter standing still makes no new contacts: the window stays open while a foot
    // rests on the ground, or the jump, the shield and the ability bar would die after
    // two seconds of standing.
    if (grounded() && DirectionJoueur) DirectionJoueur->ColTime = 100;
    // Setting off after coming to rest springs the body as a landing would: a still stance
    // makes no landings.
    const bool steered = Steered();
    if (steered && m_idleSteps >= restAfter && grounded() && standingJump >= 0.0f) SpringFromGround();
    m_idleSteps = steered ? 0 : m_idleSteps + 1;
    if (!haut) return;
    // No push at all is no move: a zero move would pin the torso weightless in the air.
    if (rg && !(m_resting && jump.y <= 0.0f)) rg->MovePosition(rg->position() + jump * TimeState::kFixedDeltaTime);
    TimeControll += 1;
    if (TimeControll > 100) haut = false;
}

}  // namespace ka
