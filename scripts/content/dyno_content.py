"""The dyno room's set, its materials and smoke, and the lobby door icons.

The set is built to the measures the room's fitting relies on: 1.24 m from the
rear to the front wheel marker, the roof at 2.95 m, the clamp's front bar 0.18 m
high against a 0.28 m tyre and its side plates 0.22 m high around a 0.12 m tyre.
Its origin is the rear wheel's contact point, +z runs toward the front wheel,
+x is the bike's right; the tuner stands on the left."""

import math

import pictures

SET = "DynoRuang/DynoRuang"
LANTAI = [0.11, 0.115, 0.125, 1]
DINDING = [0.2, 0.215, 0.24, 1]
BESI = [0.18, 0.19, 0.21, 1]
KUNING = [1.0, 0.72, 0.05, 1]
KARET = [0.08, 0.08, 0.09, 1]
LAYAR = [0.04, 0.07, 0.1, 1]

RODA = 1.24          # between the wheel markers
ATAP = 2.95
PALANG = 0.18        # clamp bar height
BAN = 0.28           # tyre radius the bar is modelled against
LANTAI_Y = -0.3      # the room's floor: the rig is a platform the bike stands on
SETENGAH_BAN = 0.06  # half the tyre width the plates sit round
PELAT = 0.22         # side plate height


def kotak(nama, pos, skala, warna, **lain):
    node = {"name": nama, "position": [round(v, 4) for v in pos], "primitive": "Cube",
            "scale": [round(v, 4) for v in skala], "color": warna}
    node.update(lain)
    return node


def tabung(nama, pos, skala, warna, euler=None):
    node = {"name": nama, "position": [round(v, 4) for v in pos], "primitive": "Cylinder",
            "scale": [round(v, 4) for v in skala], "color": warna}
    if euler:
        node["euler"] = euler
    return node


def titik(nama, pos):
    return {"name": nama, "position": [round(v, 4) for v in pos]}


def penjepit():
    """The front-wheel clamp at the front marker: a bar ahead of the tyre and two plates."""
    kontak = math.sqrt(BAN * BAN - (BAN - PALANG) ** 2)
    return {"name": "Dyno_Penjepit", "position": [0, 0, RODA], "children": [
        kotak("Penjepit_Depan", [0, PALANG, kontak + 0.03], [0.3, 0.06, 0.06], KUNING),
        kotak("Penjepit_Kiri", [-(SETENGAH_BAN + 0.01), PELAT / 2, 0], [0.02, PELAT, 0.34], KUNING),
        kotak("Penjepit_Kanan", [SETENGAH_BAN + 0.01, PELAT / 2, 0], [0.02, PELAT, 0.34], KUNING),
        kotak("Penjepit_Dasar", [0, 0.01, 0], [0.3, 0.02, 0.5], BESI),
    ]}


def dinding(nama, pos, skala, warna, bahan, panggang=True, **lain):
    """A wall, roof or floor piece: it casts no shadow, so the key light reaches inside, and
    it stands still, so the room's light on it is baked once ("panggang"; not the lamp panels,
    which glow by themselves)."""
    if panggang:
        lain["panggang"] = True
    return kotak(nama, pos, skala, warna, bahan=bahan, bayangan=False, **lain)


