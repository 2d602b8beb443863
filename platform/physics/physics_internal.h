// SPDX-License-Identifier: MIT
#pragma once
// Inside the physics module only: Box2D conversions and the physics world's private
// state. Game code includes the public headers, never this one (it pulls in Box2D).
#include <box2d/box2d.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/object.h"
#include "platform/time/time_state.h"

namespace ka {

class Collider;
class Joint;
class PointEffector;
class RigidBody;

inline b2Vec2 ToB2(Vec2 v) { return b2Vec2(v.x, v.y); }
inline Vec2 ToVec(const b2Vec2& v) { return Vec2(v.x, v.y); }

/// The collider a fixture belongs to (its user data); Box2D offers no const accessor.
inline Collider* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

/// Smallest shape area handed to Box2D; its mass code asserts on near-zero areas.
constexpr float kMinShapeArea = 1e-6f;

/// A collider's shape request: where the object's frame sits in the body's frame, the
/// object's world scale, and the resulting shape (or why there is none).
struct ColliderShapeBuilder {
    b2Transform placement;  // object frame -> body frame (rotation and translation)
    Vec2 scale{1, 1};       // object's world scale
    b2PolygonShape polygon;
    b2CircleShape circle;
    b2Shape* shape = nullptr;
    std::string error;
};

/// Validates points for b2PolygonShape::Set the way Box2D will treat them (welding,
/// hull, area); false with a reason when Box2D would assert.
bool ValidateBox2dPolygon(const b2Vec2* points, int count, std::string& error);

/// One Box2D contact callback, recorded for dispatch after the step. `normal` and the
/// velocities follow Box2D's order: normal from a towards b, relative velocity = b − a.
struct ContactRecord {
    bool trigger = false;
    bool began = false;
    Ref<Collider> a;
    Ref<Collider> b;
    ObjectId idA;
    ObjectId idB;
    int pointCount = 0;
    Vec2 points[2];
    Vec2 normal;
    Vec2 relativeVelocity;
};

/// An overlapping trigger pair, for the once-per-step stay callbacks.
struct TriggerPair {
    Ref<Collider> a;
    Ref<Collider> b;
    ObjectId idA;
    ObjectId idB;
};

struct PhysicsWorld::Impl : public b2ContactFilter, public b2ContactListener, public b2DestructionListener {
    explicit Impl(PhysicsWorld& owner);
    ~Impl() override;

    // Box2D callbacks: record only, never touch the world.
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

    void Record(b2Contact* contact, bool began);
    void RegisterBody(RigidBody* body);
    void UnregisterBody(RigidBody* body);
    void RemoveMove(RigidBody* body);
    void AddPendingJoint(Joint* joint);
    void RetryPendingJoints();
    void RegisterEffector(PointEffector* effector);
    void UnregisterEffector(PointEffector* effector);
    void SortBodies();
    void WriteBack();
    void Dispatch();
    void DispatchTrigger(const ContactRecord& r);
    void DispatchStays();
    void DispatchContact(const ContactRecord& r);
    void AssertUnlocked(const char* what) const;
    bool Collides(int layerA, int layerB) const { return (collideMask[layerA] >> layerB) & 1u; }
    void RefilterLayers(int a, int b);
    template <class Fn>
    void Query(const b2AABB& box, Fn&& fn) const;

    PhysicsWorld& owner;
    b2World world;
    b2Body* ground = nullptr;  // static, no fixtures: the other end of world-anchored joints
    std::uint32_t collideMask[32];
    bool locked = false;          // inside b2World::Step
    bool needPairUpdate = false;  // proxies moved or re-filtered outside the step

    std::vector<ContactRecord> queue;        // filled by callbacks
    std::vector<ContactRecord> dispatching;  // the batch being handed out
    std::vector<TriggerPair> overlaps;
    std::vector<RigidBody*> bodies;  // every created body, parents before children
    bool bodiesDirty = false;
    std::vector<RigidBody*> moved;  // bodies with a kinematic move for the next step
    std::vector<PointEffector*> effectors;
    std::vector<Ref<Joint>> pendingJoints;
    std::vector<b2Body*> effectorScratch;
    Collision scratch;  // reused for every contact callback
};

template <class Fn>
void PhysicsWorld::Impl::Query(const b2AABB& box, Fn&& fn) const {
    struct Callback : b2QueryCallback {
        std::remove_reference_t<Fn>* fn = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            (*fn)(f);
            return true;
        }
    } cb;
    cb.fn = &fn;
    world.QueryAABB(&cb, box);
}

}  // namespace ka
