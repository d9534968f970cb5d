"""Geometry and placement for the riding maps, written in the game's axes.

The game is left-handed (+x right, +y up, +z forward, a yaw turns +z towards +x);
glTF is right-handed. The model reader mirrors x, so everything here is built in
game coordinates and mirrored once on the way into the document: positions and
normals get -x, and each triangle is turned to face along its normal in glTF
space, so no face ever needs hand ordering.
"""

import math

import gltf
import shapes
from shapes import _cross, _dot, _sub  # one set of vector helpers for every generator


def _mirror(p):
    return (-p[0], p[1], p[2])


def rotation(pitch, yaw, roll):
    """The game's euler turn (roll about z, then pitch about x, then yaw about y) as a function."""
    cp, sp = math.cos(math.radians(pitch)), math.sin(math.radians(pitch))
    cy, sy = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    cr, sr = math.cos(math.radians(roll)), math.sin(math.radians(roll))

    def turn(v):
        x, y, z = v
        x, y = x * cr - y * sr, x * sr + y * cr
        y, z = y * cp - z * sp, y * sp + z * cp
        x, z = x * cy + z * sy, -x * sy + z * cy
        return (x, y, z)

    return turn


class Surface:
    """Flat-shaded triangles in game coordinates with uvs."""

    def __init__(self):
        self.geo = gltf.Geometry()

    def quad(self, corners, normal, uvs):
        """Four corners in order round the face, their uvs and the outward normal (game axes)."""
        n = _mirror(normal)
        ids = [self.geo.vertex(_mirror(p), n, uv) for p, uv in zip(corners, uvs)]
        self._tri(ids[0], ids[1], ids[2], n)
        self._tri(ids[0], ids[2], ids[3], n)

    def _tri(self, a, b, c, n):
        pa, pb, pc = self.geo.positions[a], self.geo.positions[b], self.geo.positions[c]
        face = _cross(_sub(pb, pa), _sub(pc, pa))
        self.geo.triangle(*((a, b, c) if _dot(face, n) >= 0 else (a, c, b)))

    def ground(self, x0, z0, x1, z1, y, tile):
        """An upward rectangle, its texture repeating every `tile` metres."""
        self.quad([(x0, y, z0), (x1, y, z0), (x1, y, z1), (x0, y, z1)], (0, 1, 0),
                  [(x0 / tile, z0 / tile), (x1 / tile, z0 / tile), (x1 / tile, z1 / tile), (x0 / tile, z1 / tile)])

    def box(self, centre, size, tile=(1.0, 1.0), yaw=0.0, faces="xXyYzZ", top_tile=None, pitch=0.0, roll=0.0):
        """A box turned about its centre as the game's euler (pitch, yaw, roll) turns it; sides repeat
        the texture every tile (across, up) metres, the top every top_tile (or tile)."""
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        turn = rotation(pitch, yaw, roll)

        def at(x, y, z):
            v = turn((x, y, z))
            return (centre[0] + v[0], centre[1] + v[1], centre[2] + v[2])

        tu, tv = tile
        top = top_tile or tile
        sides = {
            "z": ([(-hx, -hy, -hz), (hx, -hy, -hz), (hx, hy, -hz), (-hx, hy, -hz)], (0, 0, -1), size[0]),
            "Z": ([(hx, -hy, hz), (-hx, -hy, hz), (-hx, hy, hz), (hx, hy, hz)], (0, 0, 1), size[0]),
            "x": ([(-hx, -hy, hz), (-hx, -hy, -hz), (-hx, hy, -hz), (-hx, hy, hz)], (-1, 0, 0), size[2]),
            "X": ([(hx, -hy, -hz), (hx, -hy, hz), (hx, hy, hz), (hx, hy, -hz)], (1, 0, 0), size[2]),
        }
        for key, (corners, normal, width) in sides.items():
            if key not in faces:
                continue
            u, v = width / tu, size[1] / tv
            self.quad([at(*p) for p in corners], turn(normal), [(0, v), (u, v), (u, 0), (0, 0)])
        if "Y" in faces:
            self.quad([at(-hx, hy, -hz), at(hx, hy, -hz), at(hx, hy, hz), at(-hx, hy, hz)], turn((0, 1, 0)),
                      [(0, 0), (size[0] / top[0], 0), (size[0] / top[0], size[2] / top[1]), (0, size[2] / top[1])])
        if "y" in faces:
            self.quad([at(-hx, -hy, -hz), at(hx, -hy, -hz), at(hx, -hy, hz), at(-hx, -hy, hz)], turn((0, -1, 0)),
                      [(0, 0), (1, 0), (1, 1), (0, 1)])
        return self

    def ribbon(self, left, right, v_along, normal=(0, 1, 0), u=(0.0, 1.0)):
        """A strip between two rows of points (game axes), uv v running along it."""
        for i in range(len(left) - 1):
            self.quad([left[i], right[i], right[i + 1], left[i + 1]], normal,
                      [(u[0], v_along[i]), (u[1], v_along[i]), (u[1], v_along[i + 1]), (u[0], v_along[i + 1])])

    def extend_raw(self, geometry):
        """Geometry already in glTF axes (the round shapes of shapes.py)."""
        self.geo.extend(geometry)
        return self

    def empty(self):
        return not self.geo.indices


