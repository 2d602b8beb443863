// SPDX-License-Identifier: MIT
#include "core/ai_hp.h"

#include <cmath>

#include "core/player_direction.h"
#include "modes/barre.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/util/math.h"

namespace ka {

// Carries an enemy from activation through death to deactivation. A deadly collision calls Die,
// the repeating timer then counts `time` down, and FixedUpdate deactivates the object. OnDisable
// and OnEnable reset the state for the next use.
void Ai_HP::Start() {
    rb = gameObject()->GetComponent<RigidBody>();
    InvokeRepeating([this] { fixeJoueur(); }, kFacingDelay, kFacingPeriod);
}

void Ai_HP::OnEnable() {
    if (MouvementAi) {
        MouvementAi->SetEnabled(true);
        // The cap is tested before the step is added, so 7.4 still becomes 7.9.
        if (MouvementAi->speed < kSpeedCap) MouvementAi->speed += kSpeedStep;
    }
    HasTouch = false;
    if (yeuxMort) yeuxMort->SetActive(false);
    if (yeuxNormal) yeuxNormal->SetActive(true);
}

void Ai_HP::OnDisable() {
    // Left at -1, `time` would make FixedUpdate switch a reused enemy off again.
    time = 3;
    HasTouch = false;
}

void Ai_HP::OnCollisionEnter(const Collision& collision) {
    if (HasTouch || !collision.gameObject) return;
    // A weapon's knock-out has already switched the controller off: the limp body that
    // falls on blue afterwards is no attack and costs nothing.
    if (MouvementAi && !MouvementAi->enabled()) return;
    if (collision.gameObject->CompareTag("arme")) {
        Die();
    } else if (collision.gameObject->layer() == kBlueLayer) {
        if (JoueurVIe) JoueurVIe->Hp -= kTouchDamage;
        Die();
    }
}

void Ai_HP::Die() {
    HasTouch = true;
    if (MouvementAi) MouvementAi->SetEnabled(false);
    time = 3;
    if (yeuxMort) yeuxMort->SetActive(true);
}

void Ai_HP::fixeJoueur() {
    if (HasTouch) {
        // From 3, the fourth tick reaches -1, the first value FixedUpdate acts on.
        time -= 1;
        return;
    }
    if (!MouvementAi) return;
    const Vec2 d = MouvementAi->direction;
    // Direction (0, 1) with angleRot 90 gives 90 - 90 = 0 degrees.
    transform().SetRotation(std::atan2(d.y, d.x) * kRad2Deg - angleRot);
}

void Ai_HP::FixedUpdate() {
    if (time < 0) gameObject()->SetActive(false);
}

}  // namespace ka
