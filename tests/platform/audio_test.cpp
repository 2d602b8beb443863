// SPDX-License-Identifier: MIT
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/synth.h"
#include "platform/scene/world.h"
#include "platform/util/log.h"
#include "platform/util/random.h"

namespace ka {
namespace {

using synth::Buffer;
using synth::Wave;

// ---- helpers ----

double Rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    // The range is half-open, and an empty one gives 0 instead of a division by zero. Summing in
    // double matters: a full-scale 16-bit sample squared is about 1.07e9, so two of them would
    // already overflow an int.
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

int Peak(const std::vector<std::int16_t>& s) {
    int peak = 0;
    // Widened before the absolute value is taken, because -32768 has no positive counterpart in 16
    // bits.
    for (auto v : s) peak = std::max(peak, std::abs(int(v)));
    return peak;
}

// Sign changes per second: a rough brightness measure (a thud is low, a ring is high).
double ZeroCrossingRate(const AudioClip& c) {
    // Both directions count, so a 441 Hz tone scores about 882. Zero is treated as positive, which
    // means silence adds no crossings. The clip needs a length above zero, as that is the divisor.
    int crossings = 0;
    for (std::size_t i = 1; i < c.pcm().size(); ++i)
        if ((c.pcm()[i - 1] < 0) != (c.pcm()[i] < 0)) ++crossings;
    return crossings / c.length();
}

int RisingZeroCrossings(const Buffer& b) {
    // Only upward crossings count, one per cycle: 441 Hz over a second gives about 441. A wave
    // that starts at or above zero has no crossing for its first cycle, so callers allow a small
    // margin.
    int n = 0;
    for (std::size_t i = 1; i < b.size(); ++i)
        if (b[i - 1] < 0.0f && b[i] >= 0.0f) ++n;
    return n;
}

Buffer Generate(Wave wave, float hz, float seconds, float rate, float duty = 0.5f) {
    // One oscillator fills the whole buffer, so its phase runs on from sample to sample. The
    // length is seconds times rate: 0.5 s at 44100 gives 22050 samples.
    synth::Oscillator osc(wave, rate);
    osc.duty = duty;
    Buffer b(static_cast<std::size_t>(seconds * rate));
    for (float& s : b) s = osc.Next(hz);
    return b;
}

double BufferRms(const Buffer& b, std::size_t from = 0) {
    // A caller passes from to leave out the start, where a filter is still settling. It must be
    // below b.size(), since the number of samples left is the divisor.
    double sum = 0.0;
    for (std::size_t i = from; i < b.size(); ++i) sum += double(b[i]) * b[i];
    return std::sqrt(sum / double(b.size() - from));
}

int CountLogLines(std::string_view text) {
    // Counts matching lines, not occurrences within a line, over everything captured so far.
    // Callers clear the capture first to count only their own.
    int n = 0;
    for (const auto& e : Log::Captured())
        if (e.message.find(text) != std::string::npos) ++n;
    return n;
}

// The library logs an unknown name once per process, so every check needs a fresh one.
std::string FreshUnknownName() {
    // The counter lasts as long as the process, so the names end in 1, 2, 3 and so on and two
    // tests in one run never share one.
    static int counter = 0;
    return "no_such_clip_h3_" + std::to_string(++counter);
}

// Builds a clip whose samples are already there, at 1000 a second so that lengths are easy to
// follow: 0.5 s is 500 samples. The level is a constant 100, since the tests that use it look at
// names, lengths and volumes, not at the sound.
ClipPtr MakeTestClip(std::string name, float seconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->sampleRate = 1000;
    c->samples.assign(static_cast<std::size_t>(seconds * 1000), 100);
    return c;
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        // The old value is copied into a string, because the setenv below may invalidate the
        // memory getenv points to.
        if (const char* old = std::getenv(name)) m_old = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the string literals passed
    // in this code do.
    const char* m_name;
    // Empty means the variable was not set before. The destructor then unsets it, as a variable
    // set to an empty string is not the same as one that is absent.
    std::optional<std::string> m_old;
};

// ---- building blocks ----

struct WaveCase {
    Wave wave;
    float duty;
    const char* label;
};

TEST(SynthBlocks, OscillatorsRunAtTheirFrequencyWithinUnitRange) {
    const WaveCase cases[] = {{Wave::Sine, 0.5f, "sine"},
                              {Wave::Square, 0.5f, "square"},
                              {Wave::Square, 0.25f, "pulse 25%"},
                              {Wave::Saw, 0.5f, "saw"},
                              {Wave::Triangle, 0.5f, "triangle"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const Buffer b = Generate(c.wave, 441.0f, 1.0f, 44100.0f, c.duty);
        // The margin of 2 covers the phase the wave starts in and a last cycle cut short.
        EXPECT_NEAR(RisingZeroCrossings(b), 441, 2);
        // The small excess over 1 leaves room for float rounding.
        for (float s : b) ASSERT_LE(std::fabs(s), 1.0001f);
        // Rules out a wave that is far too quiet. At full scale a sine has an RMS of about 0.71
        // and a saw or triangle about 0.58.
        EXPECT_GT(BufferRms(b), 0.3);
    }
}

TEST(SynthBlocks, PulseWidthFollowsDuty) {
    for (float duty : {0.125f, 0.25f, 0.5f, 0.75f}) {
        SCOPED_TRACE(duty);
        const Buffer b = Generate(Wave::Square, 100.0f, 1.0f, 44100.0f, duty);
        // The high part of a centred pulse sits above its mean, which is 0.
        const auto high = std::count_if(b.begin(), b.end(), [](float s) { return s > 0.0f; });
        // At a duty of 0.125, for example, about 5512 of the 44100 samples should lie above zero.
        EXPECT_NEAR(double(high) / b.size(), duty, 0.01);
        double mean = 0.0;
        for (float s : b) mean += s;
        EXPECT_NEAR(mean / b.size(), 0.0, 0.01);  // no DC thump from narrow pulses
    }
}

TEST(SynthBlocks, NoiseIsDeterministicPerSeedAndCentred) {
    // The first two share a seed and are drawn in step, so they must agree on every sample. The
    // third has another seed, and a single differing sample is enough to tell it apart.
    synth::NoiseSource a(7), b(7), c(8);
    double sum = 0.0;
    bool differs = false;
    for (int i = 0; i < 20000; ++i) {
        const float x = a.Next();
        ASSERT_EQ(x, b.Next());
        differs |= x != c.Next();
        ASSERT_GE(x, -1.0f);
        ASSERT_LT(x, 1.0f);
        sum += x;
    }
    EXPECT_TRUE(differs);
    // If the values are spread evenly over the range, the mean of 20000 of them strays by about
    // 0.004, so 0.02 is a wide margin. The seed is fixed, so the result does not change from run
    // to run.
    EXPECT_NEAR(sum / 20000.0, 0.0, 0.02);
}

TEST(SynthBlocks, AdsrFollowsItsStages) {
    // Attack 0.1 s, decay 0.2 s, sustain level 0.5, release 0.4 s. Decay and release fall with the
    // square of the part left. At t = 0.2 half the decay is left, so the level is 0.5 + 0.5 * 0.25
    // = 0.625; at 1.2 half the release is left, giving 0.5 * 0.25 = 0.125. A note let go at 0.05
    // has reached 0.5, and 0.2 s later it is also at 0.125.
    const synth::Adsr env{0.1f, 0.2f, 0.5f, 0.4f};
    struct Case {
        // Time since the note began, how long it is held, and the level expected at that time.
        float t, held, level;
    };
    const Case cases[] = {
        {-0.1f, 1.0f, 0.0f},     // before the note
        {0.05f, 1.0f, 0.5f},     // halfway up the attack
        {0.1f, 1.0f, 1.0f},      // top of the attack
        {0.2f, 1.0f, 0.625f},    // halfway down the (quadratic) decay
        {0.3f, 1.0f, 0.5f},      // sustain
        {0.9f, 1.0f, 0.5f},      // still held
        {1.2f, 1.0f, 0.125f},    // halfway through the release
        {1.4f, 1.0f, 0.0f},      // release over
        {0.25f, 0.05f, 0.125f},  // released during the attack: falls from where it was
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "t=" << c.t << " held=" << c.held);
        EXPECT_NEAR(env.Level(c.t, c.held), c.level, 1e-4);
    }
    // The time held plus the release: 1.0 + 0.4.
    EXPECT_FLOAT_EQ(env.Length(1.0f), 1.4f);
}

TEST(SynthBlocks, SweepGlidesExponentially) {
    EXPECT_FLOAT_EQ(synth::Sweep(100, 400, 0.0f, 1.0f), 100.0f);
    // Equal times multiply the pitch by equal factors: halfway is 100 * 4^0.5 = 200, where a
    // straight line would give 250.
    EXPECT_NEAR(synth::Sweep(100, 400, 0.5f, 1.0f), 200.0f, 1e-3);  // an octave per half
    EXPECT_FLOAT_EQ(synth::Sweep(100, 400, 1.0f, 1.0f), 400.0f);
    EXPECT_FLOAT_EQ(synth::Sweep(100, 400, 3.0f, 1.0f), 400.0f);  // holds after
    // MIDI numbering: 69 is the A at 440 Hz and twelve notes double the pitch. Note 60 lies nine
    // below it, so 440 * 2^(-9/12) is about 261.63.
    EXPECT_NEAR(synth::NoteFrequency(69), 440.0f, 1e-3);
    EXPECT_NEAR(synth::NoteFrequency(81), 880.0f, 1e-3);
    EXPECT_NEAR(synth::NoteFrequency(60), 261.626f, 1e-2);
}

TEST(SynthBlocks, FiltersSeparateLowsFromHighs) {
    constexpr float kRate = 44100.0f;
    auto filtered = [&](float hz, bool low) {
        Buffer b = Generate(Wave::Sine, hz, 0.5f, kRate);
        synth::LowPass lp(500.0f, kRate);
        synth::HighPass hp(500.0f, kRate);
        for (float& s : b) s = low ? lp.Process(s) : hp.Process(s);
        // The first 2000 samples, about 45 ms, are left out. Dividing by the RMS of a unit sine
        // makes 1 mean that the tone passed unchanged.
        return BufferRms(b, 2000) / std::sqrt(0.5);  // gain, after the filter settles
    };
    // The test tones lie well to either side of the 500 Hz cutoff, so the limits can be loose. A
    // first-order low-pass, for comparison, would pass about 0.98 at 100 Hz and 0.05 at 10 kHz.
    EXPECT_GT(filtered(100.0f, true), 0.9);
    EXPECT_LT(filtered(10000.0f, true), 0.1);
    EXPECT_LT(filtered(50.0f, false), 0.15);
    EXPECT_GT(filtered(10000.0f, false), 0.9);
}

TEST(SynthBlocks, SoftClipIsBoundedSmoothAndOdd) {
    // Seeded with the curve's value at the first x, so the first comparison is between equals. The
    // check in the loop asks for no decrease instead of a strict rise, because the curve may
    // flatten out near its limits.
    float previous = synth::SoftClip(-50.0f);
    for (float x = -50.0f; x <= 50.0f; x += 0.01f) {
        const float y = synth::SoftClip(x);
        ASSERT_LE(std::fabs(y), 1.0f);
        ASSERT_GE(y, previous);
        ASSERT_NEAR(y, -synth::SoftClip(-x), 1e-6);
        previous = y;
    }
    // Close to zero the curve must be nearly a straight line of slope 1, so quiet sounds come
    // through unchanged.
    EXPECT_NEAR(synth::SoftClip(0.01f), 0.01f, 1e-4);
}

TEST(SynthBlocks, MixingAddsGrowsAndWraps) {
    Buffer dst(10, 0.0f);
    // Four samples from index 8 of a buffer of ten land on 8 and 9, then wrap to 0 and 1, each
    // adding 1.0 * 0.5. The buffer keeps its size.
    synth::MixIntoWrapped(dst, Buffer(4, 1.0f), 8, 0.5f);
    const Buffer wrapped = {0.5f, 0.5f, 0, 0, 0, 0, 0, 0, 0.5f, 0.5f};
    EXPECT_EQ(dst, wrapped);

    Buffer grow(2, 1.0f);
    // Three samples from index 1 need a length of 4, so the buffer grows by two. Index 1 becomes 1
    // + 2 * 0.5 = 2, and the new places start from 0 and end at 1.
    synth::MixInto(grow, Buffer(3, 2.0f), 1, 0.5f);
    const Buffer grown = {1.0f, 2.0f, 1.0f, 1.0f};
    EXPECT_EQ(grow, grown);
}

TEST(SynthBlocks, PcmConversionPeakNormalisesWithoutClipping) {
    // The largest magnitude, here 6 on the negative side, sets the scale for all samples. It lands
    // on half of full scale, so 3.0 becomes a quarter, 8192.
    auto pcm = synth::ToPcm16({0.0f, 3.0f, -6.0f, 1.5f}, 0.5f);
    ASSERT_EQ(pcm.size(), 4u);
    EXPECT_EQ(pcm[2], -16384);  // the loudest sample lands on the requested peak
    EXPECT_EQ(pcm[1], 8192);
    EXPECT_EQ(pcm[0], 0);
    // Silence has a peak of 0, which must not be used as a divisor.
    EXPECT_EQ(synth::ToPcm16(Buffer(5, 0.0f)), std::vector<std::int16_t>(5, 0));
    // A requested peak of 2.0 is beyond full scale, so the result has to be limited, not wrapped
    // round to the other sign.
    for (auto v : synth::ToPcm16({1e6f, -1e6f}, 2.0f)) EXPECT_LE(std::abs(int(v)), 32767);
}

// ---- the game's clips ----

struct ClipCase {
    const char* name;
    // Both limits are in seconds and inclusive.
    float minSeconds, maxSeconds;
};

// These lengths are kept by hand and are not compared with the library's list of names. A clip
// added to the library needs a row here, or its length and loudness go unchecked.
const ClipCase kClipCases[] = {
    {"hit", 0.1f, 0.6f},        {"hit_head", 0.1f, 0.6f}, {"clash", 0.3f, 1.5f},        {"swoosh", 0.15f, 0.6f},
    {"shot", 0.2f, 1.0f},       {"bow", 0.2f, 1.0f},      {"explosion", 0.8f, 3.0f},    {"laser", 0.1f, 0.6f},
    {"jump", 0.1f, 0.5f},       {"shield", 0.2f, 1.2f},   {"land", 0.08f, 0.5f},        {"bounce", 0.15f, 0.6f},
    {"coin", 0.15f, 0.8f},      {"click", 0.01f, 0.12f},  {"win", 0.8f, 3.0f},          {"lose", 0.8f, 3.0f},
    {"countdown", 0.08f, 0.5f}, {"whistle", 0.3f, 1.5f},  {"music_menu", 16.0f, 30.0f}, {"music_fight", 16.0f, 30.0f},
};

TEST(SynthClips, EveryClipIsPresentAudibleAndWithinFullScale) {
    for (const auto& c : kClipCases) {
        SCOPED_TRACE(c.name);
        const ClipPtr clip = Clips().Get(c.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, c.name);
        ASSERT_FALSE(clip->pcm().empty());
        EXPECT_TRUE(clip->sampleRate == 44100 || clip->sampleRate == 22050) << clip->sampleRate;
        EXPECT_GE(clip->length(), c.minSeconds);
        EXPECT_LE(clip->length(), c.maxSeconds);
        const int peak = Peak(clip->pcm());
        // About half of full scale, so a clip whose peak was never raised stands out.
        EXPECT_GT(peak, 16000) << "not normalised";
        EXPECT_LT(peak, 32767) << "touches the rail: clipped";
        EXPECT_GT(Rms(clip->pcm(), 0, clip->pcm().size()), 1000.0) << "nearly silent";
    }
    std::set<std::string> known;
    for (auto n : ClipLibrary::KnownNames()) known.emplace(n);
    const auto names = Clips().names();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), known);
    // The sets above would hide a name listed twice; comparing the sizes brings it out.
    EXPECT_EQ(Clips().size(), known.size());
}

