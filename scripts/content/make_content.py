#!/usr/bin/env python3
"""Writes the game's generated content (pictures and glTF models) under content/.

Standard library only. Run from anywhere: python3 scripts/content/make_content.py
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import body_kinds  # noqa: E402
import bengkel_content  # noqa: E402
import bengkel_pieces  # noqa: E402
import bike_models  # noqa: E402
import cargo_content  # noqa: E402
import chassis_content  # noqa: E402
import decor_content  # noqa: E402
import dyno_content  # noqa: E402
import emote_content  # noqa: E402
import fight_content  # noqa: E402
import figure_model  # noqa: E402
import rider_parts  # noqa: E402
import fitment_content  # noqa: E402
import galon_content  # noqa: E402
import gacha_content  # noqa: E402
import grafik_content  # noqa: E402
import hose_content  # noqa: E402
import livery_layers  # noqa: E402
import map_content  # noqa: E402
import misi_ikon  # noqa: E402
import npc_content  # noqa: E402
import paint_zones  # noqa: E402
import lamp_content  # noqa: E402
import lampu_modif_content  # noqa: E402
import passenger_clips  # noqa: E402
import pictures  # noqa: E402
import seat_content  # noqa: E402
import speedo_content  # noqa: E402
import studio_content  # noqa: E402
import suspension_content  # noqa: E402
import trondol_panels  # noqa: E402
import underbone_content  # noqa: E402
import wheel_content  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", "content"))


def write(relative, data):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(path, mode) as f:
        f.write(data)
    print("wrote", os.path.relpath(path, os.path.dirname(ROOT)))


def read_json(relative):
    with open(os.path.join(ROOT, relative)) as f:
        return json.load(f)


def write_json(relative, doc):
    write(relative, json.dumps(doc, indent=1) + "\n")


def part_models():
    """A model per part and grade, and each part template's "Model" node pointing at it."""
    written = set()
    for folder, (model_name, build) in sorted(bike_models.PARTS.items()):
        directory = os.path.join(ROOT, "Parts", folder)
        if not os.path.isdir(directory):
            continue
        for file_name in sorted(os.listdir(directory)):
            if not file_name.endswith(".json"):
                continue
            grade = next((g for g in bike_models.GRADES if file_name.endswith("_" + g + ".json")), "STD")
            model_path = "Models/Motor/%s_%s" % (model_name, grade)
            if model_path not in written:
                write(model_path + ".gltf", build(grade).text())
                written.add(model_path)
            relative = os.path.join("Parts", folder, file_name)
            doc = read_json(relative)
            for node in doc.get("template", {}).get("children", []):
                if node.get("name") == "Model" and "collider" not in node:
                    for key in ("primitive", "scale", "euler", "color"):
                        node.pop(key, None)
                    node["model"] = model_path
            write_json(relative, doc)


def bike_bodies():
    """Each bike template's "Body" node shows its kind's body (body_kinds.py), shaped round the
    template's own steering head, wheels and seat."""
    folder = os.path.join(ROOT, "MotorPrefabs")
    for file_name in sorted(os.listdir(folder)):
        if not file_name.endswith(".json"):
            continue
        relative = os.path.join("MotorPrefabs", file_name)
        doc = read_json(relative)
        motor = file_name[:-5]

        def visit(nodes):
            for node in nodes:
                if node.get("name") == "Body":
                    length = node.get("scale", [0, 0, node.get("length", 1.0)])[2]
                    model_path = "Models/Motor/Bodi_" + motor
                    write(model_path + ".gltf", body_kinds.body(motor, doc).text())
                    for key in ("primitive", "scale", "euler", "color"):
                        node.pop(key, None)
                    node["length"] = length
                    node["model"] = model_path
                visit(node.get("children", []))

        visit(doc.get("nodes", []))
        moves = TEMPLATE_MOVES.get(motor, {})
        for node, _ in _all_nodes(doc.get("nodes", [])):
            if node.get("name") in moves:
                node["position"] = list(moves[node["name"]])
        write_json(relative, doc)