class MapModel:
    """One glTF document for a whole map: shared meshes placed by many nodes, so the
    renderer draws each repeated piece as one instanced run."""

    def __init__(self, name):
        self.doc = gltf.Document()
        self.root = self.doc.node(name)
        self.textures, self.materials, self.meshes = {}, {}, {}
        self.count = 0

    def material(self, name, colour=(1, 1, 1, 1), png=None, roughness=0.85, metallic=0.0, emissive=None):
        if name not in self.materials:
            texture = None
            if png is not None:
                texture = self.doc.texture(png, name)
            self.materials[name] = self.doc.material(name, colour, metallic, roughness, emissive, texture)
        return self.materials[name]

    def mesh(self, name, parts):
        """parts: [(Surface, material index)]; defined once per name."""
        if name not in self.meshes:
            self.meshes[name] = self.doc.mesh(name, [(s.geo, m) for s, m in parts if not s.empty()])
        return self.meshes[name]

    def place(self, name, mesh, position=(0, 0, 0), yaw=0.0, parent=None):
        """A node of the mesh at a game position turned by a game yaw."""
        half = math.radians(-yaw) / 2  # mirrored axes turn the other way
        return self.doc.node(name, self.root if parent is None else parent, translation=_mirror(position),
                             rotation=[0, math.sin(half), 0, math.cos(half)] if yaw else None,
                             mesh=mesh if isinstance(mesh, int) else self.meshes[mesh])

    def group(self, name):
        return self.doc.node(name, self.root)

    def text(self):
        return self.doc.text()


def catmull_rom(points, step):
    """A closed smooth curve through the control points, sampled about every `step` metres (x, z)."""
    out = []
    n = len(points)
    for i in range(n):
        p0, p1, p2, p3 = points[(i - 1) % n], points[i], points[(i + 1) % n], points[(i + 2) % n]
        length = math.hypot(p2[0] - p1[0], p2[1] - p1[1])
        count = max(1, int(length / step))
        for k in range(count):
            t = k / count
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[j]) + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2 +
                                    (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3) for j in range(2)))
    return out


def offsets(path, distance):
    """Points beside a closed path (x, z) at a signed distance (positive: to the right of travel)."""
    out = []
    n = len(path)
    for i in range(n):
        a, b = path[(i - 1) % n], path[(i + 1) % n]
        dx, dz = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dx, dz) or 1.0
        # Right of travel in the game's axes (+z forward, +x right): (dz, -dx).
        out.append((path[i][0] + dz / length * distance, path[i][1] - dx / length * distance))
    return out


