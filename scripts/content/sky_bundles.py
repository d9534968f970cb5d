"""The studio's ten sky bundles, painted in code, for the file host.

Each bundle is one pack file (the game's "ZPK1" form: index, then the files,
the picture deflated) holding "<material>.mat" on the "Skybox" shader and the
panorama "<material>.png" the game puts on its "_Tex": a gradient from zenith
through the horizon to the ground, the sun as a soft disc at the sky's
uMatahari/tinggiMatahari, and stars for the night and space skies. The HD
variant is 2048 x 1024, the light one ("_Ringan") 1024 x 512.

    python3 scripts/content/sky_bundles.py OUT
writes OUT/StudioLangit/Android/<material in lower case>_v1, the folder layout
zup-cloud-server --files serves. Not part of content/: the game downloads these."""

import math
import os
import struct
import sys
import zlib

VERSION = 1

# name, material, zenith, horizon, ground, sun colour, uMatahari, tinggiMatahari, stars
SKIES = [
    ("SIANG", "Langit_Siang", (38, 92, 190), (176, 206, 236), (150, 150, 148), (255, 250, 232), 0.4941, 30.2, False),
    ("SENJA EMAS", "Langit_SenjaEmas", (70, 96, 150), (240, 190, 120), (110, 100, 90), (255, 226, 170), 0.6074, 28.8, False),
    ("SENJA JINGGA", "Langit_SenjaJingga", (60, 80, 140), (250, 140, 90), (120, 70, 60), (255, 190, 120), 0.502, 7.7, False),
    ("MALAM", "Langit_Malam", (8, 14, 34), (40, 56, 90), (30, 32, 40), (230, 236, 255), 0.4902, 24.6, True),
    ("LUAR ANGKASA", "Langit_Angkasa", (2, 2, 8), (14, 16, 34), (60, 80, 120), (255, 250, 236), 0.502, 9.1, True),
]


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def star(x, y, seed):
    h = (x * 374761393 + y * 668265263 + seed * 2246822519) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return (h & 0xFFFF) < 60, 150 + (h >> 24) % 105


def panorama(width, height, sky):
    _, _, zenith, horizon, ground, sun, u, elevation, stars = sky
    rows = []
    for y in range(height):
        v = 1.0 - (y + 0.5) / height  # 1 overhead, 0 straight down
        if v >= 0.5:
            c = mix(horizon, zenith, ((v - 0.5) / 0.5) ** 0.55)
        else:
            c = mix(horizon, ground, min(1.0, ((0.5 - v) / 0.5) ** 0.35 * 1.2))
        rows.append(bytearray(bytes((c[0], c[1], c[2], 255)) * width))
    if stars:
        for y in range(height // 2 - height // 40):
            row = rows[y]
            for x in range(width):
                lit, b = star(x, y, width)
                if lit:
                    row[x * 4:x * 4 + 3] = bytes((b, b, b))
    # The sun: a bright core and a soft glow, where the game's key light comes from.
    cx, cy = u * width, (0.5 - elevation / 180.0) * height
    radius = width / 180.0 * 2.2
    glow = radius * 5
    for y in range(max(0, int(cy - glow)), min(height, int(cy + glow) + 1)):
        row = rows[y]
        for x in range(int(cx - glow), int(cx + glow) + 1):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            t = 1.0 if d <= radius else max(0.0, 1.0 - (d - radius) / (glow - radius)) ** 2 * 0.6
            if t <= 0:
                continue
            xi = x % width
            old = row[xi * 4:xi * 4 + 3]
            row[xi * 4:xi * 4 + 3] = bytes(mix(tuple(old), sun, t))
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def pack(entries):
    """The game's one-file pack: entries are (name, deflate, bytes)."""
    head, body = b"ZPK1" + struct.pack("<I", len(entries)), b""
    for name, deflate, data in entries:
        if deflate:
            z = zlib.compressobj(9, zlib.DEFLATED, -15)
            stored = z.compress(data) + z.flush()
        else:
            stored = data
        encoded = name.encode()
        head += struct.pack("<H", len(encoded)) + encoded + bytes((1 if deflate else 0,))
        head += struct.pack("<II", len(stored), len(data))
        body += stored
    return head + body


def material(name):
    return ('{"shader": "Skybox", "floats": {"_Rotation": 0, "_Exposure": 1}, '
            '"colors": {"_Tint": [1, 1, 1, 1]}}\n').encode()


def write_all(out):
    folder = os.path.join(out, "StudioLangit", "Android")
    os.makedirs(folder, exist_ok=True)
    for sky in SKIES:
        for suffix, width in (("", 2048), ("_Ringan", 1024)):
            name = sky[1] + suffix
            data = pack([(name + ".mat", False, material(name)), (name + ".png", False, panorama(width, width // 2, sky))])
            path = os.path.join(folder, "%s_v%d" % (name.lower(), VERSION))
            with open(path, "wb") as f:
                f.write(data)
            print("wrote", path, len(data))


if __name__ == "__main__":
    write_all(sys.argv[1] if len(sys.argv) > 1 else "berkas")