# The strippable panels on the body wear the body's own stock colour, so they read as its panels.
BODY_COLOURED = ("Cover_Samping_Kiri", "Cover_Samping_Kanan", "Tutup_Buntut")

def body_panel_colours():
    """The strippable panels on each body (trondol_panels.py) in the body's stock colour."""
    for motor in sorted(body_kinds.BODIES):
        relative = os.path.join("MotorPrefabs", motor + ".json")
        doc = read_json(relative)
        for node, _ in _all_nodes(doc["nodes"]):
            if node.get("name") in BODY_COLOURED:
                node["color"] = [round(c, 4) for c in body_kinds.BODIES[motor][1][0]]
        write_json(relative, doc)


# Template nodes a body's kind puts elsewhere: the underbone carries its tank under the seat.
TEMPLATE_MOVES = {"JupiterZ": {"Mount_Tangki": [0, 0.62, -0.22]}}


# Bikes whose template was written before the shared node layout, and the bike of the
# same build whose template shows the nodes they miss (steering bar and grips the rider
# holds, stands, the rider's mount and dismount points).
TEMPLATE_LAYOUT = {"RxKing": "JupiterZ"}


def _all_nodes(nodes, parent=None):
    for node in nodes:
        if "name" not in node:
            continue  # a "find" entry names a model's piece, not a node of its own
        yield node, nodes
        yield from _all_nodes(node.get("children", []), node)


def _graft(reference, target, names, root):
    """Adds to target every node of reference it lacks, under the same parent; a node the
    target already holds elsewhere moves to its place in the reference layout."""
    for ref in reference:
        if "name" not in ref:
            continue
        node = next((n for n in target if n.get("name") == ref["name"]), None)
        if node is None:
            if ref["name"] in names:
                for candidate, siblings in _all_nodes(root):
                    if candidate["name"] == ref["name"]:
                        siblings.remove(candidate)
                        node = candidate
                        break
                if "position" in ref:
                    node["position"] = list(ref["position"])
            else:
                node = {k: v for k, v in json.loads(json.dumps(ref)).items() if k != "children"}
                names.add(ref["name"])
            target.append(node)
        if ref.get("children"):
            _graft(ref["children"], node.setdefault("children", []), names, root)


def bike_templates():
    """Completes the older bike templates to the shared node layout."""
    for motor, reference in sorted(TEMPLATE_LAYOUT.items()):
        relative = os.path.join("MotorPrefabs", motor + ".json")
        doc = read_json(relative)
        ref = read_json(os.path.join("MotorPrefabs", reference + ".json"))
        names = {node["name"] for node, _ in _all_nodes(doc["nodes"])}
        _graft(ref["nodes"], doc["nodes"], names, doc["nodes"])
        write_json(relative, doc)


def paint_zones_on_templates():
    """The paintable renderers of the bike templates and their parts (paint_zones.py)."""
    for file_name in sorted(os.listdir(os.path.join(ROOT, "MotorPrefabs"))):
        if file_name.endswith(".json"):
            relative = os.path.join("MotorPrefabs", file_name)
            doc = read_json(relative)
            paint_zones.bike_template(doc)
            write_json(relative, doc)
    for folder in sorted(paint_zones.PARTS):
        directory = os.path.join(ROOT, "Parts", folder)
        for file_name in sorted(os.listdir(directory)):
            if file_name.endswith(".json"):
                relative = os.path.join("Parts", folder, file_name)
                doc = read_json(relative)
                paint_zones.part_template(folder, doc)
                write_json(relative, doc)


# Our lights fade by range alone and the picture has no tone curve: lamp strengths that keep
# their colour on the glass and light the road around the bike; in the evening and at night the
# headlight lights the road ahead far enough to ride by.
LAMP_SETTINGS = {
    "seinIntensity": 1.0, "seinRange": 2.5, "remIntensity": 1.4, "remRange": 2.5,
    "headlightIntensity": 0.7, "headlightRange": 18, "headlightSpotAngle": 60,
    "headlightIntensityMalam": 4.0, "headlightRangeMalam": 35,
    "headlightGlowIntensity": 1.0, "headlightGlowRange": 1.5, "kolongIntensity": 1.0, "kolongRange": 3,
    "stripIntensity": 1.4, "stripRange": 3,
}