def turning(path, i):
    """Signed heading change at point i in degrees (positive: turning right)."""
    n = len(path)
    a, b, c = path[(i - 1) % n], path[i], path[(i + 1) % n]
    h1 = math.atan2(b[0] - a[0], b[1] - a[1])
    h2 = math.atan2(c[0] - b[0], c[1] - b[1])
    d = math.degrees(h2 - h1)
    while d > 180:
        d -= 360
    while d < -180:
        d += 360
    return d


# -- the Bandung railway ---------------------------------------------------------------
# A line across the boulevard 31 m ahead of the start, level only between two tunnel
# hoods that stand in the blocks on either side; beyond them it runs under the town.
# The game finds every piece by its "QAL_Kereta_" name and works the train itself.

RAIL_Z = 21.0          # the line's z; it runs along x, its first point (west) is the track's north end
RAIL_TOP = 0.15        # rail level on the level part: the block pavements' height
RAIL_DEEP = -12.0      # rail level under the town
RAIL_MOUTH = 40.0      # |x| of the two hood mouths
RAIL_RAMP = 100.0      # |x| where the line reaches its depth
RAIL_WEST = -645.5     # the north end
RAIL_LENGTH = 1121.0   # one metre a drawing unit


def rail_points():
    """The line's markers (x, y, z), west to east, 1121 m in all."""
    pts = [(RAIL_WEST, RAIL_DEEP), (-RAIL_RAMP, RAIL_DEEP), (-RAIL_MOUTH, RAIL_TOP), (RAIL_MOUTH, RAIL_TOP),
           (RAIL_RAMP, RAIL_DEEP)]
    run = sum(math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(pts, pts[1:]))
    pts.append((RAIL_RAMP + RAIL_LENGTH - run, RAIL_DEEP))
    return [(x, y, RAIL_Z) for x, y in pts]


def rail_at(points, d):
    """The point d metres along the line from its west end."""
    for a, b in zip(points, points[1:]):
        length = math.dist(a, b)
        if d <= length:
            f = d / length
            return tuple(a[i] + (b[i] - a[i]) * f for i in range(3))
        d -= length
    return points[-1]


def railway_clear_zone():
    """(x0, z0, x1, z1): the ground the hoods and the level line need free of buildings."""
    return (-RAIL_MOUTH - 32, RAIL_Z - 6.5, RAIL_MOUTH + 32, RAIL_Z + 6.5)


def _vehicle_mesh(model, name, length, colours, cab):
    body, stripe, roof, glass, under = colours
    b = Surface().box((0, 2.45, 0), (2.8, 2.9, length), tile=(1, 1))
    s = Surface().box((0, 1.7, 0), (2.84, 0.5, length - 0.1))
    top = Surface().box((0, 4.0, 0), (2.5, 0.2, length - 0.6))
    w = Surface()
    for side in (-1, 1):
        for z in range(int(-length / 2 + 2), int(length / 2 - 1), 2):
            w.box((side * 1.41, 2.9, z + 0.5), (0.04, 0.8, 1.3))
    if cab:
        w.box((0, 3.1, length / 2 + 0.01), (2.2, 0.9, 0.04))
        w.box((0, 3.1, -length / 2 - 0.01), (2.2, 0.9, 0.04))
    frame = Surface().box((0, 0.9, 0), (2.4, 0.3, length))
    return model.mesh(name, [(b, body), (s, stripe), (top, roof), (w, glass), (frame, under)])


