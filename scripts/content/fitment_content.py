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
