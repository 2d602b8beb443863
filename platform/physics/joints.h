// SPDX-License-Identifier: MIT
#pragma once
// Hinge and distance joints. A joint sits on an object with a RigidBody (its own body,
// Box2D's body A) and holds it to `connectedBody` (body B), or to a static ground body
// when that is null. Disabling a joint destroys the Box2D joint; enabling recreates it.
#include "platform/physics/physics_world.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/util/math.h"

class b2Body;
class b2Joint;

namespace ka {

class RigidBody;

/// Hinge angle limits in degrees (either order; they are sorted before use).
struct JointAngleLimits {
    float min = 0.0f;
    float max = 0.0f;
};

/// Hinge motor: target joint speed in degrees/s, torque budget in N·m.
struct JointMotor {
    float motorSpeed = 0.0f;
    float maxMotorTorque = 10000.0f;
};

class Joint : public Component {
public:
    ~Joint() override;

    /// The body held (not owned); null means the static ground. If the connected body is
    /// destroyed the joint breaks and stays broken until a new one is set.
    RigidBody* connectedBody() const { return m_connected.get(); }
    void SetConnectedBody(RigidBody* body);
    /// Anchor in the own object's local space (scaled with it).
    Vec2 anchor() const { return m_anchor; }
    void SetAnchor(Vec2 localAnchor);
    /// Anchor in the connected object's local space, or in world space for the ground.
    /// With auto-configuration (the hinge's default) it is recomputed from the anchor's
    /// world position each time the Box2D joint is created.
    Vec2 connectedAnchor() const { return m_connectedAnchor; }
    void SetConnectedAnchor(Vec2 anchor);
    /// Whether the connected anchor is derived from the anchor (see above).
    bool autoConfigureConnectedAnchor() const { return m_autoConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool autoConfigure);
    /// Whether the two joined bodies collide with each other (default false).
    bool enableCollision() const { return m_enableCollision; }
    void SetEnableCollision(bool enable);

    /// The RigidBody on this object (body A), or null.
    RigidBody* attachedRigidbody() const;
    /// Whether the Box2D joint currently exists.
    bool isJointActive() const { return m_joint != nullptr; }

    // Engine internals.
    /// The Box2D joint, or null.
    b2Joint* joint() const { return m_joint; }
    /// Creates the Box2D joint when active (or as soon as both bodies exist); destroys it
    /// when not.
    void OnActiveChanged(bool activeAndEnabled) override;

protected:
    Joint() = default;
    /// Creates the Box2D joint between body A (own) and B at the given world anchors.
    virtual b2Joint* CreateJoint(b2Body* own, b2Body* other, Vec2 worldAnchor, Vec2 worldConnectedAnchor) = 0;
    /// The connection changed (new connected body): forget per-connection state.
    virtual void ConnectionChanged() {}
    /// Destroys and recreates the Box2D joint when it exists or is wanted.
    void Recreate();

    b2Joint* m_joint = nullptr;

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorld::Impl;
    bool TryCreate();
    void DestroyJoint();

    Ref<RigidBody> m_connected;
    bool m_connectedSet = false;  // a body was set (so null now means it died)
    Vec2 m_anchor;
    Vec2 m_connectedAnchor;
    bool m_autoConnectedAnchor = true;
    bool m_enableCollision = false;
    bool m_active = false;
    bool m_pending = false;  // waiting for a body to be created
    bool m_dying = false;
    bool m_warned = false;
};

/// `b2RevoluteJoint`. The angle reads as the connected body's angle minus the own
/// body's angle minus the reference angle (taken when the joint is first created and
/// kept across disable/enable); limits and motor speed use the same sign.
class HingeJoint : public Joint {
public:
    /// Whether the angle limits hold; applied live.
    bool useLimits() const { return m_useLimits; }
    void SetUseLimits(bool use);
    /// Degrees; applied live.
    JointAngleLimits limits() const { return m_limits; }
    void SetLimits(JointAngleLimits limits);
    /// Whether the motor drives the joint speed; applied live.
    bool useMotor() const { return m_useMotor; }
    void SetUseMotor(bool use);
    /// Applied live.
    JointMotor motor() const { return m_motor; }
    void SetMotor(JointMotor motor);

    /// Joint angle in degrees (0 while the joint does not exist).
    float angle() const;
    /// Joint speed in degrees/s (connected minus own angular velocity).
    float jointSpeed() const;
    /// Degrees; the connected-minus-own angle at first creation.
    float referenceAngle() const;
    /// World units between the anchor on the own body and the one on the connected body:
    /// 0 for a hinge that holds, more while the solver lets the two parts drift apart
    /// (0 while the joint does not exist).
    float separation() const;

protected:
    b2Joint* CreateJoint(b2Body* own, b2Body* other, Vec2 worldAnchor, Vec2 worldConnectedAnchor) override;
    void ConnectionChanged() override { m_hasReference = false; }

private:
    bool m_useLimits = false;
    JointAngleLimits m_limits;
    bool m_useMotor = false;
    JointMotor m_motor;
    bool m_hasReference = false;
    float m_referenceRadians = 0.0f;
};

/// `b2DistanceJoint` with length, minLength and maxLength all set: a rigid rod, or a
/// rope with `maxDistanceOnly` (minLength 0).
class DistanceJoint : public Joint {
public:
    /// Holds the connected body's own origin by default (no auto-configured anchor).
    DistanceJoint() { SetAutoConfigureConnectedAnchor(false); }
    /// Units between the anchors; with auto-configuration it is measured each time the
    /// Box2D joint is created. Applied live.
    float distance() const { return m_distance; }
    void SetDistance(float distance);
    /// A rope: the bodies may come closer than `distance`. Applied live.
    bool maxDistanceOnly() const { return m_maxDistanceOnly; }
    void SetMaxDistanceOnly(bool maxOnly);
    /// Whether `distance` is measured when the joint is created (default true).
    bool autoConfigureDistance() const { return m_autoDistance; }
    void SetAutoConfigureDistance(bool autoConfigure) { m_autoDistance = autoConfigure; }

protected:
    b2Joint* CreateJoint(b2Body* own, b2Body* other, Vec2 worldAnchor, Vec2 worldConnectedAnchor) override;

private:
    void ApplyLengths();
    float m_distance = 1.0f;
    bool m_maxDistanceOnly = false;
    bool m_autoDistance = true;
};

}  // namespace ka