TEST(SynthClips, SynthesisIsBitIdenticalEveryTime) {
    for (auto name : ClipLibrary::KnownNames()) {
        SCOPED_TRACE(std::string(name));
        // Each call makes the samples anew, so two calls can be compared with each other and then
        // with the clip held by the shared library.
        const auto a = ClipLibrary::Synthesize(name);
        const auto b = ClipLibrary::Synthesize(name);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(a->sampleRate, b->sampleRate);
        EXPECT_TRUE(a->samples == b->samples);
        EXPECT_TRUE(a->samples == Clips().Get(name)->pcm());
    }
}

// The library lists its clips without building them; a clip is built by its first use,
// once, and the background build finishes the rest with the same samples.
TEST(SynthClips, ClipsAreBuiltOnFirstUseOrInTheBackground) {
    // A library of its own, because other tests in the process may already have built clips in the
    // shared one.
    ClipLibrary library;
    ASSERT_GT(library.size(), 10u);
    EXPECT_EQ(library.builtCount(), 0u) << "listing synthesises nothing";
    ClipPtr hit = library.Get("hit");
    ASSERT_NE(hit, nullptr);
    EXPECT_FALSE(hit->ready());
    EXPECT_EQ(library.builtCount(), 0u) << "handing out a clip synthesises nothing";
    // The length is not known without the samples, so asking for it builds the clip.
    EXPECT_GT(hit->length(), 0.0f);
    EXPECT_TRUE(hit->ready());
    EXPECT_EQ(library.builtCount(), 1u);
    EXPECT_TRUE(hit->pcm() == ClipLibrary::Synthesize("hit")->samples);

    // A worker and this thread asking for the same clips at once get one build each.
    library.BuildInBackground();
    std::vector<std::size_t> sizes;
    // Asking for the samples here returns only once the clip is built, by whichever thread, so the
    // loop also serves as the wait for the worker.
    for (const std::string& name : library.names()) sizes.push_back(library.Get(name)->pcm().size());
    library.BuildInBackground();  // a second call does nothing
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const std::string name = library.names()[i];
        EXPECT_EQ(sizes[i], ClipLibrary::Synthesize(name)->samples.size()) << name;
    }
    // The clip built before the background run must not be counted a second time.
    EXPECT_EQ(library.builtCount(), library.size());
}

