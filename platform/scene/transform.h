// SPDX-License-Identifier: MIT
#pragma once
// Position, rotation (degrees, counter-clockwise about the screen axis) and scale of a
// scene object, relative to its parent.
#include <cstdint>

#include "platform/util/math.h"

namespace ka {

class GameObject;

enum class Space { Self, World };

/// A transform's own (local) position, rotation and scale.
struct LocalPose {
    Vec2 position;
    float rotation = 0.0f;
    Vec2 scale{1, 1};
    bool operator==(const LocalPose&) const = default;
};

class Transform {
public:
    explicit Transform(GameObject* owner) : m_owner(owner) {}

    GameObject* gameObject() const { return m_owner; }
    Transform* parent() const;

    Vec2 localPosition() const { return m_localPosition; }
    float localRotation() const { return m_localRotation; }
    Vec2 localScale() const { return m_localScale; }
    void SetLocalPosition(Vec2 p);
    void SetLocalRotation(float degrees);
    void SetLocalScale(Vec2 s);

    /// World position; setting it teleports any rigid body on this object or below it.
    Vec2 position() const;
    void SetPosition(Vec2 p);
    /// World rotation in degrees.
    float rotation() const;
    void SetRotation(float degrees);
    /// World scale: the product of the scales up the tree.
    Vec2 lossyScale() const;

    /// Moves by `delta`, in the object's own frame (Self) or in world axes.
    void Translate(Vec2 delta, Space space = Space::Self);
    void Rotate(float degrees) { SetRotation(rotation() + degrees); }

    /// The object's own x and y axes in world space (unit length).
    Vec2 right() const { return Vec2::Rotate({1, 0}, rotation()); }
    Vec2 up() const { return Vec2::Rotate({0, 1}, rotation()); }

    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    Vec2 TransformDirection(Vec2 local) const { return Vec2::Rotate(local, rotation()); }
    Vec2 InverseTransformDirection(Vec2 world) const { return Vec2::Rotate(world, -rotation()); }

    /// Writes a world pose without notifying components; used by physics write-back only.
    void SetWorldPoseSilently(Vec2 position, float rotation);

    // ---- drawing between physics steps ----
    LocalPose localPose() const { return {m_localPosition, m_localRotation, m_localScale}; }
    /// Writes the local pose exactly, without notifying components (bodies, colliders):
    /// drawing puts a blended pose in for one draw and the true one back afterwards.
    void SetLocalPoseSilently(const LocalPose& pose);
    /// Keeps the current pose as the one before the next step, tagged with `serial`.
    void RememberPose(std::uint32_t serial) {
        m_previous = localPose();
        m_previousSerial = serial;
    }
    /// The pose kept by RememberPose(serial), or null when none was kept under that tag
    /// or the object jumped since.
    const LocalPose* previousPose(std::uint32_t serial) const {
        return serial != 0 && m_previousSerial == serial ? &m_previous : nullptr;
    }
    /// The object jumped (a teleport, a new parent): it and the objects above it are
    /// drawn where they are, not blended from where they were.
    void ForgetPreviousPose();

private:
    void Changed(bool scaleChanged);

    GameObject* m_owner;
    Vec2 m_localPosition{};
    float m_localRotation = 0.0f;
    Vec2 m_localScale{1, 1};
    LocalPose m_previous;
    std::uint32_t m_previousSerial = 0;
};

}  // namespace ka
