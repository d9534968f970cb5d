"""Geometry and placement for the riding maps, written in the game's axes.

The game is left-handed (+x right, +y up, +z forward, a yaw turns +z towards +x);
glTF is right-handed. The model reader mirrors x, so everything here is built in
game coordinates and mirrored once on the way into the document: positions and
normals get -x, and each triangle is turned to face along its normal in glTF
space, so no face ever needs hand ordering.
"""

import math

import gltf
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
