// SPDX-License-Identifier: MIT
#include "platform/util/random.h"

namespace ka::Random {
namespace {
// splitmix64-seeded xoshiro256**: small, fast, identical on every platform.
std::uint64_t g_s[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 1};

// Advances x through the reference, so repeated calls with one variable give successive values.
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
DrawHook& Hook() {
    static DrawHook hook;
    return hook;
}
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void SetDrawHook(DrawHook hook) { Hook() = std::move(hook); }

void Seed(std::uint64_t seed) {
    // The mixing is one-to-one, so four different counters cannot all yield 0, a state Next()
    // would never leave.
    for (auto& s : g_s) s = SplitMix(seed);
}

State Save() { return {{g_s[0], g_s[1], g_s[2], g_s[3]}}; }
void Restore(const State& state) {
    for (int i = 0; i < 4; ++i) g_s[i] = state.s[i];
}

std::uint64_t Next() {
    const std::uint64_t result = Rotl(g_s[1] * 5, 7) * 9;
    const std::uint64_t t = g_s[1] << 17;
    g_s[2] ^= g_s[0];
    g_s[3] ^= g_s[1];
    g_s[1] ^= g_s[2];
    g_s[0] ^= g_s[3];
    g_s[2] ^= t;
    g_s[3] = Rotl(g_s[3], 45);
    return result;
}

int Range(int minInclusive, int maxExclusive) {
    // An empty range returns before any draw, leaving both the hook and the sequence untouched.
    if (maxExclusive <= minInclusive) return minInclusive;
    if (Hook()) return static_cast<int>(Hook()(minInclusive, maxExclusive, true));
    // Widened to 64 bits first, since INT_MAX - INT_MIN would overflow an int.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps the draw unbiased.
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    // For a span of 6 the limit is 2^64 - 4, a multiple of 6, so each remainder is equally likely;
    // a rejected draw still advances the state.
    do r = Next();
    while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
}

// The top 24 bits are divided by 2^24 - 1, so both 0 and 1 can come out.
float Value() { return static_cast<float>((Next() >> 40) * (1.0 / 16777215.0)); }

float Range(float minInclusive, float maxInclusive) {
    if (Hook()) return static_cast<float>(Hook()(minInclusive, maxInclusive, false));
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace ka::Random
