"""The custom seat's content: a seat model of its own for each bike that has a
shapeable seat (the seat mesh itself marked as the seat's livery slot), the
readable copies the shaping analyses ("JokPapas/" + mesh key, with the floor in
texture channel 2), the seat catalogue "JokPapas/Katalog" and BEAT's floor
data with the parts hidden under a reshaped seat.

The mesh key is the engine's: the mesh name with non-alphanumerics as "_", the
vertex count and the bounds' size in millimetres (single precision, halves to
even), so the bike's seat finds its copy.
"""

import json
import math
import os
import struct

import bike_models
import gltf

# Bike id -> (part folder, template file, mesh name, catalogue name, sections, power).
# Sections: (z, cx, cy, half width, half height) along the seat, glTF axes.
SEATS = {
    "BEAT": ("JokBeat", "Beat", "Jok_Beat", "Jok Beat",
             [(-0.32, 0, 0.0, 0.09, 0.03), (-0.26, 0, 0.02, 0.13, 0.05), (0.0, 0, 0.01, 0.15, 0.05),
              (0.2, 0, -0.01, 0.14, 0.045), (0.3, 0, -0.03, 0.09, 0.03)], 3.0),
    "JUPITERZ": ("JokJupiterZ", "JupiterZ", "Jok_JupiterZ", "Jok Jupiter Z",
                 [(-0.34, 0, 0.0, 0.08, 0.03), (-0.28, 0, 0.02, 0.12, 0.045), (-0.05, 0, 0.02, 0.14, 0.05),
                  (0.18, 0, 0.0, 0.135, 0.05), (0.3, 0, -0.035, 0.1, 0.035)], 3.2),
    "CBR250RR": ("JokCbr250rr", "Cbr250rr", "Jok_Cbr250rr", "Jok CBR250RR",
                 [(-0.3, 0, 0.05, 0.07, 0.03), (-0.24, 0, 0.06, 0.1, 0.04), (-0.1, 0, 0.055, 0.11, 0.04),
                  (-0.05, 0, 0.0, 0.13, 0.04), (0.15, 0, -0.01, 0.14, 0.045), (0.28, 0, -0.04, 0.08, 0.03)], 3.0),
}
FOLDERS = {spec[0] for spec in SEATS.values()}
RINGS_PER_SPAN = 6
SEGMENTS = 24
# Foam the shaping always leaves on the seat pan.
FOAM = 0.012
# BEAT: the parts under its seat hidden while the seat is reshaped (the tank by name, the filler cap by path).
# The filler cap sits on the frame under the seat (not on the seat, which swings open).
FILLER_CAP = {"name": "TutupBensin", "scale": [0.06, 0.04, 0.06], "primitive": "Cylinder",
              "color": [0.2, 0.2, 0.22, 1]}
FILLER_CAP_UNDER_SEAT = (0, -0.005, 0.1)
BEAT_HIDE = ["*Tangki", "Rotator/WheelieTransform/LeanTransform/BikeModel/TutupBensin"]
NO_FLOOR = -1e30
# The seat mount table: each seat type's mount space to the bike root's axes (all seat mounts
# here sit square to the bike). The first row of a type serves every bike; RX King, which
# takes Jupiter Z seats, has a row of its own.
_SQUARE = {"x": 0.0, "y": 0.0, "z": 0.0, "w": 1.0}
MOUNT_ROWS = [
    {"tipe": "JokBeat", "motor": "Beat", "rot": _SQUARE, "skala": 1},
    {"tipe": "JokJupiterZ", "motor": "JupiterZ", "rot": _SQUARE, "skala": 1},
    {"tipe": "JokCbr250rr", "motor": "Cbr250rr", "rot": _SQUARE, "skala": 1},
    {"tipe": "JokJupiterZ", "motor": "RxKing", "rot": _SQUARE, "skala": 1},
]


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def _sections(sections):
    """Rings between the sections, linearly spaced (the same surface, finer along the length)."""
    out = []
    for a, b in zip(sections, sections[1:]):
        for k in range(RINGS_PER_SPAN):
            t = k / RINGS_PER_SPAN
            out.append(tuple(a[i] + (b[i] - a[i]) * t for i in range(5)))
    out.append(sections[-1])
    return out


