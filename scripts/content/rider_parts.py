"""The rider's body pieces, hair, helmets and shoes as shaped meshes
(content/Figures/ZupRiderParts.gltf), one node per piece.

Each piece is made in the unit frame of the simple shape it stands in for, so
RiderTemplate places, scales and skins it exactly as before: a cube of side 1,
a sphere of radius 0.5, a capsule or cylinder 2 high with radius 0.5 along y.
Limbs run from their near joint at -y to their far one at +y (the far half is
the one shared with the next bone), +z is the front.

Written in our axes (+x right) and mirrored to glTF's on the way out.
"""

import math

import gltf
import shapes


def _gauss(d2, width):
    return math.exp(-d2 / (width * width))


class _Grid:
    """A closed surface from a grid of rings around y: rows from the bottom pole to the top one."""

    def __init__(self):
        self.b = shapes._Builder()
        self.rows = []

    def row(self, points, centre):
        self.rows.append([self.b.point(p, shapes._sub(p, centre)) for p in points])

    def geometry(self, skip=None):
        rows = self.rows
        n = len(rows[0])
        for r in range(len(rows) - 1):
            for j in range(n):
                if skip and skip(r, j):
                    continue
                k = (j + 1) % n
                self.b.quad(rows[r][j], rows[r][k], rows[r + 1][k], rows[r + 1][j])
        return self.b.geometry()


def along_y(sections, segments=16, power=2.0, push=None, close=True):
    """A body along y through superelliptic sections [(y, cx, cz, half_x, half_z)], rounded shut at both ends.

    push(x, y, z) -> (dx, dy, dz) shapes the surface further (muscles, a nose)."""
    g = _Grid()
    if close:
        y0, cx0, cz0 = sections[0][0], sections[0][1], sections[0][2]
        g.row([(cx0, y0, cz0)] * segments, (cx0, y0 + 1, cz0))
    for y, cx, cz, hx, hz in sections:
        ring = []
        for j in range(segments):
            a = 2 * math.pi * j / segments
            c, s = math.cos(a), math.sin(a)
            x = cx + hx * math.copysign(abs(c) ** (2 / power), c)
            z = cz + hz * math.copysign(abs(s) ** (2 / power), s)
            p = (x, y, z)
            if push:
                d = push(x, y, z)
                p = (x + d[0], y + d[1], z + d[2])
            ring.append(p)
        g.row(ring, (cx, y, cz))
    if close:
        y1, cx1, cz1 = sections[-1][0], sections[-1][1], sections[-1][2]
        g.row([(cx1, y1, cz1)] * segments, (cx1, y1 - 1, cz1))
    return g.geometry()


def rounded_ends(profile, y0, y1, steps, cap=0.25):
    """Sections [(y, cx, cz, hx, hz)] from profile(t) -> (cx, cz, hx, hz), t 0..1 from y0 to y1,
    with both ends closing as quarter circles over `cap` of their radius."""
    out = []
    for i in range(steps + 1):
        t = i / steps
        out.append((y0 + (y1 - y0) * t,) + tuple(profile(t)))
    for end, sign in ((0, -1), (-1, 1)):
        y, cx, cz, hx, hz = out[end]
        caps = []
        for k in range(1, 4):
            a = k / 4 * math.pi / 2
            caps.append((y + sign * math.sin(a) * max(hx, hz) * cap, cx, cz, hx * math.cos(a), hz * math.cos(a)))
        if end == 0:
            out = list(reversed(caps)) + out
        else:
            out = out + caps
    return out


def _lerp(a, b, t):
    return a + (b - a) * t


def _curve(points, t):
    """Piecewise-linear curve through [(t, value)]."""
    for (t0, v0), (t1, v1) in zip(points, points[1:]):
        if t <= t1:
            return _lerp(v0, v1, (t - t0) / max(t1 - t0, 1e-6))
    return points[-1][1]


