// SPDX-License-Identifier: MIT
#include "core/equilibre.h"

#include <cmath>

#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/time/time_state.h"

namespace ka {

void Equilibre::Start() { rb2D = gameObject()->GetComponent<RigidBody>(); }

void Equilibre::FixedUpdate() {
    if (!rb2D) return;
    if (stun >= 1.0f)
        stun = (stun - 1.0f) / 1.1f;
    else
        rb2D->MoveRotation(rb2D->rotation() + revSpeed * TimeState::kFixedDeltaTime);
    // The tilt is wrapped first: a torso that has spun a whole turn still rights itself
    // the short way round instead of being pushed further over.
    float tilt = WrapAngle(rb2D->rotation());
    rot = std::sin(tilt * 0.5f * kDeg2Rad);
    revSpeed = -5000.0f * rot;
}

}  // namespace ka
