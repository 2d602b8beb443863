// SPDX-License-Identifier: MIT
// SDL2_mixer output: sound channels 1..32 for effects and sources, channel 0 reserved
// for the music, which is a looping chunk like any other sound.
#include <SDL.h>
#include <SDL_mixer.h>

#include <climits>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/util/log.h"

namespace ka {

namespace {
// Plays clips through SDL_mixer; when no device could be opened, the play, stop, volume, mute and
// query calls go to m_fallback instead. ChunkFor converts a clip once to the device's format and
// caches it, then Start picks a channel and returns a handle, which Stop, IsPlaying and
// SetChannelVolume turn back into a channel through ChannelOf. Music has no handle: PlayMusic
// either starts a tune or parks it as pending, and a parked tune starts only when Poll is called
// after its clip is ready.
constexpr int kMusicChannel = 0;
constexpr int kHandleStride = 64;  // handle = generation × stride + channel
// Keeps every handle inside an int: with 32 channels the largest is 33554430 × 64 + 32 =
// 2147483552, just below INT_MAX.
constexpr int kMaxGeneration = INT_MAX / kHandleStride - 1;
constexpr int kStealableGroup = 1;  // non-looping sounds, which may give way when full
static_assert(MixerAudioBackend::kChannels < kHandleStride);

// Clamps to 0..1 and rounds to SDL_mixer's 0..128 scale: 0.7 gives 89.6 + 0.5, cut to 90. NaN
// fails both comparisons and becomes 0.
int MixVolume(float v) {
    const float c = v > 1.0f ? 1.0f : (v > 0.0f ? v : 0.0f);
    return static_cast<int>(c * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

struct MixerAudioBackend::Impl {
    struct Cached {
        ClipPtr clip;            // keeps the key's clip (and its address) alive
        std::vector<Uint8> pcm;  // device-format samples the chunk points into
        Mix_Chunk* chunk = nullptr;
    };

    // Set only if this object initialised SDL audio, so that a subsystem started elsewhere is not
    // shut down here.
    bool startedSubsystem = false;
    bool open = false;
    bool muted = false;
    // The format the device really runs at, which may differ from the one requested; ChunkFor
    // converts to it.
    int frequency = 0;
    Uint16 format = 0;
    int deviceChannels = 0;
    std::unordered_map<const AudioClip*, Cached> cache;
    // Bumped on each successful start, so handles from earlier plays on the same channel stop
    // matching. Index 0, the music channel, stays unused.
    int generation[kChannels + 1] = {};
    ClipPtr music;
    // Music asked for while its clip is still being synthesised: started by Poll, so the
    // first frames never wait for a tune.
    ClipPtr pendingMusic;
    bool pendingLoop = false;

    Impl() {
        if (!SDL_WasInit(SDL_INIT_AUDIO)) {
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
                Log::Warning(std::string("audio: no sound device (") + SDL_GetError() + "); playing silently");
                return;
            }
            startedSubsystem = true;
        }
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            Log::Warning(std::string("audio: cannot open the sound device (") + Mix_GetError() + "); playing silently");
            if (startedSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
            startedSubsystem = false;
            return;
        }
        Mix_QuerySpec(&frequency, &format, &deviceChannels);
        Mix_AllocateChannels(kChannels + 1);
        Mix_ReserveChannels(1);  // keeps channel 0 for the music
        open = true;
    }

    ~Impl() {
        // If opening failed, the constructor has already shut down any subsystem it started.
        if (!open) return;
        // Channels stop before their chunks and samples are freed, because the mixer reads those
        // from its own thread during playback.
        Mix_HaltChannel(-1);
        for (auto& [key, c] : cache) Mix_FreeChunk(c.chunk);
        cache.clear();
        Mix_CloseAudio();
        if (startedSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Returns null for a clip that cannot be played, and keeps doing so on later calls without
    // trying the conversion again.
    Mix_Chunk* ChunkFor(const ClipPtr& clip) {
        if (!clip) return nullptr;
        auto it = cache.find(clip.get());
        if (it != cache.end()) return it->second.chunk;
        Cached& c = cache[clip.get()];
        c.clip = clip;  // an unusable clip stays cached with a null chunk: one log line
        if (clip->pcm().empty() || clip->sampleRate <= 0) {
            Log::Warning("audio: clip '" + clip->name + "' is empty; not played");
            return nullptr;
        }
        SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, 1, clip->sampleRate, format,
                                                     static_cast<Uint8>(deviceChannels), frequency);
        if (!stream) {
            Log::Warning("audio: cannot convert clip '" + clip->name + "' (" + SDL_GetError() + ")");
            return nullptr;
        }
        const int bytes = static_cast<int>(clip->pcm().size() * sizeof(std::int16_t));
        // The flush marks the end of the input; without it the resampler may hold back the last
        // samples and cut the clip's tail.
        if (SDL_AudioStreamPut(stream, clip->pcm().data(), bytes) == 0 && SDL_AudioStreamFlush(stream) == 0) {
            c.pcm.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
            const int got = SDL_AudioStreamGet(stream, c.pcm.data(), static_cast<int>(c.pcm.size()));
            c.pcm.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        }
        SDL_FreeAudioStream(stream);
        if (c.pcm.empty()) {
            Log::Warning("audio: cannot convert clip '" + clip->name + "'");
            return nullptr;
        }
        // The chunk refers to c.pcm without copying it, so that vector must not be resized while
        // the chunk exists.
        c.chunk = Mix_QuickLoad_RAW(c.pcm.data(), static_cast<Uint32>(c.pcm.size()));
        return c.chunk;
    }

    // Returns a handle, or -1 if the clip is unusable or loops occupy all the effect channels. The
    // first play on channel 3 returns 1 × 64 + 3 = 67.
    int Start(const ClipPtr& clip, float volume, bool loop) {
        Mix_Chunk* chunk = ChunkFor(clip);
        if (!chunk) return -1;
        // Pick the channel ourselves so its volume is set before the first sample plays.
        int ch = -1;
        for (int i = 1; i <= kChannels; ++i) {
            if (!Mix_Playing(i)) {
                ch = i;
                break;
            }
        }
        // With no free channel, the oldest one-shot gives way. Loops and the music are outside the
        // group, so they are not cut off.
        if (ch < 0) {
            ch = Mix_GroupOldest(kStealableGroup);
            if (ch < 0) return -1;
            Mix_HaltChannel(ch);
        }
        Mix_Volume(ch, MixVolume(volume));
        // Regrouped on each start, since the channel may last have carried the other kind of
        // sound.
        Mix_GroupChannel(ch, loop ? -1 : kStealableGroup);
        if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) return -1;
        generation[ch] = generation[ch] >= kMaxGeneration ? 1 : generation[ch] + 1;
        return generation[ch] * kHandleStride + ch;
    }

    // The channel of a handle that is still current, or -1.
    int ChannelOf(int handle) const {
        // Handle 67 splits into channel 3 and generation 1. Once channel 3 has started another
        // sound, 67 gives -1, so a stale handle cannot stop or alter the newer one.
        if (handle < 0) return -1;
        const int ch = handle % kHandleStride;
        if (ch < 1 || ch > kChannels || generation[ch] != handle / kHandleStride) return -1;
        return ch;
    }
};

MixerAudioBackend::MixerAudioBackend() : m_impl(std::make_unique<Impl>()) {}

MixerAudioBackend::~MixerAudioBackend() = default;

bool MixerAudioBackend::isOpen() const { return m_impl->open; }

std::size_t MixerAudioBackend::cachedClipCount() const { return m_impl->cache.size(); }

int MixerAudioBackend::PlayOneShot(const ClipPtr& clip, float volume) {
    if (!m_impl->open) return m_fallback.PlayOneShot(clip, volume);
    return m_impl->Start(clip, volume, false);
}

int MixerAudioBackend::Play(const ClipPtr& clip, float volume, bool loop) {
    if (!m_impl->open) return m_fallback.Play(clip, volume, loop);
    return m_impl->Start(clip, volume, loop);
}

void MixerAudioBackend::Stop(int channel) {
    if (!m_impl->open) return m_fallback.Stop(channel);
    const int ch = m_impl->ChannelOf(channel);
    if (ch >= 0) Mix_HaltChannel(ch);
}

bool MixerAudioBackend::IsPlaying(int channel) const {
    if (!m_impl->open) return m_fallback.IsPlaying(channel);
    const int ch = m_impl->ChannelOf(channel);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void MixerAudioBackend::SetChannelVolume(int channel, float volume) {
    if (!m_impl->open) return m_fallback.SetChannelVolume(channel, volume);
    const int ch = m_impl->ChannelOf(channel);
    if (ch >= 0 && Mix_Playing(ch)) Mix_Volume(ch, MixVolume(volume));
}

void MixerAudioBackend::PlayMusic(const ClipPtr& clip, float volume, bool loop) {
    if (!m_impl->open) return m_fallback.PlayMusic(clip, volume, loop);
    if (!clip) return;
    // Set before the checks below, so asking again for the tune already playing changes its volume
    // without restarting it.
    Mix_Volume(kMusicChannel, MixVolume(volume));
    if (m_impl->music == clip && Mix_Playing(kMusicChannel)) return;
    // Already parked: keep waiting, but honour the latest loop setting.
    if (m_impl->pendingMusic == clip) {
        m_impl->pendingLoop = loop;
        return;
    }
    Mix_HaltChannel(kMusicChannel);
    m_impl->music.reset();
    m_impl->pendingMusic.reset();
    if (!clip->ready()) {
        m_impl->pendingMusic = clip;
        m_impl->pendingLoop = loop;
        return;
    }
    Mix_Chunk* chunk = m_impl->ChunkFor(clip);
    if (!chunk || Mix_PlayChannel(kMusicChannel, chunk, loop ? -1 : 0) < 0) return;
    m_impl->music = clip;
}

// The channel volume was set when the tune was requested, and SetMusicVolume may have changed it
// since, so it is left alone here.
void MixerAudioBackend::Poll() {
    if (!m_impl->open || !m_impl->pendingMusic || !m_impl->pendingMusic->ready()) return;
    ClipPtr clip = std::move(m_impl->pendingMusic);
    m_impl->pendingMusic.reset();
    Mix_Chunk* chunk = m_impl->ChunkFor(clip);
    if (!chunk || Mix_PlayChannel(kMusicChannel, chunk, m_impl->pendingLoop ? -1 : 0) < 0) return;
    m_impl->music = clip;
}

void MixerAudioBackend::StopMusic() {
    if (!m_impl->open) return m_fallback.StopMusic();
    // A parked tune is dropped too, or a later Poll would start it after the stop.
    m_impl->pendingMusic.reset();
    Mix_HaltChannel(kMusicChannel);
    m_impl->music.reset();
}

void MixerAudioBackend::SetMusicVolume(float volume) {
    if (!m_impl->open) return m_fallback.SetMusicVolume(volume);
    Mix_Volume(kMusicChannel, MixVolume(volume));
}

// A parked tune already counts as current; one that has played to its end does not, although its
// clip is still held.
std::string MixerAudioBackend::currentMusic() const {
    if (!m_impl->open) return m_fallback.currentMusic();
    if (m_impl->pendingMusic) return m_impl->pendingMusic->name;
    return m_impl->music && Mix_Playing(kMusicChannel) ? m_impl->music->name : std::string();
}

void MixerAudioBackend::SetMuted(bool muted) {
    if (!m_impl->open) return m_fallback.SetMuted(muted);
    m_impl->muted = muted;
    // The master volume leaves channel volumes and positions untouched, so unmuting restores the
    // earlier balance.
    Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
}

bool MixerAudioBackend::muted() const {
    if (!m_impl->open) return m_fallback.muted();
    return m_impl->muted;
}

}  // namespace ka
