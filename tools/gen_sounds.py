#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Molarium developers
#
# SPDX-License-Identifier: MIT

"""Synthesises the program's eight sound effects into resources/sounds/.

Each recording is mono, uncompressed PCM with a fixed sample rate, sample size and sample
count; the program and its tests rely on those exactly, so they are tabled here once. The
noise comes from a seeded generator, so running this again writes the same bytes.

    python3 tools/gen_sounds.py            # writes resources/sounds/*.wav
    python3 tools/gen_sounds.py --check    # only verifies the committed files
"""

import argparse
import math
import random
import struct
import sys
import wave
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent / "resources" / "sounds"

# name: (sample rate, bits per sample, sample count)
FORMATS = {
    "wave_pop": (22050, 8, 4200),
    "wave_elec": (11025, 16, 2384),
    "wave_zap": (22050, 16, 43),
    "wave_zap2": (22050, 16, 2288),
    "wave_zap3": (22050, 16, 1846),
    "wave_zap4": (22050, 16, 1600),
    "wave_zip_up": (11127, 8, 3105),
    "wave_zip_down": (11127, 8, 3104),
}


def fade(samples, rate, ms_in=2.0, ms_out=6.0):
    """Short ramps at both ends, so a sound never starts or stops with a click."""
    n = len(samples)
    a = max(1, int(rate * ms_in / 1000))
    b = max(1, int(rate * ms_out / 1000))
    out = list(samples)
    for i in range(min(a, n)):
        out[i] *= i / a
    for i in range(min(b, n)):
        out[n - 1 - i] *= i / b
    return out


def lowpass(samples, alpha):
    """One-pole low-pass: takes the hiss off white noise."""
    out, y = [], 0.0
    for s in samples:
        y += alpha * (s - y)
        out.append(y)
    return out


def chirp(n, rate, f0, f1, shape, curve=1.0):
    """A tone gliding from f0 to f1 Hz; shape maps the phase (0..1) to -1..1."""
    out, phase = [], 0.0
    for i in range(n):
        t = (i / max(1, n - 1)) ** curve
        f = f0 + (f1 - f0) * t
        phase = (phase + f / rate) % 1.0
        out.append(shape(phase))
    return out


def sine(p):
    return math.sin(2 * math.pi * p)


def saw(p):
    return 2.0 * p - 1.0


def square(p):
    return 1.0 if p < 0.5 else -1.0


def pop(rate, n, rnd):
    # A bubble bursting: a quick downward pitch drop over a puff of noise, dying away fast.
    tone = chirp(n, rate, 900.0, 140.0, sine, curve=0.35)
    noise = lowpass([rnd.uniform(-1, 1) for _ in range(n)], 0.25)
    out = []
    for i in range(n):
        t = i / rate
        env_tone = math.exp(-t / 0.045)
        env_noise = math.exp(-t / 0.008)
        out.append(0.85 * env_tone * tone[i] + 0.6 * env_noise * noise[i])
    return fade(out, rate, 0.5, 8.0)


def elec(rate, n, rnd):
    # An electric crackle: a mains-like buzz broken into sparks of filtered noise.
    noise = lowpass([rnd.uniform(-1, 1) for _ in range(n)], 0.6)
    buzz = chirp(n, rate, 100.0, 100.0, saw)
    sparks = [0.0] * n
    i = 0
    while i < n:
        length = rnd.randint(40, 180)
        level = rnd.uniform(0.3, 1.0)
        for k in range(length):
            if i + k < n:
                sparks[i + k] = level * math.exp(-k / (length / 3))
        i += length + rnd.randint(20, 220)
    out = []
    for i in range(n):
        t = i / (n - 1)
        env = min(1.0, t / 0.05) * (1.0 - 0.6 * t)
        out.append(env * (0.55 * sparks[i] * noise[i] + 0.35 * sparks[i] * buzz[i] + 0.1 * buzz[i]))
    peak = max(abs(s) for s in out) or 1.0
    return fade([0.9 * s / peak for s in out], rate)


