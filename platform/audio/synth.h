// SPDX-License-Identifier: MIT
#pragma once
// Our own sound generator. Every effect and both music tracks are built from these
// blocks at start-up; no sound file is ever loaded. All randomness here comes from
// private fixed-seed noise sources, never from the game's generator, so the clips are
// the same on every run and building them does not shift a fight's random sequence.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace ka::synth {

/// Float samples, nominally in [-1, 1] until normalised.
using Buffer = std::vector<float>;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

/// White noise from a 32-bit xorshift; the same seed gives the same stream.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed = 0x9E3779B9u);
    /// Next value, uniform in [-1, 1).
    float Next();

private:
    std::uint32_t m_state;
};

/// Phase-accumulating oscillator. The frequency may change every sample (sweeps,
/// vibrato) without clicks. Square and saw are band-limited (PolyBLEP) so high notes
/// do not alias into a harsh buzz. Noise is sample-and-hold: a new value each cycle,
/// so its "frequency" sets how gritty it sounds (>= the sample rate is plain white noise).
class Oscillator {
public:
    Oscillator(Wave wave, float sampleRate, std::uint32_t seed = 1);
    /// Next sample in [-1, 1] at `frequencyHz`.
    float Next(float frequencyHz);
    /// Pulse width of the square wave, 0..1 of a cycle (0.5 = plain square).
    float duty = 0.5f;

private:
    Wave m_wave;
    float m_sampleRate;
    double m_phase = 0.0;  // cycles, 0..1
    NoiseSource m_noise;
    float m_held = 0.0f;  // current sample-and-hold noise value
};

/// Attack / decay / sustain / release envelope; times in seconds, sustain a level 0..1.
struct Adsr {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.1f;

    /// Level 0..1 at `t` seconds after note-on for a note held for `held` seconds.
    float Level(float t, float held) const;
    /// Seconds from note-on until the envelope is silent.
    float Length(float held) const { return held + release; }
};

/// Frequency gliding exponentially from `fromHz` to `toHz` over `seconds`, then holding.
float Sweep(float fromHz, float toHz, float t, float seconds);
/// Equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
float NoteFrequency(float midiNote);

/// One-pole low-pass filter (6 dB per octave); cascade two for a steeper slope.
class LowPass {
public:
    LowPass(float cutoffHz, float sampleRate);
    /// Moves the cutoff; safe every sample (for filter sweeps).
    void SetCutoff(float cutoffHz);
    float Process(float x);

private:
    float m_sampleRate;
    float m_coefficient = 1.0f;
    float m_state = 0.0f;
};

/// One-pole high-pass: the input minus its low-passed self. Keeps noise hats crisp.
class HighPass {
public:
    HighPass(float cutoffHz, float sampleRate) : m_low(cutoffHz, sampleRate) {}
    float Process(float x) { return x - m_low.Process(x); }

private:
    LowPass m_low;
};

/// Smooth saturation, odd and monotonic, ~x near 0 and never beyond ±1.
float SoftClip(float x);

/// Adds `src × gain` into `dst` starting at sample `offset`; `dst` grows as needed.
void MixInto(Buffer& dst, const Buffer& src, std::size_t offset, float gain = 1.0f);
/// Adds `src × gain` into `dst` at `offset`, wrapping past the end to the start, so a
/// note ringing over the loop point continues at the top of a seamless loop.
void MixIntoWrapped(Buffer& dst, const Buffer& src, std::size_t offset, float gain = 1.0f);
/// Scales so that the largest magnitude is `peak` (a silent buffer is left alone).
void Normalize(Buffer& buffer, float peak);
/// Peak-normalises to `peak` of full scale and rounds to 16-bit samples.
std::vector<std::int16_t> ToPcm16(Buffer buffer, float peak = 0.89f);

/// A simple tone: `wave` gliding from `fromHz` to `toHz` over the held time, shaped by
/// `envelope`; the result lasts `envelope.Length(held)` seconds.
Buffer Tone(Wave wave, float fromHz, float toHz, float held, const Adsr& envelope, float sampleRate,
            std::uint32_t seed = 1, float duty = 0.5f);

/// Instrument settings for one note of a tune.
struct Voice {
    Wave wave = Wave::Square;
    float duty = 0.5f;
    Adsr envelope;
    float cutoffHz = 0.0f;      // low-pass cutoff; 0 leaves the note unfiltered
    float vibratoHz = 0.0f;     // vibrato rate
    float vibratoDepth = 0.0f;  // in semitones
    float vibratoDelay = 0.0f;  // seconds before vibrato sets in
};

/// Renders one note of `held` seconds (plus the release tail) at `frequencyHz`.
Buffer RenderNote(const Voice& voice, float frequencyHz, float held, float sampleRate, std::uint32_t seed = 1);

}  // namespace ka::synth

namespace ka {

/// Every clip the game plays, synthesised once by name.
class ClipLibrary {
public:
    /// Lists every known clip without synthesising any: each is built on first use
    /// (pcm() or length()), or by the background build. Tens of milliseconds of work in
    /// all, which headless runs and the simulator, where nothing is heard, never pay.
    ClipLibrary();
    ~ClipLibrary();
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;
    /// Starts building every clip not yet built on a worker thread, the music first, so
    /// that they are ready when a player first hears them. Once; later calls do nothing.
    void BuildInBackground() const;
    /// Clips whose samples exist so far.
    std::size_t builtCount() const;

    /// The clip with this name; null and one log line per unknown name.
    ClipPtr Get(std::string_view name) const;
    bool Has(std::string_view name) const;
    /// Every clip name, sorted.
    std::vector<std::string> names() const;
    std::size_t size() const { return m_clips.size(); }

    /// Builds one named clip afresh, independent of any library (null if unknown). The
    /// result is bit-identical to the library's copy and to every other build.
    static std::shared_ptr<AudioClip> Synthesize(std::string_view name);
    /// Names Synthesize knows, in no particular order.
    static std::vector<std::string_view> KnownNames();

private:
    std::map<std::string, ClipPtr, std::less<>> m_clips;
    mutable std::set<std::string, std::less<>> m_reported;  // unknown names already logged
    mutable std::thread m_worker;
    mutable std::atomic<bool> m_stop{false};
};

/// The process-wide clip library, built on first use. Main thread only.
const ClipLibrary& Clips();

}  // namespace ka
