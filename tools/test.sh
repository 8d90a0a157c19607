#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Molarium developers
#
# SPDX-License-Identifier: MIT

# Installs what is missing, checks that every file names its licence (reuse lint), then runs
# every check CI runs:
#   1. the release preset: build, then the whole test suite (the Qt tests among it);
#   2. the browser program (web preset, Emscripten): build, then the checks in headless
#      Chromium (tests/hosts/web/run_web_tests.sh): every simulation chosen and run, keys, panels
#      and dialogs, the view pixel for pixel against the release build's molarium-cli, no
#      memory growth;
#   3. the Debian package, from that release build: built, unpacked into a scratch folder and
#      run from there, its menu entry and software-centre page validated, lintian clean of
#      errors (tools/package.sh --check);
#   4. the sanitizer preset (AddressSanitizer + UndefinedBehaviorSanitizer): build, then the
#      whole test suite again, the bounded soak with its longer time budget among it;
#   5. the fuzz preset (clang, libFuzzer): build the fuzz targets and run each briefly,
#      starting from the committed corpus.
# MOLARIUM_FUZZ_SECONDS sets how long each fuzz target runs (default 30).
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
stage() { echo "test.sh: $1 ($((SECONDS - started)) s so far)"; }
bash tools/setup.sh

# Every file says under which licence it is shared, in a header or in .reuse/dep5.
reuse lint -q || { reuse lint; exit 1; }
stage "licences checked (reuse lint)"

cmake --preset release >/dev/null
cmake --build --preset release
ctest --preset release
stage "release build and tests passed"

cmake --preset web >/dev/null
cmake --build --preset web --target molarium-site
bash tests/hosts/web/run_web_tests.sh build/release/src/cli/molarium-cli build/web/site
stage "browser build and Chromium checks passed"

bash tools/package.sh --check
stage "package built and checked"

cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan
stage "sanitizer build and tests passed"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
fuzz_seconds="${MOLARIUM_FUZZ_SECONDS:-30}"
for name in script_parser chooser_url; do
  # New inputs go to a scratch corpus under build/; the committed one is only read.
  work="build/fuzz/corpus/${name}"
  mkdir -p "$work"
  echo "fuzz: ${name} for ${fuzz_seconds} s"
  "build/fuzz/fuzz/${name}_fuzzer" -max_total_time="$fuzz_seconds" -print_final_stats=1 \
    -artifact_prefix="build/fuzz/${name}-" "$work" "fuzz/corpus/${name}"
done
stage "fuzz smoke passed; everything passed"
