// SPDX-License-Identifier: MIT
#pragma once
// An electric trigger: whoever enters it is stiffened and loses every collider, so he
// drops through whatever he stood on. Nothing here undoes it; Restore gives a stiffened
// body its colliders and its own constraints back (the survival course's bounds do, when
// they put a fallen fighter back or an enemy back in its pool).
#include <utility>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace ka {

class AudioSource;
class Collider;
class RigidBody;

class electricity : public Behaviour {
public:
    Ref<GameObject> ParentStick;  // the last fighter it touched
    Ref<AudioSource> source;      // "SoundEffect"'s when not wired
    ClipPtr PowerAbility1;        // the zap

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    /// Gives everything under `root` that an electric trigger stiffened its colliders and
    /// constraints back; does nothing to a body it never touched.
    static void Restore(GameObject* root);
    /// Whether an electric trigger has stiffened something under `root`.
    static bool Stiffened(const GameObject* root);
};

/// What an electric trigger took from a fighter, kept on the fighter's root until restored.
class ElectricMark : public Component {
public:
    std::vector<Ref<Collider>> colliders;                // switched off by the trigger
    std::vector<std::pair<Ref<RigidBody>, int>> bodies;  // constraints before it
};

}  // namespace ka
