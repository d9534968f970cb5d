"""Underbones, their brackets and gear levers: the part templates (primitive shapes), the
catalogues (the bracket catalogue is a resource of its own, registered by the game), the bracket
slot and the mounts on the underbone bikes, and the line-up table "UnderBoneLintas"."""

import math
import os

# Bikes with an underbone; the RX King's is a mirrored pair (one rail, its twin on the right).
UNDERBONE_BIKES = {"JupiterZ": "JUPITERZ", "RxKing": "RXKING"}
MIRRORED = {"RXKING"}
# The left-side mounts of the gear lever (bike model units); the bracket sits under the spine.
PERSNELING_MOUNT = [-0.15, 0.3, 0.1]
BREKET_MOUNT = [0, 0.29, 0.3]
UNDERBONE_MOUNT = [0, 0.55, 0]
# The garage's views of the underbone and the gear lever: from the bike's left, where the lever is.
CAMERA = {"Cam_Under_Bone": [-1.5, 0.75, 0.15], "Cam_Persneling": [-1.5, 0.75, 0.15]}
# The gear lever's socket inside an underbone, in the underbone's own units.
SOCKET = [round(PERSNELING_MOUNT[i] - UNDERBONE_MOUNT[i], 4) for i in range(3)]

# Line-up rows: (bike id, fitting turn in degrees about x, size against the shared reference).
LINEUP = [("JUPITERZ", 0.0, 1.0), ("RXKING", 6.0, 1.1), ("VARIO125", -8.0, 0.9)]

SILVER = [0.72, 0.72, 0.75, 1]
STEEL_BLUE = [0.15, 0.4, 0.9, 1]
GRAPHITE = [0.25, 0.25, 0.28, 1]
RED = [0.85, 0.15, 0.1, 1]
GOLD = [0.95, 0.75, 0.15, 1]
BLACK = [0.05, 0.05, 0.05, 1]

# (id, name, price, pay, diamonds, bikes, pair, colour, shape, socket)
UNDERBONES = [
    ("UnderBoneDefault_JUPITERZ", "Under Bone Jupiter Z", 0, 1, 0, ["JUPITERZ"], "Breket_UnderBoneDefault_JUPITERZ",
     STEEL_BLUE, "spine", True),
    ("UnderBoneDefault_RXKING", "Under Bone RX King", 0, 1, 0, ["RXKING"], "Breket_UnderBoneDefault_RXKING",
     GRAPHITE, "rail", True),
    ("UNDER_BONE_RACING", "Under Bone Racing", 2500, 0, 0, [], "Breket_UnderBone_Racing", RED, "spine", True),
    ("UNDER_BONE_CUSTOM", "Under Bone Custom", 7500, 2, 15, [], "", GOLD, "spine", False),
]
# (id, name, price, pay, diamonds, bikes, colour); the empty bracket has no shape.
BRACKETS = [
    ("TanpaBreket_UnderBone", "Tanpa Breket", 0, 1, 0, [], None),
    ("Breket_UnderBoneDefault_JUPITERZ", "Breket Jupiter Z", 0, 1, 0, ["JUPITERZ"], SILVER),
    ("Breket_UnderBoneDefault_RXKING", "Breket RX King", 0, 1, 0, ["RXKING"], GRAPHITE),
    ("Breket_UnderBone_Racing", "Breket Racing", 2500, 0, 0, ["JUPITERZ"], RED),
    ("Breket_UnderBone_Vario125", "Breket Hitam Vario 125", 1500, 0, 0, ["VARIO125"], BLACK),
    ("Breket_UnderBoneTebal_Vario125", "Breket Tebal Vario 125", 3000, 0, 0, ["VARIO125"], BLACK),
]
# (id, name, price, pay, diamonds, bikes, colour)
GEAR_LEVERS = [
    ("PersnelingDefault_JUPITERZ", "Persneling Jupiter Z", 0, 1, 0, ["JUPITERZ"], SILVER),
    ("PersnelingDefault_RXKING", "Persneling RX King", 0, 1, 0, ["RXKING"], GRAPHITE),
    ("PersnelingDefault_CBR250RR", "Persneling CBR250RR", 0, 1, 0, ["CBR250RR"], BLACK),
    ("PERSNELING_RACING", "Persneling Racing", 2500, 0, 0, ["JUPITERZ", "CBR250RR"], RED),
    ("PERSNELING_CUSTOM", "Persneling Custom", 7500, 2, 15, ["JUPITERZ", "CBR250RR"], GOLD),
]
GEAR_DEFAULTS = {"JUPITERZ": "PersnelingDefault_JUPITERZ", "RXKING": "PersnelingDefault_RXKING",
                 "CBR250RR": "PersnelingDefault_CBR250RR"}
