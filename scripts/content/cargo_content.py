"""Carried goods on the pillion: the five part databases under BarangBonceng/
(spare rim, silencer, rear shock and brake disc made from the bike parts'
own models, the cargo boxes and the lettered jerry can), the rail icon, and
the deflector slot with its camera point on the four bikes. Idempotent; run
alone or from make_content.py."""

import copy
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import pictures  # noqa: E402

GRADES = ["STD", "RACING", "CUSTOM"]
PRICES = {"STD": (0, 1, 0), "RACING": (2500, 0, 0), "CUSTOM": (7500, 2, 15)}
NAMES = {"STD": "Standar", "RACING": "Racing", "CUSTOM": "Custom"}

# Carried type -> (name shown, the bike part whose templates give the model).
SPARES = {
    "BoncengVelg": ("Velg Cadangan", "VelgBelakang"),
    "BoncengSilincer": ("Silincer Cadangan", "Silencer"),
    "BoncengShock": ("Shock Cadangan", "ShockBelakang"),
    "BoncengCakram": ("Cakram Cadangan", "BrakeDisc"),
}

BIKES = ["Beat", "Cbr250rr", "JupiterZ", "RxKing"]


def _item(part_id, name, prefab, grade="STD"):
    price, cara, diamond = PRICES[grade]
    return {"id": part_id, "partName": name, "icon": "", "price": price, "caraBayar": cara,
            "hargaDiamond": diamond, "jalurPrefab": prefab}


def _visual(node):
    """The drawn part of a template node: no colliders, paint zones, lookups or behaviours."""
    if "collider" in node or "find" in node:
        return None
    out = {k: copy.deepcopy(v) for k, v in node.items()
           if k not in ("children", "components", "shockAktif", "fitmentPart")}
    kids = [c for c in (_visual(c) for c in node.get("children", [])) if c]
    if kids:
        out["children"] = kids
    if "model" not in out and "primitive" not in out and not kids:
        return None
    return out


def _icon(size=64):
    # A crate with a strap: the rail's icon, white on transparent like the other rail icons.
    def pixel(x, y):
        inside = 10 <= x < size - 10 and 18 <= y < size - 10
        edge = inside and (x < 14 or x >= size - 14 or y < 22 or y >= size - 14)
        strap = inside and size // 2 - 3 <= x < size // 2 + 3
        handle = 24 <= x < size - 24 and 10 <= y < 18 and (x < 28 or x >= size - 28 or y < 13)
        return (255, 255, 255, 255) if edge or strap or handle else (0, 0, 0, 0)
    return pictures.png_bytes(size, size, pixel)


def write(root, read_json, write_json):
    for tipe, (label, sumber) in SPARES.items():
        items = []
        for grade in GRADES:
            part_id = "%s_%s" % (tipe.upper(), grade)
            src = read_json("Parts/%s/%s_%s.json" % (sumber, sumber.upper(), grade))["template"]
            template = {"name": part_id, "children": [c for c in (_visual(c) for c in src.get("children", [])) if c]}
            prefab = "BarangBonceng/Templat/%s" % part_id
            write_json(prefab + ".json", {"template": template})
            items.append(_item(part_id, "%s %s" % (label, NAMES[grade]), prefab, grade))
        write_json("BarangBonceng/DB_%s.json" % tipe, {"category": tipe, "items": items})

    items = [_item("BoncengBarang_TidakPakai", "Tidak Pakai", "BoncengBarang/Templat/BoncengBarang_TidakPakai"),
             _item("JERIGEN", "Jerigen", "BoncengBarang/Templat/JERIGEN")]
    boxes = {"STD": [0.55, 0.36, 0.2], "RACING": [0.9, 0.1, 0.1], "CUSTOM": [0.1, 0.4, 0.9]}
    for grade in GRADES:
        part_id = "BONCENGBARANG_" + grade
        prefab = "BarangBonceng/Templat/" + part_id
        write_json(prefab + ".json", {"template": {"name": part_id, "children": [
            {"name": "Kardus", "primitive": "Cube", "position": [0, 0.1, 0], "scale": [0.34, 0.2, 0.26],
             "color": boxes[grade] + [1]},
            {"name": "Tali", "primitive": "Cube", "position": [0, 0.1, 0], "scale": [0.345, 0.205, 0.04],
             "color": [0.12, 0.12, 0.12, 1]}]}})
        items.append(_item(part_id, "Kardus " + NAMES[grade], prefab, grade))
    write_json("BarangBonceng/DB_BoncengBarang.json", {"category": "BoncengBarang", "items": items})

    path = os.path.join(root, "BarangBonceng", "icon_boncengan.png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(_icon())

    # The pillion deflector's slot on every bike, framed from behind and above.
    for bike in BIKES:
        relative = "MotorPrefabs/%s.json" % bike
        doc = read_json(relative)
        if not any(s.get("partType") == "BoncengAngin" for s in doc["slots"]):
            doc["slots"].append({"slotName": "Bonceng Angin", "partType": "BoncengAngin",
                                 "mountPoint": "Mount_BoncengAngin", "cameraAngle": "Cam_BoncengAngin",
                                 "defaultPartID": "TidakPakai"})
        for node in doc["nodes"]:
            if node.get("name") == "CameraAngles":
                kids = node.setdefault("children", [])
                if not any(k.get("name") == "Cam_BoncengAngin" for k in kids):
                    kids.append({"name": "Cam_BoncengAngin", "position": [1.6, 1.2, -0.6]})
        write_json(relative, doc)


if __name__ == "__main__":
    import standalone

    standalone.run(write)
