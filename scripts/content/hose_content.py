"""Flexible hoses: the sport bike's two radiator hoses with their seven points, their authored
meshes (a tube along the default centre line, clamps at the ends as a sleeve, and the radiator's
outlet stubs, one mesh the two hoses share) and the bendable layers that say where each vertex sits
along that line. The lower hose draws a plain tube when bent. The centre line follows the game's own
rule (Hermite segments of 12 steps, normals carried along by parallel transport), so bending
the layers at the default shape gives the authored mesh back."""

import math
import os
from template_nodes import find_node

STEPS = 12


def add(a, b):
    return [a[0] + b[0], a[1] + b[1], a[2] + b[2]]


def sub(a, b):
    return [a[0] - b[0], a[1] - b[1], a[2] - b[2]]


def mul(a, s):
    return [a[0] * s, a[1] * s, a[2] * s]


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def norm(v, fallback):
    m2 = dot(v, v)
    if not m2 >= 1e-24 or not math.isfinite(m2):
        return fallback
    m = math.sqrt(m2)
    return [v[0] / m, v[1] / m, v[2] / m]


def upright(t):
    r = [0, 1, 0] if abs(t[1]) < 0.9 else [1, 0, 0]
    return norm(cross(cross(t, r), t), [0, 0, 1])


def from_to(a, b, v):
    """v turned by the shortest rotation taking unit a onto unit b (Rodrigues)."""
    axis = cross(a, b)
    s = math.sqrt(dot(axis, axis))
    c = max(-1.0, min(1.0, dot(a, b)))
    if s < 1e-9:
        return v
    k = mul(axis, 1 / s)
    return add(add(mul(v, c), mul(cross(k, v), s)), mul(k, dot(k, v) * (1 - c)))


def curve(points, start, end, up):
    m = len(points) - 1
    chord = norm(sub(points[m], points[0]), [0, 0, 1])
    arah = [None] * (m + 1)
    arah[0] = norm(start, chord)
    arah[m] = norm(end, chord)
    for i in range(1, m):
        a = norm(sub(points[i], points[i - 1]), arah[i - 1])
        b = norm(sub(points[i + 1], points[i]), a)
        d = norm(sub(points[i + 1], points[i - 1]), a)
        arah[i] = norm(add(a, b), d)
    pos, tan = [], []
    for i in range(m):
        p0, p1 = points[i], points[i + 1]
        length = math.sqrt(dot(sub(p1, p0), sub(p1, p0)))
        m0, m1 = mul(arah[i], length), mul(arah[i + 1], length)
        for step in range(0 if i == 0 else 1, STEPS + 1):
            g = step / STEPS
            h = (2 * g ** 3 - 3 * g ** 2 + 1, g ** 3 - 2 * g ** 2 + g, 3 * g ** 2 - 2 * g ** 3, g ** 3 - g ** 2)
            d = (6 * g ** 2 - 6 * g, 3 * g ** 2 - 4 * g + 1, 6 * g - 6 * g ** 2, 3 * g ** 2 - 2 * g)
            pos.append(add(add(mul(p0, h[0]), mul(m0, h[1])), add(mul(p1, h[2]), mul(m1, h[3]))))
            before = arah[0] if not tan else tan[-1]
            fallback = norm(add(arah[i], mul(sub(arah[i + 1], arah[i]), g)), before)
            tan.append(norm(add(add(mul(p0, d[0]), mul(m0, d[1])), add(mul(p1, d[2]), mul(m1, d[3]))), fallback))
    kum = [0.0]
    for j in range(len(pos) - 1):
        kum.append(kum[-1] + math.sqrt(dot(sub(pos[j + 1], pos[j]), sub(pos[j + 1], pos[j]))))
    nor = [norm(sub(up, mul(tan[0], dot(up, tan[0]))), upright(tan[0]))]
    for j in range(len(pos) - 1):
        v = from_to(tan[j], tan[j + 1], nor[j])
        t = tan[j + 1]
        nor.append(norm(sub(v, mul(t, dot(v, t))), upright(t)))
    return pos, tan, nor, kum


def sample(line, s):
    pos, tan, nor, kum = line
    s = max(0.0, min(s, kum[-1]))
    lo, hi = 0, len(pos) - 1
    while hi - lo > 1:
        mid = (lo + hi) // 2
        if s >= kum[mid]:
            lo = mid
        else:
            hi = mid
    d = kum[hi] - kum[lo]
    f = (s - kum[lo]) / d if d > 0 else 0.0
    p = add(pos[lo], mul(sub(pos[hi], pos[lo]), f))
    t = norm(add(tan[lo], mul(sub(tan[hi], tan[lo]), f)), tan[lo])
    mm = add(nor[lo], mul(sub(nor[hi], nor[lo]), f))
    n = norm(sub(mm, mul(t, dot(mm, t))), nor[lo])
    return p, t, n, cross(t, n)


