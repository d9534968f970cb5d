#!/usr/bin/env python3
"""Draws the garage camera's button sprites into content/HudZup/ (standard library only).

kotak_r20.png: a white rounded box (corner radius 20 px) to be drawn sliced, its border
in kotak_r20.border; ic_ulang.png: a white circular "again" arrow on transparency.
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "HudZup")


def write_png(path, w, h, pixel):
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def coverage(d):
    # Anti-aliased edge: 1 inside, 0 outside, a pixel-wide ramp across the edge.
    return max(0.0, min(1.0, 0.5 - d))


def rounded_box(size=64, r=20):
    def px(x, y):
        cx = min(max(x + 0.5, r), size - r)
        cy = min(max(y + 0.5, r), size - r)
        d = math.hypot(x + 0.5 - cx, y + 0.5 - cy) - r
        return (255, 255, 255, int(round(255 * coverage(d))))
    return px


def again_arrow(size=64):
    c = size / 2
    ring_r, width = 20.0, 6.0

    def px(x, y):
        dx, dy = x + 0.5 - c, c - (y + 0.5)
        ang = math.degrees(math.atan2(dy, dx)) % 360
        a = 0.0
        if not (20 < ang < 70):  # the ring with a gap at the top right
            a = coverage(abs(math.hypot(dx, dy) - ring_r) - width / 2)
        # Arrow head at the gap's end, pointing along the ring.
        hx, hy = c + ring_r * math.cos(math.radians(70)), c - ring_r * math.sin(math.radians(70))
        tip = (hx - 10, hy - 2)
        tri = [(hx + 8, hy - 8), (hx + 4, hy + 10), tip]
        if inside(tri, x + 0.5, y + 0.5):
            a = 1.0
        return (255, 255, 255, int(round(255 * a)))
    return px


def inside(tri, x, y):
    (x1, y1), (x2, y2), (x3, y3) = tri
    d1 = (x - x2) * (y1 - y2) - (x1 - x2) * (y - y2)
    d2 = (x - x3) * (y2 - y3) - (x2 - x3) * (y - y3)
    d3 = (x - x1) * (y3 - y1) - (x3 - x1) * (y - y1)
    neg = d1 < 0 or d2 < 0 or d3 < 0
    pos = d1 > 0 or d2 > 0 or d3 > 0
    return not (neg and pos)


def main():
    os.makedirs(OUT, exist_ok=True)
    write_png(os.path.join(OUT, "kotak_r20.png"), 64, 64, rounded_box())
    with open(os.path.join(OUT, "kotak_r20.border"), "w") as f:
        f.write("20 20 20 20\n")
    write_png(os.path.join(OUT, "ic_ulang.png"), 64, 64, again_arrow())


if __name__ == "__main__":
    main()
