// SPDX-License-Identifier: MIT
#pragma once
// A Box2D body on a scene object. Units: world units, seconds, kilograms; angles in
// degrees (angular velocity in degrees per second); torques in Box2D units (N·m).
#include <cstdint>
#include <vector>

#include "platform/physics/physics_world.h"
#include "platform/scene/component.h"
#include "platform/util/math.h"

class b2Body;
class b2Joint;

namespace ka {

class Collider;

enum class BodyType { Dynamic, Kinematic, Static };

enum class ForceMode { Force, Impulse };

/// Constraint flags, combined with `|`.
namespace RigidbodyConstraints {
constexpr int None = 0;
constexpr int FreezePositionX = 1;
constexpr int FreezePositionY = 2;
constexpr int FreezeRotation = 4;
constexpr int FreezePosition = FreezePositionX | FreezePositionY;
constexpr int FreezeAll = FreezePositionX | FreezePositionY | FreezeRotation;
}  // namespace RigidbodyConstraints

/// The Box2D body is created when the component first becomes active, at the object's
/// world pose, and disabled while the object is inactive or the component disabled.
/// Colliders on this object and on children without a body of their own are its
/// fixtures. A child object with its own RigidBody is an independent body (ragdolls);
/// physics writes world poses back to the transforms after every step.
/// Setters may be called any time outside the Box2D step; before the body exists they
/// are kept and applied when it is created.
class RigidBody : public Component {
public:
    RigidBody();
    ~RigidBody() override;

    BodyType bodyType() const { return m_type; }
    /// Dynamic, kinematic or static; outside the step.
    void SetBodyType(BodyType type);

    /// Total mass in kg (default 1), independent of collider sizes: colliders only shape
    /// the centre of mass and inertia. Kept when colliders are rebuilt.
    float mass() const;
    void SetMass(float kg);
    /// When set, the mass follows collider densities × areas instead of `mass`.
    bool useAutoMass() const { return m_autoMass; }
    void SetUseAutoMass(bool autoMass);

    /// Linear damping (Box2D's), 1/s; default 0.
    float drag() const { return m_drag; }
    void SetDrag(float drag);
    /// Angular damping (Box2D's), 1/s; default 0.05.
    float angularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float angularDrag);
    /// Multiplier of the world gravity (Box2D's gravity scale).
    float gravityScale() const { return m_gravityScale; }
    void SetGravityScale(float scale);
    /// Continuous collision against other dynamic bodies (projectiles).
    bool isBullet() const { return m_bullet; }
    void SetBullet(bool bullet);

    /// Frozen axes (RigidbodyConstraints flags). Rotation uses Box2D's fixed rotation; a
    /// position axis is held by a joint to a static ground body at the body's centre of
    /// mass, so the solver keeps it. Zero restores free motion.
    int constraints() const { return m_constraints; }
    void SetConstraints(int flags);

    /// Bodies with the same non-zero group never collide (the parts of one fighter).
    int collisionGroup() const { return m_group; }
    void SetCollisionGroup(int group);

    /// Linear velocity of the body origin, units/s.
    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    /// Angular velocity, degrees/s (counter-clockwise positive).
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    /// World position of the body origin (the object's pivot).
    Vec2 position() const;
    /// World rotation in degrees, not wrapped.
    float rotation() const;
    /// Teleports the body (and writes its object's transform). Outside the step only;
    /// never use it for per-step motion, use MovePosition.
    void SetPosition(Vec2 position);
    void SetRotation(float degrees);

    /// For the next step only, the velocity that reaches `target` in one step, with
    /// gravity and linear drag off for that step; contacts and joints still act, so it
    /// may fall short. The last call before a step wins. Afterwards the velocity stays as
    /// the solver left it (a kinematic body gets its previous velocity back).
    void MovePosition(Vec2 target);
    /// For the next step only, the angular velocity that reaches `degrees` in one step
    /// (target minus current, not wrapped). Rotation only: gravity and linear motion act
    /// as usual. The last call before a step wins.
    void MoveRotation(float degrees);

    /// Force (N, acts over the next step) or impulse (N·s, changes the velocity at once)
    /// through the centre of mass, in world axes. Wakes the body.
    void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
    /// As AddForce, with `force` given in the body's own axes.
    void AddRelativeForce(Vec2 localForce, ForceMode mode = ForceMode::Force);
    /// As AddForce, applied at a world point (so it also turns the body).
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
    /// Torque (N·m over the next step) or angular impulse, Box2D (radian) units. Wakes.
    void AddTorque(float torque, ForceMode mode = ForceMode::Force);

    /// Wakes a sleeping body.
    void WakeUp();
    /// False while Box2D lets the body sleep (and before it exists).
    bool isAwake() const;
    /// World position of the centre of mass.
    Vec2 centerOfMass() const;

    /// Engine internal: the Box2D body, null until the component first became active.
    b2Body* body() const { return m_body; }

    /// Creates the body on first activation, then enables and disables it.
    void OnActiveChanged(bool activeAndEnabled) override;
    /// Teleports the body to its object's new pose (never inside the Box2D step).
    void OnTransformChanged(bool scaleChanged) override;

private:
    friend class Collider;
    friend class PhysicsWorld;
    friend struct PhysicsWorld::Impl;

    PhysicsWorld& physics() const;
    void CreateBody();
    void AdoptColliders();
    void ApplyMass();
    void ApplyConstraints();
    void DestroyConstraintJoint();
    void BeginMoveStep();
    void EndMoveStep();
    void QueueMove();
    void SyncBodyToTransform();
    void WritePoseToTransform();

    b2Body* m_body = nullptr;
    b2Joint* m_constraintJoint = nullptr;  // holds frozen position axes
    std::vector<Collider*> m_colliders;    // colliders whose fixtures live on this body
    BodyType m_type = BodyType::Dynamic;
    float m_mass = 1.0f;
    bool m_autoMass = false;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    float m_gravityScale = 1.0f;
    bool m_bullet = false;
    int m_constraints = RigidbodyConstraints::None;
    int m_group = 0;
    Vec2 m_initialVelocity;
    float m_initialAngularVelocity = 0.0f;  // degrees/s, applied at creation

    // Per-step kinematic moves, consumed by the next step.
    bool m_moveQueued = false;
    bool m_hasPositionMove = false;
    bool m_hasRotationMove = false;
    Vec2 m_targetPosition;
    float m_targetRotation = 0.0f;        // degrees
    Vec2 m_savedVelocity;                 // kinematic bodies get it back after the move step
    float m_savedAngularVelocity = 0.0f;  // radians/s, likewise
    bool m_dying = false;
    int m_depth = 0;  // tree depth, for parents-first write-back
};

}  // namespace ka
