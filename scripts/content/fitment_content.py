"""Placement content: markers and tap targets on the adjustable parts, the fit table,
the exhaust mount table and the foreign exhausts' source bikes."""

import json
import math
import os

# Part folders whose template root the player may move, and the size of its tap box.
ADJUSTABLE = {
    "SpionKiri": [0.14, 0.1, 0.14],
    "SpionKanan": [0.14, 0.1, 0.14],
    "LampuDepan": [0.2, 0.16, 0.12],
    "Biled": [0.14, 0.1, 0.1],
    "Stoplamp": [0.16, 0.1, 0.1],
    "Plat": [0.18, 0.12, 0.06],
    "CoverCVT": [0.12, 0.25, 0.4],
    "ExhaustPipe": [0.12, 0.12, 0.5],
    "VerticalExhaustPipe": [0.12, 0.12, 0.5],
    "BelowExhaustPipe": [0.12, 0.12, 0.5],
    "VExhaustPipeTrail": [0.12, 0.12, 0.5],
    "Silencer": [0.14, 0.14, 0.4],
}

BIKES = [("Beat", "BEAT"), ("JupiterZ", "JUPITERZ"), ("Cbr250rr", "CBR250RR"), ("RxKing", "RXKING")]

# The bikes the foreign exhausts were made for: (bike id, mount rotation in degrees, mount scale).
FOREIGN = {
    "VerticalExhaustPipe": ("SKUTIK_TEGAK", (-28.0, 0.0, 0.0), 1.15),
    "BelowExhaustPipe": ("BEBEK_BAWAH", (12.0, 0.0, 0.0), 0.9),
    "VExhaustPipeTrail": ("TRAIL_TINGGI", (-18.0, 0.0, 6.0), 1.05),
}


def quaternion(euler):
    """Euler degrees applied z, x, y (the engine's convention) as x, y, z, w."""
    x, y, z = (math.radians(a) * 0.5 for a in euler)
    qx = (math.sin(x), 0.0, 0.0, math.cos(x))
    qy = (0.0, math.sin(y), 0.0, math.cos(y))
    qz = (0.0, 0.0, math.sin(z), math.cos(z))

    def mul(a, b):
        ax, ay, az, aw = a
        bx, by, bz, bw = b
        return (aw * bx + ax * bw + ay * bz - az * by, aw * by - ax * bz + ay * bw + az * bx,
                aw * bz + ax * by - ay * bx + az * bw, aw * bw - ax * bx - ay * by - az * bz)

    q = mul(mul(qy, qx), qz)
    return {k: round(v, 6) for k, v in zip("xyzw", q)}


def mark_parts(root, read_json, write_json):
    for folder, size in sorted(ADJUSTABLE.items()):
        directory = os.path.join(root, "Parts", folder)
        if not os.path.isdir(directory):
            continue
        for file_name in sorted(os.listdir(directory)):
            if not file_name.endswith(".json"):
                continue
            relative = os.path.join("Parts", folder, file_name)
            doc = read_json(relative)
            template = doc["template"]
            template.pop("components", None)
            template["fitmentPart"] = True
            children = [c for c in template.get("children", []) if c.get("name") != "TapFitment"]
            children.append({"name": "TapFitment", "scale": size, "collider": "box", "trigger": True})
            template["children"] = children
            write_json(relative, doc)


def foreign_exhausts(read_json, write_json):
    for category, (bike, _, _) in sorted(FOREIGN.items()):
        relative = os.path.join("PartDatabases", category + ".json")
        doc = read_json(relative)
        for item in doc["items"]:
            item["compatibleBikeIds"] = [bike]
        write_json(relative, doc)


