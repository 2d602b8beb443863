#pragma once
// The one seeded generator of the game: every draw goes through it, so a seed and an
// input script replay the same fight.
#include <cstdint>

namespace ka::Random {
/// Restarts the sequence.
void Seed(std::uint64_t seed);
/// Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
int Range(int minInclusive, int maxExclusive);
/// Float in [minInclusive, maxInclusive].
float Range(float minInclusive, float maxInclusive);
/// Float in [0, 1].
float Value();
/// Raw 64 random bits.
std::uint64_t Next();
/// The whole generator state, to put a sequence back after work that must not use it up.
struct State {
    std::uint64_t s[4];
};
State Save();
void Restore(const State& state);
}  // namespace ka::Random
