#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Molarium developers
#
# SPDX-License-Identifier: MIT

# The layer check passes on the tree as it is, and fails on a copy in which a lower layer
# includes a higher one.
#   check_layers_test.sh CHECK_LAYERS_PY SRC_DIR SCRATCH_DIR
set -u
check=$1
src=$2
scratch=$3

if ! python3 "$check" "$src"; then
  echo "FAIL: the tree itself breaks its layers"
  exit 1
fi

rm -rf "$scratch"
mkdir -p "$scratch"
cp -r "$src/." "$scratch/"
# The drawing layer reaching up to a simulation.
printf '#include "simulations/draw_helpers.h"\n' >>"$scratch/gfx/gdi.cpp"
out=$(python3 "$check" "$scratch")
status=$?
rm -rf "$scratch"
if [ "$status" -eq 0 ]; then
  echo "FAIL: a drawing file that includes a simulation's header passed the check"
  exit 1
fi
if ! grep -q "gfx/gdi.cpp: includes simulations/draw_helpers.h" <<<"$out"; then
  echo "FAIL: the check did not name the file and the header: $out"
  exit 1
fi
echo "PASS"
