#!/usr/bin/env python3
"""An independent reference of the tail lamp's screen: computes the 64 x 32 pixel buffer of a few
frames straight from the lamp's written rules and prints each as one line of hex RGBA, so the
game's own drawing can be compared with it. Standard library only.

Run: python3 stoplamp_ref.py > stoplamp_ref.txt
"""

import math

W, H = 64, 32


def rnd(x):
    return int(round(x))  # Python rounds halves to even


def mod(x, d):
    return x - d * math.floor(x / d)


def frac(x):
    return x - math.floor(x)


def c01(x):
    return min(max(x, 0.0), 1.0)


def hexc(s):
    return (int(s[1:3], 16), int(s[3:5], 16), int(s[5:7], 16))


HITAM, MERAH, PUTIH, KUNING = hexc("#000000"), hexc("#FF100A"), hexc("#C8F0FF"), hexc("#FF8C00")
MERAH_REDUP, PUTIH_MURNI = hexc("#3C0000"), hexc("#FFFFFF")
MERAH_HATI, PINK_HATI, PINK_MUDA, TEPI_HATI = hexc("#FF0A2D"), hexc("#FF5096"), hexc("#FF96C8"), hexc("#8C0019")
EMO_KILAP = hexc("#FFF096")
PAL = {"A": "#FF2D00", "B": "#2882FF", "D": "#962D00", "E": "#C85000", "F": "#8C0000", "G": "#191946",
       "K": "#000000", "L": "#FFC36E", "O": "#FF6E00", "P": "#FF3C78", "R": "#FF0A2D", "Y": "#FFB900"}
LOVE = [hexc(s) for s in ("#FF0A2D", "#FF5096", "#FF96C8", "#C828FF", "#FF285A")]
HATI3 = ["#.#", ".#."]

EYE = [(5, 16.5), (8, 19.5), (19, 19), (28.5, 13), (26, 10.8), (9, 11)]
BROW = [(4, 19.2), (5, 22), (28, 27.6), (28.5, 25)]
TRI = [(21, 12.2), (26.5, 12.2), (23, 15.5)]

MINI = [
    ["..EEEEE..", ".EYYYYYE.", "EYKYYYKYE", "EYKYYYKYE", "EYYYYYYYE", "EKYYYYYKE", "EYKKKKKYE", ".EYYYYYE.", "..EEEEE.."],
    ["..EEEEE..", ".EYYYYYE.", "EYKYYYKYE", "EYKYYKYKE", "EYYYYYYYE", "EKYYYYYKE", "EYKKKKKYE", ".EYYYRYE.", "..EEEEE.."],
    ["..EEEEE..", ".EYYYYYE.", "ERYRYRYRE", "EYRYYYRYE", "EYYYYYYYE", "EKYYYYYKE", "EYKKKKKYE", ".EYYYYYE.", "..EEEEE.."],
    ["..EEEEE..", ".EKYYYKE.", "EYYKYKYYE", "EYKYYYKYE", "EYWWWWWYE", "EYKRRRKYE", "EYYKKKYYE", ".EYYYYYE.", "..EEEEE.."],
    ["..EEEEE..", ".EYYYYYE.", "EGGGGGGGE", "EGWGYGGGE", "EYYYYYYYE", "EYYYYYKYE", "EYKKKKYYE", ".EYYYYYE.", "..EEEEE.."],
    ["..EEEEE..", ".EYYYYYE.", "EYKYYYKYE", "EYKYYYKYE", "EYYYKYYYE", "EYYKRKYYE", "EYYYKYYYE", ".EYYYYYE.", "..EEEEE.."],
    ["..FFFFF..", ".FKAAAKF.", "FAAKAKAAF", "FAKKAKKAF", "FAAAAAAAF", "FAAKKKAAF", "FAKAAAKAF", ".FAAAAAF.", "..FFFFF.."],
    ["..EEEEE..", ".EYYYYYE.", "EYKKYKKYE", "EYBYYYBYE", "EYBYYYBYE", "EYYKKKYYE", "EYKYYYKYE", ".EYYYYYE.", "..EEEEE.."],
]

FONT = {
    "A": "0E 11 11 1F 11 11 11", "E": "1F 10 10 1E 10 10 1F", "H": "11 11 11 1F 11 11 11",
    "L": "10 10 10 10 10 10 1F", "O": "0E 11 11 11 11 11 0E", "P": "1E 11 11 1E 10 10 10",
    "U": "11 11 11 11 11 11 0E", "Z": "1F 01 02 04 08 10 1F",
}


