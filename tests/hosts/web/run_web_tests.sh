#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Molarium developers
#
# SPDX-License-Identifier: MIT

# Checks the browser program in Debian's Chromium, headless: the page loads without a console
# message, the chooser selects, every simulation can be chosen and runs, keys, panel buttons and
# the modal dialogs work, the view's pixels equal molarium-cli's pictures of the same runs,
# memory does not grow over 10,000 ticks, the tab names what is in front, dialogs hold the
# keyboard, full screen is left by any means and Exit ends the page cleanly, the pictures are
# drawn at the screen's density as it changes, the scene's text at the screen's scale, the page
# fits a phone upright and on its side, a tablet, laptops and a large screen (compared with the
# screenshots in docs/screenshots/web), the graph's Copy and Save as CSV and the Copy Image
# dialog work as on the desktop, a touch screen gets controls of a finger's size, a link opens
# the scene molarium-cli renders from the same names (also with the program in its worker), the
# densest simulation on its own timers at 1920 x 1080 x 2 ticks once in every frame, in its
# worker and on the page's thread, Copy Link offers the address to copy by hand where the
# clipboard is refused, the focus shows on everything the keyboard reaches, the page in every
# shipped language (laid out, mirrored for Arabic, switched from View > Language without
# touching the run), and a screen reader gets names, roles and a live region; then, in a second
# run, that a file whose content changes reaches a returning visitor, and in a third, that the
# page works offline once its service worker has stored it.
#   tests/hosts/web/run_web_tests.sh NATIVE_MOLARIUM_CLI SITE_DIR
# MOLARIUM_WEB_SHOTS=DIR writes the screenshots there instead of comparing them (to renew
# docs/screenshots/web after a change of the page that is meant).
# MOLARIUM_WEB_BENCH=1 also times Step and Draw per Fast tick for three programs (the densest,
# a reaction and an atomic one), and the main thread per frame of the densest on its own
# timers on a 1920 x 1080 screen at 2, with the tick taken apart (Step, drawing, the canvas).
set -euo pipefail
cli="$1"
site="$2"
here="$(cd "$(dirname "$0")" && pwd)"
size=640
# Every simulation the chooser offers, as program:code.
every=$("$cli" list | awk -F'\t' '$3 != "-" { printf "%s%s:%s", sep, $1, $3; sep = "," }')
# The pixel table, program:chooser code:ticks: every simulation whose runs are the same in both
# builds tick for tick (see libm_parting.py). Radioactive Decay (103) and Electron Structure
# (128) are not among them: the browser's sin and cos differ from the C library's in the last
# bit, and their runs part (at ticks 61 and 7).
cases=$("$cli" list | awk -F'\t' '$3 != "-" && $1 != 103 && $1 != 128 {
  printf "%s%s:%s:200", sep, $1, $3; sep = "," }')
if [ -z "$cases" ] || [ -z "$every" ]; then
  echo "FAIL molarium-cli list named no simulations"
  exit 1
fi
# The densest simulation (Mixture of Alkanes, the most particles), a reaction and an atomic one;
# MOLARIUM_WEB_BENCH_PROGRAMS=ID:CODE:TICKS,... times others.
bench="${MOLARIUM_WEB_BENCH_PROGRAMS:-115:2-9:2000,107:3-2:2000,130:5-3:2000}"

