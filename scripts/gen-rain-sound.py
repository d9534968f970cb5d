#!/usr/bin/env python3
"""Writes the riding maps' rain loop into content/Audio/Cuaca/Hujan.wav.

Two seconds of soft noise (a gentle low-pass of white noise) with sparse
drop ticks; the ends are cross-faded so the loop repeats without a click.
The generator is seeded, so the output is the same on every machine.
"""
import os
import random
import struct
import wave

RATE = 22050
SECONDS = 2.0
FADE = 0.1
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Audio", "Cuaca")


def samples():
    rng = random.Random(28102)
    n = int(RATE * SECONDS)
    out, low = [], 0.0
    for _ in range(n):
        low += 0.35 * (rng.uniform(-1, 1) - low)
        out.append(0.32 * low)
    for _ in range(int(SECONDS * 90)):  # drops hitting the road
        at, amp = rng.randrange(n), rng.uniform(0.05, 0.18)
        for k in range(200):
            if at + k < n:
                out[at + k] += amp * (0.993 ** k) * rng.uniform(-1, 1)
    f = int(RATE * FADE)
    head = out[:f]
    out = out[f:]
    for i in range(f):  # the loop's end flows into its start
        w = i / f
        out[len(out) - f + i] = out[len(out) - f + i] * (1 - w) + head[i] * w
    return [max(-1.0, min(1.0, s)) for s in out]


def main():
    os.makedirs(OUT, exist_ok=True)
    path = os.path.join(OUT, "Hujan.wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(s * 32767)) for s in samples()))
    print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    main()
