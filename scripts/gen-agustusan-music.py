#!/usr/bin/env python3
"""Writes the independence-day event's music loop into content/Audio/Agustusan/Musik.wav.

Eight seconds of a bright march: a square-ish melody over a bass on the beat
and a snare tick, at 120 beats a minute; the loop's ends meet on a rest.
"""
import math
import os
import struct
import wave

RATE = 22050
BPM = 120
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Audio", "Agustusan")
# (semitones above A4, beats); None is a rest.
MELODI = [(3, 1), (3, 0.5), (5, 0.5), (7, 1), (3, 1), (8, 1), (7, 0.5), (5, 0.5), (3, 2),
          (5, 1), (5, 0.5), (7, 0.5), (8, 1), (5, 1), (10, 1), (8, 0.5), (7, 0.5), (None, 2)]
BASS = [-21, -14, -16, -21]


def nada(semi):
    return 440.0 * 2 ** (semi / 12)


def main():
    beat = 60 / BPM
    total = sum(b for _, b in MELODI) * beat
    n = int(total * RATE)
    out = [0.0] * n
    t0 = 0.0
    for semi, b in MELODI:
        mulai, lama = int(t0 * RATE), int(b * beat * RATE)
        if semi is not None:
            f = nada(semi)
            for i in range(lama):
                env = min(1.0, i / 200) * (1 - i / lama) ** 0.5
                x = math.sin(2 * math.pi * f * i / RATE)
                out[mulai + i] += 0.22 * env * (x + 0.3 * math.sin(6 * math.pi * f * i / RATE))
        t0 += b * beat
    ketukan = int(total / beat)
    for k in range(ketukan):
        mulai, f = int(k * beat * RATE), nada(BASS[(k // 4) % len(BASS)])
        for i in range(int(beat * 0.8 * RATE)):
            if mulai + i < n:
                out[mulai + i] += 0.25 * math.exp(-i / 4000) * math.sin(2 * math.pi * f * i / RATE)
        if k % 2 == 1:  # snare on the off beats, a seeded noise burst
            s = 12345
            for i in range(1500):
                s = (s * 1103515245 + 12345) & 0x7FFFFFFF
                if mulai + i < n:
                    out[mulai + i] += 0.12 * math.exp(-i / 300) * (s / 0x3FFFFFFF - 1)
    os.makedirs(OUT, exist_ok=True)
    with wave.open(os.path.join(OUT, "Musik.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(32767 * max(-1.0, min(1.0, s)))) for s in out))


if __name__ == "__main__":
    main()