def ruang():
    """The shell, floor, rig, fan, desk with monitor and laptop, and the markers."""
    tz = RODA / 2
    anak = [
        # The camera's allowed volume: a box seen only from inside (so never drawn), shrunk by
        # half its size when read; its walls are the pieces below.
        kotak("Ruang_Statis", [0, 1.2, tz], [10.0, 4.4, 12.0], DINDING, bahan="Dinding_Dalam", bayangan=False),
        dinding("Ruang_Lantai", [0, LANTAI_Y - 0.01, tz], [7.0, 0.02, 8.0], LANTAI, "Lantai", materi="DynoRuang/Lantai"),
        dinding("Dinding_Kiri", [-3.5, (ATAP + LANTAI_Y) / 2, tz], [0.05, ATAP - LANTAI_Y, 8.0], DINDING, "Dinding"),
        dinding("Dinding_Kanan", [3.5, (ATAP + LANTAI_Y) / 2, tz], [0.05, ATAP - LANTAI_Y, 8.0], DINDING, "Dinding"),
        dinding("Dinding_Depan", [0, (ATAP + LANTAI_Y) / 2, tz + 4.0], [7.0, ATAP - LANTAI_Y, 0.05], DINDING, "Dinding"),
        dinding("Dinding_Belakang", [0, (ATAP + LANTAI_Y) / 2, tz - 4.0], [7.0, ATAP - LANTAI_Y, 0.05], DINDING,
                "Dinding"),
        dinding("Atap", [0, ATAP + 0.02, tz], [7.0, 0.04, 8.0], [0.22, 0.23, 0.25, 1], "Atap"),
        kotak("Pojok_Ban", [2.6, LANTAI_Y + 0.35, 3.6], [1.0, 0.7, 0.5], KARET, materi="DynoRuang/Ban_Tumpuk"),
        dinding("Lampu_Panel0", [0.95, ATAP - 0.03, tz], [0.3, 0.03, 1.2], [1, 1, 0.95, 1], "Lampu_Atap", panggang=False),
        dinding("Lampu_Panel1", [-0.65, ATAP - 0.03, tz], [0.3, 0.03, 1.2], [1, 1, 0.95, 1], "Lampu_Atap", panggang=False),
        # The rig: a platform up to the bike's wheels, open round the roller under the rear wheel.
        kotak("Dyno_Rangka", [0, LANTAI_Y / 2, (0.22 + RODA + 0.5) / 2], [0.8, -LANTAI_Y, RODA + 0.5 - 0.22], BESI),
        kotak("Dyno_RangkaBelakang", [0, LANTAI_Y / 2, -0.51], [0.8, -LANTAI_Y, 0.58], BESI),
        kotak("Dyno_Lis", [0, 0.002, 0.23], [0.8, 0.004, 0.02], KUNING),
        kotak("Dyno_LisBelakang", [0, 0.002, -0.23], [0.8, 0.004, 0.02], KUNING),
        tabung("Dyno_Drum", [0, -0.13, 0], [0.32, 0.35, 0.32], [0.75, 0.76, 0.78, 1], euler=[0, 0, 90]),
        kotak("Dyno_Pit", [0, LANTAI_Y + 0.01, 0], [0.8, 0.02, 0.44], KARET),
        kotak("Dyno_Tali", [0, 0.5, 0.4], [0.02, 1.0, 0.02], KUNING),
        penjepit(),
        # The fan blowing on the front of the bike.
        kotak("Kipas_Kaki", [0, (LANTAI_Y + 0.25) / 2, RODA + 0.95], [0.1, 0.25 - LANTAI_Y, 0.1], BESI),
        {"name": "Kipas", "position": [0, 0.55, RODA + 0.9], "children": [
            kotak("Kipas_Rumah", [0, 0, 0.05], [0.7, 0.7, 0.1], BESI),
            {"name": "Kipas_Baling", "position": [0, 0, -0.02], "children": [
                kotak("Baling%d" % i, [0, 0, 0], [0.6, 0.1, 0.02], [0.5, 0.5, 0.52, 1], euler=[0, 0, i * 60])
                for i in range(3)]},
        ]},
        # The tuner's desk on the left with the laptop; the big monitor on the left wall.
        kotak("Meja", [-1.6, LANTAI_Y + 0.75, 0.8], [0.7, 0.05, 1.2], BESI),
        kotak("Meja_Kaki", [-1.6, LANTAI_Y + 0.37, 0.8], [0.6, 0.72, 1.1], [0.25, 0.26, 0.28, 1]),
        # The screens are thin panes: their canvases lie 4 mm in front of the pane's centre.
        kotak("Bingkai_Monitor", [-3.462, 1.7, tz], [0.02, 0.72, 1.24], BESI),
        kotak("Layar_Monitor", [-3.445, 1.7, tz], [0.006, 0.68, 1.2], LAYAR),
        kotak("Layar_Laptop", [-1.55, LANTAI_Y + 0.92, 0.8], [0.006, 0.22, 0.36], LAYAR, euler=[0, 0, -15]),
        kotak("Layar_Pengendara", [0, 1.05, RODA + 0.35], [0.24, 0.12, 0.006], LAYAR),
        # Which way the wall monitor and the laptop face (toward the room and the tuner).
        titik("Arah_Layar_Monitor", [-3.0, 1.7, tz]),
        titik("Arah_Layar_Laptop", [-1.25, LANTAI_Y + 1.0, 0.8]),
        titik("Titik_RodaBelakang", [0, 0, 0]),
        titik("Titik_RodaDepan", [0, 0, RODA]),
        titik("Titik_Tuner", [-1.0, LANTAI_Y, 0.8]),
        titik("Titik_Kamera", [2.2, 1.45, -0.9]),
        titik("Titik_Corong", [0.25, 0.33, -0.75]),
    ]
    return {"nodes": anak}


def ikon(warna, gambar):
    """A square icon: a rounded badge in the colour with a white glyph drawn by `gambar`(u, v)."""
    size = 96

    def pixel(x, y):
        u = (x + 0.5) / size * 2 - 1
        v = 1 - (y + 0.5) / size * 2
        r = max(abs(u), abs(v))
        if r > 0.96:
            return (0, 0, 0, 0)
        if gambar(u, v):
            return (255, 255, 255, 255)
        return (int(warna[0] * 255), int(warna[1] * 255), int(warna[2] * 255), 255)
    return pictures.png_bytes(size, size, pixel)


def glyph_dyno(u, v):
    # A roller under a wheel: a ring above a bar.
    d = math.hypot(u, v + 0.1)
    return 0.42 < d < 0.58 or (abs(v - 0.62) < 0.08 and abs(u) < 0.6)


def glyph_studio(u, v):
    # A camera: a body with a lens.
    body = abs(u) < 0.62 and -0.38 < v < 0.42
    lens = math.hypot(u, v - 0.02) < 0.24
    top = abs(u + 0.2) < 0.2 and -0.55 < v <= -0.38
    return (body and not lens) or top


