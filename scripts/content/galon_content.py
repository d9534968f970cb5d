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

# The custom full fairing covers both side covers of the bike's body.
FAIRING = "Parts/ModifBody/MODIFBODY_CUSTOM.json"
COVERED = ["Cover_Samping_Kiri", "Cover_Samping_Kanan"]


def write(root, read_json, write_json):
    write_json("Parts/BoncengAngin/GALON.json", GALON)
    db = read_json("PartDatabases/BoncengAngin.json")
    db["items"] = [i for i in db["items"] if i.get("id") != "GALON"] + [ITEM]
    write_json("PartDatabases/BoncengAngin.json", db)
    doc = read_json(FAIRING)
    doc["template"]["coverSembunyi"] = COVERED
    write_json(FAIRING, doc)


if __name__ == "__main__":
    import standalone

    standalone.run(write)
