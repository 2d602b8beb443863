#pragma once
// Audio of one World (placeholder until the audio module lands).
namespace ka {
class World;
class AudioSystem {
public:
    explicit AudioSystem(World& world) : m_world(world) {}
private:
    World& m_world;
};
}  // namespace ka
