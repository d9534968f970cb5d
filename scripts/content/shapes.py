"""Solid shapes for the generated models, as gltf.Geometry (glTF axes, metres).

Every shape is built as a grid of points with an "outward" hint per point;
triangles are turned to face along the hint (counter-clockwise from outside)
and normals are smoothed over the grid, so shapes come out closed and lit
smoothly without hand-ordering each face.
"""

import math

from gltf import Geometry


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def _dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def _norm(a):
    length = math.sqrt(_dot(a, a)) or 1.0
    return (a[0] / length, a[1] / length, a[2] / length)


class _Builder:
    """Points with outward hints, then oriented triangles and smoothed normals."""

    def __init__(self):
        self.points, self.hints, self.tris = [], [], []

    def point(self, p, hint):
        self.points.append(p)
        self.hints.append(hint)
        return len(self.points) - 1

    def tri(self, a, b, c):
        n = _cross(_sub(self.points[b], self.points[a]), _sub(self.points[c], self.points[a]))
        hint = tuple(self.hints[a][k] + self.hints[b][k] + self.hints[c][k] for k in range(3))
        self.tris.append((a, b, c) if _dot(n, hint) >= 0 else (a, c, b))

    def quad(self, a, b, c, d):
        self.tri(a, b, c)
        self.tri(a, c, d)

    def geometry(self, smooth=True):
        normals = [(0.0, 0.0, 0.0)] * len(self.points)
        if smooth:
            for a, b, c in self.tris:
                n = _cross(_sub(self.points[b], self.points[a]), _sub(self.points[c], self.points[a]))
                for i in (a, b, c):
                    normals[i] = tuple(normals[i][k] + n[k] for k in range(3))
        geo = Geometry()
        for i, p in enumerate(self.points):
            n = normals[i] if smooth and _dot(normals[i], normals[i]) > 1e-12 else self.hints[i]
            geo.vertex(p, n)
        for t in self.tris:
            geo.triangle(*t)
        return geo


def _cap(b, ring, centre, axis):
    """A flat cap over a ring of points (fresh vertices, flat normal along axis)."""
    c = b.point(centre, axis)
    first = [b.point(b.points[i], axis) for i in ring]
    for k in range(len(first)):
        b.tri(c, first[k], first[(k + 1) % len(first)])


def loft(sections, segments=20, caps=True, power=2.0):
    """A tube along z through superelliptic cross-sections.

    sections: [(z, cx, cy, half_width, half_height)], z increasing. power 2 gives
    ellipses, higher values squarer sections with round corners.
    """
    b = _Builder()
    rings = []
    for z, cx, cy, hw, hh in sections:
        ring = []
        for j in range(segments):
            a = 2 * math.pi * j / segments
            c, s = math.cos(a), math.sin(a)
            x = cx + hw * math.copysign(abs(c) ** (2 / power), c)
            y = cy + hh * math.copysign(abs(s) ** (2 / power), s)
            ring.append(b.point((x, y, z), (x - cx, y - cy, 0.0)))
        rings.append(ring)
    for r in range(len(rings) - 1):
        for j in range(segments):
            k = (j + 1) % segments
            b.quad(rings[r][j], rings[r][k], rings[r + 1][k], rings[r + 1][j])
    geo = b.geometry()
    if caps:
        ends = _Builder()
        for ring_index, sign in ((0, -1.0), (len(rings) - 1, 1.0)):
            z, cx, cy = sections[ring_index][0], sections[ring_index][1], sections[ring_index][2]
            ring = [ends.point(geo.positions[i], (0.0, 0.0, sign)) for i in rings[ring_index]]
            c = ends.point((cx, cy, z), (0.0, 0.0, sign))
            for j in range(segments):
                ends.tri(c, ring[j], ring[(j + 1) % segments])
        geo.extend(ends.geometry(smooth=False))
    return geo


def torus(major, minor, segments=40, sides=14):
    """A ring about the x axis (a tyre): tube radius minor around a circle of radius major."""
    b = _Builder()
    grid = []
    for i in range(segments):
        u = 2 * math.pi * i / segments
        cu, su = math.cos(u), math.sin(u)
        centre = (0.0, major * cu, major * su)
        row = []
        for j in range(sides):
            v = 2 * math.pi * j / sides
            cv, sv = math.cos(v), math.sin(v)
            # Rounder on the tread, flatter on the walls.
            d = (sv * 1.0, cu * cv, su * cv)
            p = (minor * 0.8 * d[0], centre[1] + minor * d[1], centre[2] + minor * d[2])
            row.append(b.point(p, (d[0], d[1], d[2])))
        grid.append(row)
    for i in range(segments):
        for j in range(sides):
            b.quad(grid[i][j], grid[i][(j + 1) % sides], grid[(i + 1) % segments][(j + 1) % sides],
                   grid[(i + 1) % segments][j])
    return b.geometry()


