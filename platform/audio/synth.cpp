// SPDX-License-Identifier: MIT
#include "platform/audio/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <utility>

#include "platform/util/assert.h"
#include "platform/util/log.h"
#include "platform/util/math.h"

namespace ka::synth {

namespace {
// Synthesises the game's sounds as float buffers and hands them out as 16-bit mono clips. The
// ka::synth half holds the building blocks: oscillators, envelopes, filters and mixing. The second
// half combines them into one builder function per sound, listed by name in Recipes. ClipLibrary
// registers a clip for each recipe without rendering it; the samples come from Synthesize when a
// clip first needs them, or earlier from the worker thread of BuildInBackground. Oscillators,
// filters and noise sources carry state from sample to sample, so each must be advanced once per
// sample, in order.
constexpr double kTwoPi = 6.283185307179586;

// Band-limited step correction for a discontinuity at phase 0 (see Välimäki's PolyBLEP).
float PolyBlep(double t, double dt) {
    // t is the phase in 0..1 and dt its step per sample. The correction is non-zero only within
    // one step of the wrap: it rises from 0 to 1 just before it and climbs from -1 back to 0 just
    // after. Subtracted from a saw, it pulls the samples on both sides of the jump towards 0,
    // which reduces aliasing. With dt 0 there is no step to smooth, and the divisions below would
    // fail.
    if (dt <= 0.0) return 0.0f;
    if (t < dt) {
        t /= dt;
        return static_cast<float>(t + t - t * t - 1.0);
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return static_cast<float>(t * t + t + t + 1.0);
    }
    return 0.0f;
}
}  // namespace

// Zero is replaced because the shifts and xors in Next would map it to itself for ever. Equal
// seeds give equal noise, so a clip sounds the same on each run.
NoiseSource::NoiseSource(std::uint32_t seed) : m_state(seed ? seed : 0x9E3779B9u) {}

float NoiseSource::Next() {
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    // The top 24 bits fit a float exactly, and the scaling maps them to -1 up to just under 1.
    return static_cast<float>(m_state >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

Oscillator::Oscillator(Wave wave, float sampleRate, std::uint32_t seed)
    : m_wave(wave), m_sampleRate(sampleRate > 0.0f ? sampleRate : 44100.0f), m_noise(seed) {
    // Noise outputs the held value until the phase first wraps, so it needs one from the start.
    m_held = m_noise.Next();
}

// Returns the sample at the current phase, then advances by frequency / sample rate. Since only
// the phase is kept, the pitch may change on each call without a jump in the waveform.
float Oscillator::Next(float frequencyHz) {
    // Hot path of every clip: plain comparisons rather than std::clamp keep debug builds quick.
    double dt = static_cast<double>(frequencyHz) / m_sampleRate;
    if (dt < 0.0) dt = 0.0;
    // Noise is exempt because its frequency is the rate at which new random values are drawn, and
    // that may reach or exceed the sample rate.
    if (m_wave != Wave::Noise && dt > 0.49) dt = 0.49;  // above Nyquist is meaningless
    const double p = m_phase;
    float out = 0.0f;
    switch (m_wave) {
        case Wave::Sine:
            out = std::sin(static_cast<float>(kTwoPi * p));
            break;
        case Wave::Saw:
            out = static_cast<float>(2.0 * p - 1.0) - PolyBlep(p, dt);
            break;
        case Wave::Square: {
            const double d = duty < 0.01f ? 0.01 : (duty > 0.99f ? 0.99 : duty);
            float v = p < d ? 1.0f : -1.0f;
            v += PolyBlep(p, dt);
            // Phase measured from the falling edge, so the same correction serves both edges. With
            // d = 0.25 and p = 0.25 this is 1.0, wrapped to 0: exactly on the edge.
            double falling = p + 1.0 - d;
            if (falling >= 1.0) falling -= 1.0;
            v -= PolyBlep(falling, dt);
            // A narrow pulse carries DC; centre it and keep the swing within ±1.
            const float mean = static_cast<float>(2.0 * d - 1.0);
            // With d = 0.25 the mean is -0.5, so the levels 1 and -1 become 1 and -0.33; a quarter
            // of the time at 1 and three quarters at -0.33 averages to 0.
            out = (v - mean) / (1.0f + std::fabs(mean));
            break;
        }
        case Wave::Triangle:
            out = static_cast<float>(2.0 * std::fabs(2.0 * p - 1.0) - 1.0);
            break;
        case Wave::Noise:
            // At or above one cycle per sample each sample gets a fresh value. Below that, the
            // wrap further down draws it; the dt tests keep the two from both drawing for one
            // sample.
            if (dt >= 1.0) m_held = m_noise.Next();
            out = m_held;
            break;
    }
    m_phase += dt;
    if (m_phase >= 1.0) {
        // Removes all whole cycles, not just one, because a noise step can be larger than 1.
        m_phase -= std::floor(m_phase);
        if (m_wave == Wave::Noise && dt < 1.0) m_held = m_noise.Next();
    }
    return out;
}

// Gain at t seconds for a note released at `held`. The attack is linear, the decay and release are
// squared curves. With attack 0.005, decay 0.05 and sustain 0.6, t = 0.03 is halfway through the
// decay: 0.6 + 0.4 × 0.25 = 0.7.
float Adsr::Level(float t, float held) const {
    auto holding = [this](float x) {
        if (x < attack) return attack > 0.0f ? x / attack : 1.0f;
        x -= attack;
        if (x < decay) {
            const float u = 1.0f - x / decay;
            return sustain + (1.0f - sustain) * u * u;
        }
        return sustain;
    };
    if (t < 0.0f) return 0.0f;
    if (t < held) return holding(t);
    const float r = t - held;
    if (r >= release) return 0.0f;
    const float u = 1.0f - r / release;
    // The release starts from the level reached at `held`, not from the sustain level, so a note
    // let go during its attack or decay does not jump.
    return holding(std::max(held, 0.0f)) * u * u;
}

// Moves by equal ratios, which the ear hears as an even glide: 440 to 880 is at about 622 halfway.
// A ratio needs positive ends, so otherwise the glide is linear. Past `seconds` the target is
// held.
float Sweep(float fromHz, float toHz, float t, float seconds) {
    if (seconds <= 0.0f || t >= seconds) return toHz;
    if (t <= 0.0f) return fromHz;
    const float u = t / seconds;
    if (fromHz <= 0.0f || toHz <= 0.0f) return fromHz + (toHz - fromHz) * u;
    return fromHz * std::pow(toHz / fromHz, u);
}

// MIDI note 69 is 440 Hz and 12 semitones double the frequency, so 57 gives 220. Fractional notes
// work too.
float NoteFrequency(float midiNote) { return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f); }

LowPass::LowPass(float cutoffHz, float sampleRate) : m_sampleRate(sampleRate > 0.0f ? sampleRate : 44100.0f) {
    SetCutoff(cutoffHz);
}

// Keeps the filter state, so builders can move the cutoff on each sample without a click. The
// clamp keeps the cutoff above zero and below half the sample rate; callers may pass 0.
void LowPass::SetCutoff(float cutoffHz) {
    const float fc = std::clamp(cutoffHz, 1.0f, m_sampleRate * 0.49f);
    m_coefficient = 1.0f - std::exp(-static_cast<float>(kTwoPi) * fc / m_sampleRate);
}

// Moves the state a fixed fraction of the way towards the input. At 44.1 kHz a 1500 Hz cutoff
// gives a fraction of about 0.19. Builders often chain two of these for a steeper slope.
float LowPass::Process(float x) {
    m_state += m_coefficient * (x - m_state);
    return m_state;
}

// Nearly linear for small values and bends towards ±1 for large ones, so builders drive it with a
// gain above 1 to thicken a sound.
float SoftClip(float x) { return std::tanh(x); }

// Adds to what is already there and grows dst with silence where src reaches past its end, so
// parts can be laid down in any order.
void MixInto(Buffer& dst, const Buffer& src, std::size_t offset, float gain) {
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
    float* d = dst.data() + offset;
    const float* s = src.data();
    for (std::size_t i = 0, n = src.size(); i < n; ++i) d[i] += s[i] * gain;
}

// dst keeps its length, and whatever passes the end continues at the start. In a loop of 10
// samples, 4 samples at offset 8 land on 8, 9, 0 and 1. This lets a note's tail ring across the
// loop point.
void MixIntoWrapped(Buffer& dst, const Buffer& src, std::size_t offset, float gain) {
    const std::size_t n = dst.size();
    if (n == 0) return;
    float* d = dst.data();
    const float* s = src.data();
    std::size_t j = offset % n;
    for (std::size_t i = 0, m = src.size(); i < m; ++i) {
        d[j] += s[i] * gain;
        if (++j == n) j = 0;
    }
}

void Normalize(Buffer& buffer, float peak) {
    float* b = buffer.data();
    const std::size_t n = buffer.size();
    float maxAbs = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float a = b[i] < 0.0f ? -b[i] : b[i];
        if (a > maxAbs) maxAbs = a;
    }
    // A silent buffer stays as it is; scaling it would divide by zero or blow up rounding noise.
    if (maxAbs < 1e-9f) return;
    const float scale = peak / maxAbs;
    for (std::size_t i = 0; i < n; ++i) b[i] *= scale;
}

// Takes the buffer by value because normalising changes it in place. Since the loudest sample is
// always scaled to `peak`, the gains inside a builder set only the balance between its parts, not
// the clip's final level.
std::vector<std::int16_t> ToPcm16(Buffer buffer, float peak) {
    Normalize(buffer, std::clamp(peak, 0.0f, 1.0f));
    std::vector<std::int16_t> out(buffer.size());
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        const long v = std::lround(buffer[i] * 32767.0f);
        // The range is symmetric, so -32768 is not used.
        out[i] = static_cast<std::int16_t>(std::clamp(v, -32767L, 32767L));
    }
    return out;
}

