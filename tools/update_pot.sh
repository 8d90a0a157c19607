#!/bin/bash

# SPDX-FileCopyrightText: 2026 The Molarium developers
#
# SPDX-License-Identifier: MIT

# Writes the message catalogue's template, every text the program shows, from the sources:
#   - the C++ sources, through xgettext with the catalogue's keywords (src/base/catalogue.h),
#     and the browser page's modules, whose T marks their own texts;
#   - the desktop entry and the AppStream metainfo, through xgettext's own rules for them;
#   - the chooser and About pages, the browser's page and the manual pages' NAME lines, through
#     tools/extract_page_strings.py.
# Nothing is listed by hand: a string is in the template because it is marked where it is.
#
#   tools/update_pot.sh [OUT]     (default: po/molarium.pot)
#
# The output depends only on the sources (no creation date), so that a test can compare the
# template extracted from the tree with the committed one; references name the file without
# a line, so that an edit elsewhere in it changes nothing here.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/po/molarium.pot}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$root"

# Every C++ file of the program, in a fixed order (the command line's tools do not show).
find src -name '*.cpp' -o -name '*.h' | grep -v '^src/cli/' | LC_ALL=C sort > "$work/files"

xgettext --language=C++ --from-code=UTF-8 --files-from="$work/files" \
  --keyword= --keyword=N_ --keyword=NC_:1c,2 --keyword=Tr --keyword=C_:1c,2 \
  --keyword=NTr:1,2 --keyword=QTr --add-comments=TRANSLATORS: \
  --package-name=Molarium --no-wrap --add-location=file --output="$work/code.pot"
ls web/*.js | LC_ALL=C sort > "$work/scripts"
xgettext --language=JavaScript --from-code=UTF-8 --keyword= --keyword=T \
  --add-comments=TRANSLATORS: --no-wrap --add-location=file --files-from="$work/scripts" \
  --output="$work/page.pot"
xgettext --language=Desktop --from-code=UTF-8 --no-wrap --add-location=file --output="$work/desktop.pot" \
  resources/molarium.desktop
xgettext --its=/usr/share/gettext/its/metainfo.its --from-code=UTF-8 --no-wrap --add-location=file \
  --output="$work/metainfo.pot" packaging/molarium.metainfo.xml.in
python3 tools/extract_page_strings.py --root . resources/index.htm resources/about.htm web/index.html \
  packaging/man/molarium.1.in packaging/man/molarium-cli.1.in > "$work/pages.pot"

msgcat --use-first --no-wrap --add-location=file --to-code=UTF-8 "$work/code.pot" "$work/page.pot" "$work/desktop.pot" \
  "$work/metainfo.pot" "$work/pages.pot" --output="$work/all.pot"
# The header: no creation date (it would differ on every run) and the charset filled in.
sed -e '/^"POT-Creation-Date: /d' -e 's/charset=CHARSET/charset=UTF-8/' "$work/all.pot" > "$out"
