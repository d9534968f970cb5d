#!/usr/bin/env python3
"""Draws the eleven emoji reactions into content/HudZup/ (standard library only).

emoji_<n>_<kind>.png, 96 x 96: a yellow face with its eyes and mouth. The order
(crying, fear, laughing, love, sad, shocked, smile, fear, laughing, wink,
smile) is the reaction number sent over the network, and the kind in the name
is what the face's expression is chosen by.
"""
import math
import os

from garage_sprites import OUT, write_png

S = 96
KINDS = ["cry", "fear", "laugh", "love", "sad", "shock", "smile", "fear", "laugh", "wink", "smile"]
# The second fear and laughing faces differ from the first by their skin.
SKIN = {7: (170, 200, 255), 8: (255, 170, 60)}

FACE = (255, 204, 51)
DARK = (90, 50, 20)
TEAR = (80, 170, 255)
RED = (230, 40, 70)
WHITE = (255, 255, 255)


def in_ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def on_arc(x, y, cx, cy, r, w, top):
    """A ring of width w, its upper (top) or lower half."""
    d = math.hypot(x - cx, y - cy)
    return abs(d - r) <= w / 2 and ((y < cy) if top else (y > cy))


def heart(x, y, cx, cy, s):
    u, v = (x - cx) / s, -(y - cy) / s
    return (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0


def feature(kind, x, y):
    """The colour of the face's features at (x, y), or None."""
    eyes_y, lx, rx = 38, 34, 62
    if kind == "love":
        if heart(x, y, lx, eyes_y, 9) or heart(x, y, rx, eyes_y, 9):
            return RED
    elif kind == "laugh":
        if on_arc(x, y, lx, eyes_y + 4, 7, 3.5, True) or on_arc(x, y, rx, eyes_y + 4, 7, 3.5, True):
            return DARK
    elif kind == "wink":
        if in_ellipse(x, y, lx, eyes_y, 5, 7) or (abs(y - eyes_y) <= 2 and abs(x - rx) <= 8):
            return DARK
    elif kind == "shock" or kind == "fear":
        if in_ellipse(x, y, lx, eyes_y, 7, 9) or in_ellipse(x, y, rx, eyes_y, 7, 9):
            return WHITE if not (in_ellipse(x, y, lx, eyes_y, 3, 4) or in_ellipse(x, y, rx, eyes_y, 3, 4)) else DARK
    elif in_ellipse(x, y, lx, eyes_y, 5, 7) or in_ellipse(x, y, rx, eyes_y, 5, 7):
        return DARK
    if kind == "cry" and (in_ellipse(x, y, lx - 2, 58, 4, 9) or in_ellipse(x, y, rx + 2, 58, 4, 9)):
        return TEAR
    if kind in ("smile", "wink", "love"):
        if on_arc(x, y, 48, 52, 18, 4, False):
            return DARK
    elif kind == "laugh":
        if in_ellipse(x, y, 48, 62, 20, 14) and y >= 60:
            return RED if y > 68 else DARK
    elif kind in ("sad", "cry"):
        if on_arc(x, y, 48, 80, 15, 4, True):
            return DARK
    elif kind == "shock":
        if in_ellipse(x, y, 48, 68, 8, 11):
            return DARK
    elif kind == "fear":
        if in_ellipse(x, y, 48, 68, 14, 6):
            return DARK if not in_ellipse(x, y, 48, 68, 11, 3) else WHITE
    return None


def face(n):
    kind, skin = KINDS[n], SKIN.get(n, FACE)

    def px(x, y):
        cols = []
        for ox in (0.25, 0.75):
            for oy in (0.25, 0.75):
                sx, sy = x + ox, y + oy
                d = math.hypot(sx - 48, sy - 48)
                if d > 44:
                    continue
                c = feature(kind, sx, sy)
                if c is None:
                    c = DARK if d > 41.5 else skin
                cols.append(c)
        if not cols:
            return (0, 0, 0, 0)
        r, g, b = (int(sum(c[i] for c in cols) / len(cols)) for i in range(3))
        return (r, g, b, int(round(255 * len(cols) / 4)))
    return px


def names():
    return ["emoji_%d_%s" % (n, k) for n, k in enumerate(KINDS)]


def main():
    os.makedirs(OUT, exist_ok=True)
    for n, name in enumerate(names()):
        write_png(os.path.join(OUT, name + ".png"), S, S, face(n))


if __name__ == "__main__":
    main()
