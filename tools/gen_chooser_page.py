#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Molarium developers
#
# SPDX-License-Identifier: MIT

"""Writes resources/index.htm, the page of the simulation chooser, the table of simulations
in the desktop program's manual page and the list of simulations on the software centre's
page, from the program registry as `molarium-cli list --json` prints it.

Every simulation has one link whose address ends in its three-character chooser code; the
program closes the chooser with that simulation when the page follows the link. The
simulations are grouped by their family. Each link shows a small picture of the simulation
from resources/pictures/<code>.png, and <code>@2x.png at twice the pixels for screens of a
finer density (tools/gen_thumbnails.sh renders both).

    python3 tools/gen_chooser_page.py [--cli build/release/src/cli/molarium-cli] [--check]

With --check nothing is written: the exit status is 1 when any of them differs from what
the registry gives (the test suite runs this).
"""

import argparse
import html
import json
import re
import subprocess
import sys
from pathlib import Path
from xml.sax.saxutils import escape

ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / "resources" / "index.htm"
MAN = ROOT / "packaging" / "man" / "molarium.1.in"
METAINFO = ROOT / "packaging" / "molarium.metainfo.xml.in"
DEFAULT_CLI = ROOT / "build" / "release" / "src" / "cli" / "molarium-cli"
COLUMNS = 5
PICTURE = 96  # pixels, square


STYLE = """
body { background-color: #f4f4f0; color: #202020; font-family: sans-serif; }
h1 { color: #1a3c78; font-size: x-large; margin-bottom: 2px; }
h2 { color: #ffffff; background-color: #1a3c78; font-size: large; margin-top: 14px;
     margin-bottom: 4px; padding: 3px; }
p.lead { margin-top: 0px; color: #404040; }
a { color: #1a3c78; text-decoration: none; }
td.sim { background-color: #ffffff; }
span.title { font-weight: bold; }
span.note { color: #505050; font-size: small; }
p.foot { margin-top: 16px; color: #505050; font-size: small; }
p.foot a { text-decoration: underline; }
"""


def cell(code, title, note):
    t = html.escape(title)
    return (
        f'<td class="sim" width="{100 // COLUMNS}%" align="center" valign="top">'
        f'<a href="#{code}"><img src="pictures/{code}.png" '
        f'srcset="pictures/{code}.png 1x, pictures/{code}@2x.png 2x" width="{PICTURE}" '
        f'height="{PICTURE}" alt="{t}"></a><br>'
        f'<a href="#{code}"><span class="title">{t}</span></a><br>'
        f'<span class="note">{html.escape(note)}</span></td>'
    )


def family_table(members):
    rows = []
    for i in range(0, len(members), COLUMNS):
        cells = [cell(*m) for m in members[i : i + COLUMNS]]
        cells += ['<td width="%d%%"></td>' % (100 // COLUMNS)] * (COLUMNS - len(cells))
        rows.append("<tr>" + "".join(cells) + "</tr>")
    return (
        '<table width="100%" cellspacing="6" cellpadding="6" border="0">\n'
        + "\n".join(rows)
        + "\n</table>"
    )


def page(registry):
    parts = [
        "<!DOCTYPE html>",
        "<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Select Simulation</title>",
        f"<style>{STYLE}</style></head><body>",
        "<main>",
        "<h1>Choose a simulation</h1>",
        '<p class="lead">Click a picture or a title to start that simulation. Once it runs, '
        "change its speed and temperature from the tool bar at the left and its options "
        "from the panel at the right. <b>Select New Simulation</b> brings you back here.</p>",
    ]
    for family in registry["families"]:
        digit = family["family"]
        members = sorted(
            (p["code"], p["title"], p["note"]) for p in registry["programs"] if p["family"] == digit
        )
        parts.append(f'<h2><a name="family-{digit}"></a>{html.escape(family["title"])}</h2>')
        parts.append(family_table(members))
    parts.append(
        '<p class="foot">Teaching notes, worksheets and new versions: '
        '<a href="#www">Molarium on the web</a>.</p>'
    )
    parts.append("</main>")
    parts.append("</body></html>")
    return "\n".join(parts) + "\n"


def man_table(registry):
    """The lines between .TS and .TE of the manual page's list of simulations."""
    rows = sorted((p["code"], p["id"], p["title"]) for p in registry["programs"] if p["code"])
    lines = ["l l l."] + [f"{code.replace('-', chr(92) + '-')}\t{i}\t{t}" for code, i, t in rows]
    return "\n".join(lines) + "\n"


def with_man_table(text, registry):
    head, rest = text.split(".TS\n", 1)
    _, tail = rest.split(".TE\n", 1)
    return head + ".TS\n" + man_table(registry) + ".TE\n" + tail


NUMBER_WORDS = "no one two three four five six seven eight nine ten".split()

# The list on the software centre's page: the count, then each family's simulations.
METAINFO_LIST = re.compile(
    r"    <p>It has [^\n]*\n(?:    <p>[^\n]*:</p>\n    <ul>\n(?:      <li>[^\n]*\n)*    </ul>\n)*"
)


def metainfo_list(registry):
    """The software centre page's list: every simulation by family, in the chooser's order,
    with its note (which follows a dash there, so it starts in lower case)."""
    families = registry["families"]
    programs = [p for p in registry["programs"] if p["code"]]
    count = len(families)
    lines = [
        f"    <p>It has {len(programs)} simulations in "
        f"{NUMBER_WORDS[count] if count < len(NUMBER_WORDS) else count} families.</p>"
    ]
    for family in families:
        members = sorted(
            (p["code"], p["title"], p["note"]) for p in programs if p["family"] == family["family"]
        )
        lines.append(f"    <p>{escape(family['title'])}:</p>")
        lines.append("    <ul>")
        for _, title, note in members:
            note = note[:1].lower() + note[1:]
            lines.append(f"      <li>{escape(title)} \u2014 {escape(note)}</li>")
        lines.append("    </ul>")
    return "\n".join(lines) + "\n"


def with_metainfo_list(text, registry):
    found = METAINFO_LIST.search(text)
    if not found:
        raise SystemExit(f"{METAINFO.relative_to(ROOT)} has no list of simulations to replace")
    return text[: found.start()] + metainfo_list(registry) + text[found.end() :]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", default=str(DEFAULT_CLI), help="the molarium-cli to ask")
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    args = parser.parse_args()
    listing = subprocess.run(
        [args.cli, "list", "--json"], check=True, capture_output=True, text=True
    ).stdout
    registry = json.loads(listing)
    wanted = {
        OUT: page(registry),
        MAN: with_man_table(MAN.read_text(encoding="utf-8"), registry),
        METAINFO: with_metainfo_list(METAINFO.read_text(encoding="utf-8"), registry),
    }
    stale = [path for path, text in wanted.items() if path.read_text(encoding="utf-8") != text]
    if args.check:
        for path in stale:
            print(f"{path.relative_to(ROOT)} does not match the program registry: "
                  "run tools/gen_chooser_page.py", file=sys.stderr)
        return 1 if stale else 0
    for path in stale:
        path.write_text(wanted[path], encoding="utf-8")
        print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
