#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Molarium developers
#
# SPDX-License-Identifier: MIT

"""Checks the translations in a folder of catalogues (po/):

  - msgfmt --check accepts every <code>.po (its syntax, header, and that each translation
    keeps its English's format directives and line breaks);
  - every language listed in LINGUAS, which the build puts into the program, has a .po with
    every message of molarium.pot, none of them untranslated or fuzzy.

A catalogue being translated but not listed in LINGUAS may be incomplete.

    python3 tools/check_catalogues.py [PO_DIR]

Exits 1, naming each fault, when any is found.
"""

import subprocess
import sys
from pathlib import Path


def run(args):
    return subprocess.run(args, capture_output=True, text=True)


def count_messages(po, *filters):
    """The messages of `po` that msgattrib keeps with `filters`, the header left out."""
    out = run(["msgattrib", "--no-obsolete", *filters, po]).stdout
    return sum(1 for line in out.splitlines() if line.startswith("msgid ")) - (1 if out else 0)


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else "po")
    faults = []
    catalogues = sorted(folder.glob("*.po"))
    for po in catalogues:
        checked = run(["msgfmt", "--check", "--output-file=/dev/null", str(po)])
        if checked.returncode != 0:
            faults.append(f"{po.name}: msgfmt --check rejects it:\n{checked.stderr.strip()}")

    linguas = folder / "LINGUAS"
    shipped = []
    if linguas.exists():
        for line in linguas.read_text(encoding="utf-8").splitlines():
            line = line.split("#", 1)[0].strip()
            shipped += line.split()
    template = folder / "molarium.pot"
    for code in shipped:
        po = folder / f"{code}.po"
        if not po.exists():
            faults.append(f"{code}: listed in LINGUAS but there is no {po.name}")
            continue
        untranslated = count_messages(str(po), "--untranslated")
        fuzzy = count_messages(str(po), "--only-fuzzy")
        if untranslated:
            faults.append(f"{po.name}: {untranslated} untranslated message(s)")
        if fuzzy:
            faults.append(f"{po.name}: {fuzzy} fuzzy message(s)")
        if template.exists():
            # Every message of the template is in the catalogue (msgmerge brings new ones in).
            compared = run(["msgcmp", "--use-untranslated", str(po), str(template)])
            if compared.returncode != 0:
                faults.append(f"{po.name}: not up to date with {template.name}:\n"
                              f"{compared.stderr.strip()}")

    for fault in faults:
        print(fault)
    print(f"{len(catalogues)} catalogue(s), {len(shipped)} shipped: "
          + ("fine" if not faults else f"{len(faults)} fault(s)"))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
