#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Molarium developers
#
# SPDX-License-Identifier: MIT

# Renders the program's icon at the sizes the hicolor icon theme looks for, beside the SVG it
# also installs. Run after changing resources/icons/molarium.svg; the PNGs are committed so that
# building the package needs no SVG renderer.
set -euo pipefail
cd "$(dirname "$0")/.."
for size in 16 22 24 32 48 64 128 256 512; do
  dir="packaging/hicolor/${size}x${size}/apps"
  mkdir -p "$dir"
  rsvg-convert -w "$size" -h "$size" resources/icons/molarium.svg -o "$dir/molarium.png"
done