def seat_geometry(sections, power):
    """The seat tube with caps, uvs projected from above, and per vertex its ring's section
    (None for cap vertices)."""
    rings = _sections(sections)
    z0, z1 = rings[0][0], rings[-1][0]
    half = max(r[3] for r in rings)
    geo = gltf.Geometry()
    owner = []
    grid = []
    for z, cx, cy, hw, hh in rings:
        row = []
        for j in range(SEGMENTS):
            a = 2 * math.pi * j / SEGMENTS
            c, s = math.cos(a), math.sin(a)
            x = cx + hw * math.copysign(abs(c) ** (2 / power), c)
            y = cy + hh * math.copysign(abs(s) ** (2 / power), s)
            row.append((x, y, z))
        grid.append(row)
    # Smooth normals over the tube from its faces.
    normals = [[(0.0, 0.0, 0.0)] * SEGMENTS for _ in rings]

    def add(r, j, n):
        p = normals[r][j]
        normals[r][j] = (p[0] + n[0], p[1] + n[1], p[2] + n[2])

    quads = []
    for r in range(len(rings) - 1):
        for j in range(SEGMENTS):
            k = (j + 1) % SEGMENTS
            quads.append(((r, j), (r, k), (r + 1, k), (r + 1, j)))
    for q in quads:
        p = [grid[r][j] for r, j in q]
        u = [p[2][i] - p[0][i] for i in range(3)]
        v = [p[3][i] - p[1][i] for i in range(3)]
        n = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
        centre = rings[q[0][0]]
        outward = (p[0][0] - centre[1], p[0][1] - centre[2], 0.0)
        if sum(n[i] * outward[i] for i in range(3)) < 0:
            n = (-n[0], -n[1], -n[2])
        for r, j in q:
            add(r, j, n)
    index = {}
    for r, row in enumerate(grid):
        for j, p in enumerate(row):
            uv = (0.5 + p[0] / (2 * half), 1.0 - (p[2] - z0) / (z1 - z0))
            index[(r, j)] = geo.vertex(p, normals[r][j], uv)
            owner.append(rings[r])
    for q in quads:
        a, b, c, d = (index[x] for x in q)
        _oriented(geo, a, b, c)
        _oriented(geo, a, c, d)
    for r, sign in ((0, -1.0), (len(rings) - 1, 1.0)):
        z, cx, cy = rings[r][0], rings[r][1], rings[r][2]
        centre = geo.vertex((cx, cy, z), (0, 0, sign), (0.5, 1.0 - (z - z0) / (z1 - z0)))
        owner.append(None)
        ring = []
        for j in range(SEGMENTS):
            p = grid[r][j]
            ring.append(geo.vertex(p, (0, 0, sign), (0.5 + p[0] / (2 * half), 1.0 - (z - z0) / (z1 - z0))))
            owner.append(None)
        for j in range(SEGMENTS):
            _oriented(geo, centre, ring[j], ring[(j + 1) % SEGMENTS], (0, 0, sign))
    return geo, owner


def _oriented(geo, a, b, c, hint=None):
    """A triangle turned to face along its corners' normals (counter-clockwise from outside)."""
    pa, pb, pc = geo.positions[a], geo.positions[b], geo.positions[c]
    u = [pb[i] - pa[i] for i in range(3)]
    v = [pc[i] - pa[i] for i in range(3)]
    n = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
    h = hint or tuple(geo.normals[a][i] + geo.normals[b][i] + geo.normals[c][i] for i in range(3))
    if sum(n[i] * h[i] for i in range(3)) >= 0:
        geo.triangle(a, b, c)
    else:
        geo.triangle(a, c, b)


def mesh_key(name, geo):
    safe = "".join(ch if ch.isascii() and ch.isalnum() else "_" for ch in name)
    dims = []
    for axis in range(3):
        values = [f32(p[axis]) for p in geo.positions]
        size = f32(max(values) - min(values))
        dims.append(str(round(f32(size * 1000.0))))
    return "%s_%d_%s" % (safe, len(geo.positions), "_".join(dims))


def foam_floor(geo, owner):
    """The seat's own floor: the top of the seat keeps a little foam over the seat pan."""
    floor = []
    for i, ring in enumerate(owner):
        if ring is None or geo.normals[i][1] <= 0.3:
            floor.append(None)
        else:
            floor.append(ring[2] - ring[4] + FOAM)
    return floor


def _fairing_top(sections, power, x, z):
    """Height of the fairing's top at (x, z) in its own space; None outside it."""
    for a, b in zip(sections, sections[1:]):
        if a[0] <= z <= b[0]:
            t = (z - a[0]) / (b[0] - a[0])
            cy = a[2] + (b[2] - a[2]) * t
            hw = a[3] + (b[3] - a[3]) * t
            hh = a[4] + (b[4] - a[4]) * t
            if abs(x) >= hw:
                return None
            return cy + hh * (1 - abs(x / hw) ** power) ** (1 / power)
    return None


