// SPDX-License-Identifier: MIT
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/synth.h"
#include "platform/scene/world.h"

namespace ka {

AudioSource::~AudioSource() {
    // Normally deactivation has stopped the clip already; this covers a source torn
    // down some other way. Handles are generation-checked, so a stale one is harmless.
    if (m_backend && m_channel >= 0) m_backend->Stop(m_channel);
}

AudioBackend& AudioSource::Backend() {
    AudioBackend& b = world().audio().backend();
    if (&b != m_backend) {
        // Handles from another backend mean nothing here; drop them.
        m_backend = &b;
        m_channel = -1;
        m_oneShots.clear();
    }
    return b;
}

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    AudioBackend& b = Backend();
    if (m_channel >= 0) b.Stop(m_channel);
    m_channel = b.Play(clip, clipVolume(), loop);
}

void AudioSource::Stop() {
    if (!m_backend) return;
    if (m_channel >= 0) m_backend->Stop(m_channel);
    m_channel = -1;
    for (int h : m_oneShots) m_backend->Stop(h);
    m_oneShots.clear();
}

bool AudioSource::isPlaying() const { return m_backend && m_channel >= 0 && m_backend->IsPlaying(m_channel); }

void AudioSource::PlayOneShot(const ClipPtr& oneShot, float volumeScale) {
    const float v = volume * volumeScale;
    if (!oneShot || mute || v <= 0.0f || !isActiveAndEnabled()) return;
    AudioBackend& b = Backend();
    if (b.muted()) return;
    std::erase_if(m_oneShots, [&b](int h) { return !b.IsPlaying(h); });
    const int h = b.PlayOneShot(oneShot, v);
    if (h >= 0) m_oneShots.push_back(h);
}

void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
    // Check the cheap conditions first so a silent source does not touch the library.
    if (mute || volume * volumeScale <= 0.0f || !isActiveAndEnabled()) return;
    PlayOneShot(Clips().Get(clipName), volumeScale);
}

void AudioSource::ApplyVolume() {
    if (m_backend && m_channel >= 0) m_backend->SetChannelVolume(m_channel, clipVolume());
}

void AudioSource::OnActiveChanged(bool activeAndEnabled) {
    if (!activeAndEnabled) {
        if (m_backend && m_channel >= 0) m_backend->Stop(m_channel);
        m_channel = -1;
        return;
    }
    if (playOnAwake) Play();
}

}  // namespace ka