class Screen:
    def __init__(self):
        self.buf = [HITAM] * (W * H)

    def px(self, c, r, col):
        if 0 <= c <= 62 and 0 <= r <= 28:
            self.buf[c + 64 * (r + 1)] = tuple(col)

    def hexline(self):
        return "".join("%02x%02x%02x%02x" % (p[0], p[1], p[2], 255) for p in self.buf)


def dim(col, f):
    f = c01(f)
    return tuple(int(ch * f) for ch in col)


def noise(n):
    m = 0xFFFFFFFF
    n &= m
    n = (n ^ (n << 13)) & m
    v = (n * ((n * n * 15731 + 789221) & m) + 1376312589) & m
    return (v & 0x7FFFFFFF) / 2147483648.0


def in_heart(x, y):
    return (x * x + y * y - 1) ** 3 - x * x * y ** 3 <= 0


def inside(pt, poly):
    x, y = pt
    res = False
    j = len(poly) - 1
    for i in range(len(poly)):
        xi, yi = poly[i]
        xj, yj = poly[j]
        if (y < yj) != (y < yi) and x < xi + (y - yi) * (xj - xi) / (yj - yi):
            res = not res
        j = i
    return res


def edge_dist(pt, poly):
    best = float("inf")
    for i in range(len(poly)):
        ax, ay = poly[i - 1]
        bx, by = poly[i]
        ex, ey = bx - ax, by - ay
        l2 = max(ex * ex + ey * ey, 0.000001)
        t = min(max(((pt[0] - ax) * ex + (pt[1] - ay) * ey) / l2, 0.0), 1.0)
        best = min(best, math.hypot(pt[0] - (ax + t * ex), pt[1] - (ay + t * ey)))
    return best


def mask(s, rows, c0, top, col):
    for i, row in enumerate(rows):
        for k, ch in enumerate(row):
            if ch != ".":
                s.px(c0 + k, top - i, col)


def picture(s, rows, c0, top):
    for i, row in enumerate(rows):
        for k, ch in enumerate(row):
            if ch != ".":
                s.px(c0 + k, top - i, hexc(PAL[ch]) if ch in PAL else PUTIH_MURNI)


def stars(s, t, seed, n, col, cmin, cmax, rmin, rmax, x0, x1):
    for i in range(n):
        g = noise(3 * seed + 31 * i) + t / (0.8 + 0.8 * noise(7 * seed + 17 * i))
        h = math.floor(g)
        m = 131 * seed + 977 * i + 7919 * h
        u = cmin + math.floor(noise(m) * (cmax - cmin + 1))
        v = rmin + math.floor(noise(m + 1) * (rmax - rmin + 1))
        if x0 <= u <= x1:
            continue
        a = 1 - abs(2 * (g - h) - 1)
        if a >= 0.15:
            s.px(u, v, dim(col, a))
            if a > 0.7:
                for du, dv in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    s.px(u + du, v + dv, dim(col, (a - 0.45) * 1.6))


def eyes(s, brake, tl):
    p = min(max(mod(tl, 3.2), 0), 3.2)
    open_ = abs(p - 0.09) / 0.09 if p < 0.18 else 1.0
    sy = max(open_, 0.12)
    g = rnd(2 * math.sin(0.7 * tl))
    w = 1.25 / max(sy, 0.35)
    inner = MERAH if brake else PUTIH
    for r in range(29):
        ry = (r - 15) / sy + 15
        for c in range(63):
            for x, gz in ((c, g), (62 - c, -g)):
                if inside((x, r), BROW):
                    s.px(c, r, MERAH)
                elif inside((x, ry), EYE):
                    if edge_dist((x, ry), EYE) < w:
                        s.px(c, r, MERAH)
                    elif math.sqrt((ry - 15) ** 2 + (x - 15.5 - gz) ** 2) < 2.6:
                        s.px(c, r, MERAH)
                    elif gz + 7 <= x <= gz + 11 and 12.5 <= ry <= 17:
                        s.px(c, r, inner)
                    elif inside((x, ry), TRI):
                        s.px(c, r, inner)


def text(s, txt, c0, r0, col):
    start = c0
    for ch in txt:
        if start > 63:
            break
        if start >= -5 and ch in FONT:
            rows = [int(b, 16) for b in FONT[ch].split()]
            for i, bits in enumerate(rows):
                for j in range(5):
                    if bits & (16 >> j):
                        s.px(start + j, r0 + 12 - 2 * i, col)
                        s.px(start + j, r0 + 13 - 2 * i, col)
        start += 6


