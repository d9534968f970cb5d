#!/usr/bin/env python3
"""Writes the game's generated content (pictures and glTF models) under content/.

Standard library only. Run from anywhere: python3 scripts/content/make_content.py
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import bike_models  # noqa: E402
import figure_model  # noqa: E402
import fitment_content  # noqa: E402
import map_content  # noqa: E402
import pictures  # noqa: E402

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
    """Each bike template's "Body" box becomes a fairing of the same length."""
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
                    write(model_path + ".gltf", bike_models.body(length, "STD").text())
                    for key in ("primitive", "scale", "euler", "color"):
                        node.pop(key, None)
                    node["length"] = length
                    node["model"] = model_path
                visit(node.get("children", []))

        visit(doc.get("nodes", []))
        write_json(relative, doc)


# Bikes whose template was written before the shared node layout, and the bike of the
# same build whose template shows the nodes they miss (steering bar and grips the rider
# holds, stands, the rider's mount and dismount points).
TEMPLATE_LAYOUT = {"RxKing": "JupiterZ"}


def _all_nodes(nodes, parent=None):
    for node in nodes:
        yield node, nodes
        yield from _all_nodes(node.get("children", []), node)


def _graft(reference, target, names, root):
    """Adds to target every node of reference it lacks, under the same parent; a node the
    target already holds elsewhere moves to its place in the reference layout."""
    for ref in reference:
        node = next((n for n in target if n["name"] == ref["name"]), None)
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


def figure_body():
    """The test figure's smooth skinned body, named by its description file."""
    relative = "Figures/ZupFigure.json"
    figure = read_json(relative)
    write("Figures/ZupFigureBody.gltf", figure_model.Body(figure).build().document().text())
    if figure.get("model") != "Figures/ZupFigureBody":
        figure["model"] = "Figures/ZupFigureBody"
        write_json(relative, figure)


def main():
    write("Textures/Tanah.png", pictures.ground_texture())
    write("Textures/Langit.png", pictures.sky_texture())
    part_models()
    bike_templates()
    bike_bodies()
    figure_body()
    fitment_content.write_all(ROOT, read_json, write_json)
    map_content.write_maps(write, write_json)


if __name__ == "__main__":
    main()
