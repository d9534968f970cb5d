"""Tape wraps and mirror flags: the two part databases with their templates,
the tape materials and handle material, the bikes' tape fit records and the
flags' cloth pictures; the lettered jerry can's template.
Idempotent; run alone or from make_content.py."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import pictures  # noqa: E402

KINDS = {
    "Fragile": {"color": [0.93, 0.62, 0.2, 1], "smoothness": 0.35},
    "Plastik": {"color": [0.86, 0.9, 0.95, 0.85], "smoothness": 0.8, "renderQueue": 3000},
    "Foil": {"color": [0.78, 0.8, 0.84, 1], "smoothness": 0.9, "metallic": 0.9},
    "Polisi": {"color": [0.95, 0.85, 0.1, 1], "smoothness": 0.4},
}

TAPES = [
    ("LAKBAN_LENGKAP", "Lakban Lengkap", 0),
    ("LAKBAN_LEHERAN", "Lakban Leheran", 1),
    ("LAKBAN_BAWAH", "Lakban Dek", 2),
]

FLAGS = [
    ("BENDERA_MERAHPUTIH", "Bendera Merah Putih", [1, 1, 1, 1], True),
    ("BENDERA_POLOS", "Bendera Polos", [0.1, 0.45, 0.9, 1], False),
]

FITS = {
    # The scooter: the pocket wraps the leg shield around the steering neck, the floor the step board.
    "BEAT": {
        "kantongPusat": {"x": 0, "y": 0.8, "z": 0.6},
        "kantongAtas": {"x": 0, "y": 1, "z": 0.25},
        "kantongLebar": 0.36, "kantongTebal": 0.26, "kantongTinggi": 0.44,
        "profilBawah": {"x": 0.8, "y": 0.85}, "profilAtas": {"x": 1.0, "y": 1.0},
        "jalurRel": [{"x": 0.13, "y": 0.5, "z": 0.42}, {"x": 0.14, "y": 0.44, "z": 0.25},
                     {"x": 0.14, "y": 0.43, "z": 0.0}, {"x": 0.13, "y": 0.47, "z": -0.2}],
        "tambahLebar": 0.04, "atasRel": 0.06, "bawahRel": 0.05, "tengahX": 0,
        "namaRangka": "Mount_Rangka", "trondol": ["Tutup_Depan", "Karpet"], "meterKeLokal": 1,
    },
    # The underbone: a sliced floor along the frame's spine.
    "JUPITERZ": {
        "kantongPusat": {"x": 0, "y": 0.86, "z": 0.5},
        "kantongAtas": {"x": 0, "y": 1, "z": 0.3},
        "kantongLebar": 0.3, "kantongTebal": 0.24, "kantongTinggi": 0.36,
        "jalurRel": [{"x": 0.1, "y": 0.7, "z": 0.4}, {"x": 0.1, "y": 0.55, "z": 0.1},
                     {"x": 0.1, "y": 0.6, "z": -0.2}],
        "namaRangka": "Mount_Rangka", "trondol": ["Tutup_Depan"], "meterKeLokal": 1,
        "lantaiIrisan": [
            {"pusat": {"x": 0, "y": 0.7, "z": 0.4}, "r": [0.12, 0.1, 0.08, 0.1, 0.12, 0.1, 0.08, 0.1]},
            {"pusat": {"x": 0, "y": 0.56, "z": 0.12}, "r": [0.13, 0.11, 0.09, 0.11, 0.13, 0.11, 0.09, 0.11]},
            {"pusat": {"x": 0, "y": 0.6, "z": -0.2}, "r": [0.12, 0.1, 0.08, 0.1, 0.12, 0.1, 0.08, 0.1]},
        ],
    },
}


# The jerry can: a red can with a cap and handle; its label faces the bike's right (+x), where
# the garage looks from. The label quad's texture coordinates span the writable area.
JERIGEN = {
    "name": "JERIGEN",
    "children": [
        {"name": "Badan", "primitive": "Cube", "position": [0, 0.14, 0], "scale": [0.12, 0.28, 0.22], "color": [0.78, 0.1, 0.08, 1]},
        {"name": "Tutup", "primitive": "Cylinder", "position": [0, 0.295, 0.07], "scale": [0.04, 0.015, 0.04],
         "color": [0.12, 0.12, 0.12, 1]},
        {"name": "Pegangan", "primitive": "Cube", "position": [0, 0.3, -0.04], "scale": [0.03, 0.03, 0.1],
         "color": [0.7, 0.09, 0.07, 1]},
    ],
    "jerigenTeks": {
        "font": ["Spidol", "Tegas", "Gaul"],
        "label": {"position": [0.0605, 0.14, 0], "euler": [0, -90, 0], "scale": [0.19, 0.23, 1],
                  "color": [0.93, 0.9, 0.82, 1]},
    },
}


def _item(part_id, name, prefab):
    return {"id": part_id, "partName": name, "icon": "", "price": 0, "caraBayar": 1, "hargaDiamond": 0,
            "jalurPrefab": prefab}


def _flag_picture(size=64):
    def pixel(x, y):
        return (220, 30, 40, 255) if y < size // 2 else (245, 245, 245, 255)
    return pictures.png_bytes(size, size // 2 * 2, pixel)


def write(root, read_json, write_json):
    del read_json
    items = [_item("Lakban_TidakPakai", "Tidak Pakai", "BungkusLakban/Templat/Lakban_TidakPakai")]
    write_json("BungkusLakban/Templat/Lakban_TidakPakai.json", {"template": {"name": "Lakban_TidakPakai"}})
    for part_id, name, bagian in TAPES:
        prefab = "BungkusLakban/Templat/" + part_id
        items.append(_item(part_id, name, prefab))
        write_json(prefab + ".json", {"template": {"name": part_id, "bungkusLakban": {"bagian": bagian}}})
    write_json("BungkusLakban/DataBungkusLakban.json", {"category": "BungkusLakban", "items": items})
    for kind, mat in KINDS.items():
        write_json("BungkusLakban/Mat/LB_%s.json" % kind, mat)
    write_json("BungkusLakban/Mat/LB_Pegangan.json", {"shader": "Unlit Transparent", "color": [1, 0.78, 0.1, 0.85]})
    for bike, fit in FITS.items():
        write_json("BungkusLakban/Pas/%s.json" % bike, fit)

    # The can and the empty cargo part; the cargo database (cargo_content.py) lists them.
    write_json("BoncengBarang/Templat/BoncengBarang_TidakPakai.json",
               {"template": {"name": "BoncengBarang_TidakPakai"}})
    write_json("BoncengBarang/Templat/JERIGEN.json", {"template": JERIGEN})

    items = [_item("BenderaSpion_TidakPakai", "Tidak Pakai", "BenderaSpion/Templat/BenderaSpion_TidakPakai")]
    write_json("BenderaSpion/Templat/BenderaSpion_TidakPakai.json",
               {"template": {"name": "BenderaSpion_TidakPakai"}})
    for part_id, name, color, picture in FLAGS:
        prefab = "BenderaSpion/Templat/" + part_id
        items.append(_item(part_id, name, prefab))
        write_json(prefab + ".json", {"template": {"name": part_id, "children": [
            {"name": "Kain", "kainBendera": {"lebar": 0.16, "tinggi": 0.1, "tiang": 0.26, "warna": color}}]}})
        if picture:
            path = os.path.join(root, "BenderaSpion", "Tekstur", part_id + ".png")
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(_flag_picture())
    write_json("BenderaSpion/DataBenderaSpion.json", {"category": "BenderaSpion", "items": items})


if __name__ == "__main__":
    import json

    ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", "content"))

    def _write_json(relative, doc):
        path = os.path.join(ROOT, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(json.dumps(doc, indent=1) + "\n")

    write(ROOT, None, _write_json)
