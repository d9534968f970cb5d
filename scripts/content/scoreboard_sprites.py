#!/usr/bin/env python3
"""Draws the scoreboard's medals into content/HudZup/ (standard library only).

medali_emas.png, medali_perak.png, medali_perunggu.png: 64 x 64, a round medal
in its metal with a lighter rim and a ribbon notch on top; the rank badges and
the streak flame are the name tags' (tag_sprites.py).
"""
import math
import os

from garage_sprites import OUT, write_png

METALS = {"emas": (240, 196, 40), "perak": (196, 200, 208), "perunggu": (205, 127, 50)}


def medal(metal):
    def px(x, y):
        hits = rim = ribbon = 0
        for ox in (0.25, 0.75):
            for oy in (0.25, 0.75):
                sx, sy = x + ox, y + oy
                d = math.hypot(sx - 32, sy - 38)
                if d <= 22:
                    hits += 1
                    rim += d >= 17
                elif 4 <= sy <= 18 and abs(sx - 32) <= 12 - (sy - 4) * 0.3:
                    hits += 1
                    ribbon += 1
        if not hits:
            return (0, 0, 0, 0)
        if ribbon == hits:
            return (200, 40, 50, int(round(255 * hits / 4)))
        k = 0.45 * rim / hits
        r, g, b = (int(c * (1 - k) + 255 * k) for c in metal)
        return (r, g, b, int(round(255 * hits / 4)))
    return px


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, metal in METALS.items():
        write_png(os.path.join(OUT, "medali_%s.png" % name), 64, 64, medal(metal))


if __name__ == "__main__":
    main()
