// SPDX-License-Identifier: MIT
#pragma once
// The Box2D world of one World: gravity, the 32-layer collision matrix, the fixed step
// with its queued contact and trigger callbacks, and point, circle and ray queries.
// Box2D itself stays behind this header (the world lives in an implementation struct).
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/util/math.h"

namespace ka {

class World;
class Collider;
class RigidBody;

/// Every layer set: the default mask of queries and effectors.
constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

/// The closest collider a ray meets.
struct RaycastHit {
    Collider* collider = nullptr;
    Vec2 point;             // world point where the ray enters the collider
    Vec2 normal;            // surface normal there, unit length, pointing back at the ray
    float distance = 0.0f;  // world units from the ray's origin
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// One fixed step of 0.02 s: pending kinematic moves and effector forces, the Box2D
    /// step, body poses written back to transforms (parents first), then the queued
    /// trigger callbacks (enter/exit, then stay for every overlapping pair), then the
    /// queued contact callbacks. Called by the World once per fixed step.
    /// Hooks go to the active and enabled behaviours on the collider's object and, when
    /// its body sits on another object, on that object too. Trigger stay runs on every
    /// step a pair overlaps, the entering step included. Contacts ended outside the step
    /// (destroyed, disabled) are handed out after the next step; a trigger exit whose
    /// other collider was destroyed is dropped (the hook takes it by reference).
    void Step();

    /// Gravity in units/s² (default (0, -20)); takes effect from the next step.
    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);

    // ---- collision matrix: 32 layers, all pairs collide until told otherwise ----
    /// Stops (or, with `ignore` false, restores) contacts between layers a and b (0..31).
    /// Existing contacts are re-filtered before the next step.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    /// True when layers a and b do not collide.
    bool GetIgnoreLayerCollision(int a, int b) const;

    // ---- queries (triggers included; callable any time outside the Box2D step) ----
    // Result order: colliders of more recently created components first, since the
    // renderer paints in creation order and the newest one is the one on top.
    /// The first collider containing the world point on a layer in `layerMask`, or null.
    Collider* OverlapPoint(Vec2 point, std::uint32_t layerMask = kAllLayers) const;
    /// Every collider containing the world point on a layer in `layerMask`.
    std::vector<Collider*> OverlapPointAll(Vec2 point, std::uint32_t layerMask = kAllLayers) const;
    /// The first collider overlapping the circle (world centre, radius in units), or null.
    Collider* OverlapCircle(Vec2 center, float radius, std::uint32_t layerMask = kAllLayers) const;
    /// Every collider overlapping the circle.
    std::vector<Collider*> OverlapCircleAll(Vec2 center, float radius, std::uint32_t layerMask = kAllLayers) const;
    /// The closest collider along the ray from `origin` towards `direction` (need not be
    /// unit length) within `distance` units. A ray starting inside a collider does not
    /// report that collider.
    std::optional<RaycastHit> Raycast(Vec2 origin, Vec2 direction, float distance = 1000.0f,
                                      std::uint32_t layerMask = kAllLayers, bool hitTriggers = true) const;

    /// Every rigid body that holds a Box2D body (disabled ones included), parents first
    /// as of the last step. Valid until a body is created or destroyed; for checks that
    /// would otherwise search every object each step.
    const std::vector<RigidBody*>& bodies() const;

    /// True while the Box2D step runs (bodies must not be teleported or rebuilt then).
    bool inStep() const;
    /// The World that owns this physics world.
    World& world() const { return m_world; }

    /// Engine internal: the Box2D side, used by the physics components only.
    struct Impl;
    Impl& impl() const { return *m_impl; }

private:
    World& m_world;
    std::unique_ptr<Impl> m_impl;
};

/// Shorthands on the physics of `World::current()` for game code; each forwards to the
/// PhysicsWorld member of the same name (asserts when no World is alive).
namespace Physics {
/// Gravity in units/s².
Vec2 gravity();
/// Sets gravity in units/s²; from the next step.
void SetGravity(Vec2 gravity);
/// Stops (or restores) contacts between layers a and b.
void IgnoreLayerCollision(int a, int b, bool ignore = true);
/// True when layers a and b do not collide.
bool GetIgnoreLayerCollision(int a, int b);
/// First collider containing the world point, newest first; null if none.
Collider* OverlapPoint(Vec2 point, std::uint32_t layerMask = kAllLayers);
/// Every collider containing the world point, newest first.
std::vector<Collider*> OverlapPointAll(Vec2 point, std::uint32_t layerMask = kAllLayers);
/// First collider overlapping the circle; null if none.
Collider* OverlapCircle(Vec2 center, float radius, std::uint32_t layerMask = kAllLayers);
/// Every collider overlapping the circle.
std::vector<Collider*> OverlapCircleAll(Vec2 center, float radius, std::uint32_t layerMask = kAllLayers);
/// Closest collider along the ray within `distance` units.
std::optional<RaycastHit> Raycast(Vec2 origin, Vec2 direction, float distance = 1000.0f,
                                  std::uint32_t layerMask = kAllLayers, bool hitTriggers = true);
}  // namespace Physics

}  // namespace ka
