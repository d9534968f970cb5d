"""The riding scenes' colour grades: three lookup strips (day, evening, night), the cars'
soft blob shadow, and the "GrafikZUP" tunables that point at them.

A strip is 256 x 16: sixteen 16 x 16 slices side by side, blue rising slice by slice,
red across each slice and green up the rows (row 0 at the bottom, green 0).
"""

import pictures

SIZE = 16


def _day(r, g, b):
    # A touch more contrast and warmth.
    def curve(v):
        return v + 0.12 * (v - 0.5) * (1 - abs(2 * v - 1))
    return curve(r) * 1.03, curve(g), curve(b) * 0.96


def _evening(r, g, b):
    l = 0.3 * r + 0.59 * g + 0.11 * b
    return r * 1.08 + 0.03, g * 0.97 + 0.01 * l, b * 0.86


def _night(r, g, b):
    l = 0.3 * r + 0.59 * g + 0.11 * b
    # Cooler shadows, the lamps' warm light kept.
    return r * 0.9 + 0.08 * l * l, g * 0.95, b * 1.06 + 0.03 * (1 - l)


def strip(grade):
    def pixel(x, y):
        r, g, b = (x % SIZE) / (SIZE - 1), (SIZE - 1 - y) / (SIZE - 1), (x // SIZE) / (SIZE - 1)
        gr, gg, gb = grade(r, g, b)
        return gr * 255, gg * 255, gb * 255, 255
    return pictures.png_bytes(SIZE * SIZE, SIZE, pixel)


def blob(size=64):
    """A soft dark rounded rectangle: opaque in the middle, fading out over the last third."""
    def pixel(x, y):
        u, v = abs((x + 0.5) / size * 2 - 1), abs((y + 0.5) / size * 2 - 1)
        d = max(0.0, (u ** 4 + v ** 4) ** 0.25 - 0.55) / 0.45
        a = max(0.0, 1 - d) ** 2
        return 0, 0, 0, a * 255
    return pictures.png_bytes(size, size, pixel)


def write_all(write, write_json):
    write("GrafikZUP/BayanganPalsu.png", blob())
    write_json("GrafikZUP/BayanganPalsu.mat", {"shader": "Particles", "floats": {"_SrcBlend": 5, "_DstBlend": 10},
                                               "colors": {"_BaseColor": [1, 1, 1, 0.6]},
                                               "textures": {"_BaseMap": "GrafikZUP/BayanganPalsu"}})
    for name, grade in (("LutSiang", _day), ("LutSore", _evening), ("LutMalam", _night)):
        write("GrafikZUP/%s.png" % name, strip(grade))
    # The night light keeps the look's own default (2.5): the maps' moon lights the streets with it.
    write_json("GrafikZUP.json", {"materialBayangan": "GrafikZUP/BayanganPalsu", "lutSiang": "GrafikZUP/LutSiang", "lutSore": "GrafikZUP/LutSore",
                                  "lutMalam": "GrafikZUP/LutMalam"})