def bandung_railway(model):
    """The railway's pieces under one "Rel" group, placed on the line of rail_points()."""
    group = model.group("Rel")
    points = rail_points()
    for i, p in enumerate(points):
        model.doc.node("QAL_Kereta_Jalur_%02d" % i, group, translation=_mirror(p))

    orange = model.material("KeretaOranye", (0.92, 0.42, 0.1, 1), roughness=0.5)
    blue = model.material("KeretaBiru", (0.1, 0.22, 0.55, 1), roughness=0.5)
    white = model.material("KeretaPutih", (0.9, 0.9, 0.88, 1), roughness=0.5)
    grey = model.material("KeretaAbu", (0.55, 0.56, 0.58, 1), roughness=0.6)
    glass = model.material("KeretaKaca", (0.12, 0.16, 0.2, 1), roughness=0.2, metallic=0.3)
    dark = model.material("KeretaBawah", (0.12, 0.12, 0.13, 1), roughness=0.8)
    steel = model.material("Baja", (0.5, 0.5, 0.52, 1), roughness=0.35, metallic=0.8)
    _vehicle_mesh(model, "KeretaLoko", 15.4, (orange, blue, grey, glass, dark), True)
    _vehicle_mesh(model, "KeretaGerbong", 20.4, (white, blue, grey, glass, dark), False)
    for radius, name in ((0.457, "GandarLoko"), (0.43, "GandarGerbong")):
        axle = Surface().extend_raw(shapes.cylinder(0.08, 1.9, 8, "x", (0, radius, 0)))
        for side in (-0.72, 0.72):
            axle.extend_raw(shapes.cylinder(radius, 0.12, 14, "x", (side, radius, 0)))
        model.mesh(name, [(axle, steel)])

    # The train as modelled: locomotive and two carriages nose east (towards the south end) on
    # the line under the west of the town, 18.4 and 39.3 m behind one another as drawn.
    for name, unit, axles, mesh, wheel in (("QAL_Kereta_Loko", 67.95, (-5.5, -3.3, 3.3, 5.5), "KeretaLoko", "GandarLoko"),
                                            ("QAL_Kereta_Gerbong_1", 86.36, (-8.2, -5.8, 5.8, 8.2), "KeretaGerbong", "GandarGerbong"),
                                            ("QAL_Kereta_Gerbong_2", 107.28, (-8.2, -5.8, 5.8, 8.2), "KeretaGerbong", "GandarGerbong")):
        at = rail_at(points, 598 - unit)
        node = model.place(name, mesh, at, 90, parent=group)
        for k, z in enumerate(axles):
            model.doc.node("%s_Gandar_%d" % (name, k + 1), node, translation=_mirror((0, 0, z)), mesh=model.meshes[wheel])

    # The level part: ballast, sleepers and rails between the hood mouths; a flush panel on the road.
    ballast = model.material("Balas", (0.42, 0.4, 0.37, 1), roughness=0.95)
    sleeper = model.material("Bantalan", (0.45, 0.43, 0.4, 1), roughness=0.9)
    panel = model.material("PanelPerlintasan", (0.3, 0.3, 0.31, 1), roughness=0.9)
    bed, ties, rails, deck = Surface(), Surface(), Surface(), Surface()
    for x0, x1 in ((-RAIL_MOUTH, -8.0), (8.0, RAIL_MOUTH)):
        bed.box(((x0 + x1) / 2, RAIL_TOP - 0.06, RAIL_Z), (x1 - x0, 0.12, 3.4), faces="xXYzZ")
        x = x0 + 0.3
        while x < x1:
            ties.box((x, RAIL_TOP - 0.02, RAIL_Z), (0.25, 0.08, 2.4))
            x += 0.65
    deck.box((0, 0.04, RAIL_Z), (16.0, 0.08, 3.0))
    for side in (-0.72, 0.72):
        rails.box((0, RAIL_TOP + 0.04 - 0.05, RAIL_Z + side), (2 * RAIL_MOUTH, 0.1, 0.08))
    model.place("RelDatar", model.mesh("RelDatar", [(bed, ballast), (ties, sleeper), (rails, steel), (deck, panel)]),
                parent=group)
    model.doc.node("QAL_Kereta_Perlintasan", group, translation=_mirror((0, 0, RAIL_Z)))

    # The tunnel hoods: walls and a roof over the line where it dives under the town.
    concrete = model.material("BetonTerowongan", (0.62, 0.6, 0.56, 1), roughness=0.9)
    shade = model.material("GelapTerowongan", (0.04, 0.04, 0.05, 1), roughness=1.0)
    hood, inside = Surface(), Surface()
    for side in (-1, 1):
        hood.box((15, 3.2, side * 3.6), (30, 6.4, 0.8))
    hood.box((15, 6.7, 0), (30, 0.6, 8.0))
    hood.box((0.3, 6.1, 0), (0.6, 1.2, 8.0))
    inside.box((29.6, 3.2, 0), (0.4, 6.4, 6.4))
    model.mesh("Terowongan", [(hood, concrete), (inside, shade)])
    for name, x, yaw in (("QAL_Kereta_Portal_U", -RAIL_MOUTH, 180), ("QAL_Kereta_Portal_S", RAIL_MOUTH, 0)):
        # The hood's own +x runs away from the mouth, under yaw 0 towards the east.
        model.place(name, "Terowongan", (x, 0, RAIL_Z), yaw, parent=group)

    # Four barrier arms, two on each side of the line, each closing half the boulevard; each
    # post carries two red lamps facing the traffic it stops.
    red = model.material("PalangMerah", (0.85, 0.1, 0.08, 1), roughness=0.5)
    pale = model.material("PalangPutih", (0.95, 0.95, 0.93, 1), roughness=0.5)
    lamp_off = model.material("LampuPalang", (0.35, 0.04, 0.03, 1), roughness=0.3)
    black = model.material("TiangHitam", (0.08, 0.08, 0.09, 1), roughness=0.7)
    reds, whites = Surface(), Surface()
    for k in range(8):
        (reds if k % 2 == 0 else whites).box((0, 0, 0.3 + 0.95 * (k + 0.5)), (0.14, 0.14, 0.95))
    model.mesh("LenganPalang", [(reds, red), (whites, pale)])
    post = Surface().box((0, 1.4, 0), (0.2, 2.8, 0.2))
    post.box((0, 2.5, 0), (1.7, 0.8, 0.12))
    model.mesh("TiangPalang", [(post, black)])
    lens = Surface().extend_raw(shapes.cylinder(0.28, 0.06, 16, "z", (0, 0, 0)))
    model.mesh("LampuPalang", [(lens, lamp_off)])
    for n, (x, z, facing) in enumerate(((-8.6, RAIL_Z - 4.0, 180), (8.6, RAIL_Z + 4.0, 0),
                                        (8.6, RAIL_Z - 4.0, 180), (-8.6, RAIL_Z + 4.0, 0)), start=1):
        base = "QAL_Kereta_Palang_%d" % n
        stand = model.place(base + "_Tiang", "TiangPalang", (x, KERB_TOP, z), facing, parent=group)
        # The arm lies along the line, its pivot on the post, reaching over the road's half.
        model.place(base + "_Lengan", "LenganPalang", (x, KERB_TOP + 1.0, z), 90 if x < 0 else 270, parent=group)
        for lamp, dx in (("_LampuA", -0.45), ("_LampuB", 0.45)):
            model.doc.node(base + lamp, stand, translation=_mirror((dx, 2.5, 0.1)), mesh=model.meshes["LampuPalang"])
    return group


