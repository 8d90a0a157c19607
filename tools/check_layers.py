#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Molarium developers
#
# SPDX-License-Identifier: MIT

"""Fails when a file under src/ includes a header of a layer above its own.

The layers, from the bottom: base, gfx, framework, simulations, app, the hosts, cli. A layer
may include its own headers and those of the layers below it. The hosts stand side by side:
the browser's host reuses the headless one's panels, and no host includes another otherwise.

    python3 tools/check_layers.py [SRC_DIR]
"""

import re
import sys
from pathlib import Path

BELOW = {
    "base": set(),
    "gfx": {"base"},
    "framework": {"base", "gfx"},
    "simulations": {"base", "gfx", "framework"},
    "app": {"base", "gfx", "framework", "simulations"},
    "hosts/headless": {"base", "gfx", "framework", "simulations", "app"},
    "hosts/qt": {"base", "gfx", "framework", "simulations", "app"},
    "hosts/web": {"base", "gfx", "framework", "simulations", "app", "hosts/headless"},
    "cli": {"base", "gfx", "framework", "simulations", "app", "hosts/headless"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def layer_of(path):
    """The layer of a path relative to src/ (longest match), or None."""
    for layer in sorted(BELOW, key=len, reverse=True):
        if path == layer or path.startswith(layer + "/"):
            return layer
    return None


def main():
    src = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "src")
    faults = []
    files = sorted(p for p in src.rglob("*") if p.suffix in (".h", ".cpp"))
    for f in files:
        rel = f.relative_to(src).as_posix()
        own = layer_of(rel)
        if own is None:
            faults.append(f"{rel}: in no layer")
            continue
        for header in INCLUDE.findall(f.read_text(encoding="utf-8")):
            target = layer_of(header)
            if target is None or target == own:
                continue
            if target not in BELOW[own]:
                faults.append(f"{rel}: includes {header}, of {target}, which is above {own}")
    for fault in faults:
        print(fault)
    if not files:
        print(f"no sources under {src}")
        return 1
    print(f"{len(files)} files, {len(faults)} includes across layers the wrong way")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