// The pitch glide lasts exactly as long as the note is held, so the release rings out at toHz.
Buffer Tone(Wave wave, float fromHz, float toHz, float held, const Adsr& envelope, float sampleRate, std::uint32_t seed,
            float duty) {
    const auto n = static_cast<std::size_t>(std::ceil(envelope.Length(held) * sampleRate));
    Buffer out(n);
    Oscillator osc(wave, sampleRate, seed);
    osc.duty = duty;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / sampleRate;
        out[i] = osc.Next(Sweep(fromHz, toHz, t, held)) * envelope.Level(t, held);
    }
    return out;
}

Buffer RenderNote(const Voice& voice, float frequencyHz, float held, float sampleRate, std::uint32_t seed) {
    const auto n = static_cast<std::size_t>(std::ceil(voice.envelope.Length(held) * sampleRate));
    Buffer out(n);
    Oscillator osc(voice.wave, sampleRate, seed);
    osc.duty = voice.duty;
    LowPass lp1(voice.cutoffHz, sampleRate), lp2(voice.cutoffHz, sampleRate);
    // A cutoff of 0 means no filter. The two filters are still constructed, with their cutoff
    // clamped, but are not used.
    const bool filtered = voice.cutoffHz > 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / sampleRate;
        float f = frequencyHz;
        if (voice.vibratoDepth > 0.0f && t > voice.vibratoDelay) {
            // Fade the vibrato in over a tenth of a second so it does not wobble the attack.
            const float fadeIn = std::min(1.0f, (t - voice.vibratoDelay) / 0.1f);
            const float semis =
                voice.vibratoDepth * fadeIn * static_cast<float>(std::sin(kTwoPi * voice.vibratoHz * t));
            // The depth is in semitones, so the wobble is equally wide at every pitch: 0.2 swings
            // the frequency by about 1.2 percent either way.
            f *= std::exp2(semis / 12.0f);
        }
        float s = osc.Next(f);
        if (filtered) s = lp2.Process(lp1.Process(s));
        // The envelope comes after the filter, so the filter's lag neither softens the attack nor
        // leaves a tail beyond the release.
        out[i] = s * voice.envelope.Level(t, held);
    }
    return out;
}

}  // namespace ka::synth

// ---------------------------------------------------------------------------------------
// The game's clips.

