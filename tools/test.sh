#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds and runs the whole test suite: the optimised build (warnings as errors, with
# the benchmarks built), then the address and undefined-behaviour sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy KNOCKABOUT_HEADLESS=1

bash tools/check_sources.sh
cmake --preset ci >/dev/null
cmake --build --preset ci -j"$jobs"
ctest --preset ci -j"$jobs"
bash tools/check_install.sh build/ci

cmake --preset asan >/dev/null
cmake --build --preset asan -j"$jobs" --target knockabout_tests knockabout
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --preset asan -j"$jobs"
