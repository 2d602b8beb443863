// SPDX-License-Identifier: MIT
#include "arenas/meteore.h"

#include "core/skinad.h"
#include "modes/barre.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"

namespace ka {

namespace {
constexpr int kBlueLayer = 8;
constexpr int kRedLayer = 11;
}  // namespace

void meteore::OnEnable() {
    hasHit = false;
    if (auto* rb = gameObject()->GetComponent<RigidBody>()) {
        rb->SetVelocity({0.0f, -fallSpeed});
        rb->SetAngularVelocity(0.0f);
    }
}

void meteore::OnCollisionEnter(const Collision& c) {
    if (hasHit || !c.gameObject) return;
    hasHit = true;
    const int layer = c.gameObject->layer();
    // An enemy is knocked out by the blow itself (the meteor is a weapon to it); only the
    // fighters' bars lose life.
    const auto* part = c.gameObject->GetComponent<skinad>();
    const bool enemy = part && part->AiPart;
    if (onStrike) onStrike(layer);
    if (layer == kBlueLayer && JoueurVIe) JoueurVIe->Hp -= DAMAGE;
    if (layer == kRedLayer && !enemy && JoueurVIe2) JoueurVIe2->Hp -= DAMAGE;
}

void meteore::FixedUpdate() {
    // The contact is handed out after the step; the meteor leaves on the step after, so
    // every behaviour touched in that contact has seen it.
    if (hasHit || transform().position().y < kLostBelow) gameObject()->SetActive(false);
}

}  // namespace ka