def _lamp(name, position, primitive, scale, color, light=None, euler=None):
    node = {"name": name, "position": [round(v, 4) for v in position], "primitive": primitive,
            "scale": scale, "color": color}
    if euler:
        node["euler"] = euler
    if light:
        node["light"] = light
    return node


def bike_lamps():
    """Each bike's "LIGHTS": the eight lamps (a light and a glowing mesh each) and the nine
    underglow strip segments, placed from the body's length."""
    folder = os.path.join(ROOT, "MotorPrefabs")
    dark = [0.12, 0.12, 0.12, 1]
    for file_name in sorted(os.listdir(folder)):
        if not file_name.endswith(".json"):
            continue
        relative = os.path.join("MotorPrefabs", file_name)
        doc = read_json(relative)
        lights, length = None, 1.0
        for node, _ in _all_nodes(doc.get("nodes", [])):
            if node.get("name") == "LIGHTS":
                lights = node
            if node.get("name") == "Body":
                length = node.get("length", length)
        if lights is None:
            continue
        h = round(0.625 * length, 4)
        lamps = [
            _lamp("Lampu_Utama_Depan", [0, 0.1, h], "Sphere", [0.13, 0.11, 0.05], [0.9, 0.9, 0.85, 1],
                  {"kind": "spot", "color": [1, 0.97, 0.85, 1], "intensity": 0.7, "range": 18, "spotAngle": 60},
                  euler=[8, 0, 0]),
            _lamp("Lampu_Utama_Glow", [0, 0.1, h + 0.03], "Cylinder", [0.09, 0.004, 0.07], [0.9, 0.9, 0.85, 1],
                  {"kind": "point", "color": [1, 0.97, 0.85, 1], "intensity": 1.0, "range": 1.5}, euler=[90, 0, 0]),
            _lamp("Lampu_Sein_KiriDepan", [-0.13, 0.02, h - 0.03], "Sphere", [0.05, 0.04, 0.05], dark,
                  {"kind": "point", "color": [1, 0.6, 0, 1], "intensity": 1, "range": 2.5}),
            _lamp("Lampu_Sein_KananDepan", [0.13, 0.02, h - 0.03], "Sphere", [0.05, 0.04, 0.05], dark,
                  {"kind": "point", "color": [1, 0.6, 0, 1], "intensity": 1, "range": 2.5}),
            _lamp("Lampu_Sein_KiriBelakang", [-0.12, 0.02, -h + 0.02], "Sphere", [0.05, 0.04, 0.05], dark,
                  {"kind": "point", "color": [1, 0.6, 0, 1], "intensity": 1, "range": 2.5}),
            _lamp("Lampu_Sein_KananBelakang", [0.12, 0.02, -h + 0.02], "Sphere", [0.05, 0.04, 0.05], dark,
                  {"kind": "point", "color": [1, 0.6, 0, 1], "intensity": 1, "range": 2.5}),
            _lamp("Lampu_Rem_Belakang", [0, 0.04, -h], "Cube", [0.13, 0.05, 0.03], [0.35, 0.05, 0.05, 1],
                  {"kind": "point", "color": [1, 0, 0, 1], "intensity": 1.4, "range": 2.5}),
            _lamp("Lampu_Kolong", [0, -0.6, 0], "Cube", [0.05, 0.01, 0.05], dark,
                  {"kind": "point", "color": [0, 0.5, 1, 1], "intensity": 1.0, "range": 3}),
        ]
        step = 2 * (h - 0.2) / 8
        for n in range(1, 10):
            z = round(h - 0.2 - (n - 1) * step, 4)
            lamps.append({"name": "Kolong_S%d" % n, "position": [0, -0.5, z], "children": [
                _lamp("Glow", [0, 0, 0], "Cube", [0.07, 0.012, round(step * 0.8, 4)], dark)]})
        lights["children"] = lamps
        doc["lampu"] = dict(LAMP_SETTINGS)
        write_json(relative, doc)


