"""The suspension that follows the chassis: the rear shock parts (a model that
slides its lower body and a live coil spring), the springs' sample tables and
rest meshes ("Per/*.json"), the front forks (two stock forks and a leg-mode
fork carrying a fork brace), the shock and fork markers on every bike
template, and the frame point of BEAT's mounting plate."""

import math
import os

import bike_models
import gltf
import shapes
from template_nodes import find_node

WIRE_SIDES = 8
SAMPLES_PER_COIL = 14

# Rear shock: the eye distance of the model at rest (bottom eye at the origin, top eye above).
EYE_DISTANCE = 0.34

# Fork: legs stand 0.085 beside the centre plane; the top point is at the steering head.
LEG_X = 0.085
FORK_TOP = (-LEG_X, 0.3, 0.0)  # in the fork mount's space
FORK_AXLE = (-LEG_X, -0.22, 0.05)  # the fork model's own axle, in the mount's space

# Tube diameter of each bike's own fork (the leg-mode fork scales its legs to it).
OWN_TUBE = {"Beat": 0.036, "JupiterZ": 0.038, "Cbr250rr": 0.043, "RxKing": 0.038}


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def _dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def _add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def _mul(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def _norm(a):
    length = math.sqrt(_dot(a, a))
    return _mul(a, 1.0 / length) if length > 1e-5 else (0.0, 0.0, 0.0)


def _r(v, digits=6):
    return round(v, digits)


def spring(length, open_coils, radius, wire, closed=1):
    """Sample tables of a coil spring: closed end coils (touching turns) and open ones between,
    and its rest mesh in the game's layout (a ring per sample, then the two caps)."""
    n = SAMPLES_PER_COIL
    tight = 2 * wire / n
    closed_len = tight * n * closed
    open_step = (length - 2 * closed_len) / (open_coils * n)
    steps = [tight] * (n * closed) + [open_step] * (n * open_coils) + [tight] * (n * closed)
    z = [0.0]
    for s in steps:
        z.append(z[-1] + s)
    r = [radius] * len(z)
    s_count = WIRE_SIDES
    a, u = (0.0, 1.0, 0.0), (1.0, 0.0, 0.0)
    b = _cross(a, u)
    k_count = len(z)
    centre = []
    for k in range(k_count):
        th = 2 * math.pi / n * k
        centre.append(_add(_mul(a, z[k]), _mul(_add(_mul(u, math.cos(th)), _mul(b, math.sin(th))), r[k])))
    verts, norms, uvs = [None] * ((k_count + 2) * s_count + 2), [None] * ((k_count + 2) * s_count + 2), []
    uvs = [(0.0, 0.0)] * len(verts)
    tangents = []
    for k in range(k_count):
        t = _sub(centre[min(k + 1, k_count - 1)], centre[max(k - 1, 0)])
        t = _norm(t if _dot(t, t) >= 1e-14 else a)
        tangents.append(t)
        th = 2 * math.pi / n * k
        radial = _add(_mul(u, math.cos(th)), _mul(b, math.sin(th)))
        radial = _norm(_sub(radial, _mul(t, _dot(radial, t))))
        tr = _cross(t, radial)
        for j in range(s_count):
            phi = 2 * math.pi / s_count * j
            nj = _add(_mul(radial, math.cos(phi)), _mul(tr, math.sin(phi)))
            verts[k * s_count + j] = _add(centre[k], _mul(nj, wire))
            norms[k * s_count + j] = nj
            uvs[k * s_count + j] = (j / s_count, k / (k_count - 1))
    for cap, (ring, nrm) in enumerate(((0, _mul(tangents[0], -1)), (k_count - 1, tangents[-1]))):
        c = k_count * s_count + cap * (s_count + 1)
        verts[c], norms[c], uvs[c] = centre[ring], nrm, (0.5, 0.5)
        for j in range(s_count):
            phi = 2 * math.pi / s_count * j
            verts[c + 1 + j] = verts[ring * s_count + j]
            norms[c + 1 + j] = nrm
            uvs[c + 1 + j] = (0.5 + 0.5 * math.cos(phi), 0.5 + 0.5 * math.sin(phi))
    tris = []

    def store(p, q, w):
        face = _cross(_sub(verts[q], verts[p]), _sub(verts[w], verts[p]))
        if _dot(face, _add(_add(norms[p], norms[q]), norms[w])) < 0:
            q, w = w, q
        tris.extend((p, q, w))

    for k in range(k_count - 1):
        for j in range(s_count):
            j2 = (j + 1) % s_count
            store(k * s_count + j, k * s_count + j2, (k + 1) * s_count + j2)
            store(k * s_count + j, (k + 1) * s_count + j2, (k + 1) * s_count + j)
    for cap in range(2):
        c = k_count * s_count + cap * (s_count + 1)
        for j in range(1, s_count + 1):
            store(c, c + j, c + 1 + (j % s_count))
    return {
        "dasar": [0, 0, 0], "sumbu": [0, 1, 0], "arah0": [1, 0, 0], "putar": 1, "sudutAwal": 0,
        "kawat": wire, "titikPerLilit": n, "sisi": s_count,
        "zT": [_r(v) for v in z], "rT": [_r(v) for v in r],
        "v": [_r(c) for p in verts for c in p], "n": [_r(c) for p in norms for c in p],
        "uv": [_r(c) for p in uvs for c in p], "tri": tris,
    }


SPRINGS = {
    # name: (length, open coils, coil radius, wire radius)
    "PER_STD": (0.26, 6, 0.026, 0.0045),
    "PER_CUSTOM": (0.26, 8, 0.028, 0.0038),
    "PER_RACING_BAWAH": (0.125, 3, 0.027, 0.0042),
    "PER_RACING_ATAS": (0.115, 3, 0.027, 0.0042),
}


def _cyl(name, y0, y1, radius, color, components=None, axis="y", centre_x=0.0):
    node = {"name": name, "primitive": "Cylinder", "color": color}
    if axis == "y":
        node["position"] = [centre_x, _r((y0 + y1) / 2), 0]
        node["scale"] = [_r(radius * 2), _r((y1 - y0) / 2), _r(radius * 2)]
    else:
        node["position"] = [centre_x, _r(y0), 0]
        node["euler"] = [0, 0, 90]
        node["scale"] = [_r(radius * 2), _r(y1 / 2), _r(radius * 2)]
    if components:
        node["components"] = components
    return node


def _spring_node(name, y0, data, color):
    return {"name": name, "position": [0, y0, 0], "primitive": "Cube", "color": color,
            "perShock": {"data": "Per/" + data}, "components": ["PaintablePart:ShockBlkg_Per"]}


def rear_shock(grade):
    """A shock part whose "Shock" node holds the eyes at (0, 0, 0) and (0, EYE_DISTANCE, 0)."""
    spring_colour = list(bike_models.RIM_PAINT[grade][0])
    chrome, dark = list(bike_models.CHROME[0]), list(bike_models.DARK_METAL[0])
    top = [
        _cyl("Batang", 0.16, 0.33, 0.008, chrome, ["PaintablePart:ShockBlkg_As"]),
        _cyl("Tutup", 0.295, 0.31, 0.034, dark),
        _cyl("MataAtas", EYE_DISTANCE, 0.035, 0.013, dark, axis="x"),
    ]
    if grade == "CUSTOM":
        # A piggyback gas can beside the top eye: the custom shock reads apart by its shape.
        top.append(_cyl("Tabung", 0.2, 0.3, 0.016, list(bike_models.GOLD[0]), centre_x=0.04))
    pieces = [
        _cyl("MataBawah", 0.0, 0.035, 0.013, dark, axis="x"),
        _cyl("Badan", 0.0, 0.16, 0.02 if grade != "CUSTOM" else 0.023, dark),
        _cyl("Dudukan", 0.03, 0.04, 0.032, dark),
    ]
    setting = {"acuan": "Shock", "mataA": [0, 0, 0], "mataB": [0, EYE_DISTANCE, 0], "bagianMataB": ["Shock/Atas"]}
    if grade == "RACING":
        pieces.append(_spring_node("Per", 0.04, "PER_RACING_BAWAH", spring_colour))
        pieces.append({"name": "Tengah", "position": [0, 0.17, 0],
                       "children": [_cyl("Cincin", -0.005, 0.005, 0.031, list(bike_models.GOLD[0]))]})
        pieces.append(_spring_node("PerAtas", 0.18, "PER_RACING_ATAS", spring_colour))
        setting.update({"per": "Shock/Per", "perAtas": "Shock/PerAtas", "bagianTengah": ["Shock/Tengah"],
                        "bagiTengah": 0.5})
    else:
        pieces.append(_spring_node("Per", 0.04, "PER_" + grade if grade == "CUSTOM" else "PER_STD", spring_colour))
        setting["per"] = "Shock/Per"
    pieces.append({"name": "Atas", "children": top})
    return {"template": {"name": "SHOCKBELAKANG_" + grade, "position": [0, 0, 0], "shockAktif": setting,
                         "children": [{"name": "Shock", "position": [0, -0.25, -0.11], "fitmentPart": True,
                                       "children": pieces}]}}


def stock_fork(template):
    """The model's lower legs follow the axle; its inner tubes stay in them."""
    template["shockDepan"] = {
        "bagianBawah": "Model/ShockDepan/Bawah", "bagianAtas": "Model/ShockDepan/Atas",
        "titikBawahAwal": list(FORK_AXLE), "titikAtasAwal": list(FORK_TOP),
    }
    return template


def _leg(name):
    paint = ["PaintablePart:Fork"]
    red, gold, dark = list(bike_models.RED_PAINT[0]), list(bike_models.GOLD[0]), list(bike_models.DARK_METAL[0])
    return {"name": name, "children": [
        {"name": "Bawah", "children": [_cyl("Selongsong", 0.0, 0.2, 0.026, red, paint)]},
        _cyl("Poros", 0.0, 0.06, 0.02, dark, axis="x"),
        {"name": "Socket", "position": [0, 0.15, 0], "socketBorgol": 0.04},
        {"name": "Tengah", "position": [0, 0.2, 0], "children": [_cyl("Pipa", 0.0, 0.08, 0.02, gold)]},
        {"name": "Atas", "position": [0, 0.28, 0], "children": [_cyl("Pipa", 0.0, 0.24, 0.02, gold)]},
    ]}


def leg_fork():
    """Two legs from the axle to the steering head, split into pieces, with a fork brace."""
    return {"template": {
        "name": "SHOCKDEPAN_RACING", "position": [0, 0, 0],
        "shockDepan": {
            "kakiKiri": "KakiKiri", "kakiKanan": "KakiKanan", "tengahKiri": "KakiKiri/Tengah",
            "atasKiri": "KakiKiri/Atas", "tengahKanan": "KakiKanan/Tengah", "atasKanan": "KakiKanan/Atas",
            "panjangModel": 0.52, "pakaiTitikAsRoda": True, "diameterPipaModel": 0.04,
            "yMolorBawah": 0.08, "yMolorAtas": 0.16, "yPotongBawah": 0.2, "yPotongAtas": 0.28,
        },
        "children": [
            _leg("KakiKiri"), _leg("KakiKanan"),
            {"name": "Borgol", "borgolShock": {"badan": "Badan", "bagian": ["Badan/Borgol/Klem"], "xKlem": 0.1,
                                               "diameterKlem": 0.056, "yAtasBadan": 0.0, "batasJembatan": 0.065},
             "children": [{"name": "Badan", "model": "Models/Motor/Borgol",
                           "children": [{"find": "Borgol/Klem", "components": ["PaintablePart:Segitiga"]}]}]},
        ],
    }}


def brace_model():
    """A bridge with a clamp ring at each end, rings 0.1 from the middle, 0.056 across inside."""
    m = bike_models.Model("Borgol")
    geo = shapes.box((0.17, 0.02, 0.026))
    for x in (-0.1, 0.1):
        geo.extend(shapes.cylinder(0.034, 0.03, 18, "y", (x, 0, 0)))
    m.part("Klem", geo, m.paint("Klem", bike_models.GOLD))
    return m


def _pos(node):
    return node.get("position", [0, 0, 0])


def _set_child(parent, node):
    children = [c for c in parent.get("children", []) if c.get("name") != node["name"]]
    children.append(node)
    parent["children"] = children


def _parent_of(nodes, name, parent=None):
    for node in nodes:
        if node.get("name") == name:
            return parent, nodes
        found = _parent_of(node.get("children", []), name, node)
        if found:
            return found
    return None


def swing_arm_part(nodes):
    """The swing arm part hangs from the swing arm node, so it turns with the arm (ride height,
    body bounce) and the shock's lower point rides with it."""
    arm = find_node(nodes, "SwingArm")
    found = _parent_of(nodes, "Mount_Arm_Matic")
    if not arm or not found or found[0] is arm:
        return
    parent, siblings = found
    mount = next(n for n in siblings if n.get("name") == "Mount_Arm_Matic")
    if parent is None or find_node(parent.get("children", []), "SwingArm") is not arm:
        return  # only a mount beside the arm, in the same space, moves under it
    siblings.remove(mount)
    m, a = _pos(mount), _pos(arm)
    mount["position"] = [_r(m[i] - a[i], 4) for i in range(3)]
    arm.setdefault("children", []).append(mount)


def bike_markers(motor, doc):
    """The rear shock's points beside its mount and the fork's points at the steering head and axle."""
    nodes = doc["nodes"]
    swing_arm_part(nodes)
    arm, wheel, mount = find_node(nodes, "SwingArm"), find_node(nodes, "RearWheelParent"), find_node(nodes, "Mount_ShockBelakang")
    if arm and wheel and mount:
        pivot, axle, m = _pos(arm), _pos(wheel), _pos(mount)
        bottom = [m[0], pivot[1] + (axle[1] - pivot[1]) * 0.75, pivot[2] + (axle[2] - pivot[2]) * 0.75]
        top = [bottom[0], bottom[1] + 0.335, bottom[2] + 0.06]
        for name, point, kind in (("Titik_ShockBawah", bottom, "Bawah"), ("Titik_ShockAtas", top, "Atas")):
            _set_child(mount, {"name": name, "position": [_r(point[i] - m[i], 4) for i in range(3)],
                               "titikShock": kind})
    steering, front = find_node(nodes, "BikeSteering"), find_node(nodes, "FrontWheelParent")
    fork_mount = find_node(nodes, "Mount_ShockDepan")
    if steering and front and fork_mount:
        fm = _pos(fork_mount)
        _set_child(steering, {"name": "TitikShockDepan_Atas",
                              "position": [-LEG_X, _r(fm[1] + FORK_TOP[1], 4), _r(fm[2] + FORK_TOP[2], 4)],
                              "titikShockDepan": {"jenis": "Atas", "diameterPipaBawaan": OWN_TUBE.get(motor, 0.038),
                                                  "adaBorgolBawaan": True, "borgolIkutAtas": False,
                                                  "borgolBawaan": [0, 0.2, 0]}})
        _set_child(front, {"name": "TitikShockDepan_Bawah", "position": [-LEG_X, 0, 0],
                           "titikShockDepan": {"jenis": "Bawah"}})
        _set_child(front, {"name": "TitikShockDepan_AsRoda", "position": [-LEG_X, 0, 0],
                           "titikShockDepan": {"jenis": "AsRoda"}})
    if motor == "Beat":
        plate = find_node(nodes, "Mount_Mounting")
        if plate:
            _set_child(plate, {"name": "Titik_MountingRangka", "position": [0, 0.04, 0.14]})


def write_all(root, write, read_json, write_json):
    for name, (length, coils, radius, wire) in sorted(SPRINGS.items()):
        write_json(os.path.join("Per", name + ".json"), spring(length, coils, radius, wire))
    for grade in bike_models.GRADES:
        write_json(os.path.join("Parts", "ShockBelakang", "SHOCKBELAKANG_%s.json" % grade), rear_shock(grade))
    for grade in ("STD", "CUSTOM"):
        relative = os.path.join("Parts", "ShockDepan", "SHOCKDEPAN_%s.json" % grade)
        doc = read_json(relative)
        stock_fork(doc["template"])
        write_json(relative, doc)
    write("Models/Motor/Borgol.gltf", brace_model().text())
    write_json(os.path.join("Parts", "ShockDepan", "SHOCKDEPAN_RACING.json"), leg_fork())
    folder = os.path.join(root, "MotorPrefabs")
    for file_name in sorted(os.listdir(folder)):
        if file_name.endswith(".json"):
            relative = os.path.join("MotorPrefabs", file_name)
            doc = read_json(relative)
            bike_markers(file_name[:-5], doc)
            write_json(relative, doc)