def _smooth(points, t):
    """Like _curve, eased between the points."""
    for (t0, v0), (t1, v1) in zip(points, points[1:]):
        if t <= t1:
            u = (t - t0) / max(t1 - t0, 1e-6)
            return _lerp(v0, v1, u * u * (3 - 2 * u))
    return points[-1][1]


# --- Limbs (capsule frame: y -1 near joint .. +1 far joint, radius 0.5) ---

def limb(widths, depths, front=None, back=None, steps=10, segments=16):
    """A limb from its width and depth along t (0 near, 1 far): [(t, half)]; front/back bulges [(t, dz)]."""
    def profile(t):
        hx, hz = _smooth(widths, t), _smooth(depths, t)
        cz = (_smooth(front, t) if front else 0.0) - (_smooth(back, t) if back else 0.0)
        return (0.0, cz, hx, hz + abs(cz))
    return along_y(rounded_ends(profile, -0.92, 0.92, steps, cap=0.18), segments)


def upper_arm():
    return limb([(0, 0.56), (0.3, 0.57), (0.55, 0.5), (1, 0.42)], [(0, 0.55), (0.35, 0.56), (1, 0.42)],
                front=[(0, 0), (0.35, 0.04), (0.7, 0.0), (1, 0)])


def forearm():
    return limb([(0, 0.5), (0.25, 0.54), (0.8, 0.4), (1, 0.36)], [(0, 0.5), (0.3, 0.5), (1, 0.3)])


def thigh(hips=1.0):
    return limb([(0, 0.56 * hips), (0.35, 0.52), (0.85, 0.4), (1, 0.38)],
                [(0, 0.56), (0.4, 0.52), (0.85, 0.4), (1, 0.4)], front=[(0, 0), (0.3, 0.04), (0.8, 0), (0.95, 0.06), (1, 0.04)])


def calf():
    return limb([(0, 0.46), (0.3, 0.5), (0.8, 0.33), (1, 0.3)], [(0, 0.46), (0.3, 0.52), (0.8, 0.32), (1, 0.3)],
                back=[(0, 0), (0.3, 0.08), (0.7, 0.0), (1, 0)])


def neck():
    # Cylinder frame: 2 high; wider where it meets the shoulders.
    return along_y(rounded_ends(lambda t: (0.0, 0.0, _smooth([(0, 0.56), (0.3, 0.48), (1, 0.46)], t),
                                           _smooth([(0, 0.56), (0.3, 0.46), (1, 0.45)], t)), -1.1, 1.0, 6, cap=0.1), 14)


# --- Torso (cube frame: -0.5..0.5) ---

def torso(widths, depths, fronts, y0=-0.6, y1=0.6, push=None, steps=10, power=2.6):
    def profile(t):
        return (0.0, _smooth(fronts, t), _smooth(widths, t), _smooth(depths, t))
    sections = [(y0 + (y1 - y0) * (i / steps),) + profile(i / steps) for i in range(steps + 1)]
    # Bevelled ends tucked under the neighbouring piece, so the seam shows no shelf.
    first, last = sections[0], sections[-1]
    sections = [(first[0] - 0.08, first[1], first[2], first[3] * 0.6, first[4] * 0.6),
                (first[0] - 0.04, first[1], first[2], first[3] * 0.88, first[4] * 0.88)] + sections + \
               [(last[0] + 0.04, last[1], last[2], last[3] * 0.88, last[4] * 0.88),
                (last[0] + 0.08, last[1], last[2], last[3] * 0.6, last[4] * 0.6)]
    return along_y(sections, 20, power=power, push=push)


def pelvis(woman=False):
    w = 1.08 if woman else 1.0
    top = 0.42 if woman else 0.5  # meets the waist above it without a step
    def buttocks(x, y, z):
        if z >= 0:
            return (0, 0, 0)
        k = 0.1 * (1.4 if woman else 1.0) * _gauss((abs(x) - 0.22) ** 2 + (y + 0.15) ** 2, 0.22)
        return (0, 0, -k)
    return torso([(0, 0.36 * w), (0.3, 0.5 * w), (0.7, 0.5 * w), (1, top)], [(0, 0.4), (0.4, 0.5), (1, 0.5)],
                 [(0, 0.02), (1, 0.0)], y0=-0.75, y1=0.6, push=buttocks)


