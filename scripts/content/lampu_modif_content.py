"""The lamp parts' templates: the LED-matrix tail lamp and the bi-LED headlights, their meshes
and the components (with settings) that drive them, and the bi-LED iris atlas picture."""

import math
import os

import pictures

DARK = [0.05, 0.05, 0.06, 1]
SCREEN = [0.02, 0.02, 0.02, 1]
PREFIX = ("SL_", "BL_")


def _cube(name, position, scale, color=DARK, primitive="Cube", euler=None):
    node = {"name": name, "position": [round(v, 4) for v in position], "primitive": primitive,
            "scale": [round(v, 4) for v in scale], "color": color}
    if euler:
        node["euler"] = euler
    return node


def _own(doc):
    """The template with the nodes and components written here taken out again."""
    t = doc["template"]
    t["children"] = [n for n in t.get("children", []) if not n.get("name", "").startswith(PREFIX)]
    t.pop("components", None)
    return t


def stoplamp(read_json, write_json):
    relative = os.path.join("Parts", "Stoplamp", "STOPLAMP_RACING.json")
    doc = read_json(relative)
    t = _own(doc)
    nodes = [
        _cube("SL_Rem_Kiri", [-0.1, 0.0, -0.02], [0.07, 0.025, 0.01], [0.35, 0.03, 0.03, 1]),
        _cube("SL_Rem_Kanan", [0.1, 0.0, -0.02], [0.07, 0.025, 0.01], [0.35, 0.03, 0.03, 1]),
        _cube("SL_DRL", [0, 0.022, -0.02], [0.24, 0.008, 0.01], [0.4, 0.45, 0.5, 1]),
        _cube("SL_Layar_Rumah", [0, -0.085, -0.012], [0.32, 0.15, 0.02]),
        _cube("SL_Layar", [0, -0.085, -0.0225], [0.3, 0.138, 1], SCREEN, primitive="Quad"),
    ]
    kiri, kanan = [], []
    for i in range(3):
        x = 0.16 + 0.018 * i
        nodes.append(_cube("SL_Sein_Kiri%d" % (i + 1), [-x, 0.0, -0.02], [0.014, 0.02, 0.01]))
        nodes.append(_cube("SL_Sein_Kanan%d" % (i + 1), [x, 0.0, -0.02], [0.014, 0.02, 0.01]))
        kiri.append("SL_Sein_Kiri%d" % (i + 1))
        kanan.append("SL_Sein_Kanan%d" % (i + 1))
    t["children"].extend(nodes)
    t["components"] = [{"kind": "StoplampModif", "settings": {
        "remRenderers": ["SL_Rem_Kiri", "SL_Rem_Kanan"],
        "drlRenderer": "SL_DRL",
        "seinKiri": kiri,
        "seinKanan": kanan,
        "layarRenderer": "SL_Layar",
        # Our lights have no tone curve: at 4 the screen's dim red would glow as bright as its marks.
        "layarIntensitas": 1.5,
    }}]
    write_json(relative, doc)


def _side(side, sign, prefix, ring=8):
    """A projector side: the lens and its ring of segments."""
    cx = 0.055 * sign
    children = [_cube("%sLensa%s" % (prefix, side), [cx, 0, 0.004], [0.034, 0.004, 0.034], [0.2, 0.22, 0.26, 1],
                      primitive="Cylinder", euler=[90, 0, 0])]
    names = []
    for i in range(ring):
        a = 2 * math.pi * i / ring
        name = "%sCincin%s%d" % (prefix, side, i + 1)
        children.append(_cube(name, [cx + 0.027 * math.sin(a) * sign, 0.027 * math.cos(a), 0.006],
                              [0.011, 0.011, 0.005], [0.2, 0.22, 0.26, 1]))
        names.append(name)
    return children, names


def _stock_names(side):
    return ["Alis%s%d" % (side, i + 1) for i in range(5)] + ["Sirip%s%d" % (side, i + 1) for i in range(2)]


