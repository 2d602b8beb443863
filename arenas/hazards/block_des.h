// SPDX-License-Identifier: MIT
#pragma once
// A block worn down by weapon blows: each hit greys it and costs 0.06 of its health; the
// 17th removes it. Switched off, it is whole again for its next use.
#include "arenas/hazards/hazard_look.h"
#include "platform/audio/audio_clip.h"
#include "platform/scene/behaviour.h"

namespace ka {

class AudioSource;
class SpriteRenderer;

class BlockDes : public Behaviour {
public:
    static constexpr float kHitCost = 0.06f;

    SpriteRenderer* AppBlock = nullptr;  // greyed as it wears
    bool Block = false;                  // plays a hit clip on every blow that leaves it standing
    ClipPtr CoupArme1, CoupArme2, CoupArme3;
    AudioSource* source = nullptr;  // "SoundEffect"'s source when left empty
    float Hp = 1.0f;                // 1 = intact

    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnDisable() override;

private:
    SpriteTint m_tint;
};

}  // namespace ka