def ring(s, cx, cy, sc, thick, col):
    inner = max(sc - thick, 0.5)
    for r in range(max(0, math.floor(cy - 1.05 * sc)), min(28, math.ceil(cy + 1.3 * sc)) + 1):
        for c in range(max(0, math.floor(cx - 1.2 * sc)), min(62, math.ceil(cx + 1.2 * sc)) + 1):
            if in_heart((c - cx) / sc, (r - cy) / sc) and not in_heart((c - cx) / inner, (r - cy) / inner):
                s.px(c, r, col)


def lerp(a, b, t):
    return tuple(int(a[k] + (b[k] - a[k]) * t) for k in range(3))


def heart(s, cx, cy, sc, top, bottom, edge, glint):
    d = 1 / sc
    for r in range(math.floor(cy - 1.05 * sc), math.ceil(cy + 1.3 * sc) + 1):
        for c in range(math.floor(cx - 1.2 * sc), math.ceil(cx + 1.2 * sc) + 1):
            x, y = (c - cx) / sc, (r - cy) / sc
            if not in_heart(x, y):
                continue
            if not all(in_heart(x + a, y + b) for a, b in ((d, 0), (-d, 0), (0, d), (0, -d))):
                s.px(c, r, edge)
            else:
                s.px(c, r, lerp(bottom, top, c01((y + 1) / 2.2)))
    if sc >= 4 and glint:
        gx, gy = rnd(cx - 0.55 * sc), rnd(cy + 0.5 * sc)
        s.px(gx, gy, PUTIH_MURNI)
        s.px(gx + 1, gy, PINK_MUDA)
        s.px(gx, gy - 1, PINK_MUDA)


def gauss(x, w):
    return math.exp(-((x / w) ** 2))


def beating(s, tl):
    a = c01(frac(tl))
    beat = max(gauss(a, 0.07), gauss(a - 1, 0.07), 0.7 * gauss(a - 0.24, 0.07))
    if a < 0.8:
        ring(s, 31, 18, 26 * a + 7.5, 1.4, dim(PINK_MUDA, (1 - a / 0.8) * 0.9))
    e = a - 0.24
    if 0 < e < 0.6:
        ring(s, 31, 18, 26 * e + 7.5, 1.2, dim(MERAH_HATI, (1 - e / 0.6) * 0.6))
    stars(s, tl, 3, 7, PINK_MUDA, 0, 62, 12, 27, 20, 42)
    for i in range(6):
        w = math.sin(2 * tl + i)
        h = c01(frac(0.45 * tl + 0.37 * i))
        col = 60 + rnd(w) if i % 2 else 4 + rnd(2 * w)
        row = 3 + rnd(16 * h)
        mask(s, HATI3, col - 1, row + 1, dim(LOVE[i % 5], 1.4 * math.sin(math.pi * h)))
    top = lerp(PINK_HATI, PINK_MUDA, min(0.6 * beat, 1))
    heart(s, 31, 18, 6.3 + 1.3 * beat, top, MERAH_HATI, TEPI_HATI, True)


def parade(s, tl):
    stars(s, tl, 51, 6, EMO_KILAP, 11, 51, 23, 27, 999, -999)
    b0 = math.floor(9 * tl / 13)
    off = 13 * b0 - 9 * tl
    for k in range(7):
        n = b0 + k
        picture(s, MINI[n % 8], rnd(off + 13 * k) + 2, 22 if math.sin(7 * tl + 1.3 * n) > 0.4 else 21)


def redden(s):
    out = []
    for p in s.buf:
        m = max(p[:3])
        out.append((m, m // 16, m // 24) if m >= 60 else MERAH_REDUP)
    s.buf = out


def arrows(s, t, left):
    a = math.floor(min(max(mod(14 * t, 10), 0), 10))
    s0 = 25 - a
    for st in (s0, s0 - 10, s0 - 20):
        for j in range(7):
            for w in range(3):
                u = st + j + w
                if 0 <= u <= 30:
                    c = u if left else 62 - u
                    s.px(c, 14 + j, KUNING)
                    s.px(c, 14 - j, KUNING)


def frame(name):
    s = Screen()
    if name == "mata-0.09":
        eyes(s, False, 0.09)
    elif name == "teks-1-rem":
        text(s, "HALO ZUP", 63 - math.floor(12 * 1.0), 11, MERAH)
        redden(s)
    elif name == "love-detak-0.24":
        beating(s, 0.24)
    elif name == "parade-3":
        parade(s, 3.0)
    elif name == "panah-fase-4":
        eyes(s, False, 0.5)
        arrows(s, 4.5 / 14, True)
    return s


if __name__ == "__main__":
    for n in ("mata-0.09", "teks-1-rem", "love-detak-0.24", "parade-3", "panah-fase-4"):
        print(n, frame(n).hexline())
