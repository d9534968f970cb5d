#!/usr/bin/env python3
"""Writes the built-in engine sound clips into content/Audio/Engine.

Each layer is a seamless loop: a distinct fundamental with two weaker
harmonics, whole periods per loop, so it repeats without a click. The pops
are short decaying noise bursts, the gear shift a short click. Run again
after changing a value; the output is the same on every machine.
"""
import math
import os
import random
import struct
import wave

RATE = 22050
LOOP_SECONDS = 0.5  # every fundamental below is a whole number of periods in it
LAYERS = {  # layer: fundamental in Hz
    "Idle": 56,
    "RevA": 120,
    "RevB": 96,
    "RelA": 76,
    "RmbA": 66,
    "RmbB": 86,
    "Red": 140,
    "Revving": 106,
}

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Audio", "Engine")


def write(name, samples):
    os.makedirs(OUT, exist_ok=True)
    with wave.open(os.path.join(OUT, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in samples))


def loop(freq):
    n = int(RATE * LOOP_SECONDS)
    assert (freq * LOOP_SECONDS).is_integer(), freq
    out = []
    for i in range(n):
        ph = 2 * math.pi * freq * i / RATE
        out.append(0.6 * math.sin(ph) + 0.18 * math.sin(2 * ph + 0.4) + 0.08 * math.sin(3 * ph + 1.1))
    return out


def pop(seed, seconds=0.12):
    rnd = random.Random(seed)
    n = int(RATE * seconds)
    out, low = [], 0.0
    for i in range(n):
        low += 0.35 * (rnd.uniform(-1, 1) - low)  # a darker noise
        out.append(0.9 * low * math.exp(-i / (RATE * 0.025)))
    return out


def click(seconds=0.06):
    n = int(RATE * seconds)
    return [0.5 * math.sin(2 * math.pi * 900 * i / RATE) * math.exp(-i / (RATE * 0.01)) for i in range(n)]


def main():
    for name, freq in LAYERS.items():
        write(name, loop(freq))
    for k in range(3):
        write("Pop%d" % (k + 1), pop(7 + k))
    write("Shift", click())


if __name__ == "__main__":
    main()