def waist(woman=False):
    m = 0.86 if woman else 0.95
    return torso([(0, 0.5), (0.5, 0.5 * m), (1, 0.5)], [(0, 0.5), (0.5, 0.48), (1, 0.5)], [(0, 0.0), (1, 0.01)])


def chest_low(woman=False):
    m = 0.9 if woman else 1.0
    return torso([(0, 0.48 * m), (1, 0.5 * m)], [(0, 0.5), (1, 0.52)], [(0, 0.0), (1, 0.02)])


def chest_high(woman=False):
    m = 0.86 if woman else 1.0

    def pecs(x, y, z):
        if z <= 0:
            return (0, 0, 0)
        if woman:
            return (0, 0, 0.26 * _gauss((abs(x) - 0.2) ** 2 + (y + 0.12) ** 2 * 0.8, 0.16))
        return (0, 0, 0.06 * _gauss((abs(x) - 0.2) ** 2 + (y + 0.05) ** 2, 0.2))
    # Shoulders slope down to the neck at the top.
    # Its foot matches the lower chest's top (a narrower piece below), widening to the shoulders.
    return torso([(0, 0.43 * m), (0.55, 0.52 * m), (0.8, 0.46 * m), (1, 0.26)], [(0, 0.5), (0.6, 0.5), (1, 0.32)],
                 [(0, 0.02), (0.6, 0.02), (1, -0.06)], y0=-0.6, y1=0.62, push=pecs)


def shoulder():
    # Sphere frame: a deltoid, rounder on the outside.
    return along_y(rounded_ends(lambda t: (0.0, 0.0, _smooth([(0, 0.42), (0.5, 0.5), (1, 0.4)], t),
                                           _smooth([(0, 0.42), (0.5, 0.48), (1, 0.38)], t)), -0.35, 0.35, 6, cap=0.35), 14)


def palm():
    # Cube frame: a flat palm, the thumb's root on the inner front edge.
    def thumb(x, y, z):
        return (0, 0, 0.28 * _gauss((x + 0.1) ** 2 * 2 + (z - 0.45) ** 2 * 0.4, 0.3) if z > 0 else 0)
    return _box(0.5, 0.5, 0.5, push=thumb, power=3.0)


def _box(hx, hy, hz, push=None, power=3.0, y0=None):
    """A rounded box in the cube frame, made as a loft along y."""
    def profile(t):
        r = math.sin(math.pi * (0.08 + 0.84 * t)) ** 0.25
        return (0.0, 0.0, hx * r, hz * r)
    return along_y([(-hy + 2 * hy * (i / 8),) + profile(i / 8) for i in range(9)], 16, power=power, push=push)


def shoe(height=0.5, toe=0.3, cuff=0.0):
    """Cube frame, toes at +z, sole flat at y -0.5: heel, instep sloping to a round toe cap."""
    g = _Grid()
    segments = 18
    steps = 12
    rows = []
    for i in range(steps + 1):
        t = i / steps
        z = -0.5 + t
        top = -0.5 + _smooth([(0, height + cuff), (0.3, height + cuff * 0.8), (0.55, 0.62 * height), (0.85, toe),
                             (1, 0.08)], t)
        hw = _smooth([(0, 0.32), (0.15, 0.42), (0.5, 0.46), (0.75, 0.5), (0.95, 0.36), (1, 0.1)], t)
        rows.append((z, top, hw))
    g.row([(0.0, -0.5 + 0.0, -0.5)] * segments, (0.0, -0.2, 1.0))
    for z, top, hw in rows:
        cy = (-0.5 + top) / 2
        hh = (top + 0.5) / 2
        ring = []
        for j in range(segments):
            a = 2 * math.pi * j / segments
            c, s = math.cos(a), math.sin(a)
            x = hw * math.copysign(abs(c) ** (2 / 3.0), c)
            y = cy + hh * math.copysign(abs(s) ** (2 / (4.0 if s < 0 else 2.2)), s)
            ring.append((x, y, z))
        g.row(ring, (0.0, cy, z))
    g.row([(0.0, -0.45, 0.5)] * segments, (0.0, -0.45, -1.0))
    return g.geometry()


