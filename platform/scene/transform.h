#pragma once
// Position, rotation (degrees, counter-clockwise about the screen axis) and scale of a
// scene object, relative to its parent.
#include "platform/util/math.h"

namespace ka {

class GameObject;

enum class Space { Self, World };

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

private:
    void Changed(bool scaleChanged);

    GameObject* m_owner;
    Vec2 m_localPosition{};
    float m_localRotation = 0.0f;
    Vec2 m_localScale{1, 1};
};

}  // namespace ka
