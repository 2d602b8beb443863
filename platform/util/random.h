// SPDX-License-Identifier: MIT
#pragma once
// The one seeded generator of the game: every draw goes through it, so a seed and an
// input script replay the same fight.
#include <cstdint>
#include <functional>

namespace ka::Random {
/// Restarts the sequence.
void Seed(std::uint64_t seed);
/// Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
int Range(int minInclusive, int maxExclusive);
/// Float in [minInclusive, maxInclusive].
float Range(float minInclusive, float maxInclusive);
/// Float in [0, 1].
float Value();
/// Test hook: while set, every Range draw (int and float) returns what the hook gives
/// for its bounds (`integer` true: [lo, hi) as ints); Value and Next are untouched.
/// Pass an empty function to go back to the generator.
using DrawHook = std::function<double(double lo, double hi, bool integer)>;
void SetDrawHook(DrawHook hook);
/// Raw 64 random bits.
std::uint64_t Next();
/// The whole generator state, to put a sequence back after work that must not use it up.
struct State {
    std::uint64_t s[4];
};
State Save();
void Restore(const State& state);
}  // namespace ka::Random
