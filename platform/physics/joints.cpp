// SPDX-License-Identifier: MIT
#include "platform/physics/joints.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/physics/physics_internal.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/util/log.h"

namespace ka {

namespace {
// Turns joint settings into live Box2D joints and keeps the two in step. `Joint` owns the shared
// life cycle: activation and changes to the connection or anchors lead to `Recreate`, which drops
// the old Box2D joint and lets `TryCreate` work out bodies and world anchors before the subclass's
// `CreateJoint` builds the joint. When a needed body does not exist yet, the joint is queued with
// the physics world for a retry. Hinge limits and motor, and distance lengths, are instead written
// straight to the live joint, and are kept in members for the next creation.
PhysicsWorld::Impl& ImplOf(const Component& c) { return c.world().physics().impl(); }

RigidBody* OwnBody(const Joint& j) {
    for (auto& c : j.gameObject()->components())
        if (auto* rb = dynamic_cast<RigidBody*>(c.get())) return rb;
    return nullptr;
}
}  // namespace

// ---------------------------------------------------------------- Joint

Joint::~Joint() {
    // Set first so that `Recreate` and `TryCreate` refuse from here on: the subclass part is
    // already gone, and `CreateJoint` is pure virtual at this level.
    m_dying = true;
    if (gameObject()) DestroyJoint();
}

RigidBody* Joint::attachedRigidbody() const { return OwnBody(*this); }

void Joint::OnActiveChanged(bool active) {
    m_active = active;
    if (active)
        Recreate();
    else
        DestroyJoint();
}

void Joint::SetConnectedBody(RigidBody* body) {
    // The flag matters when the old body has died: the reference reads null but `m_connectedSet`
    // is still true, so passing null gets past this test and ties the joint to the ground.
    if (body == m_connected.get() && m_connectedSet == (body != nullptr)) return;
    m_connected = body;
    m_connectedSet = body != nullptr;
    // Must come before `Recreate`, so that a hinge takes a fresh reference angle for the new pair
    // of bodies.
    ConnectionChanged();
    // Tests `m_active`, not `m_joint`: a joint that broke or is still waiting has no Box2D joint,
    // yet should be made now.
    if (m_active) Recreate();
}

void Joint::SetAnchor(Vec2 localAnchor) {
    if (!localAnchor.isFinite()) {
        Log::Warning("joint on '" + gameObject()->name + "': anchor must be finite; kept the old one");
        return;
    }
    m_anchor = localAnchor;
    if (m_joint) Recreate();  // Box2D joints cannot move their anchors
}

void Joint::SetConnectedAnchor(Vec2 anchor) {
    if (!anchor.isFinite()) {
        Log::Warning("joint on '" + gameObject()->name + "': connected anchor must be finite; kept the old one");
        return;
    }
    m_connectedAnchor = anchor;
    // With auto-configuration on, `TryCreate` would overwrite this value, so rebuilding would gain
    // nothing.
    if (m_joint && !m_autoConnectedAnchor) Recreate();
}

// Takes effect at the next creation; a live joint keeps its present anchors.
void Joint::SetAutoConfigureConnectedAnchor(bool autoConfigure) { m_autoConnectedAnchor = autoConfigure; }

void Joint::SetEnableCollision(bool enable) {
    if (enable == m_enableCollision) return;
    m_enableCollision = enable;
    if (m_joint) Recreate();
}

void Joint::Recreate() {
    DestroyJoint();
    if (!m_active || m_dying) return;
    if (!TryCreate()) ImplOf(*this).AddPendingJoint(this);
}

// False while a body it needs has not been created yet (it is retried then).
bool Joint::TryCreate() {
    // True means "do not retry", not "a joint exists": the refusals below return it too, so they
    // are not queued.
    if (!m_active || m_dying || m_joint) return true;
    PhysicsWorld::Impl& s = ImplOf(*this);
    RigidBody* own = OwnBody(*this);
    if (!own) {
        if (!m_warned) Log::Warning("joint on '" + gameObject()->name + "' needs a RigidBody on the same object");
        m_warned = true;
        return true;
    }
    if (!own->body()) return false;
    RigidBody* conn = m_connected.get();
    if (m_connectedSet && !conn) return true;  // the connected body is gone: stay broken
    if (conn == own) {
        if (!m_warned) Log::Warning("joint on '" + gameObject()->name + "' is connected to its own body");
        m_warned = true;
        return true;
    }
    if (conn && !conn->body()) return false;
    b2Body* other = conn ? conn->body() : s.ground;
    Vec2 worldAnchor = transform().TransformPoint(m_anchor);
    // Example with no rotation and unit scale: own object at (5, 2) and anchor (1, 0) give world
    // (6, 2). A connected object at (4, 2) then stores (2, 0), while the ground stores (6, 2).
    if (m_autoConnectedAnchor)
        m_connectedAnchor = conn ? conn->transform().InverseTransformPoint(worldAnchor) : worldAnchor;
    Vec2 worldConnected = conn ? conn->transform().TransformPoint(m_connectedAnchor) : m_connectedAnchor;
    // The setters check local values only; poses and scales can still turn them non-finite here.
    if (!worldAnchor.isFinite() || !worldConnected.isFinite()) {
        Log::Warning("joint on '" + gameObject()->name + "': anchors are not finite; no joint");
        return true;
    }
    s.AssertUnlocked("a joint was created");
    m_joint = CreateJoint(own->body(), other, worldAnchor, worldConnected);
    return true;
}

void Joint::DestroyJoint() {
    if (!m_joint) return;
    PhysicsWorld::Impl& s = ImplOf(*this);
    s.AssertUnlocked("a joint was destroyed");
    s.world.DestroyJoint(m_joint);
    // Box2D has freed the joint, so the pointer must be cleared; that also makes a second call
    // harmless.
    m_joint = nullptr;
}

// ---------------------------------------------------------------- HingeJoint

namespace {
// Limits of 30 and -45 degrees become lo = -0.785 and hi = 0.524; Box2D requires lower <= upper.
void SortedRadians(JointAngleLimits l, float& lo, float& hi) {
    lo = std::min(l.min, l.max) * kDeg2Rad;
    hi = std::max(l.min, l.max) * kDeg2Rad;
}
}  // namespace

b2Joint* HingeJoint::CreateJoint(b2Body* own, b2Body* other, Vec2 worldAnchor, Vec2 worldConnectedAnchor) {
    b2RevoluteJointDef def;
    def.bodyA = own;
    def.bodyB = other;
    def.localAnchorA = own->GetLocalPoint(ToB2(worldAnchor));
    def.localAnchorB = other->GetLocalPoint(ToB2(worldConnectedAnchor));
    // Taken once per connection, so disabling and enabling does not move the zero. With own at 10
    // and other at 40 degrees the reference is 30; if the joint is remade with other at 60, the
    // angle reads 20 and the limits still mean the same pose.
    if (!m_hasReference) {
        m_referenceRadians = other->GetAngle() - own->GetAngle();
        m_hasReference = true;
    }
    def.referenceAngle = m_referenceRadians;
    def.enableLimit = m_useLimits;
    SortedRadians(m_limits, def.lowerAngle, def.upperAngle);
    def.enableMotor = m_useMotor;
    def.motorSpeed = m_motor.motorSpeed * kDeg2Rad;
    def.maxMotorTorque = m_motor.maxMotorTorque;
    def.collideConnected = enableCollision();
    // Cast to `Joint*` first, so the stored address is that of the base and can be read back as a
    // `Joint*` for either subclass.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(static_cast<Joint*>(this));
    return ImplOf(*this).world.CreateJoint(&def);
}

void HingeJoint::SetUseLimits(bool use) {
    m_useLimits = use;
    if (m_joint) static_cast<b2RevoluteJoint*>(m_joint)->EnableLimit(use);
}

void HingeJoint::SetLimits(JointAngleLimits limits) {
    if (!std::isfinite(limits.min) || !std::isfinite(limits.max)) {
        Log::Warning("hinge on '" + gameObject()->name + "': limits must be finite; kept the old ones");
        return;
    }
    m_limits = limits;
    if (!m_joint) return;
    float lo, hi;
    SortedRadians(limits, lo, hi);
    static_cast<b2RevoluteJoint*>(m_joint)->SetLimits(lo, hi);
}

void HingeJoint::SetUseMotor(bool use) {
    m_useMotor = use;
    if (m_joint) static_cast<b2RevoluteJoint*>(m_joint)->EnableMotor(use);
}

void HingeJoint::SetMotor(JointMotor motor) {
    if (!std::isfinite(motor.motorSpeed) || !std::isfinite(motor.maxMotorTorque) || motor.maxMotorTorque < 0.0f) {
        Log::Warning("hinge on '" + gameObject()->name + "': motor must be finite with a torque >= 0");
        return;
    }
    m_motor = motor;
    if (!m_joint) return;
    auto* j = static_cast<b2RevoluteJoint*>(m_joint);
    j->SetMotorSpeed(motor.motorSpeed * kDeg2Rad);
    j->SetMaxMotorTorque(motor.maxMotorTorque);
}

float HingeJoint::angle() const {
    return m_joint ? static_cast<b2RevoluteJoint*>(m_joint)->GetJointAngle() * kRad2Deg : 0.0f;
}

float HingeJoint::jointSpeed() const {
    return m_joint ? static_cast<b2RevoluteJoint*>(m_joint)->GetJointSpeed() * kRad2Deg : 0.0f;
}

float HingeJoint::referenceAngle() const { return m_referenceRadians * kRad2Deg; }

float HingeJoint::separation() const {
    if (!m_joint) return 0.0f;
    return (m_joint->GetAnchorB() - m_joint->GetAnchorA()).Length();
}

// ---------------------------------------------------------------- DistanceJoint

b2Joint* DistanceJoint::CreateJoint(b2Body* own, b2Body* other, Vec2 worldAnchor, Vec2 worldConnectedAnchor) {
    // Overwrites any distance set earlier: anchors at (0, 0) and (3, 4) give 5.
    if (m_autoDistance) m_distance = Vec2::Distance(worldAnchor, worldConnectedAnchor);
    b2DistanceJointDef def;
    def.bodyA = own;
    def.bodyB = other;
    def.localAnchorA = own->GetLocalPoint(ToB2(worldAnchor));
    def.localAnchorB = other->GetLocalPoint(ToB2(worldConnectedAnchor));
    // A def with only `length` holds nothing: the limits do the holding.
    def.length = m_distance;
    def.maxLength = m_distance;
    // For a distance of 3, a rod gets the range 3 to 3 and a rope 0 to 3.
    def.minLength = m_maxDistanceOnly ? 0.0f : m_distance;
    // Zero stiffness turns the spring off, leaving the limits as the only constraint.
    def.stiffness = 0.0f;
    def.damping = 0.0f;
    def.collideConnected = enableCollision();
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(static_cast<Joint*>(this));
    return ImplOf(*this).world.CreateJoint(&def);
}

void DistanceJoint::ApplyLengths() {
    if (!m_joint) return;
    auto* j = static_cast<b2DistanceJoint*>(m_joint);
    // Box2D clamps each limit against the other, so open the range before setting it.
    j->SetMinLength(0.0f);
    // The maximum goes before the final minimum: growing a rod from 2 to 5, a minimum of 5 set
    // first would be clamped to 2.
    j->SetMaxLength(m_distance);
    j->SetMinLength(m_maxDistanceOnly ? 0.0f : m_distance);
    j->SetLength(m_distance);
    // Sleeping bodies are not solved, so without waking them the new length would go unnoticed.
    j->GetBodyA()->SetAwake(true);
    j->GetBodyB()->SetAwake(true);
}

void DistanceJoint::SetDistance(float distance) {
    if (!std::isfinite(distance) || distance < 0.0f) {
        Log::Warning("distance joint on '" + gameObject()->name + "': distance must be finite and >= 0");
        return;
    }
    // Lasts only until the next creation if `m_autoDistance` is on, since the length is then
    // measured again.
    m_distance = distance;
    ApplyLengths();
}

void DistanceJoint::SetMaxDistanceOnly(bool maxOnly) {
    m_maxDistanceOnly = maxOnly;
    ApplyLengths();
}

}  // namespace ka