TEST(SynthClips, BuildingClipsLeavesTheGameRandomSequenceAlone) {
    Random::Seed(1234);
    const std::uint64_t expected = Random::Next();
    // The same seed again: if either synthesis drew from the game's generator, the next value
    // would no longer be the first of the sequence.
    Random::Seed(1234);
    ASSERT_NE(ClipLibrary::Synthesize("explosion"), nullptr);
    ASSERT_NE(ClipLibrary::Synthesize("swoosh"), nullptr);
    EXPECT_EQ(Random::Next(), expected);
}

TEST(SynthClips, ClipsHaveTheirOwnCharacter) {
    // {darker, brighter}: thuds sit low, rings, rushes and whistles high.
    const std::pair<const char*, const char*> brighter[] = {
        {"hit", "clash"},   {"hit", "hit_head"},    {"land", "swoosh"},
        {"hit", "whistle"}, {"explosion", "laser"}, {"land", "click"},
    };
    for (const auto& [dark, bright] : brighter) {
        SCOPED_TRACE(std::string(dark) + " < " + bright);
        // Only the order of the two rates is fixed, not their values, so a clip can be retuned as
        // long as it stays on its side of the pair.
        EXPECT_LT(ZeroCrossingRate(*Clips().Get(dark)), ZeroCrossingRate(*Clips().Get(bright)));
    }
    EXPECT_FALSE(Clips().Get("hit")->pcm() == Clips().Get("hit_head")->pcm());
}

