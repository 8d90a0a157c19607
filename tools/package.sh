#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Molarium developers
#
# SPDX-License-Identifier: MIT

# Builds the Debian package of Molarium from the release build:
#
#   bash tools/package.sh            # writes build/package/molarium_<version>_<arch>.deb
#   bash tools/package.sh --check    # the same, then checks it as CI does
#
# The checks: the menu entry and the software-centre page validate; the package, unpacked into
# a scratch folder (not installed), runs `molarium-cli list` and `molarium --version` from
# there and finds its pages and pictures under its own prefix; no folder of this machine is
# compiled into its programs; lintian reports no errors.
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
case "${1:-}" in
  "") ;;
  --check) check=1 ;;
  *) echo "usage: bash tools/package.sh [--check]" >&2; exit 2 ;;
esac

bash tools/setup.sh
cmake --preset release >/dev/null
# Only what the package holds: after the release build of tools/test.sh this compiles nothing.
cmake --build --preset release --target molarium molarium-cli molarium_compressed_docs
rm -f build/package/molarium_*.deb
cpack --preset release >/dev/null
deb=$(ls build/package/molarium_*.deb)
echo "package: $deb"
[ "$check" = 1 ] || exit 0

fail() { echo "package check failed: $*" >&2; exit 1; }
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
dpkg-deb -f "$deb" Package Version Depends Recommends
dpkg-deb -f "$deb" Recommends | grep -q 'fonts-noto-cjk' ||
  fail "the package does not recommend the Chinese and Arabic fonts"

desktop-file-validate "$root/usr/share/applications/molarium.desktop"
grep -qx 'Exec=molarium' "$root/usr/share/applications/molarium.desktop" ||
  fail "the menu entry does not start molarium"
appstreamcli validate --no-net --pedantic "$root"/usr/share/metainfo/*.metainfo.xml

export QT_QPA_PLATFORM=offscreen
version=$(sed -n 's/.*MOLARIUM_VERSION "\(.*\)"/\1/p' build/release/generated/molarium_version.h)
[ "$("$root/usr/bin/molarium" --version)" = "molarium $version" ] || fail "molarium --version"
[ "$("$root/usr/bin/molarium-cli" --version)" = "molarium-cli $version" ] ||
  fail "molarium-cli --version"
"$root/usr/bin/molarium" --help | grep -q -- '--simulation <code>' || fail "molarium --help"
listed=$("$root/usr/bin/molarium-cli" list | grep -cv $'\t-$')
[ "$listed" = 28 ] || fail "molarium-cli list shows $listed simulations, not 28"
status=0
"$root/usr/bin/molarium" --simulation 9-9 2>/dev/null || status=$?
[ "$status" = 2 ] || fail "molarium --simulation 9-9 ended with $status, not 2"

# Every picture the chooser shows is installed beside it.
pages="$root/usr/share/molarium/resources"
for page in index.htm about.htm; do
  [ -f "$pages/$page" ] || fail "$page is not installed"
  for picture in $(grep -o 'src="[^"]*"' "$pages/$page" | sed 's/src="\(.*\)"/\1/'); do
    [ -f "$pages/$picture" ] || fail "$page shows $picture, which is not installed"
  done
done
for size in 16 22 24 32 48 64 128 256 512; do
  [ -f "$root/usr/share/icons/hicolor/${size}x${size}/apps/molarium.png" ] ||
    fail "no ${size}x${size} icon"
done
[ -f "$root/usr/share/man/man1/molarium.1.gz" ] && [ -f "$root/usr/share/man/man1/molarium-cli.1.gz" ] ||
  fail "a manual page is missing"
# The programs find their data from where they are installed, never from this checkout.
if grep -l -F "$PWD" "$root"/usr/bin/*; then fail "the programs above hold the path $PWD"; fi

lintian --fail-on error "$deb"
echo "package check passed: $deb"
