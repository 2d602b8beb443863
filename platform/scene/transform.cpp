// SPDX-License-Identifier: MIT
#include "platform/scene/transform.h"

#include "platform/scene/game_object.h"

namespace ka {

// Stores only the local pose and derives world values by walking up the parents at each call, so
// nothing stored here needs updating when an ancestor moves. Setters write the local value and
// then notify the components on this object and below it; the Silently variants skip that notice.
Transform* Transform::parent() const {
    GameObject* p = m_owner->parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetLocalPosition(Vec2 p) {
    m_localPosition = p;
    Changed(false);
}
void Transform::SetLocalRotation(float degrees) {
    m_localRotation = degrees;
    Changed(false);
}
void Transform::SetLocalScale(Vec2 s) {
    m_localScale = s;
    Changed(true);
}

Vec2 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(Vec2 world) {
    const Transform* p = parent();
    m_localPosition = p ? p->InverseTransformPoint(world) : world;
    Changed(false);
}

float Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() + m_localRotation : m_localRotation;
}

void Transform::SetRotation(float degrees) {
    const Transform* p = parent();
    // With a parent at 30 degrees, a world rotation of 90 is stored as 60.
    m_localRotation = p ? degrees - p->rotation() : degrees;
    Changed(false);
}

Vec2 Transform::lossyScale() const {
    const Transform* p = parent();
    if (!p) return m_localScale;
    Vec2 ps = p->lossyScale();
    return {ps.x * m_localScale.x, ps.y * m_localScale.y};
}

void Transform::Translate(Vec2 delta, Space space) {
    if (space == Space::Self) delta = TransformDirection(delta);
    SetPosition(position() + delta);
}

Vec2 Transform::TransformPoint(Vec2 local) const {
    Vec2 s = lossyScale();
    // Scale, then rotate, then move: local (1, 0) at scale (2, 1), rotation 90 and position (5, 5)
    // becomes (2, 0), (0, 2), then (5, 7). InverseTransformPoint undoes these in reverse.
    return position() + Vec2::Rotate({local.x * s.x, local.y * s.y}, rotation());
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
    Vec2 s = lossyScale();
    Vec2 v = Vec2::Rotate(world - position(), -rotation());
    // A zero scale has no inverse; that axis gives 0 instead of dividing by zero.
    return {s.x != 0 ? v.x / s.x : 0.0f, s.y != 0 ? v.y / s.y : 0.0f};
}

void Transform::SetWorldPoseSilently(Vec2 worldPos, float worldRot) {
    const Transform* p = parent();
    if (p) {
        m_localPosition = p->InverseTransformPoint(worldPos);
        m_localRotation = worldRot - p->rotation();
    } else {
        m_localPosition = worldPos;
        m_localRotation = worldRot;
    }
}

void Transform::SetLocalPoseSilently(const LocalPose& pose) {
    m_localPosition = pose.position;
    m_localRotation = pose.rotation;
    m_localScale = pose.scale;
}

void Transform::ForgetPreviousPose() {
    // previousPose never matches serial 0, so this object and its ancestors are drawn unblended.
    for (Transform* t = this; t; t = t->parent()) t->m_previousSerial = 0;
}

void Transform::Changed(bool scaleChanged) { m_owner->NotifyTransformChanged(scaleChanged); }

}  // namespace ka
