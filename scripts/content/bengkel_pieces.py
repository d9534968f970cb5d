"""The workshop's ready-made pieces ("ZupBengkel/Potongan"), offered on the build
bar beside the plain pieces. Each is drawn in the frame the mesh builder places
a piece in: origin on the floor of its storey at the cell's centre (or, for a
side piece, the middle of the cell's edge), local +z facing out of that side,
x along the edge. The name's prefix says the kind it stands in for."""

CONCRETE = [0.6, 0.6, 0.58, 1]
CONCRETE_DARK = [0.42, 0.42, 0.41, 1]
CREAM = [0.93, 0.86, 0.68, 1]
SKIRTING = [0.52, 0.47, 0.4, 1]
STEEL = [0.56, 0.58, 0.62, 1]
STEEL_DARK = [0.3, 0.32, 0.35, 1]
TYRE = [0.07, 0.07, 0.08, 1]
DRUM_BLUE = [0.12, 0.3, 0.62, 1]
DRUM_RED = [0.7, 0.16, 0.12, 1]


def box(name, centre, size, colour, solid=False):
    node = {"name": name, "position": centre, "scale": size, "primitive": "Cube", "color": colour}
    if solid:
        node["collider"] = "box"
    return node


def cylinder(name, centre, diameter, length, colour, euler=None):
    """A cylinder `length` long along y (or along the axis the turn brings y onto)."""
    node = {"name": name, "position": centre, "scale": [diameter, length / 2, diameter], "primitive": "Cylinder",
            "color": colour}
    if euler:
        node["euler"] = euler
    return node


def floor_concrete():
    # A slab with its two trowel joints crossing at the middle.
    return [box("Pelat", [0, 0.05, 0], [2, 0.1, 2], CONCRETE),
            box("Nat_X", [0, 0.101, 0], [2, 0.004, 0.03], CONCRETE_DARK),
            box("Nat_Z", [0, 0.101, 0], [0.03, 0.004, 2], CONCRETE_DARK)]


def wall_cream():
    return [box("Dinding", [0, 1.5, 0], [2, 3, 0.15], CREAM),
            box("Plint", [0, 0.125, 0], [2, 0.25, 0.17], SKIRTING),
            box("Tutup", [0, 2.96, 0], [2, 0.08, 0.18], [0.96, 0.95, 0.9, 1])]


def rolling_door_open():
    # The shutter is rolled up into its drum: the 1.8 m opening stays clear, so only
    # the posts and the drum are solid.
    return [box("Tiang_Kiri", [-0.95, 1.5, 0], [0.1, 3, 0.18], STEEL, solid=True),
            box("Tiang_Kanan", [0.95, 1.5, 0], [0.1, 3, 0.18], STEEL, solid=True),
            box("Kotak_Gulungan", [0, 2.75, 0], [1.8, 0.5, 0.18], STEEL_DARK, solid=True),
            cylinder("Gulungan", [0, 2.74, 0.1], 0.44, 1.78, STEEL, euler=[0, 0, 90]),
            box("Bibir", [0, 2.47, 0.12], [1.78, 0.06, 0.05], STEEL_DARK)]


def flat_roof_concrete():
    return [box("Pelat", [0, 3.08, 0], [2.1, 0.15, 2.1], CONCRETE),
            box("Lapisan", [0, 3.165, 0], [2.06, 0.02, 2.06], CONCRETE_DARK)]


def oil_drums():
    # Three drums at the cell's centre, each with its two rolling hoops and a lid.
    nodes = []
    for i, (x, z, colour) in enumerate([(-0.32, -0.2, DRUM_BLUE), (0.32, -0.2, DRUM_RED), (0, 0.34, DRUM_BLUE)]):
        nodes.append(cylinder(f"Drum{i}", [x, 0.44, z], 0.58, 0.88, colour))
        for j, y in enumerate([0.3, 0.6]):
            nodes.append(cylinder(f"Drum{i}_Simpai{j}", [x, y, z], 0.6, 0.03, STEEL_DARK))
        nodes.append(cylinder(f"Drum{i}_Tutup", [x, 0.885, z], 0.52, 0.01, STEEL))
    return nodes


def tyre_rack():
    # A steel rack of three shelves with tyres standing on edge, axles along x.
    nodes = []
    for i, (x, z) in enumerate([(-0.78, -0.28), (0.78, -0.28), (-0.78, 0.28), (0.78, 0.28)]):
        nodes.append(box(f"Tiang{i}", [x, 0.9, z], [0.05, 1.8, 0.05], STEEL_DARK))
    for k, y in enumerate([0.08, 0.7, 1.32]):
        nodes.append(box(f"Rak{k}", [0, y, 0], [1.6, 0.04, 0.6], STEEL))
        for n, x in enumerate([-0.5, -0.17, 0.17, 0.5]):
            centre = [x, y + 0.02 + 0.27, 0]
            nodes.append(cylinder(f"Ban{k}_{n}", centre, 0.54, 0.2, TYRE, euler=[0, 0, 90]))
            nodes.append(cylinder(f"Ban{k}_{n}_Pelek", centre, 0.32, 0.21, STEEL, euler=[0, 0, 90]))
    return nodes


PIECES = {
    "Lantai_Semen": floor_concrete,
    "Tembok_Krem": wall_cream,
    "RollingDoor_Kebuka": rolling_door_open,
    "AtapDatar_Semen": flat_roof_concrete,
    "Tiang_DrumOli": oil_drums,
    "Tiang_RakBan": tyre_rack,
}


def write(write_json):
    for name, build in PIECES.items():
        write_json(f"ZupBengkel/Potongan/{name}.json", {"nodes": build()})
