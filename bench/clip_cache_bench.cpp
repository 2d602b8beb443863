// SPDX-License-Identifier: MIT
// Whether keeping synthesised clips in a file between runs would pay: building every
// clip from its recipe beside reading the same samples back from a file, in one run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/synth.h"

namespace ka {
namespace {

void BM_ClipsSynthesised(benchmark::State& state) {
    std::size_t samples = 0;
    for (auto _ : state) {
        samples = 0;
        for (auto name : ClipLibrary::KnownNames()) samples += ClipLibrary::Synthesize(name)->samples.size();
        benchmark::DoNotOptimize(samples);
    }
    state.counters["samples"] = static_cast<double>(samples);
}

// The baseline: every clip's samples written to one file once, then read back per run.
void BM_ClipsReadFromFile(benchmark::State& state) {
    std::string path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/ka_clip_cache_bench.bin";
    std::size_t bytes = 0;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        for (auto name : ClipLibrary::KnownNames()) {
            const auto clip = ClipLibrary::Synthesize(name);
            bytes +=
                std::fwrite(clip->samples.data(), sizeof(std::int16_t), clip->samples.size(), f) * sizeof(std::int16_t);
        }
        std::fclose(f);
    }
    std::vector<char> buffer(bytes);
    for (auto _ : state) {
        FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) {
            state.SkipWithError("cannot open the cache file");
            break;
        }
        std::size_t got = std::fread(buffer.data(), 1, buffer.size(), f);
        std::fclose(f);
        benchmark::DoNotOptimize(got);
    }
    std::remove(path.c_str());
    state.counters["bytes"] = static_cast<double>(bytes);
}

BENCHMARK(BM_ClipsSynthesised)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClipsReadFromFile)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ka
