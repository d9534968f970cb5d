"""Livery layers (hidden thin boxes that show a slot's picture) on the bike and
part templates, and the number-plate texts on every plate part. Idempotent:
layers already there are rewritten in place."""

import os

from template_nodes import edit_bikes, part_files, put_nodes

DARK = [0.15, 0.15, 0.17, 1]


def _layer(name, slot, position, scale):
    return {"name": name, "position": position, "scale": scale, "primitive": "Cube", "color": DARK,
            "active": False, "livery": {"type": slot, "materialIndex": 0}}


BIKE_LAYERS = {
    # Under the "Body" node (the fairing spans x +-0.15, y -0.21..0.32, about z +-0.55).
    "Body": [
        _layer("Livery_Body_Halus_Kiri", "Body_Halus", [-0.156, 0.08, -0.02], [0.006, 0.22, 0.72]),
        _layer("Livery_Body_Halus_Kanan", "Body_Halus", [0.156, 0.08, -0.02], [0.006, 0.22, 0.72]),
        _layer("Livery_Body_Kasar", "Body_Kasar", [0, -0.214, 0], [0.26, 0.006, 0.9]),
    ],
    # Under the floor mat (a scaled box): slightly above its top face.
    "Karpet": [_layer("Livery_Karpet", "Karpet", [0, 0.6, 0], [0.98, 0.3, 0.98])],
}

PART_LAYERS = {
    "SpakborDepan": [
        _layer("Livery_SpakborDepan_Kiri", "SpakborDepan", [-0.067, -0.62, 0.15], [0.003, 0.12, 0.45]),
        _layer("Livery_SpakborDepan_Kanan", "SpakborDepan", [0.067, -0.62, 0.15], [0.003, 0.12, 0.45]),
    ],
    "SpakborBelakang": [
        _layer("Livery_SpakborBelakang_Kiri", "SpakborBelakang", [-0.067, -0.1, -0.64], [0.003, 0.1, 0.4]),
        _layer("Livery_SpakborBelakang_Kanan", "SpakborBelakang", [0.067, -0.1, -0.64], [0.003, 0.1, 0.4]),
    ],
    "CoverCVT": [_layer("Livery_CVT", "CVT", [0.158, -0.1, -0.25], [0.004, 0.12, 0.3])],
    # The plate box is 0.15 x 0.1 with its back face at z -0.1.
    "Plat": [_layer("Livery_Plat_Nomor", "Plat_Nomor", [0, 0, -0.101], [0.15, 0.1, 0.002])],
}
# The plate's face behind the texts: white, as plates are (under the slot's layer).
PLATE_FACE = {"name": "MukaPlat", "position": [0, 0, -0.1005], "scale": [0.15, 0.1, 0.001], "primitive": "Cube",
              "color": [0.95, 0.95, 0.92, 1]}
SEAT_LAYER = _layer("Livery_Jok", "Jok", [0, 0.072, -0.01], [0.26, 0.004, 0.56])
PLATE_TEXTS = {"lebar": 0.15, "tinggi": 0.1, "posisi": [0, 0, -0.104], "euler": [0, 0, 0]}


def write(root, read_json, write_json):
    def add(node):
        if node.get("name") in BIKE_LAYERS:
            put_nodes(node.setdefault("children", []), BIKE_LAYERS[node["name"]])

    edit_bikes(root, read_json, write_json, add)
    for folder in sorted(os.listdir(os.path.join(root, "Parts"))):
        layers = PART_LAYERS.get(folder, [SEAT_LAYER] if folder.startswith("Jok") else None)
        if not layers:
            continue
        for relative in part_files(root, folder):
            doc = read_json(relative)
            template = doc.get("template", {})
            put_nodes(template.setdefault("children", []), layers)
            if folder == "Plat":
                put_nodes(template["children"], [PLATE_FACE])
                template["platNomer"] = dict(PLATE_TEXTS)
            write_json(relative, doc)
