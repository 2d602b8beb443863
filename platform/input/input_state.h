#pragma once
// Input of one World (placeholder until the input module lands).
namespace ka {
class World;
class InputState {
public:
    explicit InputState(World& world) : m_world(world) {}
private:
    World& m_world;
};
}  // namespace ka