def tables(write_json):
    rows = []
    for motor, bike in BIKES:
        rows.append({"motor": motor, "id": bike, "tipe": "ExhaustPipe", "rot": quaternion((0, 0, 0)), "skala": 1})
    for category, (bike, euler, scale) in sorted(FOREIGN.items()):
        rows.append({"motor": "", "id": bike, "tipe": category, "rot": quaternion(euler), "skala": scale})
    write_json("KnalpotLintas.json", {"daftar": rows})
    write_json("DataPasPart.json", {"aktif": True, "daftar": [
        {"motorID": "BEAT", "slot": "SpionKiri", "partID": "SPIONKIRI_RACING",
         "geser": {"x": 0, "y": 0.02, "z": 0}, "putar": {"x": 0, "y": 0, "z": 0},
         "skala": {"x": 1.1, "y": 1.1, "z": 1.1}},
        {"motorID": "*", "slot": "Silencer", "partID": "SILENCER_RACING",
         "geser": {"x": 0, "y": 0, "z": -0.03}, "putar": {"x": 0, "y": 0, "z": 0}},
    ]})


def write_all(root, read_json, write_json):
    mark_parts(root, read_json, write_json)
    foreign_exhausts(read_json, write_json)
    tables(write_json)
    adjusters(root, read_json, write_json)


# --- Bushings and paddock stands -------------------------------------------------------------

# (folder, catalogue resource, no-bushing id, paint zone, [(id, name, price, pay, diamonds)]).
BUSHINGS = [
    ("Boshing", "Boshing/DataBoshing", "Boshing_TidakPakai", "BushingBelakang", [
        ("BOSHING_STD", "Bushing Belakang Standar", 0, 1, 0),
        ("BOSHING_RACING", "Bushing Belakang Racing", 2500, 0, 0),
        ("BOSHING_CUSTOM", "Bushing Belakang Custom", 7500, 2, 15)]),
    ("BushingDepan", "BushingDepan/DataBushingDepan", "BushingDepan_TidakPakai", "BushingDepan", [
        ("BUSHINGDEPAN_STD", "Bushing Depan Standar", 0, 1, 0),
        ("BUSHINGDEPAN_RACING", "Bushing Depan Racing", 2500, 0, 0),
        ("BUSHINGDEPAN_CUSTOM", "Bushing Depan Custom", 7500, 2, 15)]),
]

GRADE_COLOUR = {"STD": [0.75, 0.75, 0.78, 1], "RACING": [0.9, 0.25, 0.1, 1], "CUSTOM": [0.95, 0.75, 0.15, 1]}


def _item(part_id, name, price, pay, diamonds, template):
    item = {"id": part_id, "partName": name, "icon": "Ikon/%s" % part_id, "price": price, "caraBayar": pay,
            "hargaDiamond": diamonds}
    if template:
        item["jalurPrefab"] = template
    return item


def _bushing_template(part_id, zone, grade):
    """A spacer ring along the wheel axis (x) with its lock pieces: bolt, nut and axle."""
    colour = GRADE_COLOUR[grade]
    ring = {"name": "Model", "primitive": "Cylinder", "euler": [0, 0, 90], "scale": [0.085, 0.008, 0.085],
            "color": colour, "components": ["PaintablePart:" + zone]}
    bolt = {"name": part_id + "_Baut", "primitive": "Cylinder", "position": [0.012, 0, 0], "euler": [0, 0, 90],
            "scale": [0.022, 0.004, 0.022], "color": [0.2, 0.2, 0.22, 1]}
    nut = {"name": part_id + "_Mur", "primitive": "Cube", "position": [0.012, 0, 0], "scale": [0.008, 0.02, 0.02],
           "color": [0.3, 0.3, 0.32, 1]}
    axle = {"name": part_id + "_As", "primitive": "Cylinder", "position": [0.0, 0, 0], "euler": [0, 0, 90],
            "scale": [0.012, 0.02, 0.012], "color": [0.55, 0.55, 0.6, 1]}
    return {"template": {"name": part_id, "children": [ring, bolt, nut, axle]}}


