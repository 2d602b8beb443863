// SPDX-License-Identifier: MIT
#include "core/jambe.h"

#include <algorithm>
#include <cmath>

#include "core/pied.h"
#include "core/player_direction.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/time/time_state.h"

namespace ka {

namespace {
constexpr float kStillFoot = 0.5f;  // units per second
}  // namespace

void Jambe::Start() {
    if (!rb) rb = gameObject()->GetComponent<RigidBody>();
    if (jambe2) autrejambe = jambe2->GetComponent<Jambe>();
    if (DirectionBras) BrasMove = DirectionBras->GetComponent<PlayerDirection>();
    m_hinge = gameObject()->GetComponent<HingeJoint>();
    if (pied) m_footHinge = pied->GetComponent<HingeJoint>();
    if (pied) m_foot = pied->GetComponent<Pied>();
    if (pied) m_footBody = pied->GetComponent<RigidBody>();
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
        else if (x == 0.0f && w == 0.0f) {
            const float lo = state == 1 ? -40.0f : 0.0f, hi = state == 1 ? 0.0f : 40.0f;
            // A fighter come to rest locks its knee where it stands: free within its range,
            // the knee under a heavy weapon folded slowly and the torso sank by 4 px. A blow
            // that sets the foot moving frees it again, so a struck leg still gives.
            const bool still = m_footBody && m_footBody->velocity().sqrMagnitude() < kStillFoot * kStillFoot;
            if (m_foot && m_foot->resting() && still) {
                if (!m_kneeLocked) m_kneeAngle = std::clamp(m_footHinge->angle(), lo, hi);
                m_kneeLocked = true;
                m_footHinge->SetLimits({m_kneeAngle, m_kneeAngle});
            } else {
                m_kneeLocked = false;
                m_footHinge->SetLimits({lo, hi});
            }
        }
        if (x != 0.0f || w != 0.0f) m_kneeLocked = false;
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
