"""The speedometer dash's content: the glass model every bike carries under its handlebar, the
window picture and backdrop material of the drawn designs, and each bike file's "speedo" section."""

import os

import gltf
import pictures
from template_nodes import find_node

GLASS_MODEL = "Models/Speedo/KacaSpeedo"
WINDOW = "Speedo/JendelaSpeedo"
BACKDROP = "Speedo/LatarSpeedo"
SIZE = (0.16, 0.08, 0.001)
# Under "Front_Steering": in view of the handlebar camera, its face turned up towards the rider.
PLACE = {"name": "Speedo", "position": [0, 0.2, 0.28], "euler": [15, 0, 0], "model": GLASS_MODEL}

STOCK = {"asliAda": True, "gayaBawaan": 9,
         "jarumAda": True, "jarumPoros": [0.27, 0.6], "jarumNol": [0.1, 0.82], "jarumMaks": [0.44, 0.82],
         "jarumNilaiMaks": 140,
         "jarumRpmAda": True, "rpmPoros": [0.76, 0.6], "rpmNol": [0.62, 0.8], "rpmMaks": [0.9, 0.8],
         "rpmNilaiMaks": 10000,
         "angkaAda": True, "angkaKotak": [0.4, 0.62, 0.6, 0.92]}
SECTIONS = {
    # Its stock look is the replica of its own cluster, drawn in the window.
    "Beat.json": dict(STOCK, maskJendela=WINDOW, materialLatar=BACKDROP, desainAsli="BeatFi"),
    "RxKing.json": dict(STOCK),
    "JupiterZ.json": {"gayaBawaan": 0, "maskJendela": WINDOW, "materialLatar": BACKDROP},
    # No glass: the dash builds its own two-lobed pod where the glass would sit (placed in the bike
    # root's space, then hung on the handlebar), masked by the pod's outline; its stock look is the
    # model's own LCD.
    "Cbr250rr.json": {"asliAda": True, "gayaBawaan": 9, "desainAsli": "M_Cbr250rr",
                      "materialLatar": BACKDROP, "podBuat": True, "podBentuk": 1,
                      "podInduk": "Front_Steering", "podPos": [0, 1.3, 0.532], "podEuler": [-10, 0, 0],
                      "podUkuran": [0.16, 0.08]},
}


def glass_model():
    """A thin box whose thinnest side is its z axis, tinted glass that lets the dash show through."""
    hx, hy, hz = SIZE[0] / 2, SIZE[1] / 2, SIZE[2] / 2
    geo = gltf.Geometry()
    faces = [((0, 0, 1), (1, 0, 0), (0, 1, 0)), ((0, 0, -1), (-1, 0, 0), (0, 1, 0)),
             ((1, 0, 0), (0, 0, -1), (0, 1, 0)), ((-1, 0, 0), (0, 0, 1), (0, 1, 0)),
             ((0, 1, 0), (1, 0, 0), (0, 0, -1)), ((0, -1, 0), (1, 0, 0), (0, 0, 1))]
    for n, u, v in faces:
        corners = []
        for su, sv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            p = [n[i] * (hx, hy, hz)[i] + su * u[i] * (hx, hy, hz)[i] + sv * v[i] * (hx, hy, hz)[i] for i in range(3)]
            corners.append(geo.vertex(p, n, ((su + 1) / 2, (sv + 1) / 2)))
        geo.triangle(corners[0], corners[2], corners[1])
        geo.triangle(corners[0], corners[3], corners[2])
    doc = gltf.Document()
    material = doc.material("KacaSpeedo", (0.05, 0.06, 0.08, 0.55), 0.0, 0.15)
    doc.gltf["materials"][material]["alphaMode"] = "BLEND"
    doc.node("kacaspeedometer", mesh=doc.mesh("kacaspeedometer", [(geo, material)]))
    return doc.text()


def bike_sections(read_json, write_json):
    for file_name, section in sorted(SECTIONS.items()):
        relative = os.path.join("MotorPrefabs", file_name)
        doc = read_json(relative)
        steering = find_node(doc.get("nodes", []), "Front_Steering")
        if steering is None:
            continue
        children = [n for n in steering.get("children", []) if n.get("name") != PLACE["name"]]
        steering["children"] = children if section.get("podBuat") else children + [dict(PLACE)]
        doc["speedo"] = section
        write_json(relative, doc)


def write_all(write, read_json, write_json):
    write(GLASS_MODEL + ".gltf", glass_model())
    write(WINDOW + ".png", pictures.rounded_rect(256, 128, 30))
    write(BACKDROP + ".mat", '{\n  "shader": "Unlit Transparent",\n  "colors": {"_BaseColor": [0.015, 0.018, 0.02, 1]}\n}\n')
    bike_sections(read_json, write_json)