def bushings(root, write_json):
    for folder, resource, none_id, zone, items in BUSHINGS:
        old = os.path.join(root, "PartDatabases", folder + ".json")
        if os.path.exists(old):
            # A listed database of the category would keep the built-in catalogue out.
            os.remove(old)
        none_template = "Parts/%s/%s" % (folder, none_id)
        write_json(none_template + ".json", {"template": {"name": none_id}})
        rows = [_item(none_id, "Tanpa Bushing", 0, 1, 0, none_template)]
        for part_id, name, price, pay, diamonds in items:
            grade = part_id.rsplit("_", 1)[1]
            template = "Parts/%s/%s" % (folder, part_id)
            write_json(template + ".json", _bushing_template(part_id, zone, grade))
            rows.append(_item(part_id, name, price, pay, diamonds, template))
        write_json(resource + ".json", {"category": folder, "items": rows})


# The swing arms' bushing sockets (part template root units), the bike model's one moved there.
ARM_SOCKETS = {"ARM_MATIC_RACING": [0.075, -0.32, -0.625], "ARM_MATIC_CUSTOM": [0.08, -0.32, -0.625]}


def arm_sockets(read_json, write_json):
    for part_id, position in sorted(ARM_SOCKETS.items()):
        relative = os.path.join("Parts", "Arm_Matic", part_id + ".json")
        doc = read_json(relative)
        children = [c for c in doc["template"].get("children", []) if c.get("name") != "Socket_Boshing"]
        children.append({"name": "Socket_Boshing", "position": position})
        doc["template"]["children"] = children
        write_json(relative, doc)
    relative = os.path.join("MotorPrefabs", "Beat.json")
    doc = read_json(relative)

    def drop(nodes):
        for node in nodes:
            node["children"] = [c for c in node.get("children", []) if c.get("name") != "Socket_Boshing"]
            drop(node["children"])
            if not node["children"]:
                node.pop("children")

    drop(doc["nodes"])
    write_json(relative, doc)


# Stand models shared by every bike ("Stand" catalogue) and sport paddocks.
STANDS = [("Paddock1", "Paddock Besi", 3000, 0, 0, [0.85, 0.1, 0.1, 1]),
          ("Paddock2", "Paddock Racing", 6000, 0, 0, [0.1, 0.35, 0.85, 1])]
# (bike id, stand, offset from the paddock mount, turn, lift angle or None, scale).
PADDOCK_ROWS = [("BEAT", "Paddock1", [0, 0, 0], 0, 3.0, 1.0), ("BEAT", "Paddock2", [0, 0, -0.02], 0, None, 0.95),
                ("JUPITERZ", "Paddock1", [0, 0, 0.02], 0, 3.0, 1.0), ("CBR250RR", "Paddock1", [0, 0.03, 0], 0, 4.0, 1.1),
                ("RXKING", "Paddock1", [0, 0, 0], 0, 2.5, 1.0)]
# The stand's foot below its origin, in its own units.
PADDOCK_FEET = [("Paddock1", -0.2), ("Paddock2", -0.2)]


def _stand_template(name, colour):
    """A rear lift stand: two uprights with cradles and a base bar along x; the lift is tinted."""
    cat = {"name": "Rangka_Warna", "primitive": "Cube", "position": [0, -0.19, 0], "scale": [0.42, 0.02, 0.04],
           "color": colour, "bahan": "Warna_Paddock"}
    kiri = {"name": "Tiang_Kiri", "primitive": "Cube", "position": [-0.2, -0.1, 0], "scale": [0.03, 0.18, 0.03],
            "color": colour, "bahan": "Warna_Paddock"}
    kanan = dict(kiri, name="Tiang_Kanan", position=[0.2, -0.1, 0])
    roda_kiri = {"name": "Roda_Kiri", "primitive": "Cylinder", "position": [-0.2, -0.185, -0.12],
                 "euler": [0, 0, 90], "scale": [0.03, 0.01, 0.03], "color": [0.1, 0.1, 0.1, 1]}
    roda_kanan = dict(roda_kiri, name="Roda_Kanan", position=[0.2, -0.185, -0.12])
    gagang = {"name": "Gagang", "primitive": "Cube", "position": [0, -0.17, -0.25], "scale": [0.025, 0.025, 0.5],
              "color": [0.15, 0.15, 0.15, 1]}
    return {"template": {"name": name, "children": [cat, kiri, kanan, roda_kiri, roda_kanan, gagang]}}