TEST(SynthClips, MusicLoopsSeamlessly) {
    for (const char* name : {"music_menu", "music_fight"}) {
        SCOPED_TRACE(name);
        const ClipPtr clip = Clips().Get(name);
        ASSERT_NE(clip, nullptr);
        const auto& s = clip->pcm();
        const std::size_t n = s.size();
        ASSERT_GT(n, 1000u);

        // The step from the last sample back to the first is no bigger than an ordinary
        // step inside the tune.
        std::vector<int> steps;
        for (std::size_t i = 1; i < n; ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
        // Puts the step at the 99 % position in its sorted place without sorting the whole list.
        // The loudest hits in the tune make rare large steps, so the maximum would be too generous
        // a limit for the seam.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        const int p99 = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::abs(s[n - 1] - s[0]), p99);

        // ...and the loop point is not hidden behind a fade: both ends play at full level,
        // and the tune never drops out for a whole second.
        const double whole = Rms(s, 0, n);
        const std::size_t tenth = clip->sampleRate / 10;
        EXPECT_GT(Rms(s, 0, tenth), 0.25 * whole);
        EXPECT_GT(Rms(s, n - tenth, n), 0.25 * whole);
        // Goes through whole seconds only. A shorter rest at the end is left out, but the last
        // tenth of a second has been checked above.
        for (std::size_t from = 0; from + clip->sampleRate <= n; from += clip->sampleRate)
            ASSERT_GT(Rms(s, from, from + clip->sampleRate), 0.3 * whole) << "at " << from;
    }
    EXPECT_FALSE(Clips().Get("music_menu")->pcm() == Clips().Get("music_fight")->pcm());
}

TEST(SynthClips, UnknownNameIsNullAndLoggedOnce) {
    const std::string name = FreshUnknownName();
    Log::ClearCaptured();
    EXPECT_EQ(Clips().Get(name), nullptr);
    EXPECT_EQ(Clips().Get(name), nullptr);
    EXPECT_FALSE(Clips().Has(name));
    // Two lookups and the Has call come before the count, so they may log one line between them.
    // Synthesize is asked after it and does not enter into the count.
    EXPECT_EQ(CountLogLines(name), 1);
    EXPECT_EQ(ClipLibrary::Synthesize(name), nullptr);
}

// ---- backends ----

TEST(AudioBackendNull, RecordsOneShotsWithTheirVolume) {
    NullAudioBackend b;
    const ClipPtr hit = Clips().Get("hit");
    const struct {
        // Volumes are clamped to the range 0 to 1: -1 is recorded as 0 and 3 as 1. A volume of 0
        // still takes a channel and returns a valid handle here; it is the source that skips
        // silent one-shots.
        float asked, recorded;
    } cases[] = {{0.5f, 0.5f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-1.0f, 0.0f}, {3.0f, 1.0f}};
    for (const auto& c : cases) {
        b.Reset();
        const int h = b.PlayOneShot(hit, c.asked);
        ASSERT_GE(h, 0);
        ASSERT_EQ(b.played().size(), 1u);
        EXPECT_EQ(b.played()[0].clip, "hit");
        EXPECT_FLOAT_EQ(b.played()[0].volume, c.recorded);
        EXPECT_EQ(b.played()[0].kind, PlayKind::OneShot);
        EXPECT_FALSE(b.played()[0].loop);
        EXPECT_TRUE(b.IsPlaying(h));
    }
    EXPECT_EQ(b.PlayOneShot(nullptr, 1.0f), -1);
    // Still the one sound of the last case: a null clip is refused and leaves no record.
    EXPECT_EQ(b.played().size(), 1u);
}

TEST(AudioBackendNull, SoundsEndAfterTheirLengthUnlessLooping) {
    NullAudioBackend b;
    const ClipPtr clip = MakeTestClip("beep", 0.5f);
    const int once = b.Play(clip, 1.0f, false);
    const int looped = b.Play(clip, 1.0f, true);
    // The backend's clock moves only as the test advances it. At 0.4 s the half-second clip is
    // still running, and the next 0.2 s take it past its end.
    b.Advance(0.4f);
    EXPECT_TRUE(b.IsPlaying(once));
    b.Advance(0.2f);
    EXPECT_FALSE(b.IsPlaying(once));
    EXPECT_TRUE(b.IsPlaying(looped));
    b.Stop(looped);
    EXPECT_FALSE(b.IsPlaying(looped));
    EXPECT_EQ(b.playingCount(), 0);
}

TEST(AudioBackendNull, StaleHandlesNeverTouchALaterSound) {
    NullAudioBackend b;
    const ClipPtr clip = MakeTestClip("beep", 1.0f);
    const int first = b.Play(clip, 1.0f, true);
    b.Stop(first);
    const int second = b.Play(clip, 0.8f, true);  // reuses the freed channel
    // Both sounds use the same channel, so a handle has to hold more than the channel number, or
    // the old owner could stop the new sound.
    ASSERT_NE(first, second);
    b.Stop(first);
    b.SetChannelVolume(first, 0.1f);
    EXPECT_FALSE(b.IsPlaying(first));
    EXPECT_TRUE(b.IsPlaying(second));
    EXPECT_FLOAT_EQ(b.channelVolume(second), 0.8f);
    b.SetChannelVolume(second, 0.3f);
    EXPECT_FLOAT_EQ(b.channelVolume(second), 0.3f);
    // A refused play returns -1, and callers may hand that back without checking it.
    b.Stop(-1);
    EXPECT_TRUE(b.IsPlaying(second));
}

TEST(AudioBackendNull, FullChannelsGiveWayOldestOneShotFirst) {
    NullAudioBackend b;
    const ClipPtr clip = MakeTestClip("beep", 1.0f);
    std::vector<int> loops;
    // Loops take all but two channels and the one-shots take those, so the next sound finds
    // nothing free and something has to give way.
    for (int i = 0; i < NullAudioBackend::kChannels - 2; ++i) loops.push_back(b.Play(clip, 1, true));
    const int oldShot = b.PlayOneShot(clip, 1);
    const int newShot = b.PlayOneShot(clip, 1);
    ASSERT_EQ(b.playingCount(), NullAudioBackend::kChannels);

    const int extra = b.PlayOneShot(clip, 1);
    EXPECT_GE(extra, 0);
    EXPECT_FALSE(b.IsPlaying(oldShot));
    EXPECT_TRUE(b.IsPlaying(newShot));
    for (int h : loops) EXPECT_TRUE(b.IsPlaying(h));

    // With every channel looping there is nothing to give way: refused, not recorded.
    NullAudioBackend full;
    for (int i = 0; i < NullAudioBackend::kChannels; ++i) ASSERT_GE(full.Play(clip, 1, true), 0);
    // Refused sounds must not appear among those played, so the count is compared before and
    // after.
    const auto recorded = full.played().size();
    EXPECT_EQ(full.PlayOneShot(clip, 1), -1);
    EXPECT_EQ(full.played().size(), recorded);
}

TEST(AudioBackendNull, MusicReplacesButDoesNotRestartTheSameTune) {
    NullAudioBackend b;
    const ClipPtr menu = Clips().Get("music_menu"), fight = Clips().Get("music_fight");
    EXPECT_EQ(b.currentMusic(), "");
    b.PlayMusic(menu, 0.7f, true);
    EXPECT_EQ(b.currentMusic(), "music_menu");
    ASSERT_EQ(b.played().size(), 1u);
    EXPECT_EQ(b.played()[0].kind, PlayKind::Music);
    EXPECT_TRUE(b.played()[0].loop);

    b.PlayMusic(menu, 0.4f, true);  // a scene reload asking for the same tune
    EXPECT_EQ(b.played().size(), 1u);
    EXPECT_FLOAT_EQ(b.musicVolume(), 0.4f);

    b.PlayMusic(fight, 0.9f, true);
    EXPECT_EQ(b.currentMusic(), "music_fight");
    EXPECT_EQ(b.played().size(), 2u);
    // Longer than the 30 s limit the clip table sets for music, so only the loop can keep the tune
    // going.
    b.Advance(60.0f);
    EXPECT_EQ(b.currentMusic(), "music_fight");  // looping music outlasts its length
    b.SetMusicVolume(0.2f);
    EXPECT_FLOAT_EQ(b.musicVolume(), 0.2f);
    EXPECT_EQ(b.playingCount(), 0);  // music has its own channel
    b.StopMusic();
    EXPECT_EQ(b.currentMusic(), "");

    b.PlayMusic(menu, 1.0f, false);
    // The same tune without a loop is over 0.1 s past its length.
    b.Advance(menu->length() + 0.1f);
    EXPECT_EQ(b.currentMusic(), "");
}

// A headless run plays the menu's music on the silent backend: a looping clip made on
// first use must not be synthesised for it, while a clip played once still ends on time.
TEST(AudioBackendNull, OnlyPlaysThatEndBuildAClipMadeOnFirstUse) {
    struct Case {
        const char* what;
        bool music;
        bool loop;
        bool builds;
    };
    const Case cases[] = {
        {"looping music", true, true, false},
        {"looping sound", false, true, false},
        {"music once", true, false, true},
        {"sound once", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto clip = std::make_shared<AudioClip>();
        clip->name = "made_late";
        clip->sampleRate = 1000;
        // Runs when the samples are first needed. At 1000 a second, 500 samples last half a
        // second, and ready() tells whether it has run.
        clip->make = [] { return std::vector<std::int16_t>(500, 700); };  // half a second
        NullAudioBackend b;
        // Music is followed by its name, not by a handle, so the checks below ask currentMusic for
        // it and IsPlaying for a sound.
        const int channel = c.music ? -1 : b.Play(clip, 1.0f, c.loop);
        if (c.music) b.PlayMusic(clip, 1.0f, c.loop);
        EXPECT_EQ(clip->ready(), c.builds);
        b.Advance(0.4f);
        EXPECT_EQ(c.music ? b.currentMusic() == "made_late" : b.IsPlaying(channel), true);
        b.Advance(0.2f);
        // 0.6 s have passed, more than the half second the clip lasts, so it is still on only if
        // it loops.
        EXPECT_EQ(c.music ? b.currentMusic() == "made_late" : b.IsPlaying(channel), c.loop);
    }
    // The same tune asked for again without its loop now ends after its length.
    auto tune = std::make_shared<AudioClip>();
    tune->name = "tune";
    tune->sampleRate = 1000;
    tune->make = [] { return std::vector<std::int16_t>(500, 700); };
    NullAudioBackend b;
    b.PlayMusic(tune, 1.0f, true);
    b.Advance(5.0f);
    EXPECT_EQ(b.currentMusic(), "tune");
    // The length is counted from this call, not from the first one: 5 s have already gone by, yet
    // the tune must still be on 0.4 s later.
    b.PlayMusic(tune, 1.0f, false);
    b.Advance(0.4f);
    EXPECT_EQ(b.currentMusic(), "tune");
    b.Advance(0.2f);
    EXPECT_EQ(b.currentMusic(), "");
}

TEST(AudioBackendMixer, PlaysUnderTheDummyDriver) {
    // The driver name must be in place before the backend opens the device. Being declared first,
    // it is also restored last, after the backend has been destroyed.
    ScopedEnv env("SDL_AUDIODRIVER", "dummy");
    MixerAudioBackend m;
    ASSERT_TRUE(m.isOpen());
    const ClipPtr hit = Clips().Get("hit"), menu = Clips().Get("music_menu"), shield = Clips().Get("shield");
    EXPECT_GE(m.PlayOneShot(hit, 1.0f), 0);
    EXPECT_GE(m.PlayOneShot(hit, 0.5f), 0);
    EXPECT_EQ(m.PlayOneShot(nullptr, 1.0f), -1);

    const int looped = m.Play(shield, 0.5f, true);
    ASSERT_GE(looped, 0);
    EXPECT_TRUE(m.IsPlaying(looped));
    m.SetChannelVolume(looped, 0.2f);
    m.Stop(looped);
    EXPECT_FALSE(m.IsPlaying(looped));
    const int again = m.Play(shield, 0.5f, true);
    m.Stop(looped);  // stale: must not stop the new sound
    EXPECT_TRUE(m.IsPlaying(again));
    m.Stop(again);

    m.PlayMusic(menu, 0.6f, true);
    EXPECT_EQ(m.currentMusic(), "music_menu");
    m.PlayMusic(menu, 0.3f, true);
    EXPECT_EQ(m.currentMusic(), "music_menu");
    menu->pcm();  // music waits for its clip: it starts on the poll after the build
    m.Poll();
    EXPECT_EQ(m.cachedClipCount(), 3u);  // hit, shield, menu: each converted once
    EXPECT_EQ(m.currentMusic(), "music_menu");

    // A tune still being synthesised does not hold up the caller: it is the music from
    // now on, and plays once its samples exist.
    auto tune = std::make_shared<AudioClip>();
    tune->name = "late_tune";
    tune->sampleRate = 22050;
    tune->make = [] { return std::vector<std::int16_t>(22050, 1000); };
    m.PlayMusic(tune, 0.5f, true);
    EXPECT_FALSE(tune->ready()) << "playing it did not build it";
    EXPECT_EQ(m.currentMusic(), "late_tune");
    // Polling while the samples are missing must convert nothing, so the cache stays at three.
    // Once pcm() has built them, the next poll brings it to four.
    m.Poll();
    EXPECT_EQ(m.cachedClipCount(), 3u);
    tune->pcm();
    m.Poll();
    EXPECT_EQ(m.cachedClipCount(), 4u);
    EXPECT_EQ(m.currentMusic(), "late_tune");
    m.SetMuted(true);
    EXPECT_TRUE(m.muted());
    m.SetMuted(false);
    m.StopMusic();
    EXPECT_EQ(m.currentMusic(), "");
}

TEST(AudioBackendMixer, FallsBackQuietlyWithoutADevice) {
    if (SDL_WasInit(SDL_INIT_AUDIO))
        GTEST_SKIP() << "SDL audio is already up in this process; the driver name cannot apply";
    ScopedEnv env("SDL_AUDIODRIVER", "no_such_driver_h3");
    Log::ClearCaptured();
    MixerAudioBackend m;
    EXPECT_FALSE(m.isOpen());
    // Failing to open the device costs one line. The same count is checked again at the end, after
    // sounds, music and muting, so using the silent fallback must not log any more.
    EXPECT_EQ(Log::Captured().size(), 1u);
    EXPECT_EQ(CountLogLines("audio:"), 1);

    // It behaves as the null backend: channels and music keep their state.
    const int looped = m.Play(Clips().Get("shield"), 1.0f, true);
    EXPECT_TRUE(m.IsPlaying(looped));
    m.Stop(looped);
    EXPECT_FALSE(m.IsPlaying(looped));
    EXPECT_GE(m.PlayOneShot(Clips().Get("hit"), 1.0f), 0);
    m.PlayMusic(Clips().Get("music_fight"), 1.0f, true);
    EXPECT_EQ(m.currentMusic(), "music_fight");
    m.SetMuted(true);
    EXPECT_TRUE(m.muted());
    EXPECT_EQ(Log::Captured().size(), 1u);
    // A failed opening must leave SDL's audio subsystem down.
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO));
}

