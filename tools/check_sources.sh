#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that every C++ source carries the licence line and follows .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
missing=0
for f in "${files[@]}"; do
    if ! head -n 3 "$f" | grep -q "SPDX-License-Identifier: MIT"; then
        echo "check_sources: $f has no SPDX licence line" >&2
        missing=1
    fi
done
[ "$missing" -eq 0 ]
clang-format --dry-run -Werror "${files[@]}"
echo "check_sources: ${#files[@]} files carry the licence line and follow .clang-format"
