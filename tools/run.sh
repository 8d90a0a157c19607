#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Molarium developers
#
# SPDX-License-Identifier: MIT

# Installs what is missing, builds the release preset and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
if [ -x build/release/src/hosts/qt/molarium ]; then
  exec build/release/src/hosts/qt/molarium "$@"
fi
echo "Built. The desktop program is not here yet; try the command-line driver:"
echo "  build/release/src/cli/molarium-cli list"