namespace ka {

namespace {
using namespace ka::synth;

constexpr float kFxRate = 44100.0f;
constexpr float kMusicRate = 22050.0f;  // music is long; half rate keeps start-up quick

// Rounds to the nearest sample rather than cutting off. `seconds` must not be negative, because
// the result is unsigned.
std::size_t SampleCount(float seconds, float rate) { return static_cast<std::size_t>(std::lround(seconds * rate)); }

// Falls to about 37 percent after tau seconds and to about 5 percent after three times that.
float Exp(float t, float tau) { return std::exp(-t / tau); }
// Linear rise over `seconds`, so no onset starts with a step.
float Ramp(float t, float seconds) { return std::min(1.0f, t / seconds); }

// Fills `n` samples from `fn(t)` with t in seconds.
template <class Fn>
Buffer Render(float seconds, float rate, Fn&& fn) {
    // Calls fn once per sample in time order, which the builders depend on: their lambdas advance
    // oscillators and filters as a side effect. Time restarts at 0 for each call.
    Buffer out(SampleCount(seconds, rate));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = fn(static_cast<float>(i) / rate);
    return out;
}

// Fades the last few milliseconds so a truncated decay does not end on a click.
void FadeTail(Buffer& b, float rate, float seconds = 0.005f) {
    const std::size_t n = std::min(b.size(), SampleCount(seconds, rate));
    // Counts back from the end, so the last sample becomes exactly 0 and the gain rises from
    // there. Taking the minimum for n protects buffers shorter than the fade.
    for (std::size_t i = 0; i < n; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

std::shared_ptr<AudioClip> MakeClip(std::string_view name, Buffer b, float rate) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::string(name);
    clip->sampleRate = static_cast<int>(rate);
    clip->samples = ToPcm16(std::move(b));
    return clip;
}

// Only effects get the tail fade. Music goes straight to MakeClip, because a fade would leave an
// audible dip at the loop point.
std::shared_ptr<AudioClip> MakeEffect(std::string_view name, Buffer b) {
    FadeTail(b, kFxRate);
    return MakeClip(name, std::move(b), kFxRate);
}

// ---- effects (44.1 kHz) ----

Buffer Hit() {
    // A falling sine gives the weight and a very short burst of filtered noise the contact. The
    // factor 2 on the noise makes up for what the two low-passes remove. Later impact sounds
    // follow the same pattern.
    Oscillator body(Wave::Sine, kFxRate);
    NoiseSource noise(11);
    LowPass lp1(1500, kFxRate), lp2(1500, kFxRate);
    return Render(0.28f, kFxRate, [&](float t) {
        const float thud = body.Next(Sweep(150, 48, t, 0.14f)) * Exp(t, 0.07f);
        const float smack = lp2.Process(lp1.Process(noise.Next())) * Exp(t, 0.018f) * 2.0f;
        return SoftClip(1.6f * Ramp(t, 0.002f) * (0.9f * thud + 0.6f * smack));
    });
}

Buffer HitHead() {
    Oscillator body(Wave::Sine, kFxRate), knock(Wave::Triangle, kFxRate), ring(Wave::Sine, kFxRate);
    NoiseSource noise(12);
    // High-pass then low-pass leaves a band of noise between about 1 and 5 kHz, a sharper crack
    // than in Hit.
    HighPass hp(1000, kFxRate);
    LowPass lp(5000, kFxRate);
    return Render(0.3f, kFxRate, [&](float t) {
        const float thud = body.Next(Sweep(320, 110, t, 0.1f)) * Exp(t, 0.05f);
        const float k = knock.Next(Sweep(900, 600, t, 0.03f)) * Exp(t, 0.012f);
        const float crack = lp.Process(hp.Process(noise.Next())) * Exp(t, 0.01f);
        const float bonk = ring.Next(1400) * Exp(t, 0.04f);
        return SoftClip(1.4f * Ramp(t, 0.0015f) * (0.8f * thud + 0.5f * k + 0.6f * crack + 0.15f * bonk));
    });
}

Buffer Clash() {
    // Inharmonic partials ring like struck steel; each has a slightly detuned twin so
    // the ring shimmers instead of sounding like an organ chord.
    constexpr float kFreq[] = {587, 1093, 1637, 2251, 2963, 3571, 4409};
    constexpr float kAmp[] = {1.0f, 0.7f, 0.55f, 0.45f, 0.35f, 0.25f, 0.2f};
    constexpr float kTau[] = {0.45f, 0.35f, 0.3f, 0.22f, 0.18f, 0.12f, 0.1f};
    // Must match the length of the three tables above, and the oscillator list holds two entries
    // per partial.
    constexpr int kPartials = 7;
    std::vector<Oscillator> oscs;
    for (int i = 0; i < 2 * kPartials; ++i) oscs.emplace_back(Wave::Sine, kFxRate);
    NoiseSource noise(13);
    HighPass hp(2000, kFxRate);
    return Render(1.0f, kFxRate, [&](float t) {
        float ringing = 0.0f;
        for (int i = 0; i < kPartials; ++i) {
            const float e = kAmp[i] * Exp(t, kTau[i]);
            ringing += e * oscs[2 * i].Next(kFreq[i]);
            // The twin lies 1.7 Hz above the lowest partial and 5.3 Hz above the highest, and the
            // pair beats at that difference, so the upper partials shimmer faster.
            ringing += 0.5f * e * oscs[2 * i + 1].Next(kFreq[i] + 1.7f + 0.6f * i);
        }
        const float strike = hp.Process(noise.Next()) * Exp(t, 0.006f) * 2.5f;
        return Ramp(t, 0.001f) * (0.35f * ringing + strike);
    });
}

Buffer Swoosh() {
    // Also the render length. Past it, the base of the second power in the envelope would be
    // negative and give NaN, so the two must stay equal.
    constexpr float kLen = 0.32f;
    NoiseSource noise(14);
    LowPass lp1(500, kFxRate), lp2(500, kFxRate);
    HighPass hp(300, kFxRate);
    return Render(kLen, kFxRate, [&](float t) {
        const float s = std::sin(kPi * t / kLen);
        // The cutoff climbs from 500 to 4000 Hz at mid-length and returns, brightening and dulling
        // the noise.
        const float cutoff = 500.0f + 3500.0f * s * s;
        lp1.SetCutoff(cutoff);
        lp2.SetCutoff(cutoff);
        // Swells in over the first third, then dies away: air rushing past.
        const float env = t < 0.12f ? std::pow(t / 0.12f, 2.0f) : std::pow(1.0f - (t - 0.12f) / (kLen - 0.12f), 1.5f);
        return hp.Process(lp2.Process(lp1.Process(noise.Next()))) * env;
    });
}

Buffer Shot() {
    NoiseSource noise(15), tailNoise(16);
    LowPass crackLp(9000, kFxRate), tailLp(400, kFxRate);
    Oscillator boom(Wave::Sine, kFxRate);
    return Render(0.5f, kFxRate, [&](float t) {
        // Closing the filter from 9000 to 800 Hz turns the sharp crack into a dull thump within
        // 0.2 seconds.
        crackLp.SetCutoff(Sweep(9000, 800, t, 0.2f));
        const float crack = crackLp.Process(noise.Next()) * Exp(t, 0.03f);
        const float b = boom.Next(Sweep(180, 40, t, 0.15f)) * Exp(t, 0.09f);
        const float tail = tailLp.Process(tailNoise.Next()) * Exp(t, 0.15f) * 3.0f;
        return SoftClip(2.0f * Ramp(t, 0.0005f) * (crack + 0.8f * b + 0.3f * tail));
    });
}

Buffer Bow() {
    // Plucked string (Karplus-Strong): a burst of filtered noise circulating through a
    // delay line one period long, averaged each pass so the highs die first.
    constexpr float kPitch = 196.0f;  // G3
    // One period at 196 Hz is 44100 / 196 = 225 samples; the length of this line sets the pitch.
    const auto period = static_cast<std::size_t>(std::lround(kFxRate / kPitch));
    std::vector<float> line(period);
    NoiseSource noise(17), thwipNoise(18);
    LowPass burstLp(2500, kFxRate);
    for (float& s : line) s = burstLp.Process(noise.Next()) * 2.0f;
    std::size_t idx = 0;
    HighPass hp(1500, kFxRate);
    Oscillator thump(Wave::Sine, kFxRate);
    return Render(0.6f, kFxRate, [&](float t) {
        const float out = line[idx];
        const float next = line[(idx + 1) % period];
        // The average with the neighbouring sample is what damps the highs, and 0.996 adds a small
        // loss on each pass so the string dies away even at low frequencies.
        line[idx] = 0.996f * 0.5f * (out + next);
        idx = (idx + 1) % period;
        const float thwip = hp.Process(thwipNoise.Next()) * Exp(t, 0.02f);
        const float th = thump.Next(Sweep(110, 70, t, 0.06f)) * Exp(t, 0.05f);
        return Ramp(t, 0.001f) * (out * Exp(t, 0.25f) + 0.4f * thwip + 0.4f * th);
    });
}

Buffer Explosion() {
    NoiseSource noise(19);
    LowPass lp1(5000, kFxRate), lp2(5000, kFxRate), gritLp(3000, kFxRate);
    // The stepped noise holds each random value for many samples: at 2000 Hz about 22 of them, at
    // 200 Hz about 220. It therefore gets coarser as its rate falls.
    Oscillator crunch(Wave::Noise, kFxRate, 21), rumble(Wave::Sine, kFxRate);
    return Render(1.6f, kFxRate, [&](float t) {
        const float cutoff = Sweep(5000, 150, t, 1.2f);
        lp1.SetCutoff(cutoff);
        lp2.SetCutoff(cutoff);
        const float roar = lp2.Process(lp1.Process(noise.Next())) * Exp(t, 0.35f) * 1.5f;
        const float c = gritLp.Process(crunch.Next(Sweep(2000, 200, t, 0.8f))) * Exp(t, 0.2f);
        const float r = rumble.Next(Sweep(80, 30, t, 1.0f)) * Exp(t, 0.4f);
        return SoftClip(2.2f * Ramp(t, 0.004f) * (roar + 0.5f * c + 0.8f * r));
    });
}

Buffer Laser() {
    constexpr float kLen = 0.3f;
    Oscillator a(Wave::Square, kFxRate), b(Wave::Square, kFxRate);
    a.duty = 0.3f;
    b.duty = 0.3f;
    LowPass lp(6000, kFxRate);
    return Render(kLen, kFxRate, [&](float t) {
        const float f = Sweep(1800, 180, t, 0.22f);
        const float env = Ramp(t, 0.002f) * (1.0f - t / kLen);
        // The second oscillator runs 1 percent higher, so the pair beats 18 times a second at 1800
        // Hz and slows with the sweep. The linear envelope reaches zero at the end of the clip.
        return lp.Process(a.Next(f) + 0.5f * b.Next(f * 1.01f)) * env;
    });
}

Buffer Jump() {
    const Adsr env{0.005f, 0.05f, 0.6f, 0.08f};
    // The pitch triples over the 0.14 seconds the note is held. The low-pass is applied to the
    // finished tone, envelope included.
    Buffer b = Tone(Wave::Square, 260, 780, 0.14f, env, kFxRate, 1, 0.5f);
    LowPass lp(5000, kFxRate);
    for (float& s : b) s = lp.Process(s);
    return b;
}

Buffer Shield() {
    constexpr float kLen = 0.7f;
    Oscillator saw1(Wave::Saw, kFxRate), saw2(Wave::Saw, kFxRate), shimmer(Wave::Sine, kFxRate),
        rise(Wave::Sine, kFxRate);
    LowPass lp1(300, kFxRate), lp2(300, kFxRate);
    return Render(kLen, kFxRate, [&](float t) {
        const float arc = std::sin(kPi * t / kLen);
        lp1.SetCutoff(300.0f + 3500.0f * arc);
        lp2.SetCutoff(300.0f + 3500.0f * arc);
        const float hum = lp2.Process(lp1.Process(saw1.Next(220) + saw2.Next(221.7f)));
        const float trem = 0.5f + 0.5f * std::sin(2.0f * kPi * 16.0f * t);
        const float sparkle = shimmer.Next(1320) * trem;
        const float sweep = rise.Next(Sweep(440, 880, t, 0.4f));
        // arc stays non-negative only while t is within kLen, and a negative base would make this
        // power NaN. Change the render length and kLen together.
        const float env = Ramp(t, 0.06f) * std::pow(arc, 0.7f);
        return env * (0.6f * hum + 0.25f * sparkle + 0.3f * sweep);
    });
}

Buffer Land() {
    Oscillator body(Wave::Sine, kFxRate);
    NoiseSource noise(22);
    // A low cutoff and short decays keep this softer than Hit, as a dull thud with a little dust.
    LowPass lp(700, kFxRate);
    return Render(0.2f, kFxRate, [&](float t) {
        const float thud = body.Next(Sweep(100, 45, t, 0.1f)) * Exp(t, 0.05f);
        const float dust = lp.Process(noise.Next()) * Exp(t, 0.015f) * 2.0f;
        return SoftClip(1.3f * Ramp(t, 0.002f) * (thud + 0.5f * dust));
    });
}

Buffer Bounce() {
    Oscillator boing(Wave::Triangle, kFxRate), low(Wave::Sine, kFxRate);
    return Render(0.35f, kFxRate, [&](float t) {
        // A 6 percent vibrato at 14 Hz that dies out with the sound, like a spring settling. Both
        // oscillators follow it, the lower one an octave down.
        const float wobble = 1.0f + 0.06f * std::sin(2.0f * kPi * 14.0f * t) * Exp(t, 0.15f);
        const float f = Sweep(180, 520, t, 0.12f) * wobble;
        return Ramp(t, 0.003f) * Exp(t, 0.12f) * (boing.Next(f) + 0.3f * low.Next(f * 0.5f));
    });
}

Buffer Coin() {
    constexpr float kStep = 0.07f;  // the first, lower note
    // One oscillator plays both notes, so its phase runs on through the pitch change and the step
    // does not click.
    Oscillator osc(Wave::Square, kFxRate);
    LowPass lp(7000, kFxRate);
    const float lowNote = NoteFrequency(83), highNote = NoteFrequency(88);  // B5 then E6
    return Render(0.4f, kFxRate, [&](float t) {
        const float f = t < kStep ? lowNote : highNote;
        const float env = Ramp(t, 0.002f) * (t < kStep ? 1.0f : Exp(t - kStep, 0.12f));
        return lp.Process(osc.Next(f)) * env;
    });
}

Buffer Click() {
    Oscillator tick(Wave::Sine, kFxRate), body(Wave::Sine, kFxRate);
    NoiseSource noise(23);
    HighPass hp(3000, kFxRate);
    return Render(0.045f, kFxRate, [&](float t) {
        // Three decays of 2 to 10 milliseconds: noise for the contact, 2000 Hz for the tick and
        // 600 Hz for a little body.
        return Ramp(t, 0.0005f) * (tick.Next(2000) * Exp(t, 0.006f) + 0.5f * hp.Process(noise.Next()) * Exp(t, 0.002f) +
                                   0.3f * body.Next(600) * Exp(t, 0.01f));
    });
}

// Plays (midi note, start s, held s) with one voice plus a triangle an octave down.
Buffer Jingle(const std::vector<std::array<float, 3>>& notes, const Voice& lead, float tail) {
    // The bass shares the lead's envelope, so both voices of a note end together and one end time
    // covers them.
    Voice bass;
    bass.wave = Wave::Triangle;
    bass.envelope = lead.envelope;
    Buffer out;
    std::uint32_t seed = 1;
    float end = 0.0f;
    for (const auto& n : notes) {
        const auto at = SampleCount(n[1], kFxRate);
        MixInto(out, RenderNote(lead, NoteFrequency(n[0]), n[2], kFxRate, seed++), at, 0.6f);
        MixInto(out, RenderNote(bass, NoteFrequency(n[0] - 12), n[2], kFxRate, seed++), at, 0.4f);
        end = std::max(end, n[1] + n[2] + lead.envelope.release);
    }
    // Fixes the length at the latest note end plus `tail`. In Win the chord starts at 0.33, is
    // held for 0.6 and releases over 0.25, so with a tail of 0.02 the clip lasts 1.2 seconds.
    out.resize(SampleCount(end + tail, kFxRate), 0.0f);
    return out;
}

Buffer Win() {
    Voice lead;
    lead.duty = 0.25f;
    lead.cutoffHz = 5000;
    lead.envelope = {0.005f, 0.06f, 0.7f, 0.25f};
    lead.vibratoHz = 6.0f;
    lead.vibratoDepth = 0.2f;
    lead.vibratoDelay = 0.15f;
    constexpr float kStep = 0.11f;
    // C5 E5 G5 C6 up the arpeggio, then a bright held C major chord.
    std::vector<std::array<float, 3>> notes = {
        {72, 0 * kStep, 0.1f}, {76, 1 * kStep, 0.1f}, {79, 2 * kStep, 0.1f},
        {84, 3 * kStep, 0.6f}, {88, 3 * kStep, 0.6f}, {91, 3 * kStep, 0.6f},
    };
    return Jingle(notes, lead, 0.02f);
}

Buffer Lose() {
    Voice lead;
    lead.duty = 0.5f;
    lead.cutoffHz = 2000;
    lead.envelope = {0.01f, 0.08f, 0.75f, 0.2f};
    // Three falling steps, then a long sagging note with a slow, wide wobble.
    std::vector<std::array<float, 3>> notes = {{67, 0.0f, 0.22f}, {66, 0.27f, 0.22f}, {65, 0.54f, 0.22f}};
    Buffer out = Jingle(notes, lead, 0.0f);
    // A copy of the lead with a longer release and a wobble of nearly half a semitone, four times
    // a second.
    Voice sag = lead;
    sag.vibratoHz = 4.0f;
    sag.vibratoDepth = 0.45f;
    sag.vibratoDelay = 0.1f;
    sag.envelope.release = 0.3f;
    const auto at = SampleCount(0.81f, kFxRate);
    // Starts at 0.81, while the third step is still releasing, so the phrase does not break.
    // MixInto lengthens the buffer to fit.
    MixInto(out, RenderNote(sag, NoteFrequency(64), 0.8f, kFxRate, 9), at, 0.6f);
    Voice bass = sag;
    bass.wave = Wave::Triangle;
    MixInto(out, RenderNote(bass, NoteFrequency(52), 0.8f, kFxRate, 10), at, 0.4f);
    return out;
}

Buffer Countdown() {
    Voice beep;
    beep.duty = 0.5f;
    beep.cutoffHz = 4000;
    beep.envelope = {0.003f, 0.05f, 0.6f, 0.06f};
    Buffer b = RenderNote(beep, 880, 0.12f, kFxRate);
    Buffer pure = Tone(Wave::Sine, 880, 880, 0.12f, beep.envelope, kFxRate);
    // A sine at the same pitch and with the same envelope strengthens the fundamental, which gives
    // the beep a rounder tone.
    MixInto(b, pure, 0, 0.5f);
    return b;
}

Buffer Whistle() {
    constexpr float kLen = 0.7f;
    Oscillator tone(Wave::Sine, kFxRate);
    NoiseSource noise(24);
    HighPass hp(2000, kFxRate);
    LowPass lp(5000, kFxRate);
    return Render(kLen, kFxRate, [&](float t) {
        // The pea inside a referee's whistle trills both pitch and loudness ~28 times a second.
        const float trill = std::sin(2.0f * kPi * 28.0f * t);
        const float f = Sweep(2400, 2750, t, 0.05f) + 180.0f * trill;
        // Full level until 0.55, then a straight fade of 0.15 seconds that ends at kLen. Loudness
        // also trills between 0.5 and 1.0 on the line below.
        const float env = Ramp(t, 0.03f) * (t < 0.55f ? 1.0f : std::max(0.0f, 1.0f - (t - 0.55f) / 0.15f));
        const float breath = lp.Process(hp.Process(noise.Next()));
        return env * ((0.75f + 0.25f * trill) * tone.Next(f) + 0.15f * breath);
    });
}

// ---- music (22.05 kHz, seamless loops) ----

struct Chord {
    // Kept apart from the triad so the bass can stay low while the upper notes move as little as
    // possible between chords.
    int root;                  // bass note (MIDI)
    std::array<int, 3> triad;  // mid-range voicing (MIDI)
};

// Times are in beats; the Arranger turns them into seconds, so a part is independent of the tempo.
// The velocity multiplies the gain of the whole part.
struct Note {
    float beat;   // start, in beats from the top of the loop
    float beats;  // length
    float midi;
    float velocity = 1.0f;
};

// A melody line: "E5:2 G5:2 -:4", lengths in eighth notes, "-" a rest.
std::vector<Note> ParseLine(std::string_view text, float startBeat = 0.0f) {
    // Turns tokens into notes by keeping a running beat. E5:3 becomes pitch 12 × (5 + 1) + 4 = 76
    // with a length of 1.5 beats. Octaves are a single digit, and an accidental comes before it,
    // as in F#4.
    std::vector<Note> out;
    float beat = startBeat;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        if (i >= text.size()) break;
        // Without a further space, find returns npos, and the minimum ends the last token at the
        // end of the text.
        const std::size_t end = std::min(text.find(' ', i), text.size());
        const std::string_view tok = text.substr(i, end - i);
        i = end;
        const std::size_t colon = tok.find(':');
        KA_ASSERT(colon != std::string_view::npos && colon + 1 < tok.size(), "note needs :length");
        const float eighths = std::stof(std::string(tok.substr(colon + 1)));
        const std::string_view name = tok.substr(0, colon);
        if (name != "-") {
            static constexpr int kPitch[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
            KA_ASSERT(name.size() >= 2 && name[0] >= 'A' && name[0] <= 'G', "bad note name");
            int pc = kPitch[name[0] - 'A'];
            std::size_t p = 1;
            if (name[p] == '#' || name[p] == 'b') {
                // May leave 0..11, which is harmless: Cb5 gives 72 - 1 = 71, the same key as B4.
                pc += name[p] == '#' ? 1 : -1;
                ++p;
            }
            KA_ASSERT(p < name.size(), "note needs an octave");
            const int octave = name[p] - '0';
            out.push_back({beat, eighths * 0.5f, static_cast<float>(12 * (octave + 1) + pc)});
        }
        // Rests advance the beat as well; they only add no note.
        beat += eighths * 0.5f;
    }
    return out;
}

// Mixes parts into a loop of fixed length, four beats to the bar. AddNotes and AddHit may come in
// any order, and what runs past the end wraps to the start. Finish comes last, as it moves the mix
// out.
class Arranger {
public:
    Arranger(float bpm, int bars) : m_secondsPerBeat(60.0f / bpm), m_beats(4 * bars) {
        // The length is set once: 8 bars at 96 beats a minute are 32 × 0.625 = 20 seconds, or
        // 441000 samples.
        m_mix.assign(SampleCount(m_beats * m_secondsPerBeat, kMusicRate), 0.0f);
    }
    float beats() const { return static_cast<float>(m_beats); }

    void AddNotes(const std::vector<Note>& notes, const Voice& voice, float gain, float legato = 0.9f,
                  float delayBeats = 0.0f) {
        for (const auto& n : notes) {
            // legato is the share of its length that a note is held. Below 1 it leaves room for
            // the release, so repeated notes stay distinct.
            const float held = n.beats * m_secondsPerBeat * legato;
            MixIntoWrapped(m_mix, Rendered(voice, n.midi, held), At(n.beat + delayBeats), gain * n.velocity);
        }
    }
    void AddHit(const Buffer& sound, float beat, float gain) { MixIntoWrapped(m_mix, sound, At(beat), gain); }
    Buffer Finish() {
        // Glue: normalise, saturate the drum peaks a little, and leave headroom.
        Normalize(m_mix, 1.0f);
        float* b = m_mix.data();
        // After normalising, the peak enters at 1.3 and leaves at about 0.86, while quiet passages
        // keep almost the full gain of 1.3.
        for (std::size_t i = 0, n = m_mix.size(); i < n; ++i) b[i] = SoftClip(1.3f * b[i]);
        return std::move(m_mix);
    }

private:
    // A tune repeats itself: each distinct note of a voice is rendered once and reused,
    // which keeps start-up fast. Music voices are pure tones, so no noise seed matters.
    const Buffer& Rendered(const Voice& voice, float midi, float held) {
        // The key holds the voice's address, not its settings. A voice must therefore stay alive
        // and unchanged once it has been passed to AddNotes, or old renderings would be reused for
        // it. The same note with another legato counts as a different note.
        auto key = std::make_tuple(&voice, midi, held);
        auto it = m_cache.find(key);
        if (it == m_cache.end())
            it = m_cache.emplace(key, RenderNote(voice, NoteFrequency(midi), held, kMusicRate)).first;
        return it->second;
    }
    std::size_t At(float beat) const {
        // Wraps the beat into the loop: in a loop of 32 beats, a note at 31 delayed by 1.5 lands
        // on beat 0.5. Beats must not be negative, as the sample index is unsigned.
        return SampleCount(std::fmod(beat, static_cast<float>(m_beats)) * m_secondsPerBeat, kMusicRate);
    }
    float m_secondsPerBeat;
    int m_beats;
    Buffer m_mix;
    std::map<std::tuple<const Voice*, float, float>, Buffer> m_cache;
};

Buffer Kick() {
    Oscillator body(Wave::Sine, kMusicRate);
    NoiseSource noise(31);
    // The sine drops from 160 to 45 Hz in 0.08 seconds, which gives the punch; the noise lasts
    // only a few milliseconds and marks the onset.
    return Render(0.25f, kMusicRate, [&](float t) {
        const float b = body.Next(Sweep(160, 45, t, 0.08f)) * Exp(t, 0.12f);
        const float click = noise.Next() * Exp(t, 0.003f) * 0.3f;
        return SoftClip(1.5f * Ramp(t, 0.001f) * (b + click));
    });
}

Buffer Snare() {
    NoiseSource noise(32);
    // Band-limited noise forms the rattle, and the short triangle tone beneath it gives the drum a
    // pitch.
    HighPass hp(600, kMusicRate);
    LowPass lp(6000, kMusicRate);
    Oscillator tone(Wave::Triangle, kMusicRate);
    return Render(0.2f, kMusicRate, [&](float t) {
        const float rattle = lp.Process(hp.Process(noise.Next())) * Exp(t, 0.07f);
        const float body = tone.Next(Sweep(190, 160, t, 0.05f)) * Exp(t, 0.04f);
        return Ramp(t, 0.001f) * (rattle + 0.5f * body);
    });
}

// Decay and length are separate, so one builder yields both the closed and the open hat. `seconds`
// should be a few times `decay`, since drum sounds get no tail fade.
Buffer Hat(float decay, float seconds, std::uint32_t seed) {
    NoiseSource noise(seed);
    HighPass hp1(6000, kMusicRate), hp2(6000, kMusicRate);
    return Render(seconds, kMusicRate, [&](float t) {
        return Ramp(t, 0.001f) * hp2.Process(hp1.Process(noise.Next())) * Exp(t, decay) * 2.0f;
    });
}

// Bass, chord, melody and drum parts over a progression of one chord per bar.
Buffer MusicMenu() {
    // Calm, 96 beats a minute: C Am F G twice, a sung-sounding lead over a soft pad,
    // a twinkling arpeggio and a light beat.
    Arranger a(96.0f, 8);
    const std::array<Chord, 4> prog = {{{48, {60, 64, 67}},    // C
                                        {45, {57, 60, 64}},    // Am
                                        {41, {57, 60, 65}},    // F
                                        {43, {55, 59, 62}}}};  // G
    std::vector<Note> bass, pad, arp;
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = prog[bar % 4];
        const float b0 = 4.0f * bar;
        // root, root, fifth, octave, fifth
        const std::array<std::pair<float, int>, 5> pattern = {{{0.0f, 0}, {1.0f, 0}, {1.5f, 7}, {2.0f, 12}, {3.0f, 7}}};
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            // Each bass note lasts until the next one starts, and the last until the bar ends,
            // giving 1, 0.5, 0.5, 1 and 1 beats.
            const float next = i + 1 < pattern.size() ? pattern[i + 1].first : 4.0f;
            bass.push_back(
                {b0 + pattern[i].first, next - pattern[i].first, static_cast<float>(c.root + pattern[i].second)});
        }
        for (float half : {0.0f, 2.0f})
            for (int n : c.triad) pad.push_back({b0 + half, 1.8f, static_cast<float>(n)});
        // Up and down the triad in four eighths, an octave above the pad; the off-beat eighths are
        // softer.
        const std::array<int, 4> order = {c.triad[0], c.triad[1], c.triad[2], c.triad[1]};
        for (int e = 0; e < 8; ++e)
            arp.push_back({b0 + 0.5f * e, 0.5f, static_cast<float>(order[e % 4] + 12), e % 2 ? 0.7f : 1.0f});
    }
    const std::vector<Note> melody = ParseLine(
        "E5:2 G5:2 C6:3 B5:1 "
        "A5:4 E5:2 C5:2 "
        "F5:2 A5:2 C6:2 A5:2 "
        "G5:6 -:2 "
        "E5:2 G5:2 C6:2 D6:2 "
        "E6:3 D6:1 C6:2 A5:2 "
        "F5:2 A5:2 G5:2 F5:2 "
        "D5:2 E5:1 F5:1 G5:2 B4:2");
    // Catches a mistyped length, which would shift the rest of the tune against the chords. Exact
    // comparison works because the lengths are multiples of half a beat, which floats hold
    // exactly.
    KA_ASSERT(melody.back().beat + melody.back().beats == a.beats(), "menu melody length");

