#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Molarium developers
#
# SPDX-License-Identifier: MIT

"""Writes a pseudo-language from the catalogue's template: every message translated as itself
wrapped in "⟦" and "⟧". A test that shows the program in it can then tell a text that went
through the catalogue from one that did not (tests/app/catalogue_shown_test.cpp).

    python3 tools/make_pseudo_po.py TEMPLATE.pot OUT.po
"""

import sys

OPEN, CLOSE = "⟦", "⟧"


def unquote(line):
    body = line[line.index('"') + 1 : line.rindex('"')]
    out, i = [], 0
    escapes = {"n": "\n", "t": "\t", "r": "\r", '"': '"', "\\": "\\"}
    while i < len(body):
        if body[i] == "\\" and i + 1 < len(body):
            out.append(escapes.get(body[i + 1], body[i + 1]))
            i += 2
        else:
            out.append(body[i])
            i += 1
    return "".join(out)


def quote(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n").replace(
        "\r", "\\r").replace("\t", "\\t") + '"'


def entries(lines):
    """(msgctxt, msgid, msgid_plural) of every message but the header."""
    current, key = {}, None
    for line in lines + [""]:
        if not line.strip():
            if "msgid" in current and current["msgid"]:
                yield current.get("msgctxt"), current["msgid"], current.get("msgid_plural")
            current, key = {}, None
            continue
        if line.startswith("#"):
            continue
        if line.startswith('"'):
            if key:
                current[key] += unquote(line)
            continue
        word = line.split(" ", 1)[0]
        key = word if word in ("msgctxt", "msgid", "msgid_plural") else None
        if key:
            current[key] = unquote(line)


def wrap(text):
    # msgfmt wants a translation to begin and end with a line break where its English does.
    head = len(text) - len(text.lstrip("\n"))
    tail = len(text) - len(text.rstrip("\n"))
    core = text[head : len(text) - tail] if tail else text[head:]
    return "\n" * head + OPEN + core + CLOSE + "\n" * tail


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as f:
        lines = f.read().splitlines()
    out = [
        'msgid ""',
        'msgstr ""',
        '"Project-Id-Version: Molarium\\n"',
        '"PO-Revision-Date: 2026-12-14 00:00+0000\\n"',
        '"Last-Translator: tools/make_pseudo_po.py\\n"',
        '"Language-Team: none\\n"',
        '"Language: x-pseudo\\n"',
        '"MIME-Version: 1.0\\n"',
        '"Content-Type: text/plain; charset=UTF-8\\n"',
        '"Content-Transfer-Encoding: 8bit\\n"',
        '"Plural-Forms: nplurals=2; plural=(n != 1);\\n"',
        "",
    ]
    for context, msgid, plural in entries(lines):
        if context is not None:
            out.append("msgctxt " + quote(context))
        out.append("msgid " + quote(msgid))
        if plural is None:
            out.append("msgstr " + quote(wrap(msgid)))
        else:
            out.append("msgid_plural " + quote(plural))
            out.append("msgstr[0] " + quote(wrap(msgid)))
            out.append("msgstr[1] " + quote(wrap(plural)))
        out.append("")
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