# The older race opponents: copies of these bikes ridden by the waypoint rider.
AI_BIKES = ("Beat", "JupiterZ")


def ai_templates():
    """"MotorPrefabs/AI/<bike>": the bike's template with an "aiRider" section (the game strips
    the network, input and mounting components from such templates)."""
    for motor in AI_BIKES:
        doc = read_json(os.path.join("MotorPrefabs", motor + ".json"))
        doc["aiRider"] = {"minAcceleration": 0.7, "maxAcceleration": 0.9}
        write_json(os.path.join("MotorPrefabs", "AI", motor + ".json"), doc)


def figure_body():
    """The test figure's smooth skinned body, named by its description file."""
    relative = "Figures/ZupFigure.json"
    figure = read_json(relative)
    write("Figures/ZupFigureBody.gltf", figure_model.Body(figure).build().document().text())
    changed = figure.get("model") != "Figures/ZupFigureBody"
    figure["model"] = "Figures/ZupFigureBody"
    # The hands' fingers are rounded segments along the finger, not blocks.
    for mesh in figure.get("meshes", []):
        for part in mesh["parts"]:
            finger = any(f in part["bone"] for f in ("Index", "Middle", "Ring", "Pinky", "Thumb"))
            if finger and part["shape"] == "cube":
                x, y, z = part["size"]
                part.update(shape="capsule", rotation=[0, 0, 90], size=[y, round(x / 2, 4), z])
                changed = True
    if changed:
        write_json(relative, figure)
    write("Figures/ZupRiderParts.gltf", rider_parts.document().text())


def main():
    write("Textures/Tanah.png", pictures.ground_texture())
    write("Textures/Langit.png", pictures.sky_texture())
    write("Textures/LangitSore.png", pictures.sky_texture(colours=pictures.SKY_EVENING))
    write("Textures/LangitMalam.png", pictures.sky_texture(colours=pictures.SKY_NIGHT))
    write("QalFoto/ZupLogoWatermark.png", pictures.watermark_logo((255, 200, 58)))
    write("QalFoto/KvdLogoWatermark.png", pictures.watermark_logo((139, 224, 78)))
    part_models()
    bike_templates()
    chassis_content.write_all(ROOT, read_json, write_json)
    bike_bodies()
    bike_lamps()
    lamp_content.write_all(ROOT, write, read_json, write_json)
    paint_zones_on_templates()
    figure_body()
    emote_content.write_all(write, read_json, write_json)
    fight_content.write_all(read_json, write_json)
    livery_layers.write(ROOT, read_json, write_json)
    trondol_panels.write(ROOT, read_json, write_json)
    body_panel_colours()
    decor_content.write(ROOT, read_json, write_json)
    cargo_content.write(ROOT, read_json, write_json)
    galon_content.write(ROOT, read_json, write_json)
    fitment_content.write_all(ROOT, read_json, write_json)
    underbone_content.write_all(ROOT, read_json, write_json)
    map_content.write_maps(write, write_json)
    npc_content.write(write_json)
    bengkel_content.write(write_json)
    bengkel_pieces.write(write_json)
    seat_content.write_all(ROOT, write, read_json, write_json)
    passenger_clips.write_all(write_json)
    wheel_content.write_all(ROOT, read_json, write_json)
    suspension_content.write_all(ROOT, write, read_json, write_json)
    lampu_modif_content.write_all(ROOT, write, read_json, write_json)
    hose_content.write_all(ROOT, read_json, write_json)
    speedo_content.write_all(write, read_json, write_json)
    dyno_content.write_all(write, write_json, read_json)
    studio_content.write_all(write_json)
    grafik_content.write_all(write, write_json)
    misi_ikon.main()
    gacha_content.main()
    # Last: copies of the finished bike templates.
    ai_templates()


if __name__ == "__main__":
    main()
