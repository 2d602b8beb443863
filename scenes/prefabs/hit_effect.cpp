// SPDX-License-Identifier: MIT
#include "scenes/prefabs/hit_effect.h"

#include "core/destroy_in_time.h"
#include "platform/render/particle_system.h"
#include "platform/scene/world.h"

namespace ka {

namespace {

constexpr int kSparks = 12;
constexpr int kLifeSteps = 25;

// Emits its burst whenever the effect is (re)activated.
class BurstOnEnable : public Behaviour {
public:
    ParticleSystem* sparks = nullptr;
    void OnEnable() override {
        if (!sparks) return;
        sparks->Clear();
        sparks->Emit(kSparks);
    }
};

}  // namespace

GameObject* BuildHitEffect(World& w, const char* name, Color tint, GameObject* parent) {
    GameObject* o = w.CreateObject(name, parent);
    o->SetActive(false);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->startColor = tint;
    ps->endColor = tint.withAlpha(0.0f);
    ps->startSize = 0.18f;
    ps->startSpeed = 4.0f;
    ps->startLifetime = 0.3f;
    ps->emissionRate = 0.0f;
    ps->gravity = 6.0f;
    ps->maxParticles = 32;
    ps->sortingOrder = 20;
    auto* burst = o->AddComponent<BurstOnEnable>();
    burst->sparks = ps;
    o->AddComponent<DestroyInTime>()->timeToDesactive = kLifeSteps;
    return o;
}

}  // namespace ka
