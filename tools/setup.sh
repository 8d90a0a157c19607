#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Molarium developers
#
# SPDX-License-Identifier: MIT

# Installs the Debian packages that building, running and testing Molarium need, and the
# browser checks' accessibility rules from the npm registry.
# Safe to run again: it asks apt and npm only for what is missing, and does nothing when all is
# there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-svg-dev qt6-qpa-plugins
  libfreetype-dev libfontconfig-dev libharfbuzz-dev libpng-dev fonts-liberation
  fonts-noto-core fonts-noto-cjk
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth
  at-spi2-core python3-pyatspi dbus
  imagemagick xdotool
  librsvg2-bin
  emscripten chromium nodejs
  dpkg-dev file desktop-file-utils appstream lintian
  gettext
  reuse
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -ne 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser checks run the accessibility rules of axe-core, from the npm registry, at one
# version so that a new rule cannot fail a build that did not change; into build/npm, where
# tests/hosts/web/run_web_tests.sh looks for it.
axe_version=4.10.2
npm_dir="$(cd "$(dirname "$0")/.." && pwd)/build/npm"
if ! grep -qs "\"version\": \"$axe_version\"" "$npm_dir/node_modules/axe-core/package.json"; then
  echo "setup: installing axe-core $axe_version into $npm_dir"
  mkdir -p "$npm_dir"
  npm install --prefix "$npm_dir" --no-audit --no-fund --loglevel=error "axe-core@$axe_version"
fi
