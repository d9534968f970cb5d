"""PNG pictures written with the standard library only (zlib + struct)."""

import struct
import zlib


def png_bytes(width, height, pixel):
    """PNG (RGBA8) of width x height; pixel(x, y) gives (r, g, b, a) in 0..255, y = 0 at the top."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            r, g, b, a = pixel(x, y)
            rows.extend((clamp8(r), clamp8(g), clamp8(b), clamp8(a)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
            chunk(b"IEND", b""))


def clamp8(v):
    return max(0, min(255, int(round(v))))


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c0, c1, t):
    return tuple(lerp(a, b, t) for a, b in zip(c0, c1))


def hash_noise(x, y, seed=0):
    """Repeatable value noise in 0..1 for integer lattice points."""
    n = (x * 374761393 + y * 668265263 + seed * 982451653) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((n ^ (n >> 16)) & 0xFFFF) / 65535.0


def smooth_noise(x, y, cell, period, seed=0):
    """Bilinear value noise over cells of `cell` pixels, tiling every `period` cells."""
    gx, gy = x / cell, y / cell
    x0, y0 = int(gx), int(gy)
    fx, fy = gx - x0, gy - y0
    fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)

    def at(i, j):
        return hash_noise(i % period, j % period, seed)

    top = lerp(at(x0, y0), at(x0 + 1, y0), fx)
    bottom = lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx)
    return lerp(top, bottom, fy)


def ground_texture(size=256):
    """Concrete slabs: speckled grey with darker seams, tiling."""
    slab = size // 2

    def pixel(x, y):
        n = (0.5 * smooth_noise(x, y, 32, size // 32, 1) + 0.3 * smooth_noise(x, y, 8, size // 8, 2) +
             0.2 * hash_noise(x, y, 3))
        base = mix((96, 98, 94), (150, 150, 144), n)
        sx, sy = x % slab, y % slab
        seam = min(sx, sy, slab - 1 - sx, slab - 1 - sy)
        if seam < 2:
            base = mix(base, (55, 56, 54), 0.7 - 0.25 * seam)
        return base + (255,)

    return png_bytes(size, size, pixel)


SKY_DAY = ((58, 108, 186), (196, 214, 232), (120, 130, 142))
SKY_EVENING = ((62, 58, 112), (236, 142, 78), (92, 70, 66))
SKY_NIGHT = ((4, 6, 18), (22, 30, 58), (10, 12, 20))


def sky_texture(height=128, colours=SKY_DAY):
    """A panorama column: overhead, horizon and below colours (deep blue, pale, hazy by day)."""
    zenith, horizon, below = colours

    def pixel(_x, y):
        v = 1.0 - (y + 0.5) / height  # 1 overhead, 0 straight down
        if v >= 0.5:
            t = ((v - 0.5) / 0.5) ** 0.6
            return mix(horizon, zenith, t) + (255,)
        t = ((0.5 - v) / 0.5) ** 0.5
        return mix(horizon, below, t) + (255,)

    return png_bytes(4, height, pixel)


def rounded_rect(width, height, radius):
    """A white rounded rectangle on transparent ground, its edge softened over one pixel."""
    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        dx = max(radius - px, 0, px - (width - radius))
        dy = max(radius - py, 0, py - (height - radius))
        d = (dx * dx + dy * dy) ** 0.5
        return (255, 255, 255, 255 * max(0.0, min(1.0, radius - d + 0.5)))
    return png_bytes(width, height, pixel)


def _segment_distance(px, py, ax, ay, bx, by):
    vx, vy = bx - ax, by - ay
    t = ((px - ax) * vx + (py - ay) * vy) / max(vx * vx + vy * vy, 1e-9)
    t = max(0.0, min(1.0, t))
    dx, dy = px - (ax + vx * t), py - (ay + vy * t)
    return (dx * dx + dy * dy) ** 0.5


# The logo's letters as strokes on a 100 x 120 cell (y down).
_LOGO_LETTERS = {
    "Z": [(8, 10, 92, 10), (92, 10, 8, 110), (8, 110, 92, 110)],
    "U": [(10, 10, 10, 82), (10, 82, 30, 110), (30, 110, 70, 110), (70, 110, 90, 82), (90, 82, 90, 10)],
    "P": [(10, 10, 10, 110), (10, 10, 70, 10), (70, 10, 90, 30), (90, 30, 90, 45), (90, 45, 70, 62), (70, 62, 10, 62)],
}


def watermark_logo(stripe):
    """The photo watermark's logo: white slanted "ZUP" with a coloured stripe under it."""
    width, height = 480, 176
    cell, gap, left, top, thick = 100, 30, 46, 14, 13

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        # Slanted: each row moves right the higher it is.
        sx = px - (150 - py) * 0.22
        alpha = 0.0
        for i, ch in enumerate("ZUP"):
            ox = left + i * (cell + gap)
            for ax, ay, bx, by in _LOGO_LETTERS[ch]:
                d = _segment_distance(sx - ox, py - top, ax, ay, bx, by)
                alpha = max(alpha, max(0.0, min(1.0, thick - d + 0.5)))
        if alpha > 0:
            return (255, 255, 255, 255 * alpha)
        if 144 <= py <= 162 and 30 <= sx <= 440:
            return stripe + (255,)
        return (0, 0, 0, 0)

    return png_bytes(width, height, pixel)