KERB_TOP = 0.15  # the pavement the posts stand on
# -- water, beach and flyover pieces -------------------------------------------------

def _picture(size, pixel):
    from pictures import png_bytes  # pictures only where a piece paints its own texture
    return png_bytes(size, size, pixel)


def _ripples(deep, light, seed, size=64):
    """Tiling water: value-noise ripples between two blues."""
    from pictures import mix, smooth_noise

    def pixel(x, y):
        n = 0.6 * smooth_noise(x, y, 8, size // 8, seed) + 0.4 * smooth_noise(x, y, 4, size // 4, seed + 3)
        return mix(deep, light, n) + (255,)

    return _picture(size, pixel)


def _foam(seed, size=64, cover=0.55):
    """White foam with holes: alpha 0 where the noise is low, so clipping cuts it into lace."""
    from pictures import smooth_noise

    def pixel(x, y):
        n = 0.7 * smooth_noise(x, y, 8, size // 8, seed) + 0.3 * smooth_noise(x, y, 2, size // 2, seed + 1)
        return (240, 246, 250, 255 if n > 1 - cover else 0)

    return _picture(size, pixel)


def _flat(s, x0, z0, x1, z1, y, tile):
    """An upward rectangle whose texture repeats every tile metres, whatever its position."""
    s.quad([(x0, y, z0), (x1, y, z0), (x1, y, z1), (x0, y, z1)], (0, 1, 0),
           [(0, 0), ((x1 - x0) / tile, 0), ((x1 - x0) / tile, (z1 - z0) / tile), (0, (z1 - z0) / tile)])
    return s


def bandung_beach(model, x_shore=70.0, z0=680.0, z1=1080.0):
    """A beach beside the boulevard just out of town, east of the road: sand from the trees to x_shore,
    shallow water, the sea beyond, four wave strips rolling in, the shore foam and three small boats.
    The shore runs along z, so a rider heading north sees it on the right. Names as the game finds them."""
    sand = model.material("Pasir", png=_ripples((168, 146, 100), (196, 176, 128), 61))
    water = model.material("AirDangkal", png=_ripples((30, 120, 140), (80, 170, 180), 62))
    sea = model.material("AirLaut", png=_ripples((20, 70, 120), (50, 110, 160), 63))
    wave = model.material("Ombak", png=_foam(64))
    foam = model.material("BuihPantai", png=_foam(65, cover=0.7))
    hull = model.material("PerahuCat", (0.75, 0.2, 0.15, 1))
    length = z1 - z0
    mid = (z0 + z1) / 2
    beach = model.group("Pantai")
    # Each strip is built round its own origin, so the game's placement of it is its centre.
    model.place("QAL_Pantai_Pasir", model.mesh("QAL_Pantai_Pasir", [(_flat(Surface(), -22, -length / 2, 22, length / 2,
                                                                            0.015, 6), sand)]),
                (x_shore - 22, 0, mid), parent=beach)
    model.place("QAL_Pantai_Air", model.mesh("QAL_Pantai_Air", [(_flat(Surface(), -20, -length / 2, 20, length / 2,
                                                                        0.02, 10), water)]),
                (x_shore + 20, 0, mid), parent=beach)
    model.place("QAL_Pantai_Laut", model.mesh("QAL_Pantai_Laut", [(_flat(Surface(), -400, -length / 2 - 200, 400,
                                                                          length / 2 + 200, 0.01, 24), sea)]),
                (x_shore + 440, 0, mid), parent=beach)
    # Waves: long along z, a few metres across, laid just over the water.
    strip = model.mesh("OmbakStrip", [(_flat(Surface(), -1.5, -length / 2, 1.5, length / 2, 0.06, 3), wave)])
    for i in range(4):
        model.place("QAL_Pantai_Ombak_%d" % i, strip, (x_shore + 6, 0, mid), parent=beach)
    model.place("QAL_Pantai_BuihPantai", model.mesh("QAL_Pantai_BuihPantai", [(_flat(Surface(), -1.2, -length / 2, 1.2,
                                                                                      length / 2, 0.07, 2.4), foam)]),
                (x_shore + 0.8, 0, mid), parent=beach)
    boat = Surface().box((0, 0.35, 0), (1.8, 0.7, 5.5), faces="xXzZY").box((0, 0.9, 0.6), (0.25, 1.2, 0.25))
    hull_mesh = model.mesh("PerahuAir", [(boat, hull)])
    for i, (dx, z, yaw) in enumerate(((30, 790, 10), (45, 850, -25), (60, 930, 60))):
        model.place("QAL_Pantai_PerahuAir_%d" % i, hull_mesh, (x_shore + dx, 0, z), yaw, parent=beach)


def free_ride_sea(model, x_shore=185.0, half=260.0):
    """The free-ride area's sea east of the field: a water strip, inner and outer foam strips washing
    towards the beach's origin on the land side, two boats and a man standing in the first."""
    water = model.material("Beach_WaterLaut", png=_ripples((25, 90, 140), (70, 150, 190), 66))
    foam = model.material("Beach_FoamBuih", png=_foam(67, cover=0.7))
    hull = model.material("Sea_BoatCat", (0.2, 0.45, 0.7, 1))
    skin = model.material("Sea_PersonBaju", (0.85, 0.6, 0.2, 1))
    # The beach's origin lies on the land side: the foam washes towards it.
    beach = model.doc.node("Beach", model.root, translation=_mirror((x_shore - 30, 0, 0)))
    model.place("Beach_Water", model.mesh("Beach_Water", [(_flat(Surface(), 0, -half, 500, half, 0.02, 16), water)]),
                (30, 0, 0), parent=beach)
    model.place("Beach_Foam_0", model.mesh("Beach_Foam_0", [(_flat(Surface(), -1.5, -half, 1.5, half, 0.05, 3), foam)]),
                (31.5, 0, 0), parent=beach)
    model.place("Beach_FoamOuter_0", model.mesh("Beach_FoamOuter_0",
                                                 [(_flat(Surface(), -2, -half, 2, half, 0.04, 4), foam)]),
                (40, 0, 0), parent=beach)
    boat = Surface().box((0, 0.4, 0), (2.2, 0.8, 6.5), faces="xXzZY")
    hull_mesh = model.mesh("Sea_Boat", [(boat, hull)])
    first = model.place("Sea_Boat_0", hull_mesh, (x_shore + 25, 0, -50), 15)
    model.place("Sea_Boat_1", hull_mesh, (x_shore + 45, 0, 20), -30)
    person = Surface().box((0, 0.85, 0), (0.5, 1.7, 0.35))
    # Standing in the first boat, a child of the map for now: the game puts him into the boat.
    model.place("Sea_Person_0", model.mesh("Sea_Person", [(person, skin)]), (x_shore + 25, 0.5, -49))
    return first


def free_ride_canal(model, centre=(130.0, 0, -80.0), half=40.0):
    """A canal beside the way from the field to the sea, right of a rider heading east: water between
    two low kerbs, running along x. Its name is in no water table of the game, so only the scroller
    the layout places on it moves it."""
    water = model.material("Selokan_Air", png=_ripples((30, 85, 100), (85, 145, 155), 68))
    kerb = model.material("Selokan_Tanggul", (0.56, 0.55, 0.52, 1), roughness=0.9)
    walls = Surface().box((-2.3, 0.15, 0), (0.6, 0.3, 2 * half), faces="xXzZY")
    walls.box((2.3, 0.15, 0), (0.6, 0.3, 2 * half), faces="xXzZY")
    model.place("Selokan_Tanggul", model.mesh("Selokan_Tanggul", [(walls, kerb)]), centre, 90)
    model.place("Selokan_Air", model.mesh("Selokan_Air", [(_flat(Surface(), -2, -half, 2, half, 0.03, 4), water)]),
                centre, 90)
    return "Selokan_Air"


def _panel_box(s, centre, size, uv):
    """A box whose every face samples one small patch of an atlas (u0, v0, u1, v1)."""
    cx, cy, cz = centre
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    u0, v0, u1, v1 = uv
    uvs = [(u0, v1), (u1, v1), (u1, v0), (u0, v0)]
    x0, x1, y0, y1, z0, z1 = cx - hx, cx + hx, cy - hy, cy + hy, cz - hz, cz + hz
    s.quad([(x0, y0, z0), (x1, y0, z0), (x1, y1, z0), (x0, y1, z0)], (0, 0, -1), uvs)
    s.quad([(x1, y0, z1), (x0, y0, z1), (x0, y1, z1), (x1, y1, z1)], (0, 0, 1), uvs)
    s.quad([(x0, y0, z1), (x0, y0, z0), (x0, y1, z0), (x0, y1, z1)], (-1, 0, 0), uvs)
    s.quad([(x1, y0, z0), (x1, y0, z1), (x1, y1, z1), (x1, y1, z0)], (1, 0, 0), uvs)
    s.quad([(x0, y1, z0), (x1, y1, z0), (x1, y1, z1), (x0, y1, z1)], (0, 1, 0), uvs)
    s.quad([(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1)], (0, -1, 0), uvs)


# The flyover atlas: concrete with the lamp emitter at game uv (0.140625, 0.265625). The model reader
# turns v over (v = 1 - v), so the file holds 0.734375 and the picture's lit patch sits that far down.
FLYOVER_LED_UV = (0.140625, 1 - 0.265625)
FLYOVER_CONCRETE_UV = (0.55, 0.1, 0.95, 0.5)


def _flyover_atlas(size=64):
    from pictures import mix, smooth_noise
    lx, ly = FLYOVER_LED_UV[0] * size, FLYOVER_LED_UV[1] * size

    def pixel(x, y):
        if abs(x + 0.5 - lx) < 4 and abs(y + 0.5 - ly) < 4:
            return (255, 244, 214, 255)
        n = smooth_noise(x, y, 8, size // 8, 69)
        return mix((120, 122, 124), (165, 166, 164), n) + (255,)

    return _picture(size, pixel)


def _led(s, centre, width, depth):
    """A lamp's emitting face, turned down, all corners on the atlas's emitter spot."""
    x, y, z = centre
    u = FLYOVER_LED_UV
    s.quad([(x - width / 2, y, z - depth / 2), (x + width / 2, y, z - depth / 2), (x + width / 2, y, z + depth / 2),
            (x - width / 2, y, z + depth / 2)], (0, -1, 0), [u, u, u, u])


def bandung_flyover(model, layout, z=40.0, x0=-75.0, x1=75.0, pieces=4, deck=8.6):
    """An elevated road over the z street, crossing the boulevard ahead of the start: deck pieces
    "QAL_Flyover_<n>" with lamps under the deck and on poles over it, piers beside the street's
    centre line clear of the junction, colliders for the piers and the deck."""
    concrete = model.material("FlyoverBeton", png=_flyover_atlas(), roughness=0.9)
    span = (x1 - x0) / pieces
    c = FLYOVER_CONCRETE_UV
    for k in range(pieces):
        s = Surface()
        _panel_box(s, (0, deck - 0.4, 0), (span, 0.8, 12), c)          # the deck
        _panel_box(s, (0, deck + 0.5, -5.8), (span, 1.0, 0.4), c)      # parapets
        _panel_box(s, (0, deck + 0.5, 5.8), (span, 1.0, 0.4), c)
        for i in range(3):                                             # underside lamps
            lx = -span / 2 + span * (i + 0.5) / 3
            _panel_box(s, (lx, deck - 0.86, 0), (1.1, 0.12, 0.6), c)
            _led(s, (lx, deck - 0.925, 0), 1.0, 0.5)
        for side in (-1, 1):                                           # deck lamps on poles
            px = -span / 4 if side < 0 else span / 4
            pz = side * 5.6
            _panel_box(s, (px, deck + 3.25, pz), (0.18, 6.5, 0.18), c)
            _panel_box(s, (px, deck + 6.5, pz - side * 0.6), (0.6, 0.14, 1.2), c)
            _led(s, (px, deck + 6.42, pz - side * 0.8), 0.55, 0.55)
        cx = x0 + span * (k + 0.5)
        model.place("QAL_Flyover_%d" % k, model.mesh("QAL_Flyover_%d" % k, [(s, concrete)]), (cx, 0, z))
    pier = Surface()
    _panel_box(pier, (0, (deck - 0.8) / 2, 0), (1.2, deck - 0.8, 2.0), c)
    pier_mesh = model.mesh("FlyoverTiang", [(pier, concrete)])
    for x in (-56, -20, 20, 56):
        model.place("FlyoverTiang", pier_mesh, (x, 0, z))
        layout.collider("FlyoverTiang", (x, (deck - 0.8) / 2, z), (1.2, deck - 0.8, 2.0))
    layout.collider("FlyoverDek", ((x0 + x1) / 2, deck - 0.4, z), (x1 - x0, 0.8, 12))
