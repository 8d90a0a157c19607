#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Molarium developers
#
# SPDX-License-Identifier: MIT

# Renders the chooser's pictures, resources/pictures/<code>.png, one per simulation, and
# <code>@2x.png at twice the pixels for screens of a finer density, with the command-line
# driver. Simulations the driver does not have yet are skipped; run this again
# when one is added.
#
#   bash tools/gen_thumbnails.sh [path/to/molarium-cli]
set -euo pipefail
cd "$(dirname "$0")/.."

cli="${1:-build/release/src/cli/molarium-cli}"
command -v convert >/dev/null || { echo "needs ImageMagick's convert (bash tools/setup.sh)"; exit 1; }
if [ ! -x "$cli" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target molarium-cli
fi

size=96       # pixels; the page shows them at this size
scale=3       # rendered this many times larger, then reduced (to 1x and 2x the size): text
              # and spheres keep their proportions to the scene, as in a window
ticks=400     # long enough for every simulation to get going
seed=7        # the same pictures on every run
out=resources/pictures
mkdir -p "$out"

# Some simulations show more after a little heat.
extra_for() {
  case "$1" in
    101) echo "--temperature 30" ;;   # Changes of State: a crystal that trembles
    *) echo "" ;;
  esac
}

count=0
while IFS=$'\t' read -r id title code; do
  [ "$code" = "-" ] && continue
  # shellcheck disable=SC2046
  big="$(mktemp --suffix=.png)"
  "$cli" render --program "$id" --size $((size * scale)) --ticks "$ticks" --seed "$seed" \
    $(extra_for "$id") --out "$big"
  convert "$big" -filter Lanczos -resize "${size}x${size}" -strip "$out/$code.png"
  convert "$big" -filter Lanczos -resize "$((size * 2))x$((size * 2))" -strip "$out/$code@2x.png"
  rm -f "$big"
  echo "$out/$code.png  $title"
  count=$((count + 1))
done < <("$cli" list)
echo "$count pictures written to $out"