TEST(AudioBackendDefault, WorldsUseTheInstalledDefault) {
    NullAudioBackend installed;
    // The default is shared by the whole process and is held as a pointer to a local, so it is
    // reset further down before that local goes away.
    AudioSystem::SetDefaultBackend(&installed);
    {
        World w;
        EXPECT_EQ(&w.audio().backend(), &installed);
        NullAudioBackend own;
        w.audio().SetBackend(&own);
        EXPECT_EQ(&w.audio().backend(), &own);
        w.audio().SetMuted(true);
        // Muting reaches the backend this world uses now and leaves the installed default alone.
        EXPECT_TRUE(own.muted());
        EXPECT_FALSE(installed.muted());
    }
    AudioSystem::SetDefaultBackend(nullptr);
    World w;
    EXPECT_EQ(&w.audio().backend(), &AudioSystem::BuiltInNullBackend());
}

// ---- sources ----

class AudioSourceTest : public testing::Test {
public:  // the case tables below reach the fixture through a reference
    AudioSourceTest() {
        // Set before any source exists, so every sound of the fixture is recorded here.
        world.audio().SetBackend(&backend);
        object = world.CreateObject("speaker");
        source = object->AddComponent<AudioSource>();
    }

    NullAudioBackend backend;  // declared first: outlives the world's sources
    World world;
    GameObject* object = nullptr;
    AudioSource* source = nullptr;
    const ClipPtr hit = Clips().Get("hit");
    // Exactly one second of samples, which lets a test pass its end by advancing 1.1 s.
    const ClipPtr loopClip = MakeTestClip("hum", 1.0f);
};

