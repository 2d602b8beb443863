// SPDX-License-Identifier: MIT
#pragma once
// Box, circle and convex polygon colliders. A collider's fixture lives on the RigidBody
// of its object or of its nearest ancestor that has one (placed by the object's pose
// relative to that body); a collider with no body above it gets a static body of its
// own. Shapes follow the object's world scale and are rebuilt when it changes.
#include <cstdint>
#include <vector>

#include "platform/physics/physics_world.h"
#include "platform/scene/component.h"
#include "platform/util/math.h"

class b2Body;
class b2Fixture;

namespace ka {

class RigidBody;
struct ColliderShapeBuilder;

/// Axis-aligned world rectangle.
struct Bounds {
    Vec2 min;
    Vec2 max;
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

/// Setters may be called any time outside the Box2D step. A size, offset or scale change
/// reshapes the fixture in place (its contacts carry on); a trigger or enabled change
/// makes a new one (its contacts end and begin again).
class Collider : public Component {
public:
    ~Collider() override;

    /// A trigger (Box2D sensor) reports overlaps but pushes nothing.
    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger);
    /// Whether the solver pushes bodies out of this shape (default true). One that does not
    /// still reports its contacts as a solid one does (points, normal, relative velocity),
    /// but bodies pass through it: a strike that appears on top of a fighter strikes it
    /// instead of prising its jointed parts apart. Applied from the next step.
    bool shoves() const { return m_shoves; }
    void SetShoves(bool shoves) { m_shoves = shoves; }
    /// Shape centre in the object's local space (scaled with the object).
    Vec2 offset() const { return m_offset; }
    void SetOffset(Vec2 offset);
    /// Box2D friction coefficient (default 0.4); pairs mix as sqrt(a·b).
    float friction() const { return m_friction; }
    void SetFriction(float friction);
    /// Restitution 0..1 (default 0); pairs take the larger.
    float bounciness() const { return m_bounciness; }
    void SetBounciness(float bounciness);
    /// Relative weight of this shape in its body's centre of mass and inertia (default 1);
    /// the total only counts with RigidBody::SetUseAutoMass. Triggers carry no mass.
    float density() const { return m_density; }
    void SetDensity(float density);

    /// The body this collider's fixture belongs to, or null for a static collider.
    RigidBody* attachedRigidbody() const { return m_attachedBody; }
    /// World bounding box of the shape (no Box2D skin); empty at the object's position
    /// when the collider has no live shape.
    Bounds bounds() const;
    /// Whether the world point lies inside the shape.
    bool OverlapPoint(Vec2 worldPoint) const;
    /// Whether the collider currently has a shape in the physics world (false while
    /// inactive, disabled, or refused for an invalid size).
    bool hasShape() const { return m_fixture != nullptr; }
    /// World position of the shape's centre (the offset point).
    Vec2 worldCenter() const;

    // Engine internals.
    /// The Box2D fixture, or null.
    b2Fixture* fixture() const { return m_fixture; }
    /// Increases with every collider made: the stacking order of point queries.
    std::uint64_t creationSerial() const { return m_serial; }
    /// The layer and collision group the contact filter sees.
    int filterLayer() const { return m_layer; }
    int filterGroup() const { return m_group; }

    /// Builds the shape when active, removes it (ending its contacts) when not.
    void OnActiveChanged(bool activeAndEnabled) override;
    /// Follows a new pose, scale or parent (reshaping or moving to another body).
    void OnTransformChanged(bool scaleChanged) override;
    /// Re-filters the fixture's contacts for the object's new layer.
    void OnLayerChanged() override;

protected:
    Collider();
    /// Fills `builder` with this collider's shape in body space, or sets its error.
    virtual bool BuildShape(ColliderShapeBuilder& builder) const = 0;
    /// Rebuilds the fixture after a shape parameter changed.
    void ShapeChanged();

private:
    friend class RigidBody;
    friend class PhysicsWorld;
    friend struct PhysicsWorld::Impl;

    void Rebuild();
    void DestroyFixture();
    void DestroyOwnBody();
    void Unregister();
    RigidBody* FindBody() const;
    bool PlacementChanged(RigidBody* body) const;
    void PlaceOwnBody();

    b2Fixture* m_fixture = nullptr;
    b2Body* m_ownBody = nullptr;          // static body when no RigidBody is above us
    RigidBody* m_attachedBody = nullptr;  // registered with this body's collider list
    bool m_isTrigger = false;
    bool m_shoves = true;
    Vec2 m_offset;
    float m_friction = 0.4f;
    float m_bounciness = 0.0f;
    float m_density = 1.0f;
    bool m_active = false;  // what OnActiveChanged last said
    bool m_dying = false;
    int m_layer = 0;
    int m_group = 0;
    std::uint64_t m_serial;
    // The placement the current fixture was built with (object frame in body frame).
    Vec2 m_builtPosition;
    float m_builtRotation = 0.0f;
    Vec2 m_builtScale{1, 1};
};

/// `SetAsBox(size / 2, offset)`, both scaled by the object's world scale.
class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(Vec2 size) : m_size(size) {}
    /// Full width and height in local units (default 1 × 1); must be positive.
    Vec2 size() const { return m_size; }
    void SetSize(Vec2 size);

protected:
    bool BuildShape(ColliderShapeBuilder& builder) const override;

private:
    Vec2 m_size{1, 1};
};

/// A circle at the offset; its radius scales with the larger world scale axis.
class CircleCollider : public Collider {
public:
    CircleCollider() = default;
    explicit CircleCollider(float radius) : m_radius(radius) {}
    /// Radius in local units (default 0.5); must be positive.
    float radius() const { return m_radius; }
    void SetRadius(float radius);

protected:
    bool BuildShape(ColliderShapeBuilder& builder) const override;

private:
    float m_radius = 0.5f;
};

/// A convex polygon of 3 to 8 local points (plus the offset). Anything else is refused
/// with a log line and no shape, since Box2D aborts on bad polygons.
class PolygonCollider : public Collider {
public:
    PolygonCollider();
    explicit PolygonCollider(std::vector<Vec2> points) : m_points(std::move(points)) {}
    const std::vector<Vec2>& points() const { return m_points; }
    void SetPoints(std::vector<Vec2> points);

protected:
    bool BuildShape(ColliderShapeBuilder& builder) const override;

private:
    std::vector<Vec2> m_points;
};

}  // namespace ka