# --- Head (sphere frame: radius 0.5) ---

def _sphere(radius_at, rings=16, segments=24, keep=None):
    """A surface over the unit sphere's directions: radius_at(d) -> point. keep(d) drops the faces it rejects."""
    g = _Grid()
    dirs = []
    for r in range(rings + 1):
        v = math.pi * r / rings
        row = []
        for j in range(segments):
            u = 2 * math.pi * j / segments
            # j 0 faces front (+z), going round towards +x.
            d = (math.sin(v) * math.sin(u), -math.cos(v), math.sin(v) * math.cos(u))
            row.append(d)
        dirs.append(row)
        g.row([radius_at(d) for d in row], (0.0, 0.0, 0.0))
    skip = None
    if keep:
        def skip(r, j):
            k = (j + 1) % segments
            return not all(keep(dirs[rr][jj]) for rr in (r, r + 1) for jj in (j, k))
    return g.geometry(skip)


def head(woman=False):
    def at(d):
        x, y, z = d
        r = 0.5
        # Narrower jaw and a chin; fuller skull behind.
        jaw = max(0.0, -y - 0.05)
        sx = 1.0 - (0.32 if woman else 0.24) * jaw
        sz = 1.0 - 0.1 * jaw * (1 if z < 0 else 0)
        px, py, pz = x * r * sx, y * r, z * r * sz
        if z < 0:
            pz *= 1.04 - 0.1 * max(0.0, -y)
        # Nose.
        nose = (0.07 if woman else 0.1) * _gauss(x * x * 2.5 + (y + 0.12) ** 2 * 1.2, 0.16) * max(0.0, z)
        # Brow ridge and cheekbones.
        brow = (0.012 if woman else 0.025) * _gauss(x * x * 0.5 + (y - 0.16) ** 2 * 6, 0.2) * max(0.0, z)
        cheek = 0.02 * _gauss((abs(x) - 0.5) ** 2 + (y + 0.1) ** 2, 0.16) * max(0.0, z)
        # Eye sockets and the mouth line.
        socket = -0.025 * _gauss((abs(x) - 0.38) ** 2 + (y - 0.06) ** 2, 0.1) * max(0.0, z)
        mouth = -0.012 * _gauss(x * x * 0.6 + (y + 0.42) ** 2 * 8, 0.1) * max(0.0, z)
        chin = (0.02 if woman else 0.04) * _gauss(x * x + (y + 0.75) ** 2, 0.2) * max(0.0, z)
        pz += nose + brow + cheek + socket + mouth + chin
        # Ears: flat lobes on the sides.
        ear = 0.07 * _gauss(z * z * 5 + (y - 0.0) ** 2 * 1.6, 0.25)
        if abs(x) > 0.6:
            u = (abs(x) - 0.6) / 0.4
            px += math.copysign(ear * u * u * (3 - 2 * u), x)
        return (px, py, pz)
    return _sphere(at, 20, 28)


# --- Hair and helmets (sphere frame: radius 0.5, about the head's centre) ---

def hair(style):
    """Hair over the scalp: short, spiky or long; the face is left out."""
    def keep(d):
        x, y, z = d
        if style == "panjang":
            # Only the face is left open: locks frame it down both cheeks.
            return not (abs(x) < 0.62 and z > 0.2 and y < 0.4)
        return not (z > 0.2 and y < 0.45) and y > -0.5

    def at(d):
        x, y, z = d
        r = 0.5
        if style == "jabrik":
            spikes = 0.1 * max(0.0, y) * (0.5 + 0.5 * math.cos(9 * math.atan2(x, z))) * (0.5 + 0.5 * math.cos(7 * y))
            r += spikes
        if style == "panjang":
            # Falls to the shoulders behind and beside the face, over the ears.
            fall = max(0.0, -y) * (1.0 if z < 0.3 else 0.7)
            side = 1 + 0.3 * max(0.0, abs(x) - 0.4)
            return (x * r * side * (1 + 0.1 * fall), y * r * (1 + 0.9 * fall), z * r * (1 - 0.15 * fall))
        return (x * r, y * r, z * r)
    return _sphere(at, 16, 24, keep)


