"""Paint zones on the bike templates and their parts: each paintable renderer gets a
"PaintablePart:<zone>[,<slot>][,solid]" component. A renderer inside a model is named by
a child entry with "find" (its path under the model's node); a primitive node carries the
component itself. "solid" marks plain paint (the models' materials have no picture)."""

# Pieces of the bike templates' own nodes.
TEMPLATE_NODES = {
    "SideStand": ["PaintablePart:StdSamping"],
    "CenterStand": ["PaintablePart:Std2"],
    "Karpet": ["PaintablePart:KarpetPijakan,0,solid"],
    "Batang": ["PaintablePart:Stang"],
    "Grip_Kiri": ["PaintablePart:HandGrip"],
    "Grip_Kanan": ["PaintablePart:HandGrip"],
}

# Pieces of the model under each template's "Body" node.
BODY_MODEL = {
    "Bodi/Fairing": ["PaintablePart:Body,0,solid"],
    "Bodi/Mesin": ["PaintablePart:Mesin"],
}

# Part folder -> pieces of its "Model" node: model paths, or "" for the primitive node itself.
PARTS = {
    "VelgDepan": {"Velg/Lingkar": ["PaintablePart:RimFront_Ring,0,solid"], "Velg/Jari": ["PaintablePart:RimFront_Spoke"]},
    "VelgBelakang": {"Velg/Lingkar": ["PaintablePart:RimRear_Ring,0,solid"], "Velg/Jari": ["PaintablePart:RimRear_Spoke"]},
    "Tangki": {"Tangki/Tangki": ["PaintablePart:Tangki,0,solid", "PaintablePart:TutupTangki,1"]},
    "JokBeat": {"Jok/Jok": ["PaintablePart:Jok"]},
    "JokCbr250rr": {"Jok/Jok": ["PaintablePart:Jok"]},
    "JokJupiterZ": {"Jok/Jok": ["PaintablePart:Jok"]},
    "JokSemua": {"Jok/Jok": ["PaintablePart:Jok"]},
    "SpakborDepan": {"SpakborDepan/Spakbor": ["PaintablePart:SpakborDepan,0,solid"]},
    "SpakborBelakang": {"SpakborBelakang/Spakbor": ["PaintablePart:SpakborBelakang,0,solid"]},
    "Arm_Matic": {"Arm/Lengan": ["PaintablePart:SwingArm"]},
    "ShockDepan": {"ShockDepan/Atas": ["PaintablePart:Fork"], "ShockDepan/Bawah": ["PaintablePart:Fork"],
                   "ShockDepan/Segitiga": ["PaintablePart:Segitiga"]},
    "Stang": {"Stang/Batang": ["PaintablePart:Stang"], "Stang/Grip": ["PaintablePart:HandGrip"]},
    "Rangka": {"": ["PaintablePart:Rangka,0,solid"]},
    "CoverCVT": {"": ["PaintablePart:CVT,0,solid"]},
    "Mounting": {"": ["PaintablePart:Mounting"]},
    "Footstep": {"": ["PaintablePart:DekPijakan"]},
    "Behel": {"": ["PaintablePart:Behel"]},
    "ModifBody": {"": ["PaintablePart:BodySamping,0,solid"]},
    "Kepala_Motor": {"": ["PaintablePart:BatokDepan,0,solid"]},
}


def _set_found(node, pieces):
    """Puts each model piece's components on a "find" child of node (replacing earlier ones)."""
    children = [c for c in node.get("children", []) if "find" not in c]
    for path, components in pieces.items():
        if path == "":
            node["components"] = list(components)
        else:
            children.append({"find": path, "components": list(components)})
    if children:
        node["children"] = children
    else:
        node.pop("children", None)


def bike_template(doc):
    def visit(nodes):
        for node in nodes:
            if node.get("name") in TEMPLATE_NODES and "primitive" in node:
                node["components"] = list(TEMPLATE_NODES[node["name"]])
            if node.get("name") == "Body" and "model" in node:
                _set_found(node, BODY_MODEL)
            visit(node.get("children", []))

    visit(doc.get("nodes", []))


def part_template(folder, doc):
    pieces = PARTS.get(folder)
    if not pieces:
        return
    for node in doc.get("template", {}).get("children", []):
        if node.get("name") == "Model":
            _set_found(node, pieces)