# Files of the first catalogues, replaced by the ones above.
OLD_FILES = ["Parts/Under_Bone/UNDER_BONE_STD.json", "Parts/Persneling/PERSNELING_STD.json",
             "Parts/Breket_UnderBone/BREKET_UNDERBONE_STD.json", "Parts/Breket_UnderBone/BREKET_UNDERBONE_RACING.json",
             "Parts/Breket_UnderBone/BREKET_UNDERBONE_CUSTOM.json", "PartDatabases/Breket_UnderBone.json"]


def quaternion_x(degrees):
    half = math.radians(degrees) * 0.5
    return {"x": round(math.sin(half), 6), "y": 0.0, "z": 0.0, "w": round(math.cos(half), 6)}


def _item(part_id, name, price, pay, diamonds, bikes, template):
    item = {"id": part_id, "partName": name, "icon": "Ikon/%s" % part_id, "price": price, "caraBayar": pay,
            "hargaDiamond": diamonds}
    if bikes:
        item["compatibleBikeIds"] = list(bikes)
    if template:
        item["jalurPrefab"] = template
    return item


def _underbone_template(part_id, colour, shape, socket):
    """A spine under the body rising to the steering head, or one side rail of a pair, with an
    engine hanger."""
    x = -0.05 if shape == "rail" else 0.0
    width = 0.03 if shape == "rail" else 0.08
    children = [
        {"name": "Tulang", "primitive": "Cube", "position": [x, -0.23, 0.08], "euler": [-6, 0, 0],
         "scale": [width, 0.06, 0.55], "color": colour},
        {"name": "Leher", "primitive": "Cube", "position": [x, -0.06, 0.38], "euler": [-60, 0, 0],
         "scale": [width, 0.045, 0.36], "color": colour},
        {"name": "Gantungan", "primitive": "Cube", "position": [x, -0.29, -0.14], "euler": [10, 0, 0],
         "scale": [width, 0.12, 0.04], "color": colour},
    ]
    if socket:
        children.append({"name": "Socket_Persneling", "position": SOCKET})
    return {"template": {"name": part_id, "children": children}}


def _bracket_template(part_id, colour):
    children = []
    if colour:
        children = [
            {"name": "Plat", "primitive": "Cube", "position": [0, 0, 0], "scale": [0.12, 0.015, 0.07],
             "color": colour},
            {"name": "Kuping_Kiri", "primitive": "Cube", "position": [-0.055, -0.025, 0], "scale": [0.01, 0.05, 0.05],
             "color": colour},
            {"name": "Kuping_Kanan", "primitive": "Cube", "position": [0.055, -0.025, 0], "scale": [0.01, 0.05, 0.05],
             "color": colour},
        ]
    return {"template": {"name": part_id, "children": children}}


def _gear_template(part_id, colour):
    return {"template": {"name": part_id, "children": [
        {"name": "Poros", "primitive": "Cylinder", "euler": [0, 0, 90], "scale": [0.025, 0.015, 0.025],
         "color": GRAPHITE},
        {"name": "Tuas", "primitive": "Cube", "position": [-0.025, 0, 0.09], "scale": [0.015, 0.015, 0.18],
         "color": colour},
        {"name": "Injakan", "primitive": "Cylinder", "position": [-0.045, 0, 0.175], "euler": [0, 0, 90],
         "scale": [0.02, 0.025, 0.02], "color": BLACK},
    ]}}


