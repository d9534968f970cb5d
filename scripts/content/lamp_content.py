"""The lamps' own content: the underglow's soft ground patch and each bike's animated headlight
parts (bands, fins, rings and lenses on both sides) with the section naming them."""

import math
import os

import pictures

HEADLIGHT = "LampuDepanAnim"
BASE = [0.14, 0.14, 0.15, 1]
RING = 8
BAND = 5
FINS = [0.35, 0.85]


def glow_texture(size=128):
    """A white patch whose alpha falls off softly from the middle to nothing at the edge."""
    def pixel(x, y):
        dx = (x + 0.5) / size * 2 - 1
        dy = (y + 0.5) / size * 2 - 1
        r = min(1.0, math.sqrt(dx * dx + dy * dy))
        a = 1 - r * r
        return (255, 255, 255, 255 * a)
    return pictures.png_bytes(size, size, pixel)


def halo_texture(size=64):
    """The street lamps' halo: white, its alpha d^2 (0.45 d + 0.55) with d falling from 1 in the
    middle to 0 at the edge, the same picture the lamps make for themselves."""
    def pixel(x, y):
        u = (x + 0.5) / size * 2 - 1
        v = (y + 0.5) / size * 2 - 1
        d = max(0.0, min(1.0, 1 - math.sqrt(u * u + v * v)))
        return (255, 255, 255, int(d * d * (0.45 * d + 0.55) * 255))
    return pictures.png_bytes(size, size, pixel)


def _part(name, position, primitive, scale, euler=None):
    node = {"name": name, "position": [round(v, 4) for v in position], "primitive": primitive, "scale": scale,
            "color": BASE}
    if euler:
        node["euler"] = euler
    return node


def _side(name, sign):
    """One side: the ring around the lens, the band above it running outward, fins below the band."""
    cx = 0.055 * sign
    children = [_part("Lensa", [cx, 0, -0.002], "Cylinder", [0.036, 0.004, 0.036], euler=[90, 0, 0])]
    for i in range(RING):
        a = 2 * math.pi * i / RING
        children.append(_part("Cincin%d" % (i + 1), [cx + 0.028 * math.sin(a) * sign, 0.028 * math.cos(a), 0],
                              "Cube", [0.012, 0.012, 0.006]))
    band = []
    for i in range(BAND):
        t = i / (BAND - 1)
        band.append((sign * (0.012 + 0.088 * t), 0.046 - 0.016 * t * t))
        children.append(_part("Alis%s%d" % (name, i + 1), [band[-1][0], band[-1][1], 0], "Cube", [0.02, 0.008, 0.006]))
    for i, pos in enumerate(FINS):
        x = sign * (0.012 + 0.088 * pos)
        y = 0.046 - 0.016 * pos * pos - 0.014
        children.append(_part("Sirip%s%d" % (name, i + 1), [x, y, 0], "Cube", [0.006, 0.018, 0.006]))
    section = {
        "alis": ["%s/Alis%s%d" % (name, name, i + 1) for i in range(BAND)],
        "sirip": ["%s/Sirip%s%d" % (name, name, i + 1) for i in range(len(FINS))],
        "siripPos": FINS,
        "cincin": ["%s/Cincin%d" % (name, i + 1) for i in range(RING)],
        "lensa": "%s/Lensa" % name,
    }
    return {"name": name, "position": [0, 0, 0], "children": children}, section


def _path(nodes, name, prefix=""):
    for node in nodes:
        if "name" not in node:
            continue
        here = prefix + node["name"]
        if node["name"] == name:
            return here, node
        found = _path(node.get("children", []), name, here + "/")
        if found:
            return found
    return None


def headlights(root, read_json, write_json):
    """Adds the animated headlight beside each bike's lamp in "LIGHTS" and its "lampuDepan" section."""
    folder = os.path.join(root, "MotorPrefabs")
    for file_name in sorted(os.listdir(folder)):
        if not file_name.endswith(".json"):
            continue
        relative = os.path.join("MotorPrefabs", file_name)
        doc = read_json(relative)
        found = _path(doc.get("nodes", []), "LIGHTS")
        if not found:
            continue
        path, lights = found
        lamp = next((n for n in lights.get("children", []) if n.get("name") == "Lampu_Utama_Depan"), None)
        if lamp is None:
            continue
        lx, ly, lz = lamp["position"]
        lights["children"] = [n for n in lights["children"] if n.get("name") != HEADLIGHT]
        left, left_section = _side("Kiri", -1)
        right, right_section = _side("Kanan", 1)
        lights["children"].append({"name": HEADLIGHT, "position": [lx, ly, round(lz + 0.03, 4)],
                                   "children": [left, right]})
        doc["lampuDepan"] = {"objek": path + "/" + HEADLIGHT, "kiri": left_section, "kanan": right_section}
        write_json(relative, doc)


def write_all(root, write, read_json, write_json):
    write("ZupKolong/kolong_glow.png", glow_texture())
    # Pictures are named without their extension, as every material names them.
    write("QalLampu/Halo.png", halo_texture())
    write_json("QalLampu/LampuHalo.mat", {"shader": "Particles", "colors": {"_BaseColor": [1, 1, 1, 1]},
                                          "textures": {"_BaseMap": "QalLampu/Halo"}})
    headlights(root, read_json, write_json)
