"""The water gallon of the gallon job: the part "GALON" in the pillion
deflector's database (a blue water jug standing on the tail behind the rider, built of
primitives), and the full fairing that hides the side covers it lies over.
Idempotent; run alone or from make_content.py."""

GALON = {"template": {"name": "GALON", "position": [0, 0, 0], "children": [
    {"name": "Badan", "primitive": "Cylinder", "position": [0, 0.25, -0.2], "scale": [0.34, 0.2, 0.34],
     "color": [0.45, 0.72, 0.98, 1]},
    {"name": "Bahu", "primitive": "Sphere", "position": [0, 0.45, -0.2], "scale": [0.34, 0.16, 0.34],
     "color": [0.45, 0.72, 0.98, 1]},
    {"name": "Leher", "primitive": "Cylinder", "position": [0, 0.54, -0.2], "scale": [0.1, 0.04, 0.1],
     "color": [0.45, 0.72, 0.98, 1]},
    {"name": "Tutup", "primitive": "Cylinder", "position": [0, 0.59, -0.2], "scale": [0.11, 0.02, 0.11],
     "color": [0.08, 0.3, 0.85, 1]},
    {"name": "Label", "primitive": "Cylinder", "position": [0, 0.25, -0.2], "scale": [0.345, 0.06, 0.345],
     "color": [0.95, 0.95, 0.98, 1]}]}}

ITEM = {"id": "GALON", "partName": "Galon", "icon": "", "price": 0, "caraBayar": 1, "hargaDiamond": 0,
        "jalurPrefab": "Parts/BoncengAngin/GALON"}

# The custom full fairing covers both side covers of the bike's body: a panel just outside
# each (the covers stand 0.166 m either side of the mount, 0.21-0.23 m up and 0.2 m back, 0.19 m
# high and up to 0.44 m long on every bike).
FAIRING = "Parts/ModifBody/MODIFBODY_CUSTOM.json"
COVERED = ["Cover_Samping_Kiri", "Cover_Samping_Kanan"]
_PAINT = ["PaintablePart:BodySamping,0,solid"]
FAIRING_MODEL = [
    {"name": "Model", "position": [-0.18, 0.223, -0.2], "scale": [0.02, 0.28, 0.5], "primitive": "Cube",
     "color": [0.1, 0.4, 0.9, 1], "collider": "mesh", "components": _PAINT},
    {"name": "ModelKanan", "position": [0.18, 0.223, -0.2], "scale": [0.02, 0.28, 0.5], "primitive": "Cube",
     "color": [0.1, 0.4, 0.9, 1], "collider": "mesh", "components": _PAINT},
]


def write(root, read_json, write_json):
    write_json("Parts/BoncengAngin/GALON.json", GALON)
    db = read_json("PartDatabases/BoncengAngin.json")
    db["items"] = [i for i in db["items"] if i.get("id") != "GALON"] + [ITEM]
    write_json("PartDatabases/BoncengAngin.json", db)
    doc = read_json(FAIRING)
    doc["template"]["coverSembunyi"] = COVERED
    doc["template"]["children"] = FAIRING_MODEL
    write_json(FAIRING, doc)


if __name__ == "__main__":
    import standalone

    standalone.run(write)
