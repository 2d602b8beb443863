// SPDX-License-Identifier: MIT
#pragma once
// A bouncy block that flashes green when something lands on it and fades back to its own
// colour over 18 physics steps.
#include "arenas/hazards/hazard_look.h"
#include "platform/scene/behaviour.h"

namespace ka {

class SpriteRenderer;

class blockrepul : public Behaviour {
public:
    static constexpr float kFadePerStep = 0.05f;
    static constexpr float kFadeUntil = 0.1f;

    /// The sprite that flashes. Wired, it is taken over by the block's own sprite at
    /// start; left empty, it stays empty and contacts change nothing.
    SpriteRenderer* Bloc = nullptr;
    float colorIntensity = 0.0f;

    void Start() override;
    void OnCollisionEnter(const Collision&) override;
    void FixedUpdate() override;

private:
    SpriteTint m_tint;
};

}  // namespace ka
