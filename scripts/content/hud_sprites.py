#!/usr/bin/env python3
"""Draws the riding HUD's sprites into content/HudZup/ (standard library only).

kotak_r12.png: a white rounded box (corner radius 12 px), drawn sliced;
garis_r12_w2.png: its 2 px outline; both with their .border files.
ic_*.png: white icons on transparency, 64 x 64.
"""
import math
import os

from garage_sprites import OUT, coverage, inside, rounded_box, write_png


def rounded_outline(size=48, r=12, w=2):
    def px(x, y):
        cx = min(max(x + 0.5, r), size - r)
        cy = min(max(y + 0.5, r), size - r)
        d = math.hypot(x + 0.5 - cx, y + 0.5 - cy) - r  # distance outside the box edge
        a = coverage(abs(d + w / 2) - w / 2)
        return (255, 255, 255, int(round(255 * a)))
    return px


def shape(test):
    # Four samples a pixel for a soft edge.
    def px(x, y):
        hits = sum(test(x + ox, y + oy) for ox in (0.25, 0.75) for oy in (0.25, 0.75))
        return (255, 255, 255, int(round(255 * hits / 4)))
    return px


def dots(x, y):
    return any(math.hypot(x - cx, y - 32) <= 6 for cx in (14, 32, 50))


def arrow_left(x, y):
    return inside([(14, 32), (46, 12), (46, 52)], x, y)


def arrow_right(x, y):
    return inside([(50, 32), (18, 12), (18, 52)], x, y)


def wrench(x, y):
    # A ring with a notch and a handle down to the lower left.
    ring = 8 <= math.hypot(x - 40, y - 24) <= 15 and not (x > 40 and y < 24 and abs((x - 40) - (24 - y)) < 6)
    # Handle: a band along the diagonal from the ring to the corner.
    t = ((x - 40) * -1 + (y - 24) * 1) / math.sqrt(2)
    n = ((x - 40) * 1 + (y - 24) * 1) / math.sqrt(2)
    handle = 10 <= t <= 40 and abs(n) <= 4.5
    return ring or handle


def main():
    os.makedirs(OUT, exist_ok=True)
    write_png(os.path.join(OUT, "kotak_r12.png"), 48, 48, rounded_box(48, 12))
    write_png(os.path.join(OUT, "garis_r12_w2.png"), 48, 48, rounded_outline())
    for name in ("kotak_r12", "garis_r12_w2"):
        with open(os.path.join(OUT, name + ".border"), "w") as f:
            f.write("12 12 12 12\n")
    for name, test in (("ic_lainnya", dots), ("ic_kiri", arrow_left), ("ic_kanan", arrow_right), ("ic_modif", wrench)):
        write_png(os.path.join(OUT, name + ".png"), 64, 64, shape(test))


if __name__ == "__main__":
    main()