    Voice bassVoice;
    bassVoice.wave = Wave::Triangle;
    bassVoice.envelope = {0.005f, 0.15f, 0.8f, 0.06f};
    Voice padVoice;
    padVoice.duty = 0.25f;
    padVoice.cutoffHz = 1500;
    padVoice.envelope = {0.04f, 0.3f, 0.6f, 0.25f};
    Voice arpVoice;
    arpVoice.wave = Wave::Triangle;
    arpVoice.envelope = {0.004f, 0.12f, 0.3f, 0.08f};
    Voice lead;
    lead.duty = 0.5f;
    lead.cutoffHz = 3200;
    lead.envelope = {0.01f, 0.12f, 0.65f, 0.12f};
    lead.vibratoHz = 5.5f;
    lead.vibratoDepth = 0.15f;
    lead.vibratoDelay = 0.15f;

    a.AddNotes(bass, bassVoice, 0.45f, 0.92f);
    a.AddNotes(pad, padVoice, 0.08f, 1.0f);
    a.AddNotes(arp, arpVoice, 0.07f, 0.8f);
    a.AddNotes(melody, lead, 0.28f, 0.9f);
    // Same voice and legato as the line above, so the cached notes are reused and the echo costs
    // only the mixing. Echoes of the last notes wrap round to the start of the loop.
    a.AddNotes(melody, lead, 0.08f, 0.9f, 1.5f);  // a soft echo a dotted quarter later

