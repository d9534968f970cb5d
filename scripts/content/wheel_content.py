"""Wheel measurements of the catalogue's rims and tyres, taken from their models:
the wheel centre and axle (the models turn about x), the outer radius (a rim's
lip, a tyre's tread), a tyre's bead radius and each part's width along the axle.
Each tyre's width correction keeps it at its own width on the stock rim."""

import math
import os

import bike_models

# The rim flange the bikes' part managers assume (lebarFlensMm).
FLANGE_MM = 4.0
FOLDERS = {"VelgDepan": "rim", "VelgBelakang": "rim", "BanDepan": "tyre", "BanBelakang": "tyre"}
# Decoration outside the wheel's body (a rim's face cap) is not measured.
TRIM = {"Tutup"}


def _points(model):
    for name, geometry, translation in model.pieces:
        if name in TRIM:
            continue
        tx, ty, tz = translation or (0.0, 0.0, 0.0)
        for x, y, z in geometry.positions:
            yield x + tx, y + ty, z + tz


def measure(model):
    pts = list(_points(model))
    xs = [p[0] for p in pts]
    centre = (round((min(xs) + max(xs)) / 2, 5), 0.0, 0.0)
    radial = [math.hypot(p[1], p[2]) for p in pts]
    return {
        "pusatRoda": {"x": centre[0], "y": 0.0, "z": 0.0},
        "sumbuRoda": {"x": 1.0, "y": 0.0, "z": 0.0},
        "outer": round(max(radial), 5),
        "inner": round(min(radial), 5),
        "width": round(max(xs) - min(xs), 5),
    }


def _grade(part_id):
    return next((g for g in bike_models.GRADES if part_id.endswith("_" + g)), "STD")


def write_all(root, read_json, write_json):
    stock_rim = measure(bike_models.rim("STD"))
    for folder, kind in FOLDERS.items():
        relative = os.path.join("PartDatabases", folder + ".json")
        if not os.path.exists(os.path.join(root, relative)):
            continue
        doc = read_json(relative)
        for item in doc.get("items", []):
            build = bike_models.rim if kind == "rim" else bike_models.tyre
            m = measure(build(_grade(item["id"])))
            item["rodaTerukur"] = True
            item["pusatRoda"] = m["pusatRoda"]
            item["sumbuRoda"] = m["sumbuRoda"]
            item["jariLuar"] = m["outer"]
            item["lebarRoda"] = m["width"]
            if kind == "tyre":
                item["jariDalam"] = m["inner"]
                # On the stock rim the tyre keeps the width it was modelled with.
                wanted = stock_rim["width"] - FLANGE_MM / 1000.0
                item["pasLebarMm"] = round((m["width"] - wanted) * 1000.0, 2)
            else:
                item.pop("jariDalam", None)
        write_json(relative, doc)
