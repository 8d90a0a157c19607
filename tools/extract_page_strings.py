#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Molarium developers
#
# SPDX-License-Identifier: MIT

"""Writes a gettext template of the texts of the HTML pages and of the manual pages' NAME
lines, the sources that xgettext does not read. tools/update_pot.sh merges it with the rest.

HTML: one message per title, heading, paragraph, list item, table heading, span and button,
per alt, aria-label and title attribute, and per run of words outside those. A message keeps its inline tags (<b>, <a href>) so that a translation can
move them with the words; an anchor that holds no text (a link target) is left out, and white
space is collapsed. Character references become characters, except &lt; &gt; &amp;, which a
fragment of HTML must keep.

Manual pages: the description after " \\- " on the line after ".SH NAME".

    python3 tools/extract_page_strings.py --root . FILE... > pages.pot
"""

import argparse
import html
import re
import sys
from html.parser import HTMLParser
from pathlib import Path

UNITS = {"title", "h1", "h2", "h3", "h4", "h5", "h6", "p", "li", "th", "caption", "span", "button"}
# Attributes that a reader or a screen reader shows.
SHOWN_ATTRIBUTES = ("alt", "aria-label", "title")
VOID = {"br", "img", "hr", "meta", "link", "input", "wbr"}
KEPT_REFERENCES = {"lt", "gt", "amp"}


class PageTexts(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=False)
        self.messages = []  # (line, text)
        self.depth = 0  # nesting inside the current unit; 0 when outside any
        self.unit_tag = None
        self.buffer = []
        self.line = 0
        self.in_body = False
        self.bare = None  # (line,) of the last bare run, to join a reference that follows it

    def _attrs(self, attrs):
        return "".join(
            f' {k}="{html.escape(v, quote=True)}"' if v is not None else f" {k}" for k, v in attrs
        )

    def handle_starttag(self, tag, attrs):
        self.bare = None
        if tag == "body":
            self.in_body = True
        for name in SHOWN_ATTRIBUTES:
            value = dict(attrs).get(name)
            if value and re.search(r"[A-Za-z]{2}", value):
                self.messages.append((self.getpos()[0], html.unescape(value)))
        if self.unit_tag is None:
            if tag in UNITS:
                self.unit_tag = tag
                self.depth = 1
                self.buffer = []
                self.line = self.getpos()[0]
            return
        if tag not in VOID:
            self.depth += 1
        self.buffer.append(f"<{tag}{self._attrs(attrs)}>")

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)

    def handle_endtag(self, tag):
        self.bare = None
        if self.unit_tag is None:
            return
        self.depth -= 1
        if self.depth == 0:
            self._finish()
        else:
            self.buffer.append(f"</{tag}>")

    def handle_data(self, data):
        if self.unit_tag is not None:
            self.buffer.append(html.escape(data, quote=False))
        elif self.in_body:
            self._bare(data)

    def handle_entityref(self, name):
        text = f"&{name};" if name in KEPT_REFERENCES else html.unescape(f"&{name};")
        if self.unit_tag is not None:
            self.buffer.append(text)
        elif self.in_body:
            self._bare(text)

    def handle_charref(self, name):
        if self.unit_tag is not None:
            self.buffer.append(html.unescape(f"&#{name};"))
        elif self.in_body:
            self._bare(html.unescape(f"&#{name};"))

    def _bare(self, text):
        # Words that stand in a block of their own, outside any unit: one message per run,
        # joined with the references around them ("Loading&#x2026;").
        if self.bare and self.bare[0] == self.getpos()[0] and not text.strip() == "":
            self.messages[-1] = (self.messages[-1][0], self.messages[-1][1] + text.strip())
            return
        if re.search(r"[A-Za-z]{2}", text):
            self.messages.append((self.getpos()[0], re.sub(r"\s+", " ", text).strip()))
            self.bare = (self.getpos()[0],)

    def _finish(self):
        text = "".join(self.buffer)
        # A link target with nothing in it is no part of the words.
        text = re.sub(r'<a name="[^"]*"></a>', "", text)
        text = re.sub(r"\s+", " ", text).strip()
        if re.search(r"[A-Za-z]{2}", re.sub(r"<[^>]*>", "", text)):
            self.messages.append((self.line, text))
        self.unit_tag = None
        self.buffer = []


def html_messages(path):
    parser = PageTexts()
    parser.feed(path.read_text(encoding="utf-8"))
    parser.close()
    return parser.messages


def man_messages(path):
    lines = path.read_text(encoding="utf-8").splitlines()
    out = []
    for i, line in enumerate(lines):
        if line.strip() == ".SH NAME" and i + 1 < len(lines):
            _, sep, description = lines[i + 1].partition(" \\- ")
            if sep:
                out.append((i + 2, description.strip().replace("\\-", "-")))
    return out


def po_quote(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--root", default=".", help="paths in the template are relative to this")
    ap.add_argument("files", nargs="+")
    args = ap.parse_args()
    root = Path(args.root).resolve()

    order = []  # msgids in order of first appearance
    where = {}
    for name in args.files:
        path = Path(name).resolve()
        found = man_messages(path) if ".1" in path.suffixes else html_messages(path)
        for line, text in found:
            if text not in where:
                order.append(text)
                where[text] = []
            where[text].append(f"{path.relative_to(root).as_posix()}:{line}")

    out = sys.stdout
    out.write('msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n\n')
    for text in order:
        if "<" in text:
            out.write("#. The words of a page: keep the tags, and move them with the words.\n")
        out.write(f"#: {' '.join(where[text])}\n")
        out.write(f"msgid {po_quote(text)}\nmsgstr \"\"\n\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
