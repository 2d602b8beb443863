#pragma once
// The Box2D world of one World (placeholder until the physics module lands).
namespace ka {
class World;
class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world) : m_world(world) {}
    /// One fixed step: pending moves and effector forces, the Box2D step, poses written
    /// back to transforms, then queued trigger and contact callbacks dispatched.
    void Step() {}
private:
    World& m_world;
};
}  // namespace ka