def body_floor(geo, floor, offset, length):
    """BEAT's floor: the seat never goes below the fairing under it (offset: fairing space to seat space)."""
    sections = [(z * length, cx, cy, hw, hh) for z, cx, cy, hw, hh in bike_models.FAIRING_SECTIONS]
    out = []
    for i, f in enumerate(floor):
        if f is None:
            out.append(None)
            continue
        x, y, z = geo.positions[i]
        top = _fairing_top(sections, bike_models.FAIRING_POWER, x - offset[0], z - offset[2])
        out.append(f if top is None else max(f, top + offset[1] + 0.004))
    return out


def _node(nodes, name):
    for node in nodes:
        if node.get("name") == name:
            return node
        found = _node(node.get("children", []), name)
        if found:
            return found
    return None


def _model(mesh_name, geo, paint, floor=None):
    m = bike_models.Model("Jok")
    if floor is not None:
        # Texture channel 2: u is the floor height; a vertex has one where the engine's v (1 - glTF v) is above 0.5.
        geo.uvs2 = [(f, 0.0) if f is not None else (0.0, 1.0) for f in floor]
    mesh = m.doc.mesh(mesh_name, [(geo, m.paint("Jok", paint))])
    m.doc.node("Jok", m.root, mesh=mesh)
    return m


def _seat_centre(seat):
    """Where the seat sits in its parent: the hinge node's position plus its mount's offset, turned with it."""
    kids = seat.get("children") or [{}]
    x, y, z = kids[0].get("position", [0, 0, 0])
    a = math.radians((seat.get("euler") or [0, 0, 0])[1])
    px, py, pz = seat["position"]
    c = [px + x * math.cos(a) + z * math.sin(a), py + y, pz - x * math.sin(a) + z * math.cos(a)]
    c = [round(v, 6) + 0.0 for v in c]
    return [int(v) if v.is_integer() else v for v in c]


def write_all(root, write, read_json, write_json):
    catalogue = []
    for bike, (folder, template, mesh_name, title, sections, power) in SEATS.items():
        geo, owner = seat_geometry(sections, power)
        key = mesh_key(mesh_name, geo)
        for grade in bike_models.GRADES:
            model_path = "Models/Motor/%s_%s" % (folder, grade)
            write(model_path + ".gltf", _model(mesh_name, geo, bike_models.SEAT_PAINT[grade]).text())
            relative = os.path.join("Parts", folder, "%s_%s.json" % (folder.upper(), grade))
            doc = read_json(relative)
            children = doc["template"].setdefault("children", [])
            children[:] = [c for c in children if c.get("name") != "Livery_Jok"]
            for node in children:
                if node.get("name") == "Model":
                    node["model"] = model_path
                    for piece in node.get("children", []):
                        if piece.get("find") == "Jok/Jok":
                            # The seat's livery layer, a strippable panel as the seats' layers are.
                            piece["livery"] = {"type": "Jok", "materialIndex": 0}
                            piece["trondol"] = True
            write_json(relative, doc)
        floor = foam_floor(geo, owner)
        write("JokPapas/%s.gltf" % key, _model(mesh_name, geo, bike_models.SEAT_PAINT["STD"], floor).text())
        catalogue.append({"kunci": key, "nama": title, "motor": bike, "atas": {"x": 0, "y": 1, "z": 0},
                          "depan": {"x": 0, "y": 0, "z": 1}})
        if bike == "BEAT":
            relative = os.path.join("MotorPrefabs", template + ".json")
            doc = read_json(relative)
            seat, body, frame = _node(doc["nodes"], "Jok"), _node(doc["nodes"], "Body"), _node(doc["nodes"], "BikeModel")
            centre = _seat_centre(seat)
            cap = dict(FILLER_CAP, position=[round(centre[i] + FILLER_CAP_UNDER_SEAT[i], 6) for i in range(3)])
            kids = frame.setdefault("children", [])
            kids[:] = [c for c in kids if c.get("name") != cap["name"]] + [cap]
            write_json(relative, doc)
            offset = [body["position"][i] - centre[i] for i in range(3)]
            batas = body_floor(geo, floor, offset, body.get("length", 1.0))
            write_json("JokPapas/Lantai/%s__%s.json" % (key, bike),
                       {"kunciMesh": key, "motorID": bike,
                        "batas": [NO_FLOOR if b is None else round(b, 6) for b in batas], "sembunyi": BEAT_HIDE})
    write_json("JokPapas/Katalog.json", {"daftar": catalogue})
    write_json("JokPapas/JokLintas.json", {"daftar": MOUNT_ROWS})
