// SPDX-License-Identifier: MIT
#pragma once
// Small particle bursts and trails, simulated in world space on scaled game time.
#include <vector>

#include "platform/render/renderer.h"

namespace ka {

class ParticleSystem : public Renderer {
public:
    Color startColor = Color::White();
    Color endColor = Color::Clear();  // colour at the end of a particle's life
    float startSize = 0.15f;          // world units
    float endSize = 0.0f;
    float startSpeed = 2.0f;       // units per second
    float startLifetime = 0.5f;    // seconds
    float spreadDegrees = 360.0f;  // cone around the object's up axis
    float emissionRate = 0.0f;     // particles per second while playing
    float gravity = 0.0f;          // units/s², downwards
    int maxParticles = 200;
    bool playOnAwake = true;
    bool emitting = true;

    void Play() { emitting = true; }
    void Stop() { emitting = false; }
    void Clear() { m_particles.clear(); }
    /// Emits `count` particles at once from the object's position.
    void Emit(int count);
    std::size_t particleCount() const { return m_particles.size(); }

    void Simulate(float dt);
    void Draw(const DrawContext& ctx) override;
    void OnActiveChanged(bool active) override;

private:
    struct Particle {
        Vec2 position, velocity;
        float age = 0.0f, lifetime = 1.0f;
    };
    std::vector<Particle> m_particles;
    float m_emitDebt = 0.0f;
};

}  // namespace ka
