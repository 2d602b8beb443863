// SPDX-License-Identifier: MIT
#pragma once
// A sound emitter on a scene object: one clip of its own (optionally looping) plus any
// number of fire-and-forget one-shots, all through the World's audio backend.
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"

namespace ka {

class AudioBackend;

class AudioSource : public Component {
public:
    float volume = 1.0f;  // 0..1
    ClipPtr clip;
    bool loop = false;
    bool playOnAwake = false;  // starts `clip` whenever the source becomes active
    bool mute = false;

    ~AudioSource() override;

    /// (Re)starts `clip` at `volume` (silently while muted). Ignored without a clip or
    /// while the source is disabled or its object inactive.
    void Play();
    /// Stops `clip` and this source's one-shots.
    void Stop();
    /// True while `clip` started by Play is sounding (one-shots do not count).
    bool isPlaying() const;
    /// Fires `oneShot` once at volume × volumeScale, on top of whatever plays. Ignored
    /// while disabled or inactive, muted (the source or the master), at volume 0, or for
    /// a null clip.
    void PlayOneShot(const ClipPtr& oneShot, float volumeScale = 1.0f);
    /// As above with a clip from the library by name (an unknown name logs once).
    void PlayOneShot(std::string_view clipName, float volumeScale = 1.0f);
    /// Applies a changed `volume` or `mute` to the clip playing now (fields are plain,
    /// so a change otherwise waits for the next Play).
    void ApplyVolume();

    /// Deactivation stops `clip`; one-shots already fired play out, so a pickup that
    /// hides itself as it sounds is still heard. Activation starts `clip` if playOnAwake.
    void OnActiveChanged(bool activeAndEnabled) override;

private:
    AudioBackend& Backend();
    float clipVolume() const { return mute ? 0.0f : volume; }

    AudioBackend* m_backend = nullptr;  // where the handles below were started
    int m_channel = -1;                 // handle of `clip`, -1 when none
    std::vector<int> m_oneShots;        // handles of one-shots that may still sound
};

}  // namespace ka