    const Buffer kick = Kick(), snare = Snare(), hat = Hat(0.015f, 0.06f, 33);
    // 32 beats are the 8 bars given to the Arranger, so the two numbers must change together.
    for (int beat = 0; beat < 32; ++beat) {
        if (beat % 2 == 0)
            a.AddHit(kick, static_cast<float>(beat), 0.45f);
        else
            a.AddHit(snare, static_cast<float>(beat), 0.18f);
        a.AddHit(hat, beat + 0.0f, 0.05f);
        a.AddHit(hat, beat + 0.5f, 0.09f);
    }
    return a.Finish();
}

Buffer MusicFight() {
    // Driving, 150 beats a minute: Am F C G four times, octave-jumping bass, off-beat
    // chord stabs, a lead with an echo, and a busy beat with a fill every eighth bar.
    Arranger a(150.0f, 16);
    const std::array<Chord, 4> prog = {{{45, {57, 60, 64}},    // Am
                                        {41, {57, 60, 65}},    // F
                                        {48, {55, 60, 64}},    // C
                                        {43, {55, 59, 62}}}};  // G
    std::vector<Note> bass, stabs;
    for (int bar = 0; bar < 16; ++bar) {
        const Chord& c = prog[bar % 4];
        const float b0 = 4.0f * bar;
        // Eighth notes alternate between the root and the octave above it, with the upper one
        // softer.
        for (int e = 0; e < 8; ++e)
            bass.push_back({b0 + 0.5f * e, 0.5f, static_cast<float>(c.root + (e % 2 ? 12 : 0)), e % 2 ? 0.8f : 1.0f});
        for (int beat = 0; beat < 4; ++beat)
            for (int n : c.triad) stabs.push_back({b0 + beat + 0.5f, 0.3f, static_cast<float>(n)});
    }
    const std::vector<Note> melody = ParseLine(
        // first phrase, twice with a new ending
        "A4:1 C5:1 E5:2 A5:2 G5:1 E5:1 "
        "F5:3 E5:1 C5:2 A4:2 "
        "G4:1 C5:1 E5:2 G5:3 E5:1 "
        "D5:2 B4:2 G4:2 B4:2 "
        "A4:1 C5:1 E5:2 A5:2 B5:1 C6:1 "
        "A5:3 G5:1 F5:2 C5:2 "
        "E5:2 G5:2 C6:2 B5:1 A5:1 "
        "B5:4 D5:2 E5:2 "
        // second phrase, higher and choppier
        "E6:1 E6:1 -:1 E6:1 D6:1 C6:1 A5:2 "
        "C6:1 C6:1 -:1 C6:1 A5:1 F5:1 A5:2 "
        "G5:1 G5:1 -:1 G5:1 E5:1 G5:1 C6:2 "
        "B5:2 D6:2 G5:2 -:2 "
        "E6:1 E6:1 -:1 E6:1 D6:1 C6:1 A5:2 "
        "F6:2 E6:1 C6:1 A5:2 C6:2 "
        "G5:2 E5:1 G5:1 C6:2 E6:2 "
        "D6:2 B5:2 G5:2 E5:2");
    KA_ASSERT(melody.back().beat + melody.back().beats == a.beats(), "fight melody length");

    Voice bassVoice;
    bassVoice.duty = 0.5f;
    bassVoice.cutoffHz = 700;
    bassVoice.envelope = {0.005f, 0.08f, 0.7f, 0.04f};
    Voice subVoice;
    subVoice.wave = Wave::Triangle;
    subVoice.envelope = bassVoice.envelope;
    Voice stabVoice;
    stabVoice.duty = 0.25f;
    stabVoice.cutoffHz = 2500;
    stabVoice.envelope = {0.003f, 0.1f, 0.5f, 0.05f};
    Voice lead;
    lead.duty = 0.5f;
    lead.cutoffHz = 4000;
    lead.envelope = {0.005f, 0.1f, 0.7f, 0.08f};
    lead.vibratoHz = 6.0f;
    lead.vibratoDepth = 0.2f;
    lead.vibratoDelay = 0.12f;

    a.AddNotes(bass, bassVoice, 0.35f, 0.85f);
    // The same bass notes again as a triangle, adding a plain low tone under the filtered voice.
    a.AddNotes(bass, subVoice, 0.25f, 0.85f);
    a.AddNotes(stabs, stabVoice, 0.07f, 1.0f);
    a.AddNotes(melody, lead, 0.26f, 0.85f);
    a.AddNotes(melody, lead, 0.08f, 0.85f, 1.5f);  // echo a dotted quarter later

    const Buffer kick = Kick(), snare = Snare(), hat = Hat(0.015f, 0.06f, 34), openHat = Hat(0.08f, 0.2f, 35);
    for (int bar = 0; bar < 16; ++bar) {
        const float b0 = 4.0f * bar;
        for (float k : {0.0f, 2.0f, 2.5f}) a.AddHit(kick, b0 + k, 0.5f);
        // An extra, softer kick in the second bar of each pair leads into its third beat.
        if (bar % 2 == 1) a.AddHit(kick, b0 + 1.75f, 0.35f);
        for (float s : {1.0f, 3.0f}) a.AddHit(snare, b0 + s, 0.3f);
        // The last eighth of each bar uses the open hat, whose longer ring carries into the next
        // bar.
        for (int e = 0; e < 8; ++e) a.AddHit(e == 7 ? openHat : hat, b0 + 0.5f * e, e % 2 ? 0.1f : 0.06f);
        if (bar % 8 == 7)  // a fill into the next phrase
            for (float s : {3.25f, 3.5f, 3.75f}) a.AddHit(snare, b0 + s, 0.22f);
    }
    return a.Finish();
}

// One named sound. `music` selects the sample rate and whether the tail is faded.
struct Recipe {
    std::string_view name;
    std::function<Buffer()> build;
    bool music = false;
};

// The single list of clips: a new sound needs only a builder and a row here. Built on first use
// and never changed afterwards, so the worker thread can read it freely.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> kRecipes = {
        {"hit", Hit},
        {"hit_head", HitHead},
        {"clash", Clash},
        {"swoosh", Swoosh},
        {"shot", Shot},
        {"bow", Bow},
        {"explosion", Explosion},
        {"laser", Laser},
        {"jump", Jump},
        {"shield", Shield},
        {"land", Land},
        {"bounce", Bounce},
        {"coin", Coin},
        {"click", Click},
        {"win", Win},
        {"lose", Lose},
        {"countdown", Countdown},
        {"whistle", Whistle},
        {"music_menu", MusicMenu, true},
        {"music_fight", MusicFight, true},
    };
    return kRecipes;
}

}  // namespace

