"""The chassis content: a swing arm on every bike template, the ride-height
binding of each template, and the rear mounting fit table "DataMountingPas"."""

import os

# Pivot of the swing arm, from the rear axle: up and forward, in the bike model's space.
ARM_FROM_AXLE = (0.0, 0.07, 0.45)


def _find(nodes, name):
    for node in nodes:
        if node.get("name") == name:
            return node, nodes
        found = _find(node.get("children", []), name)
        if found:
            return found
    return None


def _swing_arm(doc):
    if _find(doc["nodes"], "SwingArm"):
        return
    found = _find(doc["nodes"], "RearWheelParent")
    if not found:
        return
    rear, siblings = found
    x, y, z = rear.get("position", [0, 0, 0])
    pivot = [round(x + ARM_FROM_AXLE[0], 4), round(y + ARM_FROM_AXLE[1], 4), round(z + ARM_FROM_AXLE[2], 4)]
    siblings.insert(siblings.index(rear), {"name": "SwingArm", "position": pivot})


def write_all(root, read_json, write_json):
    folder = os.path.join(root, "MotorPrefabs")
    for file_name in sorted(os.listdir(folder)):
        if not file_name.endswith(".json"):
            continue
        relative = os.path.join("MotorPrefabs", file_name)
        doc = read_json(relative)
        _swing_arm(doc)
        doc["ceper"] = {
            "frontWheel": "FrontWheelParent",
            "frontDirtGuard": "Mount_SpakborDepan",
            "rearWheel": "RearWheelParent",
            "swingArm": "SwingArm",
        }
        write_json(relative, doc)
    # BEAT's engine point sits just ahead of the pivot; each plate reaches down and back to it.
    write_json("DataMountingPas.json", {
        "aktif": True,
        "daftar": [{
            "motorID": "BEAT",
            "platAcuan": "MOUNTING_STD",
            "titikMesin": [0, 0.1, 0.05],
            "plat": [
                {"partID": "MOUNTING_STD", "ujung": [0, -0.16, -0.1], "mundurCm": 0},
                {"partID": "MOUNTING_RACING", "ujung": [0, -0.15, -0.14], "mundurCm": 2},
            ],
        }],
    })
