#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs a build into a scratch prefix, moves the prefix (a relocated install must still
# find its data), builds the Debian package and unpacks it, then plays from each copy.
# Usage: tools/check_install.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: check_install.sh BUILD_DIR}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy KNOCKABOUT_DATA_DIR="$scratch/data"
unset KNOCKABOUT_ASSETS

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
mv "$scratch/prefix" "$scratch/moved"

play() {  # play a headless fight and a simulated round from an installed binary
    local bin=$1 log="$scratch/play.log"
    "$bin" --headless --mode multi --arena 7 --seed 1 --frames 200 >"$log" 2>&1
    if grep -E "not found|fallback|cannot be read" "$log"; then
        echo "check_install: $bin misses its data" >&2
        exit 1
    fi
    "$bin" sim --rounds 1 --seed 1 >/dev/null
}

for f in bin/knockabout share/applications/io.github.knockabout.Knockabout.desktop \
         share/metainfo/io.github.knockabout.Knockabout.metainfo.xml \
         share/icons/hicolor/256x256/apps/knockabout.png share/man/man6/knockabout.6 \
         share/doc/knockabout/LICENSE share/knockabout/assets/arenas/arena_07.json; do
    [ -e "$scratch/moved/$f" ] || { echo "check_install: $f not installed" >&2; exit 1; }
done
play "$scratch/moved/bin/knockabout"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$scratch/moved/share/metainfo/io.github.knockabout.Knockabout.metainfo.xml" >/dev/null
fi

(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/knockabout_*.deb | head -1)
dpkg-deb --info "$deb" | grep -q "Depends:.*fonts-dejavu-core"
dpkg-deb -x "$deb" "$scratch/deb"
play "$scratch/deb/usr/bin/knockabout"
echo "check_install: installed, relocated and packaged copies play ($(basename "$deb"))"
