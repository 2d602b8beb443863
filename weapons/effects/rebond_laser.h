// SPDX-License-Identifier: MIT
#pragma once
// The laser's bounce sound when it strikes scenery (layers 10 and 16).
#include "platform/audio/audio_clip.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace ka {

class AudioSource;
class GameManager;

class rebondLaser : public Behaviour {
public:
    ClipPtr ColisionSound;        // bounce sound
    Ref<AudioSource> source;      // effects source; "SoundEffect" when not wired
    Ref<GameManager> SkinChoose;  // the hub

    void Start() override;
    void OnCollisionEnter(const Collision& c) override;
};

}  // namespace ka