def look_rotation(forward, up):
    """The engine's look rotation (+z forward, +y up, left-handed) as x, y, z, w."""
    z = norm(forward, [0, 0, 1])
    x = norm(cross(up, z), [1, 0, 0])
    y = cross(z, x)
    m00, m01, m02 = x[0], y[0], z[0]
    m10, m11, m12 = x[1], y[1], z[1]
    m20, m21, m22 = x[2], y[2], z[2]
    trace = m00 + m11 + m22
    if trace > 0:
        s = math.sqrt(trace + 1.0) * 2
        q = ((m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s)
    elif m00 > m11 and m00 > m22:
        s = math.sqrt(1.0 + m00 - m11 - m22) * 2
        q = (0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s)
    elif m11 > m22:
        s = math.sqrt(1.0 + m11 - m00 - m22) * 2
        q = ((m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s)
    else:
        s = math.sqrt(1.0 + m22 - m00 - m11) * 2
        q = ((m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s)
    return [round(c, 6) for c in q]


def rotate(q, v):
    x, y, z, w = q
    u = [x, y, z]
    t = mul(cross(u, v), 2)
    return add(add(v, mul(t, w)), cross(u, t))


def tube(line, radius, u0, u1, rings, sides):
    """A tube of the given radius from fraction u0 to u1 of the line: the authored mesh and its layer."""
    length = line[3][-1]
    v, n, uv, tri = [], [], [], []
    layer = {"u": [], "koord": [], "normal": [], "uv": []}
    for i in range(rings):
        u = u0 + (u1 - u0) * i / (rings - 1)
        p, _, nn, b = sample(line, u * length)
        for j in range(sides + 1):
            a = 2 * math.pi * j / sides
            c, s = math.cos(a), math.sin(a)
            d = add(mul(nn, c), mul(b, s))
            v += add(p, mul(d, radius))
            n += d
            uv += [j / sides, i / (rings - 1)]
            layer["u"].append(round(u, 6))
            layer["koord"] += [radius * c, radius * s, 0.0]
            layer["normal"] += [c, s, 0.0]
    layer["uv"] = list(uv)
    for i in range(rings - 1):
        for j in range(sides):
            a = i * (sides + 1) + j
            b = a + sides + 1
            tri += [a, b, a + 1, a + 1, b, b + 1]
    layer["segitiga"] = tri
    layer["subAwal"] = [0]
    layer["subJumlah"] = [len(tri)]
    rounded = lambda xs: [round(x, 6) for x in xs]  # noqa: E731
    for key in ("koord", "normal", "uv"):
        layer[key] = rounded(layer[key])
    return {"v": rounded(v), "n": rounded(n), "uv": rounded(uv), "segitiga": tri}, layer


def join(parts):
    """Several tubes as one mesh and one layer."""
    mesh = {"v": [], "n": [], "uv": [], "segitiga": []}
    layer = {"u": [], "koord": [], "normal": [], "uv": [], "segitiga": []}
    for m, lay in parts:
        base = len(mesh["v"]) // 3
        for key in ("v", "n", "uv"):
            mesh[key] += m[key]
        mesh["segitiga"] += [t + base for t in m["segitiga"]]
        for key in ("u", "koord", "normal", "uv"):
            layer[key] += lay[key]
        layer["segitiga"] += [t + base for t in lay["segitiga"]]
    layer["subAwal"] = [0]
    layer["subJumlah"] = [len(layer["segitiga"])]
    return mesh, layer


# The sport bike's radiator hoses, each in its own space under the bike model: from the radiator's
# outlet (base) down and back to the engine (head). One bend is on in the default shape; the off
# bends wait at the head.
RADIATOR_NODE = {"name": "Radiator", "position": [-0.2, 0.55, 0.42]}
HOSES = [
    {
        "node": "SelangRadiator",
        "position": [-0.2, 0.5, 0.2],
        "name": "Selang Radiator",
        "base": [0.0, 0.08, 0.2],
        "bend": [0.0, -0.08, -0.1],
        "head": [0.0, -0.1, -0.2],
        "start": [0.0, -0.6, -1.0],
        "end": [0.0, 0.0, -1.0],
        "radius": 0.012,
        "limit": 0.06,
        "colour": [0.08, 0.08, 0.09, 1],
        "tube": False,
    },
    {
        "node": "SelangRadiatorBawah",
        "position": [-0.2, 0.36, 0.26],
        "name": "Selang Radiator Bawah",
        "base": [0.0, 0.1, 0.16],
        "bend": [0.0, -0.02, 0.02],
        "head": [0.0, 0.0, -0.14],
        "start": [0.0, -1.0, -0.5],
        "end": [0.0, 0.0, -1.0],
        "radius": 0.01,
        "limit": 0.05,
        "colour": [0.12, 0.12, 0.14, 1],
        "tube": True,
    },
]
CLAMP = [0.75, 0.75, 0.78, 1]
STUB_U = 0.08


def default_line(hose):
    start_up = norm(cross(hose["start"], [1, 0, 0]), [0, 1, 0])
    rot_base = look_rotation(hose["start"], start_up)
    rot_head = look_rotation(hose["end"], [0, 1, 0])
    line = curve([hose["base"], hose["bend"], hose["head"]], rotate(rot_base, [0, 0, 1]),
                 rotate(rot_head, [0, 0, 1]), rotate(rot_base, [0, 1, 0]))
    return line, rot_base, rot_head


def box(centre, half):
    """An axis-aligned box with flat faces: positions, normals, texture coordinates, triangles."""
    v, n, uv, tri = [], [], [], []
    for axis in range(3):
        for sign in (-1, 1):
            normal = [0, 0, 0]
            normal[axis] = sign
            a, b = [(axis + 1) % 3, (axis + 2) % 3]
            base = len(v) // 3
            for da, db in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                p = list(centre)
                p[axis] += sign * half[axis]
                p[a] += da * half[a]
                p[b] += db * half[b]
                v += p
                n += normal
                uv += [(da + 1) / 2, (db + 1) / 2]
            tri += [base, base + 1, base + 2, base, base + 2, base + 3] if sign > 0 else \
                [base, base + 2, base + 1, base, base + 3, base + 2]
    return {"v": v, "n": n, "uv": uv, "segitiga": tri}


def radiator(lines):
    """The radiator: a core and one outlet stub per hose, the stubs along each hose's first stretch.
    Gives the mesh and, per hose, its partial layer on that mesh."""
    mesh = box([0.0, 0.0, 0.0], [0.02, 0.09, 0.05])
    stubs = []
    for hose, line in zip(HOSES, lines):
        offset = sub(hose["position"], RADIATOR_NODE["position"])
        stub, layer = tube(line, hose["radius"] * 1.15, 0.0, STUB_U, 3, 8)
        first = len(mesh["v"]) // 3
        moved = []
        for i in range(0, len(stub["v"]), 3):
            moved += [round(c, 6) for c in add(stub["v"][i:i + 3], offset)]
        mesh["v"] += moved
        mesh["n"] += stub["n"]
        mesh["uv"] += stub["uv"]
        mesh["segitiga"] += [t + first for t in stub["segitiga"]]
        stubs.append((layer, first, len(stub["v"]) // 3))
    layers = []
    for layer, first, count in stubs:
        layers.append({"nama": "radiator", "u": layer["u"], "koord": layer["koord"], "normal": layer["normal"],
                       "idx": list(range(first, first + count)), "dasarV": mesh["v"], "dasarN": mesh["n"],
                       "uv": mesh["uv"], "segitiga": mesh["segitiga"], "subAwal": [0],
                       "subJumlah": [len(mesh["segitiga"])]})
    return mesh, layers


def hose_data(hose, line, rot_base, rot_head, shared_layer):
    base, bend, head = hose["base"], hose["bend"], hose["head"]
    radius = hose["radius"]
    mesh, layer = tube(line, radius, 0.0, 1.0, 24, 8)
    clamps = join([tube(line, radius * 1.35, STUB_U, STUB_U + 0.04, 2, 8),
                   tube(line, radius * 1.35, 0.95, 1.0, 2, 8)])
    off = [1.0, 0.0, 0.0, 0.0]
    positions = [base, bend, head, head, head, head, head]
    rotations = [rot_base, [0, 0, 0, 1], off, off, off, off, rot_head]
    names = [hose["node"] + "_" + n for n in ("Pangkal", "Lekuk1", "Lekuk2", "Lekuk3", "Lekuk4", "Lekuk5", "Kepala")]
    data = {
        "namaTampil": hose["name"],
        "titik": names,
        "posBawaan": [[round(c, 6) for c in p] for p in positions],
        "rotBawaan": rotations,
        "skalaBawaan": 1,
        "lekukBawaan": 1,
        "jari": radius,
        "panjangBawaan": round(line[3][-1], 6),
        "batasJarak": hose["limit"],
        "warna": hose["colour"],
        "warnaPegangan": [1.0, 0.55, 0.1, 1],
        "warnaPangkal": [0.2, 0.7, 1.0, 1],
        "badanTembus": "Body",
        "mesh": mesh,
        "sarungMesh": [{"nama": hose["node"] + "_Klem", "mesh": clamps[0], "warna": CLAMP}],
        "sarungBersama": [RADIATOR_NODE["name"]],
    }
    main = {} if hose["tube"] else dict(layer, nama="selang")
    data["bentuk"] = {"selang": main, "sarung": [dict(clamps[1], nama="klem"), shared_layer]}
    if hose["tube"]:
        data["pakaiTabung"] = True
    return data


def write_all(root, read_json, write_json):
    built = [default_line(h) for h in HOSES]
    mesh, layers = radiator([b[0] for b in built])
    relative = os.path.join("MotorPrefabs", "Cbr250rr.json")
    doc = read_json(relative)
    under = find_node(doc["nodes"], "BikeModel")
    ours = {RADIATOR_NODE["name"]} | {h["node"] for h in HOSES}
    children = [c for c in under.get("children", []) if c.get("name") not in ours]
    children.append({"name": RADIATOR_NODE["name"], "position": RADIATOR_NODE["position"],
                     "selangBersama": os.path.join("SelangLentur", "Radiator_CBR250RR")})
    write_json(os.path.join("SelangLentur", "Radiator_CBR250RR.json"), {"mesh": mesh, "warna": [0.2, 0.2, 0.22, 1]})
    for hose, (line, rot_base, rot_head), layer in zip(HOSES, built, layers):
        data_path = os.path.join("SelangLentur", hose["node"] + "_CBR250RR")
        write_json(data_path + ".json", hose_data(hose, line, rot_base, rot_head, layer))
        children.append({"name": hose["node"], "position": hose["position"], "selangLentur": data_path})
    under["children"] = children
    write_json(relative, doc)
    write_header(read_json, write_json)


# --- The sport bike's exhaust header --------------------------------------------------------

# A header pipe is a hose with its thickness locked and its silencer socket following the head.
# Its space is the exhaust mount's: the neck (base) at the engine's port, two bends under the engine,
# the head at the silencer's front end. It is CBR250RR's own exhaust pipe part.
HEADER = {
    "id": "HEADER_CBR250RR",
    "name": "Header CBR250RR",
    "price": 3500,
    "points": [[0.0, 0.05, 0.15], [0.0, -0.12, 0.06], [0.03, -0.15, -0.14], [0.06, 0.03, -0.34]],
    "start": [0.0, -1.0, -0.35],
    "end": [0.0, 0.3, -1.0],
    "radius": 0.02,
    "limit": 0.08,
    "colour": [0.55, 0.5, 0.46, 1],
    "flange": [0.3, 0.3, 0.32, 1],
}
HEADER_NODE = "Header"
# Exhaust route rows: BEAT's port, where its own silencer's socket sits (both in its exhaust mount's
# space) and its right direction; the header's neck, socket and centre line from outlet to neck.
BEAT_ROUTE = {"motor": "Beat", "pipaBawaan": "EXHAUSTPIPE_STD", "lubangM": [0.0, 0.02, 0.12],
              "targetM": [0.06, 0.04, -0.36], "targetRotM": [0.0, 0.0, 0.0, 1.0], "targetSkalaM": 1,
              "kananM": [1.0, 0.0, 0.0]}
# A heat shield on the sport bike's right side, between the editor's view and the silencer.
SHIELD = {"name": "Cover_Knalpot_Kanan", "position": [0.26, 0.37, -0.44], "scale": [0.008, 0.09, 0.22],
          "primitive": "Cube", "color": [0.12, 0.12, 0.13, 1]}


def header_line():
    h = HEADER
    start_up = norm(cross(h["start"], [1, 0, 0]), [0, 1, 0])
    rot_base = look_rotation(h["start"], start_up)
    rot_head = look_rotation(h["end"], [0, 1, 0])
    line = curve(h["points"], rotate(rot_base, [0, 0, 1]), rotate(rot_head, [0, 0, 1]), rotate(rot_base, [0, 1, 0]))
    return line, rot_base, rot_head


def _v3(p):
    return {"x": round(p[0], 6), "y": round(p[1], 6), "z": round(p[2], 6)}


def header_template(line, rot_base, rot_head):
    h = HEADER
    radius = h["radius"]
    base, bend1, bend2, head = h["points"]
    mesh, layer = tube(line, radius, 0.0, 1.0, 28, 10)
    flange = tube(line, radius * 1.45, 0.0, 0.05, 2, 10)
    off = [1.0, 0.0, 0.0, 0.0]
    names = [HEADER_NODE + "_" + n for n in ("Leher", "Lekuk1", "Lekuk2", "Lekuk3", "Lekuk4", "Lekuk5", "Kepala")]
    data = {
        "namaTampil": h["name"],
        "titik": names,
        "posBawaan": [[round(c, 6) for c in p] for p in (base, bend1, bend2, head, head, head, head)],
        "rotBawaan": [rot_base, [0, 0, 0, 1], [0, 0, 0, 1], off, off, off, rot_head],
        "skalaBawaan": 1,
        "lekukBawaan": 2,
        "jari": radius,
        "panjangBawaan": round(line[3][-1], 6),
        "batasJarak": h["limit"],
        "kunciTebal": True,
        "rollIkutKepala": True,
        "ikutKepala": ["Socket_Slincer"],
        "warna": h["colour"],
        "warnaPegangan": [1.0, 0.55, 0.1, 1],
        "warnaPangkal": [0.2, 0.7, 1.0, 1],
        "mesh": mesh,
        "sarungMesh": [{"nama": HEADER_NODE + "_Flens", "mesh": flange[0], "warna": h["flange"]}],
        "bentuk": {"selang": dict(layer, nama="header"), "sarung": [dict(flange[1], nama="flens")]},
    }
    # The socket faces back along the outlet; its ring shows where the silencer slides on.
    end = norm(h["end"], [0, 0, -1])
    pitch = round(math.degrees(math.atan2(-end[1], end[2])), 3)
    socket = {"name": "Socket_Slincer", "position": [round(c, 6) for c in head], "euler": [pitch, 0, 0],
              "children": [{"name": "Socket_Cincin", "primitive": "Cylinder", "euler": [90, 0, 0],
                            "scale": [radius * 2.9, 0.012, radius * 2.9], "color": h["flange"]}]}
    template = {"name": h["id"], "fitmentPart": True, "selangLentur": data, "children": [socket]}
    return {"template": template}


def header_route(line):
    """The header's route row: the centre line sampled from outlet to neck, a radius per point."""
    pos, _, _, kum = line
    steps = 12
    garis = [sample(line, kum[-1] * (1 - i / steps))[0] for i in range(steps + 1)]
    # Holders in the part's order: the pipe, its seven handles, the neck flange, the socket ring.
    classes = [2] + [0] * 7 + [2, 1]
    pipe = {"id": HEADER["id"], "motorAsal": "Cbr250rr", "skalaAsal": 1, "leher": _v3(HEADER["points"][0]),
            "socket": _v3(HEADER["points"][-1]), "garis": [_v3(p) for p in garis],
            "jari": [HEADER["radius"]] * len(garis), "meshKelas": classes}
    r = BEAT_ROUTE
    motor = {"motor": r["motor"], "pipaBawaan": r["pipaBawaan"], "lubangM": _v3(r["lubangM"]),
             "targetM": _v3(r["targetM"]), "targetRotM": dict(zip("xyzw", r["targetRotM"])),
             "targetSkalaM": r["targetSkalaM"], "kananM": _v3(r["kananM"])}
    return {"pipa": [pipe], "motor": [motor], "atur": []}


def write_header(read_json, write_json):
    built = header_line()
    relative = os.path.join("Parts", "Header", HEADER["id"] + ".json")
    write_json(relative, header_template(*built))
    write_json("KnalpotJalur.json", header_route(built[0]))
    db = os.path.join("PartDatabases", "ExhaustPipe.json")
    doc = read_json(db)
    items = [i for i in doc["items"] if i["id"] != HEADER["id"]]
    items.append({"id": HEADER["id"], "partName": HEADER["name"], "icon": "Ikon/ExhaustPipe/" + HEADER["id"],
                  "price": HEADER["price"], "caraBayar": 0, "hargaDiamond": 0,
                  "jalurPrefab": "Parts/Header/" + HEADER["id"], "compatibleBikeIds": ["CBR250RR"]})
    doc["items"] = items
    write_json(db, doc)
    bike = os.path.join("MotorPrefabs", "Cbr250rr.json")
    doc = read_json(bike)
    for slot in doc["slots"]:
        if slot.get("partType") == "ExhaustPipe":
            slot["defaultPartID"] = HEADER["id"]
    under = find_node(doc["nodes"], "BikeModel")
    under["children"] = [c for c in under.get("children", []) if c.get("name") != SHIELD["name"]] + [dict(SHIELD)]
    write_json(bike, doc)
