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


def door(x, y):
    # An open door frame with an arrow leaving it to the right.
    frame = (14 <= x <= 36 and 10 <= y <= 54) and not (19 <= x <= 31 and 15 <= y <= 49)
    shaft = 30 <= x <= 46 and 29 <= y <= 35
    head = inside([(56, 32), (44, 20), (44, 44)], x, y)
    return frame or shaft or head


def bike(x, y):
    # Two wheels and a frame between them.
    wheels = any(abs(math.hypot(x - cx, y - 42) - 9) <= 2.5 for cx in (16, 48))
    frame = inside([(16, 42), (30, 24), (40, 42)], x, y) and not inside([(21, 40), (30, 29), (36, 40)], x, y)
    bar = 30 <= x <= 50 and 20 <= y <= 25
    return wheels or frame or bar


def gear(x, y):
    # A cog: a ring with eight teeth.
    r = math.hypot(x - 32, y - 32)
    ang = math.atan2(y - 32, x - 32)
    tooth = (math.cos(8 * ang) > 0.3) and r <= 24
    return (11 <= r <= 19) or (tooth and r >= 17)


def speaker(x, y):
    body = inside([(10, 24), (24, 24), (24, 40)], x, y) or inside([(10, 24), (24, 40), (10, 40)], x, y)
    cone = inside([(24, 24), (38, 10), (38, 54)], x, y) and inside([(24, 40), (38, 10), (38, 54)], x, y)
    cone = cone or (24 <= x <= 38 and inside([(24, 24), (38, 10), (38, 54), ], x, y))
    waves = x > 42 and any(abs(math.hypot(x - 30, y - 32) - rr) <= 2 for rr in (16, 24)) and abs(y - 32) < 14
    return body or cone or waves


def camera(x, y):
    # A camera body with a lens ring and the viewfinder bump on top.
    body = 8 <= x <= 56 and 14 <= y <= 46 and not (math.hypot(x - 32, y - 30) <= 12)
    lens = math.hypot(x - 32, y - 30) <= 7
    bump = 22 <= x <= 40 and 46 <= y <= 52
    return body or lens or bump


def main():
    os.makedirs(OUT, exist_ok=True)
    write_png(os.path.join(OUT, "kotak_r12.png"), 48, 48, rounded_box(48, 12))
    write_png(os.path.join(OUT, "garis_r12_w2.png"), 48, 48, rounded_outline())
    for name in ("kotak_r12", "garis_r12_w2"):
        with open(os.path.join(OUT, name + ".border"), "w") as f:
            f.write("12 12 12 12\n")
    for name, test in (("ic_lainnya", dots), ("ic_kiri", arrow_left), ("ic_kanan", arrow_right), ("ic_modif", wrench),
                       ("ic_keluar", door), ("ic_motor", bike), ("ic_setelan", gear), ("ic_suara", speaker),
                       ("ic_kamera", camera)):
        write_png(os.path.join(OUT, name + ".png"), 64, 64, shape(test))


if __name__ == "__main__":
    main()
