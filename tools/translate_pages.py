#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Molarium developers
#
# SPDX-License-Identifier: MIT

"""Writes the chooser's and About's pages in each shipped language from the catalogues: for
every page given and every language, PAGE.LANG.htm beside the others in OUT (index.de.htm,
about.ar.htm, ...). The words are found as tools/extract_page_strings.py finds them for the
template, so each message of the template is the one replaced here; a message a catalogue
lacks stays in English. The page's root names its language (and its direction, for a
language written from right to left), and its links to the other page go to that page in
the same language.

    python3 tools/translate_pages.py --po-dir po --out DIR [--languages de,fr] PAGE...
"""

import argparse
import gettext
import html
import io
import re
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from extract_page_strings import SHOWN_ATTRIBUTES, PageTexts  # noqa: E402

RIGHT_TO_LEFT = {"ar", "fa", "he"}
PAGES = ("index", "about")


class PlacedTexts(PageTexts):
    """The extractor's messages, each with the span of the source it came from."""

    def __init__(self, source):
        super().__init__()
        self.source = source
        self.line_starts = [0]
        for m in re.finditer("\n", source):
            self.line_starts.append(m.end())
        self.places = []  # (start, end, kind, msgid, extra)
        self.unit_start = None

    def source_offset(self):
        line, column = self.getpos()
        return self.line_starts[line - 1] + column

    def handle_starttag(self, tag, attrs):
        at = self.source_offset()
        text = self.get_starttag_text()
        was_outside = self.unit_tag is None
        super().handle_starttag(tag, attrs)
        values = dict(attrs)
        for name in SHOWN_ATTRIBUTES:
            value = values.get(name)
            if value and re.search(r"[A-Za-z]{2}", value) and was_outside:
                self.places.append((at, at + len(text), "attribute", html.unescape(value), name))
        if was_outside and self.unit_tag is not None:
            self.unit_start = at + len(text)

    def handle_endtag(self, tag):
        at = self.source_offset()
        inside = self.unit_tag is not None
        before = len(self.messages)
        super().handle_endtag(tag)
        if inside and self.unit_tag is None and len(self.messages) > before:
            self.places.append((self.unit_start, at, "unit", self.messages[-1][1], None))

    def _bare(self, text):
        before = len(self.messages)
        at = self.source_offset()
        super()._bare(text)
        if len(self.messages) > before:
            stripped = text.strip()
            start = at + text.index(stripped[0]) if stripped else at
            self.places.append((start, start + len(stripped), "bare", self.messages[-1][1], None))


def catalogue(po):
    mo = subprocess.run(["msgfmt", "--check", "--output-file=-", str(po)], check=True,
                        capture_output=True).stdout
    return gettext.GNUTranslations(io.BytesIO(mo))


def translate(source, words, code):
    parser = PlacedTexts(source)
    parser.feed(source)
    parser.close()
    edits = []
    for start, end, kind, msgid, extra in parser.places:
        shown = words.gettext(msgid)
        if shown == msgid:
            continue
        if kind == "attribute":
            tag = source[start:end]
            edits.append((start, end, re.sub(
                r'(\s%s=")[^"]*(")' % re.escape(extra),
                lambda m: m.group(1) + html.escape(shown, quote=True) + m.group(2), tag, count=1)))
        elif kind == "unit":
            # A link target is no part of the words, and stays where it was.
            targets = "".join(re.findall(r'<a name="[^"]*"></a>', source[start:end]))
            edits.append((start, end, targets + shown))
        else:
            edits.append((start, end, html.escape(shown, quote=False)))
    edits.sort()
    out = []
    at = 0
    for start, end, text in edits:
        if start < at:
            continue  # inside a replaced unit
        out.append(source[at:start])
        out.append(text)
        at = end
    out.append(source[at:])
    page = "".join(out)
    root = f'<html lang="{code.replace("_", "-")}"'
    if code.split("_")[0] in RIGHT_TO_LEFT:
        root += ' dir="rtl"'
    page = re.sub(r'<html lang="en"', root, page, count=1)
    for name in PAGES:
        page = re.sub(r'href="%s\.htm' % name, f'href="{name}.{code}.htm', page)
    return page


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--po-dir", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--languages", help="comma-separated; default: every code in LINGUAS")
    ap.add_argument("pages", nargs="+")
    args = ap.parse_args()
    po_dir = Path(args.po_dir)
    if args.languages:
        codes = [c for c in args.languages.split(",") if c]
    else:
        codes = [line.strip() for line in (po_dir / "LINGUAS").read_text().splitlines()
                 if line.strip() and not line.startswith("#")]
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    for code in codes:
        words = catalogue(po_dir / f"{code}.po")
        for name in args.pages:
            page = Path(name)
            text = translate(page.read_text(encoding="utf-8"), words, code)
            target = out / f"{page.stem}.{code}{page.suffix}"
            target.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
