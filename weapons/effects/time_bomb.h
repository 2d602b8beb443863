// SPDX-License-Identifier: MIT
#pragma once
// A countdown bomb: counts whole seconds down on its text, then sets off its explosion,
// freezes and hides itself. A stopped round holds the blast back until play resumes.
#include "platform/audio/audio_clip.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace ka {

class AudioSource;
class GameObject;
class RigidBody;

class TimeBomb : public Behaviour {
public:
    static constexpr int kMinSeconds = 25;  // countdown drawn in [kMinSeconds, kMaxSeconds]
    static constexpr int kMaxSeconds = 29;
    static constexpr float kFirstTick = 0.1f;  // seconds of game time
    static constexpr float kTickPeriod = 1.0f;

    int timeToActivate = 0;     // seconds left
    Ref<GameObject> TimeBombe;  // countdown display; its TextMesh (or a child's) is used
    Ref<GameObject> Explosion;  // the explosion; may be absent
    ClipPtr PowerAbility;       // explosion sound
    Ref<AudioSource> source;    // effects source; "SoundEffect" when not wired
    RigidBody* body = nullptr;  // own body, looked up at start

    /// Draws the countdown and starts the once-a-second tick.
    void Start() override;
    /// A pooled bomb taken out again counts down afresh from a new draw.
    void OnEnable() override;
    /// One tick: counts down, or at zero freezes and hides the bomb and, unless the round
    /// is stopped, sets off the explosion (once per arming). Ignored while inactive.
    void Bommbedelay();

    bool exploded() const { return m_exploded; }

private:
    void Arm();
    void SetText(const char* text);
    TimerId m_timer = 0;
    bool m_exploded = false;
    bool m_hidden = false;
    int m_freeConstraints = 0;  // body constraints before the freeze
};

}  // namespace ka
