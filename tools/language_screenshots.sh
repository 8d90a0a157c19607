#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Molarium developers
#
# SPDX-License-Identifier: MIT

# The desktop window in every shipped language, for the translators and the release notes: in
# each, the chooser, Simple Reaction with its panel and counters, Changes of State with its
# panel, the graph, and About, the window at 1024 x 768 on a virtual X server (Xvfb), as
# tools/screenshots.sh takes its pictures.
#
#   tools/language_screenshots.sh [OUT_DIR] [LANG...]   # default: docs/screenshots/desktop,
#                                                       # every language of po/LINGUAS
#
# Each language is chosen as a desktop session asks for it (LANGUAGE), with a settings folder
# of its own so that no earlier View > Language choice overrides it. Environment: MOLARIUM
# (the desktop program, default build/release/src/hosts/qt/molarium), SCREENSHOT_SECONDS (how
# long a simulation runs before it is taken, default 3).
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-docs/screenshots/desktop}
shift || true
bin=${MOLARIUM:-build/release/src/hosts/qt/molarium}
seconds=${SCREENSHOT_SECONDS:-3}
# The chooser and About of each language are written by the build, not kept in resources/.
export MOLARIUM_DATA_DIR=${MOLARIUM_DATA_DIR:-$PWD/build/release/data}
languages=("$@")
if [ ${#languages[@]} -eq 0 ]; then
  mapfile -t languages < <(grep -v '^#' po/LINGUAS | grep -v '^$')
fi

for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "language_screenshots: $tool is missing (bash tools/setup.sh)" >&2; exit 1; }
done
[ -x "$bin" ] || { echo "language_screenshots: $bin is not built" >&2; exit 1; }

exec 3< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null & echo "pid $!")
read -r line <&3
xvfb_pid=${line#pid }
read -r display_number <&3
export DISPLAY=":$display_number"
export QT_QPA_PLATFORM=xcb
settings=$(mktemp -d)
app_pid=""
stop_app() {
  if [ -n "$app_pid" ]; then
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
  fi
}
cleanup() {
  stop_app
  kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$settings"
}
trap cleanup EXIT

# The newest shown window of the program, once one is up.
window_of() {
  local found=""
  for _ in $(seq 1 100); do
    found=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | tail -n 1) || true
    [ -n "$found" ] && break
    sleep 0.2
  done
  [ -n "$found" ] || { echo "language_screenshots: no window came up" >&2; cat "$settings/log" >&2; exit 1; }
  echo "$found"
}

# start LANGUAGE ARGS...: the program in that language, its main window 1024 x 768 at the
# screen's corner.
start() {
  local language=$1
  shift
  LANGUAGE=$language XDG_CONFIG_HOME="$settings/$language" "$bin" "$@" >>"$settings/log" 2>&1 &
  app_pid=$!
}

shoot() {  # shoot WINDOW FILE: a 256-colour PNG, a third of the full colour one's size
  import -window "$1" -strip "PNG8:$2"
  echo "$2"
}

for language in "${languages[@]}"; do
  dir="$out/$language"
  mkdir -p "$dir"

  # The chooser: the dialog the program opens with when no simulation is named.
  start "$language"
  sleep "$seconds"
  shoot "$(window_of)" "$dir/chooser.png"
  stop_app

  # Simple Reaction running at a high concentration, so that its counters and the graph have
  # something to show, then its graph; About over the window; Changes of State.
  start "$language" --simulation 104 --set concentration=high --speed normal --seed 1
  window=$(window_of)
  xdotool windowsize "$window" 1024 768
  xdotool windowmove "$window" 0 0
  sleep "$seconds"
  shoot "$window" "$dir/simple-reaction.png"
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
  xdotool key --window "$window" ctrl+g
  sleep "$seconds"
  shoot "$window" "$dir/graph.png"
  xdotool key --window "$window" ctrl+g
  xdotool key --window "$window" F1
  sleep 1
  shoot "$(window_of)" "$dir/about.png"
  stop_app

  start "$language" --simulation 101 --seed 1
  window=$(window_of)
  xdotool windowsize "$window" 1024 768
  xdotool windowmove "$window" 0 0
  sleep "$seconds"
  shoot "$window" "$dir/changes-of-state.png"
  stop_app
done
