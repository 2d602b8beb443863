#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz targets with clang (when present) and runs each briefly on a scratch copy
# of its seed corpus, so the committed corpus never grows. Usage: tools/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
if ! command -v clang++ >/dev/null; then
    echo "fuzz: no clang++ on this machine; skipped"
    exit 0
fi
cmake -S tools/fuzz -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build/fuzz -j"$(nproc 2>/dev/null || echo 2)"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
run() {  # target, seed folders...
    local target=$1
    shift
    mkdir -p "$scratch/$target"
    for seeds in "$@"; do cp -r "$seeds"/. "$scratch/$target/"; done
    (cd "$scratch" && "$OLDPWD/build/fuzz/$target" -max_total_time="$seconds" -print_final_stats=0 \
        "$scratch/$target" 2>&1 | tail -1)
}
run string_file_fuzz tools/fuzz/corpus/strings assets/Strings
run more_games_fuzz tools/fuzz/corpus/more_games
run level_file_fuzz tools/fuzz/corpus/levels
run championship_record_fuzz tools/fuzz/corpus/championship
run replay_file_fuzz tools/fuzz/corpus/replays