def paddocks(read_json, write_json):
    relative = os.path.join("PartDatabases", "Stand.json")
    doc = read_json(relative)
    ids = {name for name, *_ in STANDS}
    doc["items"] = [i for i in doc["items"] if i["id"] not in ids]
    for name, label, price, pay, diamonds, colour in STANDS:
        template = "Parts/Stand/" + name
        write_json(template + ".json", _stand_template(name, colour))
        doc["items"].append(_item(name, label, price, pay, diamonds, template))
    write_json(relative, doc)
    rows = []
    for bike, stand, offset, turn, lift, scale in PADDOCK_ROWS:
        row = {"motorID": bike, "paddock": stand, "geser": {"x": offset[0], "y": offset[1], "z": offset[2]},
               "putarY": turn, "aturMiring": lift is not None, "miring": lift or 0, "skala": scale}
        rows.append(row)
    write_json("PaddockPasData.json", {"daftar": rows,
                                       "kaki": [{"paddock": p, "bawah": b} for p, b in PADDOCK_FEET]})


# Sport paddocks fitted as parts in the bike's paddock mount (the "PaddockSport" slot).
SPORT_PADDOCKS = [("PaddockSport1", "Paddock Sport Merah", 4000, 0, 0, [0.8, 0.12, 0.1, 1]),
                  ("PaddockSport2", "Paddock Sport Hitam", 8000, 2, 10, [0.12, 0.12, 0.14, 1])]


def _paddock_sport_mount(nodes):
    """The sport paddock's own mount beside the bike's paddock mount, at its place: the stand hub
    puts the paddock mount's pieces away when another stand part is chosen."""
    for node in nodes:
        children = node.get("children", [])
        for child in children:
            if child.get("name") == "mountPointPaddock":
                child.pop("children", None)
                kept = [c for c in children if c.get("name") != "Mount_PaddockSport"]
                at = kept.index(child) + 1
                kept.insert(at, {"name": "Mount_PaddockSport", "position": list(child.get("position", [0, 0, 0]))})
                node["children"] = kept
                return True
        if _paddock_sport_mount(children):
            return True
    return False


def sport_paddocks(root, read_json, write_json):
    for file_name in ("PADDOCKSPORT_STD", "PADDOCKSPORT_RACING", "PADDOCKSPORT_CUSTOM"):
        old = os.path.join(root, "Parts", "PaddockSport", file_name + ".json")
        if os.path.exists(old):
            os.remove(old)
    items = []
    for name, label, price, pay, diamonds, colour in SPORT_PADDOCKS:
        template = "Parts/PaddockSport/" + name
        write_json(template + ".json", _stand_template(name, colour))
        items.append(_item(name, label, price, pay, diamonds, template))
    write_json(os.path.join("PartDatabases", "PaddockSport.json"), {"category": "PaddockSport", "items": items})
    folder = os.path.join(root, "MotorPrefabs")
    for file_name in sorted(os.listdir(folder)):
        if not file_name.endswith(".json"):
            continue  # the AI templates' folder
        relative = os.path.join("MotorPrefabs", file_name)
        doc = read_json(relative)
        _paddock_sport_mount(doc["nodes"])
        slots = [s for s in doc["slots"] if s.get("partType") != "PaddockSport"]
        slots.append({"slotName": "Paddock Sport", "partType": "PaddockSport", "mountPoint": "Mount_PaddockSport",
                      "cameraAngle": "Cam_Stand", "defaultPartID": "TidakPakai"})
        doc["slots"] = slots
        write_json(relative, doc)


def adjusters(root, read_json, write_json):
    sport_paddocks(root, read_json, write_json)
    bushings(root, write_json)
    arm_sockets(read_json, write_json)
    paddocks(read_json, write_json)