def _biled_base(name, color):
    relative = os.path.join("Parts", "Biled", name + ".json")
    doc = read_json_cache[0](relative)
    t = _own(doc)
    for node in t["children"]:
        if node.get("name") == "Model":
            node.update({"position": [0, -0.15, 0.16], "scale": [0.24, 0.085, 0.05], "primitive": "Cube",
                         "color": color})
    return relative, doc, t


read_json_cache = [None]


def biled_racing(write_json):
    relative, doc, t = _biled_base("BILED_RACING", DARK)
    unit = {"name": "BL_Unit", "position": [0, -0.15, 0.186], "children": []}
    kiri, ring_kiri = _side("Kiri", -1, "BL_")
    kanan, ring_kanan = _side("Kanan", 1, "BL_")
    unit["children"].extend(kiri + kanan)
    line = []
    for i in range(6):
        x = -0.1 + 0.04 * i
        name = "BL_Garis%d" % (i + 1)
        unit["children"].append(_cube(name, [x, 0.038, 0.004], [0.036, 0.007, 0.005], [0.3, 0.3, 0.32, 1]))
        line.append("BL_Unit/" + name)
    follow = []
    for i, x in enumerate((-0.112, 0.112)):
        name = "BL_Ikut%d" % (i + 1)
        unit["children"].append(_cube(name, [x, 0.02, 0.004], [0.008, 0.02, 0.005], [0.3, 0.3, 0.32, 1]))
        follow.append("BL_Unit/" + name)
    # The second lens below the pair copies the left lens as it is lit.
    second = _cube("BL_LensaKedua", [0, -0.024, 0.004], [0.02, 0.003, 0.02], [0.2, 0.22, 0.26, 1],
                   primitive="Cylinder", euler=[90, 0, 0])
    second["components"] = [{"kind": "BiledIkutLensa", "settings": {"sumber": "../BL_LensaKiri"}}]
    unit["children"].append(second)
    t["children"].append(unit)
    t["components"] = [
        {"kind": "BiledModif", "settings": {
            "gantiKiri": True, "gantiKanan": True,
            "cincinKiri": ["BL_Unit/" + n for n in ring_kiri],
            "cincinKanan": ["BL_Unit/" + n for n in ring_kanan],
            "lensaKiri": "BL_Unit/BL_LensaKiri", "lensaKanan": "BL_Unit/BL_LensaKanan",
            "bawaanKiri": _stock_names("Kiri"), "bawaanKanan": _stock_names("Kanan"),
            "bawaanDuaSisi": ["Lampu_Utama_Glow"],
        }},
        {"kind": "BiledGarisAnimator", "settings": {"urut": line, "ikut": follow}},
    ]
    write_json(relative, doc)


def biled_custom(write_json):
    relative, doc, t = _biled_base("BILED_CUSTOM", [0.12, 0.12, 0.14, 1])
    unit = {"name": "BL_Unit", "position": [0, -0.15, 0.186], "children": []}
    for name, z in (("BL_LayarA", 0.004), ("BL_LayarB", 0.005)):
        for side, x in (("Kiri", -0.055), ("Kanan", 0.055)):
            node = _cube("%s%s" % (name, side), [x, 0, z], [0.06, 0.06, 1], [0.3, 0.3, 0.3, 1], primitive="Quad",
                         euler=[0, 180, 0])
            node["petaLampu"] = "Textures/BiledIris"
            unit["children"].append(node)
    t["children"].append(unit)
    t["components"] = [
        {"kind": "BiledSharinganAnimator", "settings": {"layarA": "BL_Unit/BL_LayarAKiri",
                                                        "layarB": "BL_Unit/BL_LayarBKiri"}},
    ]
    # The right screen pair runs its own programme on the same atlas.
    right = {"name": "BL_Kanan", "position": [0, 0, 0], "children": [],
             "components": [{"kind": "BiledSharinganAnimator", "settings": {
                 "layarA": "../BL_Unit/BL_LayarAKanan", "layarB": "../BL_Unit/BL_LayarBKanan"}}]}
    t["children"].append(right)
    # The shield fit: the part's sequential signals move onto the bike's front shield.
    signals = {}
    for side, sign in (("Kiri", -1), ("Kanan", 1)):
        piece = {"name": "BL_Sein%s" % side, "position": [0, -0.15, 0.18], "children": []}
        names = []
        for i in range(3):
            name = "BL_Sein%s%d" % (side, i + 1)
            piece["children"].append(_cube(name, [sign * 0.02 * i, 0, 0], [0.018, 0.012, 0.006], [0.3, 0.3, 0.32, 1]))
            names.append("BL_Sein%s/%s" % (side, name))
        t["children"].append(piece)
        signals[side] = names
    t["components"].append({"kind": "BiledMioSporty", "settings": {
        "seinObjek": ["BL_SeinKiri", "BL_SeinKanan"],
        "seinPos": [[-0.07, -0.03, 0.012], [0.07, -0.03, 0.012]],
        "seinRot": [[0, 0, 0], [0, 0, 0]],
        "seinSkala": [[1, 1, 1], [1, 1, 1]],
        "seinKiri": signals["Kiri"],
        "seinKanan": signals["Kanan"],
        "mountKepala": "Mount_Kepala_Motor",
    }})
    write_json(relative, doc)


