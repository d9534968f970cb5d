"""Tiling pictures of the riding maps (roads, pavements, kerbs, facades, grass,
gravel, grandstand seats), standard library only. Each picture tiles on its own
and is sized small: the maps repeat them many times."""

from pictures import hash_noise, mix, png_bytes, smooth_noise


def _grain(x, y, size, seed, fine=0.35):
    return (0.45 * smooth_noise(x, y, 16, size // 16, seed) + 0.2 * smooth_noise(x, y, 4, size // 4, seed + 1) +
            fine * hash_noise(x, y, seed + 2))


def asphalt(size=128, seed=11, light=0.0):
    def pixel(x, y):
        n = _grain(x, y, size, seed)
        return mix((44, 45, 48), (84, 84, 86), n * 0.9 + light) + (255,)

    return png_bytes(size, size, pixel)


def city_road(size=128):
    """One 16 m length of a 14 m two-way street: u across (0..1), v along; white edge lines and a
    dashed centre line (dash 6 m of 16)."""
    def pixel(x, y):
        n = _grain(x, y, size, 21)
        base = mix((46, 47, 50), (82, 82, 84), n * 0.9)
        u = (x + 0.5) / size
        if 0.035 < u < 0.055 or 0.945 < u < 0.965:
            base = mix(base, (225, 225, 215), 0.85)
        if 0.49 < u < 0.51 and (y % size) < size * 6 // 16:
            base = mix(base, (235, 235, 225), 0.9)
        return base + (255,)

    return png_bytes(size, size, pixel)


def crossing(size=128):
    """A zebra crossing across a 14 m street (u across): white bars with asphalt between."""
    def pixel(x, y):
        n = _grain(x, y, size, 23)
        base = mix((46, 47, 50), (82, 82, 84), n * 0.9)
        u = (x + 0.5) / size
        if 0.06 < u < 0.94 and int(u * 14) % 2 == 0 and 0.12 < (y + 0.5) / size < 0.88:
            base = mix(base, (232, 232, 224), 0.88)
        return base + (255,)

    return png_bytes(size, size, pixel)


def paving(size=128):
    """Pavement blocks in a running bond, warm grey with a few darker ones."""
    def pixel(x, y):
        row = y // 16
        shift = 16 if row % 2 else 0
        col = (x + shift) // 32
        tone = hash_noise(col, row, 31)
        base = mix((150, 140, 128), (182, 174, 160), tone)
        if hash_noise(col, row, 37) > 0.85:
            base = mix(base, (120, 96, 86), 0.6)
        base = mix(base, (90, 88, 84), 0.25 * hash_noise(x, y, 33))
        if y % 16 in (0, 15) or (x + shift) % 32 in (0, 31):
            base = mix(base, (80, 76, 70), 0.7)
        return base + (255,)

    return png_bytes(size, size, pixel)


def stripes(first, second, size=64, bands=2, noise=0.12, seed=41, along_u=False):
    """Bands changing along v, or along u (kerbs: black and white in town, red and white on the circuit)."""
    def pixel(x, y):
        c = first if (((x if along_u else y) * bands // size) % 2 == 0) else second
        return mix(c, (60, 60, 60), noise * hash_noise(x, y, seed)) + (255,)

    return png_bytes(size, size, pixel)


def grass(size=128, seed=51, dry=0.0):
    def pixel(x, y):
        n = _grain(x, y, size, seed, 0.5)
        return mix(mix((58, 96, 44), (98, 132, 60), n), (150, 140, 90), dry) + (255,)

    return png_bytes(size, size, pixel)


def gravel(size=128):
    def pixel(x, y):
        n = 0.3 * smooth_noise(x, y, 8, size // 8, 61) + 0.7 * hash_noise(x, y, 62)
        return mix((150, 128, 96), (214, 196, 160), n) + (255,)

    return png_bytes(size, size, pixel)


def facade(wall, frame, glass, size=128, bays=2, floors=2, side=0.2, seed=71):
    """Walls with a grid of windows: `bays` across and `floors` up per tile."""
    bay, floor = size // bays, size // floors

    def pixel(x, y):
        bx, fy = (x % bay) / bay, (y % floor) / floor  # fy 0 at the top of a floor
        if side < bx < 1 - side and 0.25 < fy < 0.72:
            lit = hash_noise(x // bay, y // floor, seed + 5)
            g = mix(glass, (205, 215, 225), 0.3 * lit + 0.35 * (0.72 - fy))
            return (frame if abs(bx - 0.5) < 0.02 else g) + (255,)
        if side - 0.04 < bx < 1 - side + 0.04 and 0.21 < fy < 0.76:
            return frame + (255,)
        return mix(wall, (0, 0, 0), 0.1 * _grain(x, y, size, seed)) + (255,)

    return png_bytes(size, size, pixel)


def shopfront(wall, shutter, sign, size=128, seed=81):
    """A ground floor of shops: a sign band over rolling shutters and a dark doorway."""
    def pixel(x, y):
        v = y / size
        if v < 0.22:
            return mix(sign, (255, 255, 255), 0.15 * hash_noise(x // 8, y // 8, seed)) + (255,)
        if v < 0.28 or x % 64 < 6 or x % 64 > 58:
            return mix(wall, (0, 0, 0), 0.1 * hash_noise(x, y, seed + 1)) + (255,)
        if (x % 64) > 40 and v > 0.4:
            return (40, 42, 46, 255)
        rib = 0.25 if y % 6 < 2 else 0.0
        return mix(shutter, (30, 30, 30), rib) + (255,)

    return png_bytes(size, size, pixel)


def roof(size=64, seed=91):
    def pixel(x, y):
        return mix((96, 96, 98), (140, 138, 134), _grain(x, y, size, seed)) + (255,)

    return png_bytes(size, size, pixel)


def seats(size=64):
    """Grandstand rows: coloured seats on grey steps (v runs up the stand)."""
    def pixel(x, y):
        row = y % 16
        if row < 4:
            return (120, 120, 124, 255)
        block = (x // 32) % 3
        colour = ((30, 80, 170), (200, 40, 40), (230, 200, 40))[block]
        if row > 11 or x % 8 == 0:
            return mix(colour, (20, 20, 20), 0.4) + (255,)
        return colour + (255,)

    return png_bytes(size, size, pixel)


def checker(size=64, cells=8):
    def pixel(x, y):
        return ((240, 240, 240, 255) if (x * cells // size + y * cells // size) % 2 == 0 else (20, 20, 22, 255))

    return png_bytes(size, size, pixel)


def boards(size=128):
    """Trackside advertising boards: blocks of bright colour with pale bars for lettering."""
    palette = ((210, 40, 40), (30, 90, 200), (240, 190, 30), (30, 150, 80), (240, 240, 240))

    def pixel(x, y):
        block = x * 4 // size
        colour = palette[(block * 3 + 1) % len(palette)]
        v = y / size
        if 0.35 < v < 0.45 and (x % 32) < 24 or 0.55 < v < 0.62 and (x % 32) < 14:
            colour = (250, 250, 250) if colour != (240, 240, 240) else (30, 30, 30)
        return colour + (255,)

    return png_bytes(size, size, pixel)


def corrugated(colour, size=64):
    def pixel(x, y):
        ridge = 0.25 if x % 8 < 3 else 0.0
        return mix(mix(colour, (0, 0, 0), ridge), (90, 70, 50), 0.2 * hash_noise(x, y, 101)) + (255,)

    return png_bytes(size, size, pixel)


def planks(size=64):
    def pixel(x, y):
        board = y // 8
        base = mix((150, 110, 70), (190, 150, 100), hash_noise(board, 0, 111))
        if y % 8 == 0:
            base = (90, 64, 40)
        return mix(base, (80, 60, 40), 0.25 * hash_noise(x // 3, y, 112)) + (255,)

    return png_bytes(size, size, pixel)


def hazard(size=64):
    """Diagonal red and white bands (barriers, the crash wall)."""
    def pixel(x, y):
        return ((200, 40, 36, 255) if ((x + y) // 16) % 2 == 0 else (235, 235, 230, 255))

    return png_bytes(size, size, pixel)
