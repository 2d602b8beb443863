// SPDX-License-Identifier: MIT
#include "core/jambe.h"

#include <cmath>

#include "core/player_direction.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/time/time_state.h"

namespace ka {

void Jambe::Start() {
    if (!rb) rb = gameObject()->GetComponent<RigidBody>();
    if (jambe2) autrejambe = jambe2->GetComponent<Jambe>();
    if (DirectionBras) BrasMove = DirectionBras->GetComponent<PlayerDirection>();
    m_hinge = gameObject()->GetComponent<HingeJoint>();
    if (pied) m_footHinge = pied->GetComponent<HingeJoint>();
}

float Jambe::HingeAngle() const { return m_hinge ? m_hinge->angle() : 0.0f; }

void Jambe::FixedUpdate() {
    float x = BrasMove ? BrasMove->direction.x : 0.0f;
    float w = WeaponMoove.x;
    anglejambe = HingeAngle();
    if (rb) rb->MoveRotation(rb->rotation() + revSpeed * direction * TimeState::kFixedDeltaTime);

    if (m_footHinge) {
        if (x > 0.1f || w > 0.1f)
            m_footHinge->SetLimits({0.0f, 90.0f});
        else if (x < -0.1f || w < -0.1f)
            m_footHinge->SetLimits({-90.0f, 0.0f});
        else if (x == 0.0f && w == 0.0f)
            m_footHinge->SetLimits({state == 1 ? -40.0f : 0.0f, state == 1 ? 0.0f : 40.0f});
    }

    direction = state == 1 ? -1.0f : 1.0f;
    time += 1;
    if (time >= 3 && autrejambe && autrejambe->state == state) {
        // Both legs in one state: set them apart by where this leg is heading.
        float angle = HingeAngle();
        if (state == 1)
            state = angle > anglejambe ? 2 : 1;
        else
            state = angle < anglejambe ? 1 : 2;
        autrejambe->state = state == 1 ? 2 : 1;
    }
    if (std::abs(x) > 0.4f || std::abs(w) > 0.4f) {
        float angle = HingeAngle();
        float other = autrejambe ? autrejambe->anglejambe : 0.0f;
        if (state == 1 && angle > 45.0f && other < -45.0f) {
            state = 2;
            time = 0;
        } else if (state == 2 && angle < -45.0f && other > 45.0f) {
            state = 1;
            time = 0;
        }
    }
}

}  // namespace ka
