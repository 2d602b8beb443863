// SPDX-License-Identifier: MIT
#include "weapons/effects/propulseur_position.h"

#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

namespace ka {

// Lifts a buried jet by half a local unit per step while it touches tagged ground. FixedUpdate
// counts the activation's steps down and rearms the one climb that OnTriggerStay may spend before
// the next step.
void PropulseurPosition::OnEnable() { time = kClimbSteps; }

void PropulseurPosition::FixedUpdate() {
    if (time > kFloor) time -= 1;
    m_climbedThisStep = false;
}

void PropulseurPosition::OnTriggerStay(Collider& other) {
    if (time <= 0 || m_climbedThisStep) return;
    GameObject* o = other.gameObject();
    if (!o || !(o->CompareTag("sol") || o->CompareTag("rebond"))) return;
    // Two overlapping ground pieces must not double the climb.
    m_climbedThisStep = true;
    transform().Translate({0.0f, kClimbStep}, Space::Self);
}

}  // namespace ka