def helmet(open_face):
    def keep(d):
        x, y, z = d
        if open_face:
            return not (z > 0.3 and y < 0.25 and abs(x) < 0.75)
        return True

    def at(d):
        x, y, z = d
        r = 0.5
        # A little longer at the chin, flat at the neck opening.
        chin = 0.08 * max(0.0, z) * max(0.0, -y)
        return (x * r, max(-0.46, y * r), z * (r + chin))
    return _sphere(at, 16, 26, keep)


def visor():
    # Sphere frame, just outside the shell: a band across the face opening.
    g = _Grid()
    for yi in range(6):
        v = -0.36 + 0.46 * yi / 5
        row = []
        for j in range(15):
            u = -0.9 + 1.8 * j / 14
            c = math.sqrt(max(0.0, 1 - v * v))
            row.append((0.515 * c * math.sin(u), 0.5 * v, 0.515 * c * math.cos(u) * (1 + 0.08 * max(0.0, -v))))
        g.row(row, (0.0, 0.5 * v, 0.0))
    rows = g.rows
    for r in range(len(rows) - 1):
        for j in range(len(rows[0]) - 1):
            g.b.quad(rows[r][j], rows[r][j + 1], rows[r + 1][j + 1], rows[r + 1][j])
    return g.b.geometry()


PIECES = {
    "Pinggul": pelvis, "Perut": waist, "Dada1": chest_low, "Dada2": chest_high,
    "PinggulWanita": lambda: pelvis(True), "PerutWanita": lambda: waist(True),
    "Dada1Wanita": lambda: chest_low(True), "Dada2Wanita": lambda: chest_high(True),
    "Bahu": shoulder, "Leher": neck, "Kepala": head, "KepalaWanita": lambda: head(True),
    "LenganAtas": upper_arm, "LenganBawah": forearm, "Telapak": palm,
    "Paha": thigh, "PahaWanita": lambda: thigh(1.08), "Betis": calf,
    "Kaki": lambda: shoe(0.55, 0.3), "Sepatu": lambda: shoe(0.55, 0.34),
    "SepatuBot": lambda: shoe(0.62, 0.36, 0.3), "SepatuSport": lambda: shoe(0.5, 0.3),
    "RambutPendek": lambda: hair("pendek"), "RambutJabrik": lambda: hair("jabrik"),
    "RambutPanjang": lambda: hair("panjang"),
    # Eyes, brows and lips are small: a coarse sphere does.
    "Butir": lambda: _sphere(lambda d: (d[0] * 0.5, d[1] * 0.5, d[2] * 0.5), 6, 10),
    "HelmTerbuka": lambda: helmet(True), "HelmTutup": lambda: helmet(False), "Visor": visor,
}


def document():
    doc = gltf.Document("rider parts")
    material = doc.material("Bagian", (1, 1, 1, 1), 0.0, 0.7)
    for name, make in PIECES.items():
        geo = make()
        mirrored = gltf.Geometry()
        mirrored.positions = [(-p[0], p[1], p[2]) for p in geo.positions]
        mirrored.normals = [(-n[0], n[1], n[2]) for n in geo.normals]
        mirrored.uvs = list(geo.uvs)
        mirrored.indices = []
        for t in range(0, len(geo.indices), 3):
            a, b, c = geo.indices[t:t + 3]
            mirrored.indices += [a, c, b]
        doc.node(name, None, mesh=doc.mesh(name, [(mirrored, material)]))
    return doc
