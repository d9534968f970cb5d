"""Strippable body panels (the stripped-body style) on the bike templates: side
covers left and right sharing one id, a front cover and a tail cowl, each a box
with a tap trigger; one smooth-body livery layer and the seats' livery layers
are panels too. Idempotent: panels already there are rewritten in place."""

import os

from template_nodes import edit_bikes, part_files, put_nodes, visit_nodes

DARK = [0.2, 0.2, 0.23, 1]
ORANGE = [0.95, 0.5, 0.08, 1]
WHITE = [0.9, 0.9, 0.92, 1]


def _panel(name, position, scale, color, panel_id=None):
    return {"name": name, "position": [round(v, 4) for v in position], "scale": scale, "primitive": "Cube",
            "color": color, "collider": "box", "trigger": True,
            "trondol": {"id": panel_id} if panel_id else True}


def body_panels(length):
    """Panels under the "Body" node (the fairing spans x +-0.15, y -0.21..0.32, z +-0.55 of the length)."""
    return [
        _panel("Cover_Samping_Kiri", [-0.166, 0.06, -0.2 * length], [0.012, 0.18, round(0.4 * length, 4)], WHITE,
               "Cover_Samping"),
        _panel("Cover_Samping_Kanan", [0.166, 0.06, -0.2 * length], [0.012, 0.18, round(0.4 * length, 4)], WHITE,
               "Cover_Samping"),
        _panel("Tutup_Depan", [0, 0.12, 0.47 * length], [0.2, 0.28, 0.03], DARK),
        _panel("Tutup_Buntut", [0, 0.23, -0.47 * length], [0.2, 0.05, round(0.22 * length, 4)], ORANGE),
    ]


LIVERY_PANEL = "Livery_Body_Halus_Kiri"
SEAT_PANEL = "Livery_Jok"


def write(root, read_json, write_json):
    def add(node):
        if node.get("name") == "Body":
            put_nodes(node.setdefault("children", []), body_panels(node.get("length", 1.0)))
        if node.get("name") == LIVERY_PANEL:
            node["trondol"] = True

    edit_bikes(root, read_json, write_json, add)

    def mark(node):
        if node.get("name") == SEAT_PANEL:
            node["trondol"] = True

    for folder in sorted(os.listdir(os.path.join(root, "Parts"))):
        if not folder.startswith("Jok"):
            continue
        for relative in part_files(root, folder):
            doc = read_json(relative)
            visit_nodes([doc.get("template", {})], mark)
            write_json(relative, doc)
    # The racing frame sits behind the side covers.
    relative = os.path.join("PartDatabases", "Rangka.json")
    db = read_json(relative)
    for item in db.get("items", []):
        if item.get("id") == "RANGKA_RACING":
            item["trondolSaatPasang"] = ["Cover_Samping", "Tutup_Mesin"]
            item["pesanTrondol"] = ("Cover samping dilepas biar rangka racing kelihatan. "
                                    "Buka fitur <b>TRONDOL</b> lalu pulihkan.")
            item["pesanPasang"] = "Rangka racing terpasang."
    write_json(relative, db)