# Bikes with a front shield and a stock lamp cover on it, which the shield-fitting bi-LED replaces.
SHIELD_BIKES = {"Beat": [0, 0.12, 0.49]}


def shields(read_json, write_json):
    for motor, position in sorted(SHIELD_BIKES.items()):
        relative = os.path.join("MotorPrefabs", motor + ".json")
        doc = read_json(relative)

        def visit(nodes):
            for node in nodes:
                if node.get("name") == "Body":
                    children = [c for c in node.get("children", []) if c.get("name") not in ("Body_Tameng",
                                                                                          "lampdepan.001")]
                    children.append({"name": "Body_Tameng", "position": position})
                    children.append(_cube("lampdepan.001", [position[0], position[1] + 0.04, position[2] + 0.005],
                                          [0.12, 0.04, 0.02], [0.85, 0.85, 0.8, 1]))
                    node["children"] = children
                visit(node.get("children", []))

        visit(doc.get("nodes", []))
        write_json(relative, doc)


def iris_atlas(cell=64):
    """A 4 x 4 atlas of iris pictures: a red disc with a dark pupil and one to sixteen tomoe marks or spokes."""
    size = 4 * cell

    def pixel(x, y):
        k = (y // cell) * 4 + (x // cell)
        u = ((x % cell) + 0.5) / cell * 2 - 1
        v = ((y % cell) + 0.5) / cell * 2 - 1
        r = math.hypot(u, v)
        if r > 0.96:
            return (0, 0, 0, 255)
        if r > 0.9:
            return (20, 0, 0, 255)
        a = math.atan2(v, u)
        marks = 1 + k % 8
        if k < 8:
            # Comma marks on a ring around the pupil.
            for m in range(marks):
                c = 2 * math.pi * m / marks
                du, dv = u - 0.5 * math.cos(c), v - 0.5 * math.sin(c)
                if math.hypot(du, dv) < 0.13:
                    return (10, 0, 0, 255)
        else:
            # Spokes out of the pupil.
            w = (a * marks / (2 * math.pi)) % 1.0
            if 0.3 < r < 0.85 and w < 0.22:
                return (15, 0, 0, 255)
        if r < 0.2:
            return (5, 0, 0, 255)
        if abs(r - 0.5) < 0.02:
            return (90, 0, 0, 255)
        shade = int(200 + 55 * (1 - r))
        return (min(255, shade), 20, 25, 255)

    return pictures.png_bytes(size, size, pixel)


def write_all(root, write, read_json, write_json):
    read_json_cache[0] = read_json
    write("Textures/BiledIris.png", iris_atlas())
    stoplamp(read_json, write_json)
    biled_racing(write_json)
    biled_custom(write_json)
    shields(read_json, write_json)
