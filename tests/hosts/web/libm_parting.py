#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Molarium developers
#
# SPDX-License-Identifier: MIT

"""Runs each program the same way in the native molarium-cli and in the browser build's
molarium-cli (WebAssembly under Node) and says at which tick the two runs part, if they do.
The two builds share the simulation code but not the C library's sin, cos, exp and pow.

usage: libm_parting.py NATIVE_CLI WASM_CLI_JS [--ticks N] [--seed S] [--programs ID,...]
Prints one line per program; exits 1 if any run parts."""
import argparse
import json
import os
import subprocess
import sys

FAST = 32781


def snapshots(cmd, program, ticks, seed):
    script = f"select {program}\ncommand {FAST}\nsnapshot\n" + "tick 1\nsnapshot\n" * ticks
    out = subprocess.run(cmd + ["script", "--seed", str(seed), "-"], input=script, text=True,
                         capture_output=True, check=True).stdout
    return [line for line in out.splitlines() if line.startswith("{")]


def first_difference(a, b):
    """The first snapshot index where the two differ, and what differs, or None."""
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            dx, dy = json.loads(x), json.loads(y)
            keys = [k for k in dx if dx.get(k) != dy.get(k)]
            return i, keys
    if len(a) != len(b):
        return min(len(a), len(b)), ["length"]
    return None


def main():
    p = argparse.ArgumentParser()
    p.add_argument("native")
    p.add_argument("wasm")
    p.add_argument("--ticks", type=int, default=1000)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--programs", default="")
    args = p.parse_args()
    node = ["node", "--no-experimental-fetch", "--stack-size=4000", args.wasm]
    if args.programs:
        programs = [int(x) for x in args.programs.split(",")]
    else:
        listing = subprocess.run([args.native, "list"], text=True, capture_output=True,
                                 check=True).stdout
        # Programs the chooser cannot select (About) have no code.
        rows = [line.split("\t") for line in listing.splitlines() if line.strip()]
        programs = [int(r[0]) for r in rows if r[-1] != "-"]
    parted = False
    for program in programs:
        a = snapshots([args.native], program, args.ticks, args.seed)
        b = snapshots(node, program, args.ticks, args.seed)
        diff = first_difference(a, b)
        if diff is None:
            print(f"{program}: identical over {args.ticks} ticks ({len(a)} snapshots)")
        else:
            parted = True
            print(f"{program}: parts at tick {diff[0]} in {', '.join(diff[1])}")
        sys.stdout.flush()
    return 1 if parted else 0


if __name__ == "__main__":
    sys.exit(main())