// Registers each clip with its name and rate but renders nothing, which keeps construction quick.
ClipLibrary::ClipLibrary() {
    for (const auto& r : Recipes()) {
        auto clip = std::make_shared<AudioClip>();
        clip->name = std::string(r.name);
        clip->sampleRate = static_cast<int>(r.music ? kMusicRate : kFxRate);
        // The captured name is a view of a string literal in the recipe table, so it stays valid.
        // For the same reason Synthesize finds it and does not return null here.
        clip->make = [name = r.name] {
            std::shared_ptr<AudioClip> built = Synthesize(name);
            return std::move(built->samples);
        };
        m_clips.emplace(std::string(r.name), std::move(clip));
    }
}

ClipLibrary::~ClipLibrary() {
    // The worker looks at the flag between clips, so the join waits at most for the clip being
    // built. Destroying a thread that is still joinable would end the program.
    m_stop = true;
    if (m_worker.joinable()) m_worker.join();
}

void ClipLibrary::BuildInBackground() const {
    // A worker that has finished remains joinable until it is joined, so repeated calls start no
    // second one.
    if (m_worker.joinable()) return;
    // The menu's tune first (its music waits for it), then the short effects, which a
    // first press may need at once, then the rest.
    std::vector<ClipPtr> order;
    auto add = [&](std::string_view name) {
        auto it = m_clips.find(name);
        // The menu tune is added first and comes up again among the music; the search keeps it
        // from being queued twice.
        if (it != m_clips.end() && std::find(order.begin(), order.end(), it->second) == order.end())
            order.push_back(it->second);
    };
    add("music_menu");
    for (bool music : {false, true})
        for (const auto& r : Recipes())
            if (r.music == music) add(r.name);
    m_worker = std::thread([this, order = std::move(order)] {
        for (const ClipPtr& clip : order) {
            if (m_stop) return;
            // Called only for its effect: asking for the samples makes the clip build them.
            clip->pcm();
        }
    });
}

