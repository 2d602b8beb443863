// SPDX-License-Identifier: MIT
#include "platform/audio/audio_backend.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace ka {

namespace {
// Does a mixer's bookkeeping without making sound. Start claims a slot, logs the play and returns
// a handle packing the slot's generation and index; Stop, volume changes and queries by handle go
// through Find, which unpacks it and rejects a stale one. A slot is free exactly when its clip is
// null. Music has a slot of its own and no handle, and time passes only through Advance.
float ClampVolume(float v) { return v > 1.0f ? 1.0f : (v > 0.0f ? v : 0.0f); }
// Handles carry a generation above the slot index; wrap well before int overflow.
constexpr int kMaxGeneration = INT_MAX / NullAudioBackend::kChannels - 1;
}  // namespace

int NullAudioBackend::Start(const ClipPtr& clip, float volume, bool loop, PlayKind kind) {
    if (!clip) return -1;
    int index = -1;
    for (int i = 0; i < kChannels; ++i) {
        if (!m_slots[i].clip) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        // Every channel busy: the oldest sound that would end on its own gives way.
        for (int i = 0; i < kChannels; ++i) {
            if (m_slots[i].loop) continue;
            // Start numbers are unique, so the lowest one is the oldest sound, without ties.
            if (index < 0 || m_slots[i].startedAt < m_slots[index].startedAt) index = i;
        }
        if (index < 0) return -1;
    }
    Slot& s = m_slots[index];
    s.clip = clip;
    s.volume = ClampVolume(volume);
    s.loop = loop;
    s.kind = kind;
    // A looping sound never runs out: its length (which builds a clip made on first use)
    // is not needed.
    s.remaining = loop ? 0.0f : clip->length();
    // Raised on every start, so handles to the slot's previous sound stop matching; it begins at 1
    // and wraps back to 1.
    s.generation = s.generation >= kMaxGeneration ? 1 : s.generation + 1;
    s.startedAt = ++m_starts;
    Record({clip->name, s.volume, kind, loop});
    // Generation 3 in slot 5 gives 3 * 32 + 5 = 101, and Find gets back 101 % 32 = 5 and 101 / 32
    // = 3.
    return s.generation * kChannels + index;
}

void NullAudioBackend::Record(PlayRecord record) {
    // Dropping 2048 at once keeps the costly shift of the vector rare instead of paying it on each
    // start.
    if (m_played.size() >= kMaxRecords) m_played.erase(m_played.begin(), m_played.begin() + kMaxRecords / 2);
    m_played.push_back(std::move(record));
}

const NullAudioBackend::Slot* NullAudioBackend::Find(int channel) const {
    if (channel < 0) return nullptr;
    const Slot& s = m_slots[channel % kChannels];
    // Stopping leaves the generation as it was, so the clip must be checked too.
    if (!s.clip || s.generation != channel / kChannels) return nullptr;
    return &s;
}

int NullAudioBackend::PlayOneShot(const ClipPtr& clip, float volume) {
    return Start(clip, volume, false, PlayKind::OneShot);
}

int NullAudioBackend::Play(const ClipPtr& clip, float volume, bool loop) {
    return Start(clip, volume, loop, PlayKind::Clip);
}

void NullAudioBackend::Stop(int channel) {
    if (Find(channel)) m_slots[channel % kChannels].clip.reset();
}

bool NullAudioBackend::IsPlaying(int channel) const { return Find(channel) != nullptr; }

void NullAudioBackend::SetChannelVolume(int channel, float volume) {
    if (Find(channel)) m_slots[channel % kChannels].volume = ClampVolume(volume);
}

void NullAudioBackend::PlayMusic(const ClipPtr& clip, float volume, bool loop) {
    if (!clip) return;
    if (m_music.clip == clip) {
        // Looping music carries no remaining time, so it gets a full length here; otherwise the
        // next Advance would end it.
        if (m_music.loop && !loop) m_music.remaining = clip->length();
        m_music.volume = ClampVolume(volume);
        m_music.loop = loop;
        return;
    }
    m_music.clip = clip;
    m_music.volume = ClampVolume(volume);
    m_music.loop = loop;
    m_music.remaining = loop ? 0.0f : clip->length();
    Record({clip->name, m_music.volume, PlayKind::Music, loop});
}

void NullAudioBackend::StopMusic() { m_music.clip.reset(); }

void NullAudioBackend::SetMusicVolume(float volume) { m_music.volume = ClampVolume(volume); }

std::string NullAudioBackend::currentMusic() const { return m_music.clip ? m_music.clip->name : std::string(); }

void NullAudioBackend::Advance(float seconds) {
    auto run = [seconds](Slot& s) {
        if (!s.clip || s.loop) return;
        s.remaining -= seconds;
        if (s.remaining <= 0.0f) s.clip.reset();
    };
    for (Slot& s : m_slots) run(s);
    run(m_music);
}

void NullAudioBackend::Reset() {
    // Generations stay, so handles from before the reset remain stale when slots are reused.
    for (Slot& s : m_slots) s.clip.reset();
    m_music.clip.reset();
    m_muted = false;
    m_played.clear();
}

int NullAudioBackend::playingCount() const {
    return static_cast<int>(
        std::count_if(std::begin(m_slots), std::end(m_slots), [](const Slot& s) { return s.clip != nullptr; }));
}

std::vector<PlayRecord> NullAudioBackend::playing() const {
    std::vector<const Slot*> live;
    for (const Slot& s : m_slots)
        if (s.clip) live.push_back(&s);
    // Slots are reused out of order, so their index says nothing about age.
    std::sort(live.begin(), live.end(), [](const Slot* a, const Slot* b) { return a->startedAt < b->startedAt; });
    std::vector<PlayRecord> out;
    for (const Slot* s : live) out.push_back({s->clip->name, s->volume, s->kind, s->loop});
    return out;
}

float NullAudioBackend::channelVolume(int channel) const {
    const Slot* s = Find(channel);
    return s ? s->volume : -1.0f;
}

}  // namespace ka