def click(rate, n, rnd):
    # A Geiger-counter tick: one sharp damped ring, two milliseconds long.
    del rnd
    out = []
    for i in range(n):
        t = i / rate
        out.append(0.95 * math.exp(-t / 0.0005) * math.sin(2 * math.pi * 3200.0 * t + 0.6))
    out[-1] = 0.0
    return out


def zap(f0, f1, shape, decay):
    # A laser-like zap: a fast downward glide, bright at first.
    def make(rate, n, rnd):
        tone = chirp(n, rate, f0, f1, shape, curve=0.6)
        grit = [rnd.uniform(-1, 1) for _ in range(n)]
        out = []
        for i in range(n):
            t = i / rate
            env = math.exp(-t / decay)
            out.append(env * (0.8 * tone[i] + 0.08 * grit[i]))
        return fade(out, rate, 1.0, 10.0)

    return make


def zip_sound(f0, f1):
    # A zip fastener: clicking teeth whose rate glides, over a buzzy tone.
    def make(rate, n, rnd):
        tone = chirp(n, rate, f0, f1, square, curve=1.0)
        teeth = chirp(n, rate, f0 / 8.0, f1 / 8.0, lambda p: 1.0 if p < 0.15 else 0.25)
        noise = lowpass([rnd.uniform(-1, 1) for _ in range(n)], 0.5)
        out = []
        for i in range(n):
            t = i / (n - 1)
            env = math.sin(math.pi * min(1.0, t * 1.1)) ** 0.5 if t < 0.9 else (1 - t) * 10 * 0.6
            out.append(env * teeth[i] * (0.45 * tone[i] + 0.35 * noise[i]))
        return fade(out, rate, 3.0, 12.0)

    return make


MAKERS = {
    "wave_pop": pop,
    "wave_elec": elec,
    "wave_zap": click,
    "wave_zap2": zap(1800.0, 220.0, saw, 0.05),
    "wave_zap3": zap(2600.0, 400.0, square, 0.035),
    "wave_zap4": zap(1200.0, 600.0, sine, 0.03),
    "wave_zip_up": zip_sound(350.0, 1900.0),
    "wave_zip_down": zip_sound(1900.0, 350.0),
}


def encode(samples, bits):
    if bits == 8:
        # 8-bit PCM is unsigned, centred on 128.
        return bytes(max(0, min(255, int(round(128 + 127 * s)))) for s in samples)
    return b"".join(struct.pack("<h", max(-32767, min(32767, int(round(32767 * s))))) for s in samples)


def write(name):
    rate, bits, count = FORMATS[name]
    rnd = random.Random(name)
    samples = MAKERS[name](rate, count, rnd)
    assert len(samples) == count, name
    data = encode(samples, bits)
    block = bits // 8
    # RIFF chunks are word aligned: an odd-sized data chunk is followed by one pad byte that
    # its size does not count.
    pad = b"\0" if len(data) % 2 else b""
    fmt = struct.pack("<HHIIHH", 1, 1, rate, rate * block, block, bits)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt
    body += b"data" + struct.pack("<I", len(data)) + data + pad
    path = OUT / f"{name}.wav"
    path.write_bytes(b"RIFF" + struct.pack("<I", len(body)) + body)
    return path


def check(name):
    rate, bits, count = FORMATS[name]
    path = OUT / f"{name}.wav"
    with wave.open(str(path), "rb") as w:
        got = (w.getnchannels(), w.getframerate(), w.getsampwidth() * 8, w.getnframes())
    want = (1, rate, bits, count)
    if got != want:
        print(f"{path}: (channels, rate, bits, samples) = {got}, expected {want}")
        return False
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="verify the files, write nothing")
    args = parser.parse_args()
    if args.check:
        return 0 if all([check(n) for n in FORMATS]) else 1
    OUT.mkdir(parents=True, exist_ok=True)
    for name in FORMATS:
        print(write(name))
    return 0


if __name__ == "__main__":
    sys.exit(main())
