// SPDX-License-Identifier: MIT
#pragma once
// Where sound goes: SDL2_mixer for the player, a recording null backend for tests and
// headless runs. Volumes are 0..1 (clamped). A play returns a handle to the sound on its
// channel; the handle goes stale once that channel is reused, so a stale Stop or volume
// change never touches somebody else's sound.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace ka {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// Fires a clip once on a free channel; when every channel is busy the oldest
    /// non-looping sound gives way. Returns the sound's handle, or -1 (null clip, or
    /// every channel loops).
    virtual int PlayOneShot(const ClipPtr& clip, float volume) = 0;
    /// Plays a clip, looping until stopped when `loop`; same channel rules as a one-shot.
    virtual int Play(const ClipPtr& clip, float volume, bool loop) = 0;
    /// Stops the sound with this handle; a stale or -1 handle is ignored.
    virtual void Stop(int channel) = 0;
    /// True while the sound with this handle is still sounding.
    virtual bool IsPlaying(int channel) const = 0;
    /// Changes the volume of a playing sound; a stale handle is ignored.
    virtual void SetChannelVolume(int channel, float volume) = 0;
    /// Starts the music on its own reserved channel, replacing any other music. If this
    /// clip is already the music, it keeps playing and only the volume changes, so a
    /// scene reload does not restart the tune.
    virtual void PlayMusic(const ClipPtr& clip, float volume, bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    /// Name of the clip playing as music, empty when none.
    virtual std::string currentMusic() const = 0;
    /// Master mute: everything keeps playing silently, so music resumes where it is when
    /// the sound comes back on.
    virtual void SetMuted(bool muted) = 0;
    virtual bool muted() const = 0;
    /// Called once a frame by the World: finishes work the backend put off (music whose
    /// clip was still being synthesised starts once it is ready).
    virtual void Poll() {}
};

/// What a null backend was asked to play.
enum class PlayKind { OneShot, Clip, Music };

struct PlayRecord {
    std::string clip;
    float volume = 0.0f;  // as applied, 0..1
    PlayKind kind = PlayKind::OneShot;
    bool loop = false;
};

/// Plays nothing, records every start, and keeps channel state as a mixer would. It has
/// no clock: a sound "plays" until stopped, replaced, or until Advance passes its length.
class NullAudioBackend final : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    int PlayOneShot(const ClipPtr& clip, float volume) override;
    int Play(const ClipPtr& clip, float volume, bool loop) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;
    void SetChannelVolume(int channel, float volume) override;
    void PlayMusic(const ClipPtr& clip, float volume, bool loop) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    std::string currentMusic() const override;
    void SetMuted(bool muted) override { m_muted = muted; }
    bool muted() const override { return m_muted; }

    /// Lets `seconds` of playback pass: non-looping sounds and music that have run their
    /// length end.
    void Advance(float seconds);
    /// Starts so far, oldest first; a long headless run keeps only the newest few thousand.
    const std::vector<PlayRecord>& played() const { return m_played; }
    static constexpr std::size_t kMaxRecords = 4096;
    void ClearPlayed() { m_played.clear(); }
    /// Stops everything, unmutes and forgets the records.
    void Reset();
    /// Sounds playing now (music not counted).
    int playingCount() const;
    /// What is sounding now, oldest start first, with current volumes (music not included).
    std::vector<PlayRecord> playing() const;
    /// Volume of a playing sound, or -1 for a stale handle.
    float channelVolume(int channel) const;
    /// Volume of the music; meaningful while currentMusic() is not empty.
    float musicVolume() const { return m_music.volume; }

private:
    struct Slot {
        ClipPtr clip;
        float volume = 0.0f;
        bool loop = false;
        PlayKind kind = PlayKind::OneShot;
        float remaining = 0.0f;  // seconds left, for non-looping sounds
        int generation = 0;
        long long startedAt = 0;  // start order, to find the oldest
    };
    int Start(const ClipPtr& clip, float volume, bool loop, PlayKind kind);
    const Slot* Find(int channel) const;
    void Record(PlayRecord record);

    Slot m_slots[kChannels];
    Slot m_music;
    long long m_starts = 0;
    bool m_muted = false;
    std::vector<PlayRecord> m_played;
};

/// SDL2_mixer output. Clips are converted to the device format once and cached per clip.
/// If the device cannot be opened it logs one line and behaves exactly like a
/// NullAudioBackend. Create it on the main thread after SDL_Init (it initialises the
/// audio subsystem itself if needed) and destroy it after the last World.
class MixerAudioBackend final : public AudioBackend {
public:
    static constexpr int kChannels = 32;  // sound channels; music has one more of its own

    MixerAudioBackend();
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    /// True when a real device is playing our sound.
    bool isOpen() const;
    /// Clips converted so far.
    std::size_t cachedClipCount() const;

    int PlayOneShot(const ClipPtr& clip, float volume) override;
    int Play(const ClipPtr& clip, float volume, bool loop) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;
    void SetChannelVolume(int channel, float volume) override;
    void PlayMusic(const ClipPtr& clip, float volume, bool loop) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    std::string currentMusic() const override;
    void SetMuted(bool muted) override;
    bool muted() const override;
    void Poll() override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    NullAudioBackend m_fallback;  // stands in when there is no device
};

}  // namespace ka
