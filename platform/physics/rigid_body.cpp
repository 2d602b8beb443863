// SPDX-License-Identifier: MIT
#include "platform/physics/rigid_body.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/physics/collider.h"
#include "platform/physics/physics_internal.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/util/assert.h"
#include "platform/util/log.h"

namespace ka {

namespace {

// Drives one Box2D body from a component's settings and keeps it in line with the object's
// transform. Settings are stored in fields and copied to the body when there is one, so values set
// earlier take effect in CreateBody. Mass comes from the attached fixtures and frozen axes are
// anchored at the centre of mass, so fixtures, mass and constraints are applied in that order.
// Moves towards a target are queued and run through BeginMoveStep before the Box2D step and
// EndMoveStep after it. Non-finite input is refused with a warning. Angles are degrees here and
// radians in Box2D.
constexpr float kStep = TimeState::kFixedDeltaTime;

b2BodyType ToB2Type(BodyType t) {
    switch (t) {
        case BodyType::Dynamic:
            return b2_dynamicBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
    }
    // Reached when the value is none of the named types; such a body is treated as dynamic.
    return b2_dynamicBody;
}

bool Finite(float v) { return std::isfinite(v); }

// Returns void so that a setter can warn and leave in one statement: return Refuse(...).
void Refuse(const RigidBody& rb, const char* what) {
    Log::Warning(std::string("rigid body on '") + rb.gameObject()->name + "': " + what);
}

// Inertia about the body origin for Box2D, which subtracts mass·|c|² again and asserts
// that what is left is positive: nudge it up when float rounding would eat it.
float SafeOriginInertia(float mass, b2Vec2 center, float centroidInertia) {
    // Written as a negated comparison so that NaN fails it too. An inertia of 0 makes Box2D give
    // the body no response to torque.
    if (!(centroidInertia > 0.0f) || !std::isfinite(centroidInertia)) return 0.0f;
    float shift = mass * b2Dot(center, center);
    float inertia = centroidInertia + shift;
    // With mass 1 and a centre 1000 units off, the shift is 1000000 and an inertia of 0.01 is lost
    // in float rounding, leaving 0. The first nudge makes it about 1000100, which leaves about
    // 100.
    for (int i = 0; i < 16 && !(inertia - mass * b2Dot(center, center) > 0.0f); ++i)
        inertia = inertia * 1.0001f + centroidInertia;
    return (inertia - mass * b2Dot(center, center) > 0.0f) ? inertia : 0.0f;
}

}  // namespace

RigidBody::RigidBody() { AddKind(kRigidBodyKind); }

PhysicsWorld& RigidBody::physics() const { return world().physics(); }

RigidBody::~RigidBody() {
    // Set first, so that a walk over the objects looking for a body passes this one over while it
    // is being taken apart.
    m_dying = true;
    if (!gameObject()) return;
    PhysicsWorld::Impl& s = physics().impl();
    s.AssertUnlocked("a rigid body was destroyed");
    s.UnregisterBody(this);
    std::vector<Collider*> colliders;
    // The list is moved out so that both loops below work on a fixed copy while the colliders are
    // detached.
    colliders.swap(m_colliders);
    for (Collider* c : colliders) {
        c->DestroyFixture();
        c->m_attachedBody = nullptr;
    }
    // Must come before DestroyBody, which would free this joint as well; it carries no user data,
    // so the destruction listener could not clear our pointer.
    DestroyConstraintJoint();
    if (m_body) {
        // Box2D drops the body's joints (the destruction listener tells their components).
        s.world.DestroyBody(m_body);
        m_body = nullptr;
    }
    // Colliders that stay behind move to the next body up, or to a static body.
    if (!gameObject()->destroying())
        for (Collider* c : colliders) c->Rebuild();
}

// ---------------------------------------------------------------- lifetime

void RigidBody::OnActiveChanged(bool active) {
    PhysicsWorld::Impl& s = physics().impl();
    s.AssertUnlocked("a rigid body was switched");
    if (active) {
        // The first activation creates the body. Later ones reuse it, since switching off just
        // disables it.
        if (!m_body) {
            CreateBody();
            return;
        }
        SyncBodyToTransform();  // the object may have moved while we were off
        m_body->SetEnabled(true);
        m_body->SetAwake(true);  // a reused object starts awake: it may land in a trigger
        // Enabling creates the broad-phase proxies outside a step; the flag lets their contacts
        // begin in the next step.
        s.needPairUpdate = true;
    } else if (m_body) {
        m_body->SetEnabled(false);  // ends its contacts: EndContact is queued
        s.RemoveMove(this);
        // The flags must match the list just edited: with m_moveQueued left set, QueueMove would
        // not add this body again.
        m_moveQueued = m_hasPositionMove = m_hasRotationMove = false;
    }
}

void RigidBody::CreateBody() {
    PhysicsWorld::Impl& s = physics().impl();
    Vec2 pos = transform().position();
    float rot = transform().rotation();
    if (!pos.isFinite() || !Finite(rot)) {
        Refuse(*this, "object pose is not finite; body created at the origin");
        pos = {};
        rot = 0.0f;
    }
    b2BodyDef def;
    def.type = ToB2Type(m_type);
    def.position = ka::ToB2(pos);
    def.angle = rot * kDeg2Rad;
    // Holds what SetVelocity was given before there was a body.
    def.linearVelocity = ka::ToB2(m_initialVelocity);
    // Fixed rotation alone would not stop a spin handed to Box2D from outside, so a frozen body
    // starts with none.
    def.angularVelocity =
        (m_constraints & RigidbodyConstraints::FreezeRotation) ? 0.0f : m_initialAngularVelocity * kDeg2Rad;
    def.linearDamping = m_drag;
    def.angularDamping = m_angularDrag;
    def.gravityScale = m_gravityScale;
    def.bullet = m_bullet;
    def.fixedRotation = (m_constraints & RigidbodyConstraints::FreezeRotation) != 0;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    m_body = s.world.CreateBody(&def);
    s.RegisterBody(this);
    // The order matters: ApplyMass reads the fixtures created here, ApplyConstraints anchors at
    // the centre of mass that ApplyMass sets, and waiting joints are tried last, when the body is
    // complete.
    AdoptColliders();
    ApplyMass();
    ApplyConstraints();
    s.RetryPendingJoints();
}

// Colliders on this object and below it (down to the next object with its own body)
// move onto this body.
void RigidBody::AdoptColliders() {
    struct Walker {
        RigidBody* self;
        void Walk(GameObject* o) {
            // This object is exempt from the check because its own body is the one adopting. Below
            // it, an object with another live body ends the walk for its whole subtree.
            if (o != self->gameObject())
                for (auto& c : o->components())
                    if (auto* rb = dynamic_cast<RigidBody*>(c.get()); rb && !rb->m_dying) return;
            const auto& list = o->components();
            // An index loop, so it does not hold iterators into the component list while Rebuild
            // runs.
            for (std::size_t i = 0; i < list.size(); ++i)
                if (auto* col = dynamic_cast<Collider*>(list[i].get()); col && col->m_active) col->Rebuild();
            for (GameObject* child : o->children()) Walk(child);
        }
    } walker{this};
    walker.Walk(gameObject());
}

void RigidBody::SyncBodyToTransform() {
    if (!m_body) return;
    Vec2 pos = transform().position();
    float rot = transform().rotation();
    if (!pos.isFinite() || !Finite(rot)) {
        Refuse(*this, "object pose is not finite; body not moved");
        return;
    }
    b2Vec2 p = ka::ToB2(pos);
    float a = rot * kDeg2Rad;
    // An exact comparison is intended: an unchanged pose leaves early and spares the joint rebuild
    // and the pair search.
    if (p == m_body->GetPosition() && a == m_body->GetAngle()) return;
    m_body->SetTransform(p, a);
    // Frozen axes hold the new place, not the old one.
    if (m_constraints & RigidbodyConstraints::FreezePosition) ApplyConstraints();
    physics().impl().needPairUpdate = true;
}

// The way back from Box2D, with radians turned into degrees: 1.5708 becomes about 90. Needs a live
// body; CreateBody registers the component for WriteBack after creating one.
void RigidBody::WritePoseToTransform() {
    transform().SetWorldPoseSilently(ka::ToVec(m_body->GetPosition()), m_body->GetAngle() * kRad2Deg);
}

void RigidBody::OnTransformChanged(bool scaleChanged) {
    PhysicsWorld::Impl& s = physics().impl();
    if (scaleChanged) s.bodiesDirty = true;  // a re-parent arrives as a scale change
    // Nothing to move yet; CreateBody reads the transform when its time comes.
    if (!m_body) return;
    s.AssertUnlocked("a body's transform was assigned");
    transform().ForgetPreviousPose();  // a teleport is drawn where it lands
    SyncBodyToTransform();
}

// ---------------------------------------------------------------- mass

void RigidBody::ApplyMass() {
    // Box2D gives static and kinematic bodies no mass, so there is nothing to set.
    if (!m_body || m_type != BodyType::Dynamic) return;
    // Shape mass from the fixtures: solid ones by density, or all of them at unit density
    // when no solid one weighs anything (a trigger-only body still gets an inertia).
    auto accumulate = [&](bool solidOnly) {
        b2MassData sum{};
        sum.center.SetZero();
        for (b2Fixture* f = m_body->GetFixtureList(); f; f = f->GetNext()) {
            const Collider* c = ColliderOf(f);
            float density = 1.0f;
            if (solidOnly) {
                if (f->IsSensor() || !c) continue;
                density = c->density();
                // Negated so that a NaN density is skipped along with zero and negative ones.
                if (!(density > 0.0f)) continue;
            }
            b2MassData md;
            f->GetShape()->ComputeMass(&md, density);
            sum.mass += md.mass;
            // Centres are summed weighted by mass and divided by the total further down: masses 1
            // and 3 at x = 0 and x = 4 give 12 / 4 = 3.
            sum.center += md.mass * md.center;
            sum.I += md.I;
        }
        return sum;
    };
    b2MassData shape = accumulate(true);
    if (!(shape.mass > 0.0f)) shape = accumulate(false);

    b2MassData data{};
    // Auto mass takes what the shapes weigh, or 1 when they weigh nothing, as Box2D needs a
    // positive mass for a dynamic body.
    data.mass = m_autoMass ? (shape.mass > 0.0f ? shape.mass : 1.0f) : m_mass;
    data.center.SetZero();
    data.I = 0.0f;
    if (shape.mass > 0.0f) {
        data.center = (1.0f / shape.mass) * shape.center;
        // Moves the inertia from the body origin to the centre of mass and scales it to the mass
        // in use. Shape mass 4, inertia 10 and a centre 1 unit off give 10 - 4 = 6; for a body of
        // mass 2 that becomes 3, and 3 + 2 = 5 about the origin.
        float centroidInertia = (shape.I - shape.mass * b2Dot(data.center, data.center)) * (data.mass / shape.mass);
        data.I = SafeOriginInertia(data.mass, data.center, centroidInertia);
    }
    m_body->SetMassData(&data);
}

float RigidBody::mass() const {
    // With auto mass the true figure is in the Box2D body. Before there is one, or for other body
    // types, the stored value is returned.
    if (m_autoMass && m_body && m_type == BodyType::Dynamic) return m_body->GetMass();
    return m_mass;
}

void RigidBody::SetMass(float kg) {
    if (!Finite(kg) || kg <= 0.0f) {
        Refuse(*this, "mass must be positive and finite; kept the old one");
        return;
    }
    // Stored even while auto mass is on, but ApplyMass goes on using the shapes until auto mass is
    // turned off.
    m_mass = kg;
    if (m_body) {
        physics().impl().AssertUnlocked("a mass was set");
        ApplyMass();
    }
}

void RigidBody::SetUseAutoMass(bool autoMass) {
    m_autoMass = autoMass;
    if (m_body) ApplyMass();
}

// ---------------------------------------------------------------- settings

void RigidBody::SetBodyType(BodyType type) {
    if (type == m_type) return;
    m_type = type;
    if (!m_body) return;
    physics().impl().AssertUnlocked("a body type was changed");
    // SetType recomputes the mass from the fixtures, so ours is put back after it. The axis joint
    // exists for dynamic bodies alone, so ApplyConstraints drops or rebuilds it to suit.
    m_body->SetType(ToB2Type(type));
    ApplyMass();
    ApplyConstraints();
}

void RigidBody::SetDrag(float drag) {
    if (!Finite(drag) || drag < 0.0f) return Refuse(*this, "drag must be finite and not negative");
    // The field is kept as well as the body's value, because EndMoveStep restores the damping from
    // it after a queued move.
    m_drag = drag;
    if (m_body) m_body->SetLinearDamping(drag);
}

void RigidBody::SetAngularDrag(float angularDrag) {
    if (!Finite(angularDrag) || angularDrag < 0.0f)
        return Refuse(*this, "angular drag must be finite and not negative");
    m_angularDrag = angularDrag;
    if (m_body) m_body->SetAngularDamping(angularDrag);
}

void RigidBody::SetGravityScale(float scale) {
    if (!Finite(scale)) return Refuse(*this, "gravity scale must be finite");
    m_gravityScale = scale;
    if (m_body) {
        m_body->SetGravityScale(scale);
        // A sleeping body is not integrated and would hang where it is despite the new scale.
        m_body->SetAwake(true);
    }
}

void RigidBody::SetBullet(bool bullet) {
    m_bullet = bullet;
    // Box2D then checks the body continuously against other moving bodies too, which costs time
    // but stops fast ones from passing through.
    if (m_body) m_body->SetBullet(bullet);
}

void RigidBody::SetCollisionGroup(int group) {
    if (group == m_group) return;
    m_group = group;
    for (Collider* c : m_colliders) {
        // The contact filter compares colliders, not bodies, so each collider carries a copy of
        // the group.
        c->m_group = group;
        // Makes Box2D filter the existing contacts again; needPairUpdate below takes care of pairs
        // that are newly allowed.
        if (c->m_fixture) c->m_fixture->Refilter();
    }
    if (m_body) physics().impl().needPairUpdate = true;
}

// ---------------------------------------------------------------- constraints

void RigidBody::SetConstraints(int flags) {
    // Drops bits that are not constraint flags, so they cannot register as a change.
    flags &= RigidbodyConstraints::FreezeAll;
    // XOR leaves the bits that differ. Freezing X on a body whose rotation is already frozen
    // leaves the X bit alone, so the mass is not redone.
    int changed = flags ^ m_constraints;
    if (!changed) return;
    m_constraints = flags;
    if (!m_body) return;
    physics().impl().AssertUnlocked("constraints were changed");
    if (changed & RigidbodyConstraints::FreezeRotation) {
        // Box2D resets the mass data here; ours goes back on top.
        m_body->SetFixedRotation((flags & RigidbodyConstraints::FreezeRotation) != 0);
        ApplyMass();
    }
    if (changed & RigidbodyConstraints::FreezePosition) ApplyConstraints();
    // A body that fell asleep while held has to notice that an axis is free again.
    m_body->SetAwake(true);
}

void RigidBody::DestroyConstraintJoint() {
    if (!m_constraintJoint) return;
    physics().impl().world.DestroyJoint(m_constraintJoint);
    // An explicit DestroyJoint does not reach the destruction listener, so the pointer is cleared
    // by hand.
    m_constraintJoint = nullptr;
}

// A frozen position axis is a joint to the ground at the centre of mass: a wheel joint
// (free along the other axis, rotation free) for one axis, a revolute joint for both.
void RigidBody::ApplyConstraints() {
    // Starts from nothing on each call, so calling again after a teleport moves the anchor to the
    // new place.
    DestroyConstraintJoint();
    int frozen = m_constraints & RigidbodyConstraints::FreezePosition;
    if (!frozen || !m_body || m_type != BodyType::Dynamic) return;
    PhysicsWorld::Impl& s = physics().impl();
    b2Vec2 anchor = m_body->GetWorldCenter();
    // Both axis bits are set: the centre of mass is pinned and the body can just turn about it.
    if (frozen == RigidbodyConstraints::FreezePosition) {
        b2RevoluteJointDef def;
        def.Initialize(s.ground, m_body, anchor);
        m_constraintJoint = s.world.CreateJoint(&def);
    } else {
        // The axis given is the one that stays free: freezing X leaves (0, 1), so the body slides
        // up and down.
        b2Vec2 freeAxis = (frozen == RigidbodyConstraints::FreezePositionX) ? b2Vec2(0.0f, 1.0f) : b2Vec2(1.0f, 0.0f);
        b2WheelJointDef def;
        def.Initialize(s.ground, m_body, anchor, freeAxis);
        def.stiffness = 0.0f;  // no suspension spring: free along the axis
        def.damping = 0.0f;
        m_constraintJoint = s.world.CreateJoint(&def);
    }
}

// ---------------------------------------------------------------- motion

Vec2 RigidBody::velocity() const { return m_body ? ToVec(m_body->GetLinearVelocity()) : m_initialVelocity; }

void RigidBody::SetVelocity(Vec2 v) {
    if (!v.isFinite()) return Refuse(*this, "velocity must be finite");
    if (!m_body) {
        // Kept until CreateBody hands it to the new body.
        m_initialVelocity = v;
        return;
    }
    m_body->SetLinearVelocity(ka::ToB2(v));
}

float RigidBody::angularVelocity() const {
    return m_body ? m_body->GetAngularVelocity() * kRad2Deg : m_initialAngularVelocity;
}

void RigidBody::SetAngularVelocity(float degreesPerSecond) {
    if (!Finite(degreesPerSecond)) return Refuse(*this, "angular velocity must be finite");
    // Box2D would still turn a fixed-rotation body by a velocity set from outside.
    if (m_constraints & RigidbodyConstraints::FreezeRotation) return;
    if (!m_body) {
        m_initialAngularVelocity = degreesPerSecond;
        return;
    }
    m_body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

Vec2 RigidBody::position() const { return m_body ? ToVec(m_body->GetPosition()) : transform().position(); }

float RigidBody::rotation() const { return m_body ? m_body->GetAngle() * kRad2Deg : transform().rotation(); }

void RigidBody::SetPosition(Vec2 p) {
    if (!p.isFinite()) return Refuse(*this, "position must be finite");
    // Without a body the transform is the pose, and the body will be created from it.
    if (!m_body) {
        transform().SetPosition(p);
        return;
    }
    physics().impl().AssertUnlocked("a body was teleported");
    m_body->SetTransform(ka::ToB2(p), m_body->GetAngle());
    transform().ForgetPreviousPose();
    // The joint still holds the old anchor and would drag the body back to it.
    if (m_constraints & RigidbodyConstraints::FreezePosition) ApplyConstraints();
    physics().impl().needPairUpdate = true;
    // Updates the transform at once, so code reading it before the next step sees the new place.
    WritePoseToTransform();
}

void RigidBody::SetRotation(float degrees) {
    if (!Finite(degrees)) return Refuse(*this, "rotation must be finite");
    if (!m_body) {
        transform().SetRotation(degrees);
        return;
    }
    physics().impl().AssertUnlocked("a body was turned by teleport");
    // Turns about the body's origin, which stays where it is, not about the centre of mass.
    m_body->SetTransform(m_body->GetPosition(), degrees * kDeg2Rad);
    transform().ForgetPreviousPose();
    physics().impl().needPairUpdate = true;
    WritePoseToTransform();
}

void RigidBody::QueueMove() {
    // A position and a rotation move in the same step share one entry in the list.
    if (m_moveQueued) return;
    m_moveQueued = true;
    physics().impl().moved.push_back(this);
}

void RigidBody::MovePosition(Vec2 target) {
    if (!target.isFinite()) return Refuse(*this, "move target must be finite");
    // Without an enabled, movable body the request is dropped, not kept for later.
    if (!m_body || !m_body->IsEnabled() || m_type == BodyType::Static) return;
    m_hasPositionMove = true;
    // Records the target alone; of several calls before a step, the last one wins.
    m_targetPosition = target;
    QueueMove();
}

void RigidBody::MoveRotation(float degrees) {
    if (!Finite(degrees)) return Refuse(*this, "move rotation must be finite");
    if (!m_body || !m_body->IsEnabled() || m_type == BodyType::Static) return;
    if (m_constraints & RigidbodyConstraints::FreezeRotation) return;
    m_hasRotationMove = true;
    m_targetRotation = degrees;
    QueueMove();
}

void RigidBody::BeginMoveStep() {
    if (!m_body || !m_body->IsEnabled()) return;
    // Saved for kinematic bodies, which get their earlier velocity back in EndMoveStep.
    m_savedVelocity = ToVec(m_body->GetLinearVelocity());
    m_savedAngularVelocity = m_body->GetAngularVelocity();
    if (m_hasPositionMove) {
        // The speed that covers the gap in exactly one step: a target 0.1 units away needs 0.1 /
        // 0.02 = 5 units per second.
        b2Vec2 v = (1.0f / kStep) * (ka::ToB2(m_targetPosition) - m_body->GetPosition());
        m_body->SetLinearVelocity(v);
        // Gravity and damping would change that speed during the step and make the body miss its
        // target.
        m_body->SetGravityScale(0.0f);
        m_body->SetLinearDamping(0.0f);
    }
    if (m_hasRotationMove) {
        // Same idea for the angle: from 10 to 28 degrees is 18 degrees in 0.02 s, or 900 degrees
        // per second, held in radians.
        float w = (m_targetRotation * kDeg2Rad - m_body->GetAngle()) / kStep;
        m_body->SetAngularVelocity(w);
        m_body->SetAngularDamping(0.0f);
    }
    m_body->SetAwake(true);
}

void RigidBody::EndMoveStep() {
    if (m_body && m_body->IsEnabled()) {
        bool kinematic = m_type == BodyType::Kinematic;
        if (m_hasPositionMove) {
            // Restored from the component's fields, not from a value saved before the step.
            m_body->SetGravityScale(m_gravityScale);
            m_body->SetLinearDamping(m_drag);
            // A kinematic body has nothing to slow it and would glide on at the move speed. A
            // dynamic one keeps the velocity the solver left it with.
            if (kinematic) m_body->SetLinearVelocity(ka::ToB2(m_savedVelocity));
        }
        if (m_hasRotationMove) {
            m_body->SetAngularDamping(m_angularDrag);
            if (kinematic) m_body->SetAngularVelocity(m_savedAngularVelocity);
        }
    }
    // Cleared even when the body was disabled meanwhile, since Step empties the list next and a
    // flag left set would block later moves.
    m_moveQueued = m_hasPositionMove = m_hasRotationMove = false;
}

// ---------------------------------------------------------------- forces

void RigidBody::AddForce(Vec2 force, ForceMode mode) {
    if (!force.isFinite()) return Refuse(*this, "force must be finite");
    if (!m_body) return;
    // A force acts over the next step and an impulse at once: on a mass of 2, a force of 10 adds
    // 10 / 2 * 0.02 = 0.1 units per second, an impulse of 10 adds 5.
    if (mode == ForceMode::Force)
        m_body->ApplyForceToCenter(ka::ToB2(force), true);
    else
        m_body->ApplyLinearImpulseToCenter(ka::ToB2(force), true);
}

void RigidBody::AddRelativeForce(Vec2 localForce, ForceMode mode) {
    if (!localForce.isFinite()) return Refuse(*this, "force must be finite");
    if (!m_body) return;
    // Rotates the vector without shifting it: (1, 0) on a body turned by 90 degrees becomes (0,
    // 1).
    AddForce(ToVec(m_body->GetWorldVector(ka::ToB2(localForce))), mode);
}

void RigidBody::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode) {
    if (!force.isFinite() || !worldPoint.isFinite()) return Refuse(*this, "force and point must be finite");
    if (!m_body) return;
    // Applied off the centre of mass, the same force also turns the body.
    if (mode == ForceMode::Force)
        m_body->ApplyForce(ka::ToB2(force), ka::ToB2(worldPoint), true);
    else
        m_body->ApplyLinearImpulse(ka::ToB2(force), ka::ToB2(worldPoint), true);
}

void RigidBody::AddTorque(float torque, ForceMode mode) {
    if (!Finite(torque)) return Refuse(*this, "torque must be finite");
    if (!m_body) return;
    // A positive torque turns the body counterclockwise; on a body with frozen rotation it has no
    // effect.
    if (mode == ForceMode::Force)
        m_body->ApplyTorque(torque, true);
    else
        m_body->ApplyAngularImpulse(torque, true);
}

void RigidBody::WakeUp() {
    if (m_body) m_body->SetAwake(true);
}

bool RigidBody::isAwake() const { return m_body && m_body->IsAwake(); }

// Differs from position() when the colliders are not balanced around the object's origin.
Vec2 RigidBody::centerOfMass() const { return m_body ? ToVec(m_body->GetWorldCenter()) : transform().position(); }

}  // namespace ka