def cylinder(radius, length, segments=18, axis="x", centre=(0.0, 0.0, 0.0), radius_end=None):
    """A capped cylinder (or cone frustum) along an axis."""
    geo = loft([(-length / 2, 0, 0, radius, radius), (length / 2, 0, 0, radius_end or radius, radius_end or radius)],
               segments)
    turn = {"z": ((1, 0, 0), (0, 1, 0), (0, 0, 1)), "x": ((0, 0, 1), (0, 1, 0), (-1, 0, 0)),
            "y": ((1, 0, 0), (0, 0, -1), (0, 1, 0))}[axis]
    return geo.transformed(turn, centre)


def rod(start, end, radius, segments=8):
    """A thin capped cylinder between two points."""
    d = _sub(end, start)
    length = math.sqrt(_dot(d, d))
    zaxis = _norm(d)
    helper = (0.0, 1.0, 0.0) if abs(zaxis[1]) < 0.9 else (1.0, 0.0, 0.0)
    xaxis = _norm(_cross(helper, zaxis))
    yaxis = _cross(zaxis, xaxis)
    turn = tuple((xaxis[r], yaxis[r], zaxis[r]) for r in range(3))
    mid = tuple((start[k] + end[k]) / 2 for k in range(3))
    return loft([(-length / 2, 0, 0, radius, radius), (length / 2, 0, 0, radius, radius)], segments).transformed(
        turn, mid)


def box(size, centre=(0.0, 0.0, 0.0), power=6.0):
    """A box with softly rounded edges along z."""
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    return loft([(centre[2] - hz, centre[0], centre[1], hx, hy), (centre[2] + hz, centre[0], centre[1], hx, hy)],
                16, power=power)


def ellipsoid(radii, centre=(0.0, 0.0, 0.0), rings=10, segments=18):
    sections = []
    for i in range(1, rings):
        t = -math.pi / 2 + math.pi * i / rings
        sections.append((centre[2] + radii[2] * math.sin(t), centre[0], centre[1], radii[0] * math.cos(t),
                         radii[1] * math.cos(t)))
    return loft(sections, segments)


def sweep(path, segments=16, power=2.0, caps=True):
    """A tube along a path of (point, half_width, half_height): sections across the
    path's tangent, their width along x and their height in the plane of the tangent
    and x (for paths in the bike's side plane: up/down or fore/aft of the path)."""
    b = _Builder()
    rings, centres = [], []
    for i, (p, hw, hh) in enumerate(path):
        prev = path[max(i - 1, 0)][0]
        nxt = path[min(i + 1, len(path) - 1)][0]
        t = _norm(_sub(nxt, prev))
        n = _norm(_cross(t, (1.0, 0.0, 0.0)))
        if _dot(n, n) < 0.5:
            n = (0.0, 1.0, 0.0)
        side = _norm(_cross(n, t))
        ring = []
        for j in range(segments):
            a = 2 * math.pi * j / segments
            c, s = math.cos(a), math.sin(a)
            u = hw * math.copysign(abs(c) ** (2 / power), c)
            v = hh * math.copysign(abs(s) ** (2 / power), s)
            q = tuple(p[k] + side[k] * u + n[k] * v for k in range(3))
            ring.append(b.point(q, _sub(q, p)))
        rings.append(ring)
        centres.append((p, t))
    for r in range(len(rings) - 1):
        for j in range(segments):
            k = (j + 1) % segments
            b.quad(rings[r][j], rings[r][k], rings[r + 1][k], rings[r + 1][j])
    geo = b.geometry()
    if caps:
        ends = _Builder()
        for index, sign in ((0, -1.0), (len(rings) - 1, 1.0)):
            p, t = centres[index]
            axis = tuple(sign * c for c in t)
            ring = [ends.point(geo.positions[i], axis) for i in rings[index]]
            c = ends.point(p, axis)
            for j in range(segments):
                ends.tri(c, ring[j], ring[(j + 1) % segments])
        geo.extend(ends.geometry(smooth=False))
    return geo