def glyph_modif(u, v):
    # A spanner: a bar with an open ring at one end.
    bar = abs(u + v) < 0.18 and -0.55 < u < 0.45
    ring = 0.16 < math.hypot(u - 0.45, v + 0.45) < 0.36 and not (u > 0.45 and v < -0.45)
    return bar or ring


def glyph_toko(u, v):
    # A shopping bag.
    bag = abs(u) < 0.5 and -0.2 < v < 0.6
    handle = 0.18 < math.hypot(u, v + 0.2) < 0.3 and v < -0.2
    return bag or handle


def glyph_mobil(u, v):
    # A car from the side: a body, a cabin and two wheels.
    body = abs(u) < 0.72 and -0.05 < v < 0.3
    cabin = abs(u + 0.05) < 0.38 and -0.4 < v <= -0.05
    wheel = any(math.hypot(u - x, v - 0.38) < 0.17 for x in (-0.42, 0.42))
    return body or cabin or wheel


def asap(size=64):
    """A soft round puff for the smoke and flames."""
    def pixel(x, y):
        dx = (x + 0.5) / size * 2 - 1
        dy = (y + 0.5) / size * 2 - 1
        r = min(1.0, math.sqrt(dx * dx + dy * dy))
        return (255, 255, 255, 255 * (1 - r) ** 1.5)
    return pictures.png_bytes(size, size, pixel)


def ubin(size=64):
    """Dark workshop floor tiles with a lighter grout: the room brightens this texture, not a flat colour."""
    def pixel(x, y):
        garis = x % 32 < 2 or y % 32 < 2
        n = ((x * 7 + y * 13) % 11) / 11.0
        v = 40 if garis else 26 + 6 * n
        return (v, v, v + 3, 255)
    return pictures.png_bytes(size, size, pixel)


def karet(size=32):
    """Stacked tyres: dark rubber with tread bands."""
    def pixel(x, y):
        v = 18 if (y // 4) % 2 else 26
        return (v, v, v, 255)
    return pictures.png_bytes(size, size, pixel)


def avatar_walk(doc):
    """The lobby avatar walks to the dyno's bike on "InputMagnitude" (idle 0, walk 0.5)
    and stands on "IsGrounded"; "Speed" keeps driving the other figures' walk."""
    names = [p["name"] for p in doc["parameters"]]
    for name, kind in [("InputMagnitude", "float"), ("IsGrounded", "bool")]:
        if name not in names:
            entry = {"name": name, "type": kind}
            if kind == "float":
                entry["default"] = 0
            if name == "IsGrounded":
                entry["default"] = True
            doc["parameters"].append(entry)
    states = {s["name"]: s for s in doc["layers"][0]["states"]}
    idle, walk = states["Idle"], states["Walk"]
    if not any(c["parameter"] == "InputMagnitude" for t in idle["transitions"] for c in t["conditions"]):
        idle["transitions"].insert(1, {"to": "Walk", "duration": 0.25, "conditions": [
            {"parameter": "InputMagnitude", "mode": "greater", "threshold": 0.25}]})
    for t in walk["transitions"]:
        if t["to"] == "Idle" and not any(c["parameter"] == "InputMagnitude" for c in t["conditions"]):
            t["conditions"].append({"parameter": "InputMagnitude", "mode": "less", "threshold": 0.25})
    return doc


def write_all(write, write_json, read_json=None):
    if read_json:
        animator = "Figures/ZupFigureAnimator.json"
        write_json(animator, avatar_walk(read_json(animator)))
    write("DynoRuang/lantai.png", ubin())
    write_json("DynoRuang/Lantai.mat", {"shader": "Lit", "colors": {"_BaseColor": [1, 1, 1, 1]},
                                        "textures": {"_BaseMap": "DynoRuang/lantai"}})
    write("DynoRuang/ban.png", karet())
    write_json("DynoRuang/Ban_Tumpuk.mat", {"shader": "Lit", "colors": {"_BaseColor": [1, 1, 1, 1]},
                                            "textures": {"_BaseMap": "DynoRuang/ban"}})
    write_json(SET + ".json", ruang())
    write("DynoRuang/asap.png", asap())
    write_json("DynoRuang/DynoRuang_Asap.mat", {"shader": "Particles", "colors": {"_BaseColor": [1, 1, 1, 1]},
                                                "textures": {"_BaseMap": "DynoRuang/asap"}})
    write("DynoRuang/icon_dyno.png", ikon([0.12, 0.13, 0.16], glyph_dyno))
    write("ZupStudio/icon_studio.png", ikon([0.12, 0.13, 0.16], glyph_studio))
    write("ZupModif/icon_modif.png", ikon([0.12, 0.13, 0.16], glyph_modif))
    write("ZupModif/icon_toko.png", ikon([0.12, 0.13, 0.16], glyph_toko))
    write("ZupModif/icon_mobil.png", ikon([0.12, 0.13, 0.16], glyph_mobil))
