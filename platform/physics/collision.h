// SPDX-License-Identifier: MIT
#pragma once
// What a behaviour's contact hooks receive. Records are taken inside the Box2D step and
// handed out after it, so every field describes the moment the contact began.
#include <vector>

#include "platform/util/math.h"

namespace ka {

class Collider;
class RigidBody;
class GameObject;

struct ContactPoint {
    Vec2 point;   // world point
    Vec2 normal;  // unit, pointing from the other object towards the receiver
};

/// One contact as seen by the receiving behaviour. `collider`, `rigidbody` and
/// `gameObject` are the OTHER party; `otherCollider` is the receiver's own collider.
/// On an exit whose other collider has been destroyed since, those three are null.
struct Collision {
    Collider* collider = nullptr;       // the other party's collider
    Collider* otherCollider = nullptr;  // the receiver's own collider
    RigidBody* rigidbody = nullptr;     // the other party's body; null for a static collider
    GameObject* gameObject = nullptr;   // the other party's object
    /// The world manifold's points (one or two on enter; none on exit).
    std::vector<ContactPoint> contacts;
    /// Velocity of the other body minus velocity of the receiver's body at the contact
    /// point (units/s), taken when the contact began, before the solver acted on it.
    /// A box falling onto the ground sees (0, +v); the ground sees (0, -v).
    Vec2 relativeVelocity;

    int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace ka
