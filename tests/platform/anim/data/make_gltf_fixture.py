#!/usr/bin/env python3
"""Writes the glTF fixture of the model-loading tests: python3 make_gltf_fixture.py OUT_FOLDER.

Rig
  Bone0            (at the origin)
    Bone1          (one up)
  Arm              a strip 0.2 wide and 2 tall, skinned to Bone0 (y 0) and Bone1 (y 2),
                   with a "Swell" blend shape and a 2x2 texture (top-left red)
  Lamp             at (1, 2, 3), turned 90 degrees about y
Clip "Wave": Bone1 turns 0 -> 90 degrees about z over one second; Lamp rises 2 -> 4.
Beside it, broken variants the loader must refuse.
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "scripts", "content"))

import gltf  # noqa: E402
import pictures  # noqa: E402


def fixture():
    doc = gltf.Document("model-loading test fixture")
    colours = {(0, 0): (255, 0, 0, 255), (1, 0): (0, 255, 0, 255), (0, 1): (0, 0, 255, 255),
               (1, 1): (255, 255, 255, 255)}
    tex = doc.texture(pictures.png_bytes(2, 2, lambda x, y: colours[(x, y)]), "Checks")
    mat = doc.material("ArmPaint", (1, 0.5, 0.25, 1), metallic=0.25, roughness=0.75, texture=tex)
    strip = gltf.Geometry()
    for y, w in ((0, 0.0), (1, 0.5), (2, 1.0)):
        for x in (-0.1, 0.1):
            strip.vertex((x, y, 0), (0, 0, 1), (x * 5 + 0.5, 1 - y / 2), joints=(0, 1, 0, 0), weights=(1 - w, w, 0, 0),
                         color=(w, 0.5, 1 - w))  # rgb only: alpha reads as 1
    for row in (0, 2):
        a, b, c, d = row, row + 1, row + 2, row + 3
        strip.triangle(a, b, d)  # counter-clockwise seen from +z
        strip.triangle(a, d, c)
    swell = [(p[0] * 0.5, 0, 0) for p in strip.positions]
    mesh = doc.mesh("ArmMesh", [(strip, mat)], targets={"Swell": [swell]})
    rig = doc.node("Rig")
    bone0 = doc.node("Bone0", rig)
    bone1 = doc.node("Bone1", bone0, translation=(0, 1, 0))
    skin = doc.skin([bone0, bone1], [gltf.translation_matrix((0, 0, 0)), gltf.translation_matrix((0, -1, 0))])
    doc.node("Arm", rig, mesh=mesh, skin=skin)
    lamp = doc.node("Lamp", rig, translation=(1, 2, 3), rotation=gltf.quaternion_about((0, 1, 0), 90))
    doc.animation("Wave", [
        (bone1, "rotation", [0.0, 1.0], [tuple(gltf.quaternion_about((0, 0, 1), 0)),
                                         tuple(gltf.quaternion_about((0, 0, 1), 90))]),
        (lamp, "translation", [0.0, 1.0], [(1, 2, 3), (1, 4, 3)]),
    ])
    return doc


def broken(text):
    """Variants that must be refused, by file name."""
    good = json.loads(text)
    out = {"not-json.gltf": "{ this is not json"}

    def variant(name, change):
        doc = json.loads(text)
        change(doc)
        out[name] = json.dumps(doc)

    variant("indices-past-buffer.gltf", lambda d: d["accessors"][d["meshes"][0]["primitives"][0]["indices"]]
            .update(count=10**6))
    variant("buffer-outside-folder.gltf", lambda d: d["buffers"][0].update(uri="../outside.bin"))
    variant("node-loop.gltf", lambda d: d["nodes"][1].setdefault("children", []).append(0))
    variant("missing-joint.gltf", lambda d: d["skins"][0]["joints"].append(99))
    assert good
    return out


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    os.makedirs(folder, exist_ok=True)
    text = fixture().text()
    with open(os.path.join(folder, "Fixture.gltf"), "w") as f:
        f.write(text)
    for name, body in broken(text).items():
        with open(os.path.join(folder, name), "w") as f:
            f.write(body)
    # A file just outside the fixture folder, which a model must not reach.
    with open(os.path.join(folder, "..", "outside.bin"), "wb") as f:
        f.write(bytes(4096))


if __name__ == "__main__":
    main()
