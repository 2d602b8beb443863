// SPDX-License-Identifier: MIT
#include "core/bouclier_ability.h"

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/scene/game_object.h"

namespace ka {

void BouclierAbility::Start() { baseSize = transform().localScale().x; }

void BouclierAbility::OnEnable() {
    size = baseSize;
    ApplyScale();
    attackedShield = false;
    reachMaxSize = false;
}

void BouclierAbility::FixedUpdate() {
    if (size < sizeMax && !attackedShield) {
        size += growFactor;
        ApplyScale();
    }
    if (size > sizeMax / 1.2f) reachMaxSize = true;
}

void BouclierAbility::OnCollisionEnter(const Collision& c) {
    if (c.gameObject && c.gameObject->CompareTag("arme")) Struck();
}

// A shield built as a trigger is dented the same way.
void BouclierAbility::OnTriggerEnter(Collider& other) {
    if (other.gameObject()->CompareTag("arme")) Struck();
}

void BouclierAbility::Struck() {
    if (!reachMaxSize) return;
    attackedShield = true;
    if (size > 0.0f) {
        // Never below zero: a negative size would turn the bubble inside out.
        size = std::max(0.0f, size - 1.0f);
        ApplyScale();
    }
}

void BouclierAbility::ApplyScale() { transform().SetLocalScale({size, size}); }

}  // namespace ka
