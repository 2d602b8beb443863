// SPDX-License-Identifier: MIT
#pragma once
// A thrown bomb: its fuse is the DestroyInTime on the same object, a hit on anything
// but the floor shortens it, and when the bomb vanishes it sets off its explosion.
#include "platform/audio/audio_clip.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace ka {

class AudioSource;
class GameManager;
class GameObject;

class BombExplosion : public Behaviour {
public:
    Ref<GameObject> Explosion;    // the explosion effect; may be absent
    ClipPtr PowerAbilityEXPLOSE;  // explosion sound
    Ref<AudioSource> source;      // effects source; "SoundEffect" when not wired
    Ref<GameManager> SkinChoose;  // the hub

    void Start() override;
    /// Anything but the floor (layer 10, tag "sol") triples a running fuse count.
    void OnCollisionEnter(const Collision& c) override;
    /// The bomb vanished: sound, then the explosion restarted at the bomb's position.
    /// Nothing happens before the bomb has started or while it is being destroyed.
    void OnDisable() override;
};

}  // namespace ka