def catalogues(root, write_json):
    for relative in OLD_FILES:
        path = os.path.join(root, relative)
        if os.path.exists(path):
            # A listed bracket database of the category would list its parts twice.
            os.remove(path)
    items = []
    for part_id, name, price, pay, diamonds, bikes, pair, colour, shape, socket in UNDERBONES:
        template = "Parts/Under_Bone/" + part_id
        write_json(template + ".json", _underbone_template(part_id, colour, shape, socket))
        item = _item(part_id, name, price, pay, diamonds, bikes, template)
        if pair:
            item["breketPasangan"] = pair
        items.append(item)
    write_json(os.path.join("PartDatabases", "Under_Bone.json"), {"category": "Under_Bone", "items": items})
    items = []
    for part_id, name, price, pay, diamonds, bikes, colour in BRACKETS:
        template = "Parts/Breket_UnderBone/" + part_id
        write_json(template + ".json", _bracket_template(part_id, colour))
        items.append(_item(part_id, name, price, pay, diamonds, bikes, template))
    write_json(os.path.join("UnderBoneBreket", "Database_BreketUnderBone.json"),
               {"category": "Breket_UnderBone", "items": items})
    items = []
    for part_id, name, price, pay, diamonds, bikes, colour in GEAR_LEVERS:
        template = "Parts/Persneling/" + part_id
        write_json(template + ".json", _gear_template(part_id, colour))
        items.append(_item(part_id, name, price, pay, diamonds, bikes, template))
    write_json(os.path.join("PartDatabases", "Persneling.json"), {"category": "Persneling", "items": items})
    write_json("UnderBoneLintas.json", {"baris": [{"motor": bike, "rot": quaternion_x(turn), "skala": scale}
                                                  for bike, turn, scale in LINEUP]})


def _find(nodes, name):
    for node in nodes:
        if node.get("name") == name:
            return node, nodes
        found = _find(node.get("children", []), name)
        if found:
            return found
    return None


def templates(root, read_json, write_json):
    for file_name in sorted(os.listdir(os.path.join(root, "MotorPrefabs"))):
        if not file_name.endswith(".json"):
            continue
        relative = os.path.join("MotorPrefabs", file_name)
        doc = read_json(relative)
        bike = doc["motorIDString"]
        slots = doc["slots"]
        gear = next((s for s in slots if s.get("partType") == "Persneling"), None)
        if gear is not None:
            gear["defaultPartID"] = GEAR_DEFAULTS[bike]
            found = _find(doc["nodes"], "Mount_Persneling")
            if found:
                found[0]["position"] = list(PERSNELING_MOUNT)
        if bike in UNDERBONE_BIKES.values():
            # The gear lever's socket comes with the underbone.
            found = _find(doc["nodes"], "Socket_Persneling")
            if found:
                found[1].remove(found[0])
            underbone, siblings = _find(doc["nodes"], "Mount_Under_Bone")
            siblings[:] = [n for n in siblings if n.get("name") != "Mount_Breket_UnderBone"]
            at = next(i for i, n in enumerate(siblings) if n.get("name") == "Mount_Under_Bone")
            siblings.insert(at + 1, {"name": "Mount_Breket_UnderBone", "position": list(BREKET_MOUNT)})
            slots[:] = [s for s in slots if s.get("partType") != "Breket_UnderBone"]
            at = next(i for i, s in enumerate(slots) if s.get("partType") == "Under_Bone")
            slot = slots[at]
            slot["defaultPartID"] = "UnderBoneDefault_" + bike
            for key in ("mirrorKiriKanan", "sumbuMirror", "offsetTengah"):
                slot.pop(key, None)
            if bike in MIRRORED:
                slot.update({"mirrorKiriKanan": True, "sumbuMirror": "X", "offsetTengah": 0})
            for name, position in sorted(CAMERA.items()):
                found = _find(doc["nodes"], name)
                if found:
                    found[0]["position"] = list(position)
            slots.insert(at + 1, {"slotName": "Breket Under Bone", "partType": "Breket_UnderBone",
                                  "mountPoint": "Mount_Breket_UnderBone", "cameraAngle": "Cam_Under_Bone",
                                  "defaultPartID": "Breket_UnderBoneDefault_" + bike})
        write_json(relative, doc)


def write_all(root, read_json, write_json):
    catalogues(root, write_json)
    templates(root, read_json, write_json)
