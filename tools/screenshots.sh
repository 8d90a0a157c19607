#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Molarium developers
#
# SPDX-License-Identifier: MIT

# Screenshots of the desktop program: one PNG per simulation. Each is taken on a virtual X
# server (Xvfb) a few seconds after the program started in that simulation, so what it shows
# is what a class sees: the scene, the thermometer and the simulation's panel.
#
#   tools/screenshots.sh [OUT_DIR]          # default: build/screenshots
#
# Environment: MOLARIUM (the desktop program, default build/release/src/hosts/qt/molarium),
# MOLARIUM_CLI (for the list of simulations, default build/release/src/cli/molarium-cli),
# SCREENSHOT_SECONDS (how long each simulation runs first, default 3), SCREENSHOT_SIZE
# (the virtual screen, default 1280x800), SCREENSHOT_PROGRAMS (ids, comma-separated, default
# all). Needs Xvfb, xdotool and ImageMagick's import (tools/setup.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-build/screenshots}
bin=${MOLARIUM:-build/release/src/hosts/qt/molarium}
cli=${MOLARIUM_CLI:-build/release/src/cli/molarium-cli}
seconds=${SCREENSHOT_SECONDS:-3}
size=${SCREENSHOT_SIZE:-1280x800}

for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "screenshots: $tool is missing (bash tools/setup.sh)" >&2; exit 1; }
done
for file in "$bin" "$cli"; do
  [ -x "$file" ] || { echo "screenshots: $file is not built (cmake --build --preset release)" >&2; exit 1; }
done
mkdir -p "$out"

# A display of our own: Xvfb picks a free number and writes it to the pipe.
exec 3< <(Xvfb -displayfd 1 -screen 0 "${size}x24" -nolisten tcp 2>/dev/null & echo "pid $!")
read -r line <&3
xvfb_pid=${line#pid }
read -r display_number <&3
export DISPLAY=":$display_number"
export QT_QPA_PLATFORM=xcb
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

# One line per simulation: id, title, chooser code (tab-separated).
mapfile -t rows < <("$cli" list)
taken=0
for row in "${rows[@]}"; do
  IFS=$'\t' read -r id title code <<<"$row"
  [ "$code" = "-" ] && continue  # the placeholder shown before a choice: no simulation
  if [ -n "${SCREENSHOT_PROGRAMS:-}" ] && [[ ",$SCREENSHOT_PROGRAMS," != *",$id,"* ]]; then
    continue
  fi
  slug=$(printf '%s' "$title" | tr 'A-Z' 'a-z' | tr -c 'a-z0-9' '-' | sed 's/-\+/-/g; s/-$//')
  file="$out/$id-$slug.png"
  "$bin" --simulation "$id" >/dev/null 2>&1 &
  app_pid=$!
  # The window's caption names the simulation once the chooser has been answered.
  window=$(timeout 20 xdotool search --sync --name "^${title} - Molarium\$" | head -n 1) || true
  if [ -z "$window" ]; then
    echo "screenshots: $title did not come up" >&2
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
    exit 1
  fi
  sleep "$seconds"
  import -window "$window" "$file"
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
  echo "$file"
  taken=$((taken + 1))
done
echo "screenshots: $taken written to $out"
