#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Molarium developers
#
# SPDX-License-Identifier: MIT

"""Writes resources/index.htm, the page of the simulation chooser.

Every simulation has one link whose address ends in its three-character chooser code; the
program closes the chooser with that simulation when the page follows the link. The
simulations are grouped by the first digit of their code. Each link shows a small picture
of the simulation from resources/pictures/<code>.png, and <code>@2x.png at twice the pixels for
screens of a finer density (tools/gen_thumbnails.sh renders both).

    python3 tools/gen_chooser_page.py
"""

import html
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / "resources" / "index.htm"
COLUMNS = 5
PICTURE = 96  # pixels, square

FAMILIES = {
    "1": "Particles and States",
    "2": "Molecules and Mixtures",
    "3": "Reactions",
    "4": "Biology",
    "5": "Atoms and Nuclei",
}

# code, title, one line for the teacher
SIMULATIONS = [
    ("1-1", "Changes of State", "Melting, boiling and freezing of a crystal"),
    ("1-2", "Diffusion", "Two gases mixing by random motion"),
    ("1-3", "Dissolution", "A solid dissolving, and evaporating again"),
    ("1-4", "Brownian Motion", "A large particle jostled by small ones"),
    ("1-5", "Gases", "A gas in a flexible container under pressure"),
    ("2-1", "Noble Gas", "A gas of single atoms"),
    ("2-2", "Nitrogen", "A gas of diatomic molecules"),
    ("2-3", "Carbon Dioxide", "Linear molecules of three atoms"),
    ("2-4", "Methane", "Molecules of carbon and hydrogen"),
    ("2-5", "Ammonia", "Molecules of nitrogen and hydrogen"),
    ("2-6", "Water Vapour", "Bent molecules of water"),
    ("2-7", "Hydrogen Fluoride", "Polar diatomic molecules"),
    ("2-8", "Mixture of Air", "Nitrogen, oxygen, argon and carbon dioxide"),
    ("2-9", "Mixture of Alkanes", "Alkanes from methane to octane"),
    ("3-1", "Simple Reaction", "Collisions that turn reactants into products"),
    ("3-2", "Diatomic Reaction", "Hydrogen and chlorine make hydrogen chloride"),
    ("3-3", "Hydrogen and Oxygen Reacting", "Making water from its elements"),
    ("3-4", "Carbon and Oxygen Reaction", "Oxygen taking carbon from a solid"),
    ("3-5", "Metal and Oxygen Reaction", "A metal turning into its oxide"),
    ("3-6", "Two Solids Reaction", "A metal and sulfur reacting where they touch"),
    ("3-7", "Polymerisation", "Monomers joining into chains"),
    ("3-8", "Polythene Formation", "Ethene molecules linking up"),
    ("3-9", "Electrolysis", "Ions discharged at the electrodes"),
    ("4-1", "Digestion", "An enzyme breaking starch into sugar"),
    ("5-1", "Radioactive Decay", "Random decay of unstable atoms"),
    ("5-2", "Rutherford's Foil", "Alpha particles scattered by nuclei"),
    ("5-3", "Nuclear Fission", "A chain reaction of splitting nuclei"),
    ("5-4", "Electron Structure", "Electron shells of the first twenty elements"),
]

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


def page():
    parts = [
        "<!DOCTYPE html>",
        "<html><head><meta charset=\"utf-8\"><title>Select Simulation</title>",
        f"<style>{STYLE}</style></head><body>",
        "<h1>Choose a simulation</h1>",
        '<p class="lead">Click a picture or a title to start that simulation. Once it runs, '
        "change its speed and temperature from the tool bar at the left and its options "
        "from the panel at the right. <b>Select New Simulation</b> brings you back here.</p>",
    ]
    for digit, family in FAMILIES.items():
        members = [s for s in SIMULATIONS if s[0].startswith(digit + "-")]
        parts.append(f'<h2><a name="family-{digit}"></a>{html.escape(family)}</h2>')
        parts.append(family_table(members))
    parts.append(
        '<p class="foot">Teaching notes, worksheets and new versions: '
        '<a href="#www">Molarium on the web</a>.</p>'
    )
    parts.append("</body></html>")
    return "\n".join(parts) + "\n"


def main():
    assert len(SIMULATIONS) == 28
    OUT.write_text(page(), encoding="utf-8")
    print(OUT)


if __name__ == "__main__":
    main()
