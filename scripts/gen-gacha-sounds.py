#!/usr/bin/env python3
"""Writes the gacha reveal's sounds into content/Audio/Gacha/.

"Putar": a rising shimmer under the suspense; one chime per rarity, each a
little longer, brighter and with more notes than the one below ("Common" one
note ... "Mythic" five and a sparkle). Pure tones with soft attacks and
exponential decays, so every machine writes the same files.
"""
import math
import os
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Audio", "Gacha")


def tone(freq, seconds, amp=0.3, decay=6.0):
    n = int(RATE * seconds)
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / 0.01) * math.exp(-decay * t)
        out.append(amp * env * (math.sin(2 * math.pi * freq * t) + 0.3 * math.sin(4 * math.pi * freq * t)))
    return out


def mix(dst, src, at):
    start = int(RATE * at)
    need = start + len(src)
    if len(dst) < need:
        dst.extend([0.0] * (need - len(dst)))
    for i, s in enumerate(src):
        dst[start + i] += s


def putar():
    n = int(RATE * 1.2)
    out = []
    for i in range(n):
        t = i / RATE
        f = 300 + 700 * t
        env = min(1.0, t / 0.2) * (1 - 0.5 * t / 1.2)
        out.append(0.18 * env * math.sin(2 * math.pi * f * t) * (0.6 + 0.4 * math.sin(2 * math.pi * 14 * t)))
    return out


def chime(notes, sparkle=False):
    out = []
    base = [523.25, 659.25, 783.99, 1046.5, 1318.5]
    for k in range(notes):
        mix(out, tone(base[k], 0.6 + 0.1 * k, 0.26), 0.09 * k)
    if sparkle:
        for k in range(8):
            mix(out, tone(2093.0 + 150 * k, 0.15, 0.08, 20.0), 0.5 + 0.05 * k)
    return out


def write(name, samples):
    path = os.path.join(OUT, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))
    print("wrote", os.path.relpath(path))


def main():
    os.makedirs(OUT, exist_ok=True)
    write("Putar", putar())
    for i, name in enumerate(["Common", "Rare", "Epic", "Legendary", "Mythic"]):
        write(name, chime(i + 1, sparkle=i == 4))


if __name__ == "__main__":
    main()
