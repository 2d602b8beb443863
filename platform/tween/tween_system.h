#pragma once
// Tweens of one World (placeholder until the tween module lands).
namespace ka {
class World;
class TweenSystem {
public:
    explicit TweenSystem(World& world) : m_world(world) {}
    void Update(float /*dt*/) {}
private:
    World& m_world;
};
}  // namespace ka
