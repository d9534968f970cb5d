#!/usr/bin/env python3
"""Draws the name tags' sprites into content/HudZup/ (standard library only).

tag_rank_0.png .. tag_rank_5.png: the rank badges, 64 x 64, a shield in the
rank's metal with one to three chevrons (ranks 3 to 5 add a star on top).
tag_api.png: the streak flame, white on transparency (the tag tints it).
"""
import math
import os

from garage_sprites import OUT, write_png

METALS = [(176, 120, 72), (190, 196, 204), (236, 190, 60), (70, 200, 220), (160, 110, 240), (255, 90, 80)]


def shield(x, y):
    # Flat top, straight sides, a point at the bottom.
    if y < 8 or y > 58 or x < 10 or x > 54:
        return False
    if y <= 36:
        return True
    half = 22 * (58 - y) / 22.0
    return abs(x - 32) <= half


def chevron(x, y, top):
    # A downward-opening V, 6 px thick.
    d = y - top - abs(x - 32) * 0.6
    return 0 <= d <= 6 and abs(x - 32) <= 16


def star(x, y, cx=32, cy=13, r=6):
    ang = math.atan2(y - cy, x - cx)
    rr = math.hypot(x - cx, y - cy)
    edge = r * (0.55 + 0.45 * math.cos(5 * (ang + math.pi / 2)))
    return rr <= edge


def badge(rank):
    metal = METALS[rank]
    chevrons = rank % 3 + 1

    def px(x, y):
        hits = 0
        mark = 0
        for ox in (0.25, 0.75):
            for oy in (0.25, 0.75):
                sx, sy = x + ox, y + oy
                if shield(sx, sy):
                    hits += 1
                    on = any(chevron(sx, sy, 22 + 9 * i) for i in range(chevrons)) or (rank >= 3 and star(sx, sy))
                    mark += on
        if not hits:
            return (0, 0, 0, 0)
        k = mark / hits
        r = int(metal[0] * (1 - k) + 255 * k)
        g = int(metal[1] * (1 - k) + 255 * k)
        b = int(metal[2] * (1 - k) + 255 * k)
        return (r, g, b, int(round(255 * hits / 4)))
    return px


def flame(x, y):
    # A teardrop: a circle at the bottom drawn up to a point.
    cx, cy, r = 32, 42, 16
    if math.hypot(x - cx, y - cy) <= r:
        return True
    if y < cy and y > 4:
        t = (cy - y) / (cy - 4)
        half = r * (1 - t) ** 0.8
        bend = 6 * math.sin(t * math.pi)
        return abs(x - cx - bend) <= half
    return False


def shape(test):
    def px(x, y):
        hits = sum(test(x + ox, y + oy) for ox in (0.25, 0.75) for oy in (0.25, 0.75))
        return (255, 255, 255, int(round(255 * hits / 4)))
    return px


def main():
    os.makedirs(OUT, exist_ok=True)
    for rank in range(6):
        write_png(os.path.join(OUT, "tag_rank_%d.png" % rank), 64, 64, badge(rank))
    write_png(os.path.join(OUT, "tag_api.png"), 64, 64, shape(flame))


if __name__ == "__main__":
    main()