# The program and its scripts, compressed as a server would send them, stay under 2 MB.
compressed=$(cat "$site"/molarium.wasm "$site"/*.js | gzip -9 | wc -c)
echo "program and scripts: $compressed bytes compressed"
if [ "$compressed" -ge $((2 * 1024 * 1024)) ]; then
  echo "FAIL the program and scripts take $compressed bytes compressed, over 2 MB"
  exit 1
fi

work="$(mktemp -d)"
server=""
stop_server() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    # Its files are removed below: wait until it has let go of them.
    wait "$server" 2>/dev/null || true
    server=""
  fi
}
cleanup() {
  stop_server
  rm -rf "$work"
}
trap cleanup EXIT
cp -r "$site"/. "$work"/
cp "$here/harness.html" "$here/harness.js" "$work"/
# The accessibility rules, as tools/setup.sh installs them.
axe="$here/../../../build/npm/node_modules/axe-core/axe.min.js"
if [ ! -f "$axe" ]; then
  echo "FAIL axe-core is not installed: run tools/setup.sh"
  exit 1
fi
cp "$axe" "$work/axe.min.js"
mkdir -p "$work/refs" "$work/stored"
# The stored screenshots of the page that it must still match, named in a list.
stored="$here/../../../docs/screenshots/web"
if [ -d "$stored" ] && [ "${MOLARIUM_WEB_SHOTS:-}" = "" ]; then cp "$stored"/*.png "$work/stored/"; fi
(cd "$work/stored" && find . -name '*.png' | sed 's|^\./||; s|\.png$||') >"$work/stored/list.txt"
IFS=, read -ra rows <<<"$cases"
for row in "${rows[@]}"; do
  IFS=: read -r program code ticks <<<"$row"
  "$cli" render --program "$program" --size "$size" --ticks "$ticks" --speed 100 --seed 1 \
    --out "$work/refs/$program.png"
done

# A link to a simulation and molarium-cli's picture of the same names, seed and ticks.
link_names="simulation=3-1&speed=fast&temperature=80&concentration=high&solvent=on&seed=7"
"$cli" render --simulation 3-1 --speed fast --temperature 80 --set concentration=high \
  --set solvent=on --seed 7 --size "$size" --ticks 200 --out "$work/refs/link.png"
link=$(python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1] + "|200", safe=""))' "$link_names")

# The server picks a free port itself and names it, so that no other process can take the
# port between choosing it and binding it.
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$work" >"$work/server.log" 2>&1 &
server=$!
port=""
# Counted in attempts, and generous: a loaded machine may take seconds to start Python.
for _ in $(seq 600); do
  port=$(sed -n 's/^Serving HTTP on .* port \([0-9]*\).*/\1/p' "$work/server.log" | head -n 1)
  if [ -n "$port" ] &&
     python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null; then
    break
  fi
  port=""
  if ! kill -0 "$server" 2>/dev/null; then break; fi
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "FAIL the test server did not start:"
  cat "$work/server.log"
  exit 1
fi

query="cases=$cases&size=$size&panel=1-1&dialogs=1-5&hint=1-5,1-4&memory=1-5&every=$every"
# The page around the program: the tab's title, a dialog holding the keyboard, full screen
# however it is left, Exit, and the menus from the keyboard.
query="$query&title=1-5:Gases&focus=1-5&fullscreen=1-5&exit=1-5&menus=1-5"
# Pictures at the screen's pixel density, as it changes.
query="$query&density=1-1,5-1"
# The scene's text at the screen's scale.
query="$query&scenetext=5-4"
# The page on a phone, a tablet upright, a small laptop, a laptop's browser window and a
# large screen at 2.
query="$query&layout=1"
# The graph's Save as CSV and Copy, and the Copy Image dialog.
"$cli" series --program 104 --ticks 200 --speed 100 --seed 1 >"$work/refs/104.csv"
query="$query&graph=3-1:104:200&copy=3-1"
# Touch targets on a touch screen.
query="$query&touch=1"
# Links to a simulation, and the address that follows it; the same scene drawn by the program in
# its worker.
query="$query&link=$link&keys=1-5&worker=$link&language=1-5"
# Mixture of Alkanes on Fast on its own timers on a 1920 x 1080 screen at 2 ticks once in every
# frame, in its worker and on the page's thread; the benchmark run times the main thread per
# frame there.
query="$query&ticks=2-9:120"
# Copy Link where the clipboard is refused.
query="$query&copylink=3-1"
# A visible focus on everything the keyboard reaches.
query="$query&focusring=3-1"
# What a screen reader gets, on Simple Reaction; axe-core's rules on every page.
query="$query&reader=3-1&axe=1"
# The page in every shipped language, View > Language, and a lang it does not ship; with
# MOLARIUM_WEB_SHOTS, each language's screenshots in a folder of its own.
query="$query&lang=all"
if [ -n "${MOLARIUM_WEB_SHOTS:-}" ]; then query="$query&shots=1"; fi
if [ "${MOLARIUM_WEB_BENCH:-0}" = 1 ]; then query="$query&bench=$bench&frames=2-9:600"; fi
node --experimental-websocket --no-warnings "$here/cdp_run.mjs" \
  "http://127.0.0.1:$port/harness.html?$query" "${MOLARIUM_WEB_TIMEOUT:-1200}"

# A returning visitor gets a file whose content changed.
node --experimental-websocket --no-warnings "$here/cdp_run.mjs" \
  --update "$work" "$here/../../../tools/precache.cmake" "http://127.0.0.1:$port/" 600

# Offline after the first visit: this run stops the server once the page is stored.
node --experimental-websocket --no-warnings "$here/cdp_run.mjs" --offline "$server" \
  "http://127.0.0.1:$port/" 600
# The check stopped the server; reap it.
stop_server