std::size_t ClipLibrary::builtCount() const {
    std::size_t n = 0;
    for (const auto& [name, clip] : m_clips) n += clip->ready() ? 1 : 0;
    return n;
}

// Unknown names return null and are logged once each, so a sound requested every frame does not
// flood the log. The mixer backend accepts a null clip and plays nothing.
ClipPtr ClipLibrary::Get(std::string_view name) const {
    auto it = m_clips.find(name);
    if (it != m_clips.end()) return it->second;
    if (m_reported.find(name) == m_reported.end()) {
        m_reported.emplace(name);
        Log::Warning("audio: no clip named '" + std::string(name) + "'");
    }
    return nullptr;
}

// Unlike Get, a miss here is not logged, so this suits probing for optional names.
bool ClipLibrary::Has(std::string_view name) const { return m_clips.find(name) != m_clips.end(); }

std::vector<std::string> ClipLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, clip] : m_clips) out.push_back(name);
    return out;
}

// Renders from scratch on each call and returns null for an unknown name. The rates used here must
// agree with those the ClipLibrary constructor announces, or clips would play at the wrong pitch.
std::shared_ptr<AudioClip> ClipLibrary::Synthesize(std::string_view name) {
    for (const auto& r : Recipes()) {
        if (r.name != name) continue;
        if (r.music) return MakeClip(name, r.build(), kMusicRate);
        return MakeEffect(name, r.build());
    }
    return nullptr;
}

std::vector<std::string_view> ClipLibrary::KnownNames() {
    std::vector<std::string_view> out;
    for (const auto& r : Recipes()) out.push_back(r.name);
    return out;
}

const ClipLibrary& Clips() {
    // Built on the first call and shared from then on. Its constructor calls Recipes, so that
    // table is complete earlier and destroyed later than the library, whose destructor waits for
    // the worker still reading it.
    static const ClipLibrary kLibrary;
    return kLibrary;
}

}  // namespace ka