TEST_F(AudioSourceTest, OneShotPlaysAtVolumeTimesScale) {
    source->volume = 0.5f;
    source->PlayOneShot(hit, 0.5f);
    source->PlayOneShot("clash");
    ASSERT_EQ(backend.played().size(), 2u);
    EXPECT_EQ(backend.played()[0].clip, "hit");
    // 0.5 volume times 0.5 scale. The second sound gives no scale, which counts as 1, so it keeps
    // the source's 0.5.
    EXPECT_FLOAT_EQ(backend.played()[0].volume, 0.25f);
    EXPECT_EQ(backend.played()[0].kind, PlayKind::OneShot);
    EXPECT_EQ(backend.played()[1].clip, "clash");
    EXPECT_FLOAT_EQ(backend.played()[1].volume, 0.5f);
    EXPECT_FALSE(source->isPlaying());  // one-shots are not the source's clip
}

TEST_F(AudioSourceTest, OneShotsAreIgnoredWhenTheSourceCannotSound) {
    struct Case {
        const char* label;
        std::function<void(AudioSourceTest&)> setup;
        float scale;
        // Each case plays once by clip and once by name, so an audible source gives 2 and a silent
        // one 0. The first case proves that the count of 0 in the others comes from their setup.
        std::size_t expected;
    };
    const Case cases[] = {
        {"plain (control)", [](AudioSourceTest&) {}, 1.0f, 2},
        {"object inactive", [](AudioSourceTest& t) { t.object->SetActive(false); }, 1.0f, 0},
        {"parent inactive",
         [](AudioSourceTest& t) {
             GameObject* parent = t.world.CreateObject("parent");
             t.object->SetParent(parent);
             parent->SetActive(false);
         },
         1.0f, 0},
        {"source disabled", [](AudioSourceTest& t) { t.source->SetEnabled(false); }, 1.0f, 0},
        {"source muted", [](AudioSourceTest& t) { t.source->mute = true; }, 1.0f, 0},
        {"volume 0", [](AudioSourceTest& t) { t.source->volume = 0.0f; }, 1.0f, 0},
        {"scale 0", [](AudioSourceTest&) {}, 0.0f, 0},
        {"master mute", [](AudioSourceTest& t) { t.world.audio().SetMuted(true); }, 1.0f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        backend.Reset();
        // Undoes what an earlier case changed on the shared source. The parent must go too: an
        // object under an inactive parent stays silent even when it is active itself.
        object->SetActive(true);
        object->SetParent(nullptr);
        source->SetEnabled(true);
        source->mute = false;
        source->volume = 1.0f;
        c.setup(*this);
        source->PlayOneShot(hit, c.scale);
        source->PlayOneShot("hit", c.scale);
        EXPECT_EQ(backend.played().size(), c.expected);
    }
}

TEST_F(AudioSourceTest, UnknownClipNameIsIgnoredWithOneLogLine) {
    const std::string name = FreshUnknownName();
    Log::ClearCaptured();
    source->PlayOneShot(name);
    source->PlayOneShot(name);
    EXPECT_TRUE(backend.played().empty());
    EXPECT_EQ(CountLogLines(name), 1);
    // A null clip takes the other overload and must be ignored in the same way.
    source->PlayOneShot(ClipPtr{});
    EXPECT_TRUE(backend.played().empty());
}

TEST_F(AudioSourceTest, LoopingSourceStopsWhenDeactivated) {
    source->clip = loopClip;
    source->loop = true;
    source->volume = 0.6f;
    source->Play();
    ASSERT_TRUE(source->isPlaying());
    ASSERT_EQ(backend.played().size(), 1u);
    EXPECT_EQ(backend.played()[0].kind, PlayKind::Clip);
    EXPECT_TRUE(backend.played()[0].loop);
    EXPECT_FLOAT_EQ(backend.played()[0].volume, 0.6f);

    // No frame is stepped before the checks: the sound has to stop within the call itself.
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(backend.playingCount(), 0);
    object->SetActive(true);  // not playOnAwake: stays quiet
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();  // disabled: ignored
    EXPECT_EQ(backend.playingCount(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnEveryActivation) {
    // The fields are set inside the builder, so they are in place before the source wakes. Set
    // afterwards, playOnAwake would come too late for the first activation.
    GameObject* built = world.Instantiate([this](World& w) {
        GameObject* o = w.CreateObject("ambience");
        auto* s = o->AddComponent<AudioSource>();
        s->clip = loopClip;
        s->loop = true;
        s->playOnAwake = true;
        s->volume = 0.4f;
        return o;
    });
    auto* s = built->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isPlaying());
    ASSERT_EQ(backend.played().size(), 1u);
    EXPECT_FLOAT_EQ(backend.played()[0].volume, 0.4f);

    built->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    built->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    // Two records but one sound running: the source started afresh and the first play did not
    // linger.
    EXPECT_EQ(backend.played().size(), 2u);
    EXPECT_EQ(backend.playingCount(), 1);
}

TEST_F(AudioSourceTest, OneShotsPlayOutWhenTheObjectHides) {
    source->PlayOneShot(hit);
    // Hiding the object stops a looping clip but lets a one-shot ring out, so the sound of an
    // object that vanishes is not cut off.
    object->SetActive(false);
    EXPECT_EQ(backend.playingCount(), 1);
}

TEST_F(AudioSourceTest, StopEndsTheClipAndTheOneShots) {
    source->clip = loopClip;
    source->loop = true;
    source->Play();
    source->PlayOneShot(hit);
    source->PlayOneShot(hit);
    // One looping clip and two one-shots. Stop must end all three, though isPlaying reports on the
    // clip alone.
    ASSERT_EQ(backend.playingCount(), 3);
    source->Stop();
    EXPECT_EQ(backend.playingCount(), 0);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsInsteadOfStacking) {
    source->clip = loopClip;
    source->loop = true;
    source->Play();
    source->Play();
    EXPECT_EQ(backend.played().size(), 2u);
    // The second Play ends the first before it starts, so two are recorded and one sounds.
    EXPECT_EQ(backend.playingCount(), 1);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, MutedPlayRunsSilentlyUntilVolumeIsApplied) {
    source->clip = loopClip;
    source->loop = true;
    source->mute = true;
    source->volume = 0.7f;
    source->Play();
    ASSERT_TRUE(source->isPlaying());
    // A muted one-shot is dropped, but a muted clip runs on at volume 0, so lifting the mute can
    // bring it in without starting it again.
    EXPECT_FLOAT_EQ(backend.played()[0].volume, 0.0f);
    ASSERT_EQ(backend.playing().size(), 1u);
    EXPECT_FLOAT_EQ(backend.playing()[0].volume, 0.0f);

    source->mute = false;
    // Passes the current mute and volume on to the sound that is already running.
    source->ApplyVolume();
    EXPECT_FLOAT_EQ(backend.playing()[0].volume, 0.7f);
    source->volume = 0.3f;
    source->ApplyVolume();
    EXPECT_FLOAT_EQ(backend.playing()[0].volume, 0.3f);
    EXPECT_EQ(backend.played().size(), 1u);  // adjusted in place, not restarted
}

TEST_F(AudioSourceTest, NonLoopingClipEndsOnItsOwn) {
    source->clip = loopClip;
    // The loop flag is left at its default, which has to be off for the clip to end below.
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    backend.Advance(1.1f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DestroyedSourceFallsSilent) {
    source->clip = loopClip;
    source->loop = true;
    source->Play();
    world.Destroy(object);
    // The step lets the destruction be carried out before the channels are counted; a looping
    // sound left behind would have nothing to stop it.
    world.StepFrames(1);
    EXPECT_EQ(backend.playingCount(), 0);
}

}  // namespace
}  // namespace ka
