"""The bike's parts as glTF models, placed for the mount points of the bike
templates (content/MotorPrefabs): each model's origin is its mount point.

Parts come in the catalogue's three grades; a grade changes the shape or the
paint, so every grade reads apart on screen.
"""

import math

import gltf
import shapes

GRADES = ("STD", "RACING", "CUSTOM")

RUBBER = ((0.06, 0.06, 0.065, 1), 0.0, 0.92)
CHROME = ((0.86, 0.87, 0.9, 1), 1.0, 0.18)
DARK_METAL = ((0.16, 0.16, 0.18, 1), 0.7, 0.45)
LEATHER = ((0.08, 0.08, 0.085, 1), 0.0, 0.7)

RIM_PAINT = {"STD": ((0.78, 0.79, 0.82, 1), 0.9, 0.3), "RACING": ((0.85, 0.62, 0.12, 1), 0.9, 0.3),
             "CUSTOM": ((0.1, 0.1, 0.11, 1), 0.8, 0.35)}
BODY_PAINT = {"STD": ((0.72, 0.08, 0.07, 1), 0.3, 0.3), "RACING": ((0.08, 0.22, 0.62, 1), 0.35, 0.25),
              "CUSTOM": ((0.1, 0.1, 0.1, 1), 0.4, 0.35)}
GOLD = ((0.85, 0.62, 0.12, 1), 0.9, 0.3)
TITANIUM = ((0.35, 0.42, 0.62, 1), 0.9, 0.25)
CARBON = ((0.05, 0.05, 0.06, 1), 0.3, 0.35)
RED_PAINT = ((0.72, 0.06, 0.05, 1), 0.3, 0.3)
RIM_CAP = ((0.95, 0.45, 0.05, 1), 0.3, 0.35)
SEAT_PAINT = {"STD": LEATHER, "RACING": ((0.55, 0.05, 0.05, 1), 0.0, 0.6), "CUSTOM": ((0.35, 0.22, 0.12, 1), 0.0, 0.65)}


class Model:
    """One glTF document whose root node is named after the part."""

    def __init__(self, name):
        self.doc = gltf.Document()
        self.root = self.doc.node(name)
        self.materials = {}
        # (node name, geometry, translation) of every piece, for measuring the model.
        self.pieces = []

    def paint(self, name, spec, emissive=None):
        key = (name, spec, emissive)
        if key not in self.materials:
            colour, metallic, roughness = spec
            self.materials[key] = self.doc.material(name, colour, metallic, roughness, emissive)
        return self.materials[key]

    def part(self, name, geometry, material, translation=None):
        self.pieces.append((name, geometry, translation))
        mesh = self.doc.mesh(name, [(geometry, material)])
        return self.doc.node(name, self.root, translation=translation, mesh=mesh)

    def parts(self, name, pieces):
        """One node whose mesh has a primitive, and so a material slot, per (geometry, material)."""
        self.pieces.extend((name, geometry, None) for geometry, _ in pieces)
        return self.doc.node(name, self.root, mesh=self.doc.mesh(name, pieces))

    def text(self):
        return self.doc.text()


def tyre(grade):
    """Stock: a plain tyre; racing: a wider, flatter slick with a yellow line; custom: a white wall."""
    m = Model("Ban")
    minor = {"STD": 0.07, "RACING": 0.085, "CUSTOM": 0.075}[grade]
    m.part("Tapak", shapes.torus(0.17, minor, 44, 16), m.paint("Karet", RUBBER))
    if grade != "STD":
        stripe = ((0.95, 0.8, 0.1, 1), 0.0, 0.6) if grade == "RACING" else ((0.95, 0.95, 0.93, 1), 0.0, 0.7)
        side = minor * 0.92
        ring = shapes.torus(0.17, 0.012, 44, 8).transformed(((1, 0, 0), (0, 1, 0), (0, 0, 1)), (side, 0, 0))
        ring.extend(shapes.torus(0.17, 0.012, 44, 8).transformed(((1, 0, 0), (0, 1, 0), (0, 0, 1)), (-side, 0, 0)))
        m.part("Garis", ring, m.paint("Garis", stripe))
    return m


def _cast_spoke(angle, inner, outer, width, thick):
    """A flat cast spoke from the hub out to the rim, along angle in the wheel's plane."""
    bar = shapes.box((thick, width, outer - inner), power=4.0)
    mid = (inner + outer) / 2
    return bar.transformed(gltf.rotation_x(math.degrees(angle) - 90), (0.0, mid * math.cos(angle), mid * math.sin(angle)))


def rim(grade):
    """Stock: laced wire spokes and a painted cap; racing: five broad cast spokes;
    custom: ten thin cast spokes in V pairs."""
    m = Model("Velg")
    paint = m.paint("Velg", RIM_PAINT[grade])
    m.part("Lingkar", shapes.torus(0.15, 0.018, 40, 10), paint)
    m.part("Hub", shapes.cylinder(0.045, 0.12, 16, "x"), m.paint("Hub", CHROME))
    spokes = gltf.Geometry()
    if grade == "RACING":
        for k in range(5):
            spokes.extend(_cast_spoke(2 * math.pi * k / 5, 0.04, 0.142, 0.034, 0.03))
    elif grade == "CUSTOM":
        for k in range(5):
            a = 2 * math.pi * k / 5
            for split in (-0.16, 0.16):
                inner = (0.0, 0.045 * math.cos(a), 0.045 * math.sin(a))
                outer = (0.0, 0.14 * math.cos(a + split), 0.14 * math.sin(a + split))
                spokes.extend(shapes.rod(inner, outer, 0.008, 8))
    else:
        count = 12
        for k in range(count):
            a = 2 * math.pi * k / count
            side = 0.035 if k % 2 else -0.035
            inner = (side, 0.04 * math.cos(a + 0.3), 0.04 * math.sin(a + 0.3))
            outer = (0.0, 0.14 * math.cos(a), 0.14 * math.sin(a))
            spokes.extend(shapes.rod(inner, outer, 0.0045, 6))
    m.part("Jari", spokes, m.paint("Jari", CHROME if grade == "STD" else RIM_PAINT[grade]))
    if grade == "STD":
        # A painted cap on the outer face only: a flipped rim shows its bare side.
        m.part("Tutup", shapes.cylinder(0.06, 0.014, 20, "x", (0.066, 0, 0)), m.paint("Tutup", RIM_CAP))
    return m


def tank(grade):
    """One renderer with two material slots: the painted shell and the filler cap."""
    m = Model("Tangki")
    shell = shapes.loft([(-0.2, 0, -0.02, 0.07, 0.05), (-0.12, 0, 0.0, 0.12, 0.08), (0.05, 0, 0.01, 0.14, 0.09),
                         (0.16, 0, -0.01, 0.12, 0.08), (0.22, 0, -0.04, 0.06, 0.04)], 22)
    cap = shapes.cylinder(0.03, 0.02, 12, "y", (0, 0.095, 0.05))
    m.parts("Tangki", [(shell, m.paint("Cat", BODY_PAINT[grade])), (cap, m.paint("Krom", CHROME))])
    return m


def seat(grade):
    m = Model("Jok")
    m.part("Jok", shapes.loft([(-0.32, 0, 0.0, 0.09, 0.03), (-0.26, 0, 0.02, 0.13, 0.05), (0.0, 0, 0.01, 0.15, 0.05),
                               (0.2, 0, -0.01, 0.14, 0.045), (0.3, 0, -0.03, 0.09, 0.03)], 20, power=3.0),
           m.paint("Jok", SEAT_PAINT[grade]))
    return m


# The scooter's rear body in its Body node's space (z, cx, cy, half width, half height), under
# the seat and over the engine: seat_content.py raises BEAT's seat floor over its top.
FAIRING_SECTIONS = [
    (-0.55, 0, 0.12, 0.06, 0.045),  # tail: the rider's pose is sized by the seat's run back to here
    (-0.49, 0, 0.1, 0.12, 0.09),
    (-0.38, 0, 0.05, 0.16, 0.14),   # over the rear wheel
    (-0.22, 0, -0.03, 0.17, 0.18),  # under the seat, over the engine
    (-0.06, 0, -0.05, 0.16, 0.17),
    (0.02, 0, -0.07, 0.12, 0.13),   # down to the floor
]
FAIRING_POWER = 2.8


def headlamp(grade):
    """Stock: one round lamp; racing: twin lamps in a black cowl; custom: a wide chrome bar lamp."""
    m = Model("LampuDepan")
    glass = m.paint("Kaca", ((0.95, 0.95, 0.85, 1), 0.0, 0.1), emissive=(1.0, 0.95, 0.8))
    if grade == "RACING":
        m.part("Rumah", shapes.box((0.24, 0.1, 0.1), power=3.0), m.paint("Rumah", CARBON))
        lenses = shapes.cylinder(0.042, 0.02, 16, "z", (-0.06, 0, 0.05))
        lenses.extend(shapes.cylinder(0.042, 0.02, 16, "z", (0.06, 0, 0.05)))
        m.part("Kaca", lenses, glass)
    elif grade == "CUSTOM":
        m.part("Rumah", shapes.box((0.22, 0.07, 0.08), power=4.0), m.paint("Rumah", CHROME))
        m.part("Kaca", shapes.box((0.2, 0.05, 0.02), (0, 0, 0.045), power=4.0),
               m.paint("Kaca", ((0.8, 0.9, 1.0, 1), 0.0, 0.1), emissive=(0.7, 0.85, 1.0)))
    else:
        m.part("Rumah", shapes.ellipsoid((0.085, 0.085, 0.06)), m.paint("Rumah", DARK_METAL))
        m.part("Kaca", shapes.cylinder(0.07, 0.02, 20, "z", (0, 0, 0.05)), glass)
    return m


def stoplamp(grade):
    """Stock: a red block; racing: a thin wide strip; custom: two round smoked lamps."""
    m = Model("Stoplamp")
    red = m.paint("Merah", ((0.7, 0.02, 0.02, 1), 0.0, 0.2), emissive=(0.8, 0.05, 0.03))
    if grade == "RACING":
        m.part("Lampu", shapes.box((0.22, 0.02, 0.03), power=4.0), red)
    elif grade == "CUSTOM":
        lamps = shapes.cylinder(0.032, 0.03, 16, "z", (-0.05, 0, 0))
        lamps.extend(shapes.cylinder(0.032, 0.03, 16, "z", (0.05, 0, 0)))
        m.part("Lampu", lamps, m.paint("Asap", ((0.3, 0.02, 0.03, 1), 0.0, 0.15), emissive=(0.45, 0.02, 0.02)))
    else:
        m.part("Lampu", shapes.box((0.14, 0.05, 0.05)), red)
    return m


def fork(grade):
    """Two legs from the steering head down to the front axle (0, -0.22, 0.05)."""
    m = Model("ShockDepan")
    upper, lower = gltf.Geometry(), gltf.Geometry()
    # Racing: an upside-down fork, thick gold tubes on top; custom: black with red legs.
    top, leg = {"STD": (0.018, 0.026), "RACING": (0.03, 0.02), "CUSTOM": (0.02, 0.028)}[grade]
    for x in (-0.085, 0.085):
        upper.extend(shapes.rod((x, 0.3, 0.0), (x, 0.02, 0.025), top, 10))
        lower.extend(shapes.rod((x, 0.05, 0.02), (x, -0.23, 0.05), leg, 10))
    upper_paint = {"STD": CHROME, "RACING": GOLD, "CUSTOM": CARBON}[grade]
    lower_paint = {"STD": DARK_METAL, "RACING": CARBON, "CUSTOM": RED_PAINT}[grade]
    m.part("Atas", upper, m.paint("Atas", upper_paint))
    m.part("Bawah", lower, m.paint("Kaki", lower_paint))
    m.part("Segitiga", shapes.box((0.22, 0.04, 0.07), (0, 0.27, 0.0)), m.paint("Kaki", DARK_METAL))
    if grade == "CUSTOM":
        # Rubber gaiters in folds on the inner tubes, above the sliders.
        boots = gltf.Geometry()
        for x in (-0.085, 0.085):
            for k in range(6):
                radius = 0.036 if k % 2 else 0.03
                boots.extend(shapes.cylinder(radius, 0.022, 12, "y", (x, 0.08 + 0.022 * k, 0.022 - 0.002 * k)))
        m.part("Karet", boots, m.paint("Karet", RUBBER))
    return m


def swing_arm(grade):
    """From the pivot under the seat back to the rear axle (0, -0.32, -0.625)."""
    m = Model("Arm")
    bars = gltf.Geometry()
    # Racing: a bent "banana" arm, thicker and gold; custom: chrome with a brace above.
    radius = {"STD": 0.022, "RACING": 0.03, "CUSTOM": 0.024}[grade]
    for x in (-0.1, 0.1):
        if grade == "RACING":
            bars.extend(shapes.rod((x, -0.2, -0.05), (x, -0.14, -0.34), radius, 10))
            bars.extend(shapes.rod((x, -0.14, -0.34), (x, -0.32, -0.63), radius, 10))
        else:
            bars.extend(shapes.rod((x, -0.2, -0.05), (x, -0.32, -0.63), radius, 10))
        if grade == "CUSTOM":
            bars.extend(shapes.rod((x, -0.2, -0.12), (x, -0.12, -0.4), 0.014, 8))
            bars.extend(shapes.rod((x, -0.12, -0.4), (x, -0.3, -0.6), 0.014, 8))
    bars.extend(shapes.rod((-0.1, -0.23, -0.2), (0.1, -0.23, -0.2), 0.018, 8))
    m.part("Lengan", bars, m.paint("Lengan", {"STD": DARK_METAL, "RACING": GOLD, "CUSTOM": CHROME}[grade]))
    return m


def silencer(grade):
    """Stock: a round chrome can; racing: a long oval carbon can with a slash-cut tip;
    custom: a short titanium megaphone flaring to the back."""
    m = Model("Silencer")
    if grade == "RACING":
        length = 0.46
        can = shapes.loft([(-length / 2, 0, 0, 0.05, 0.04), (-length / 2 + 0.05, 0, 0, 0.075, 0.058),
                           (length / 2 - 0.04, 0, 0, 0.075, 0.058), (length / 2, 0, 0, 0.05, 0.042)], 22)
        m.part("Tabung", can, m.paint("Tabung", CARBON))
        tip = shapes.cylinder(0.03, 0.05, 14, "z", (0, 0.012, -length / 2 - 0.02)).transformed(gltf.rotation_x(-12))
        m.part("Ujung", tip, m.paint("Ujung", TITANIUM))
    elif grade == "CUSTOM":
        length = 0.3
        cone = shapes.loft([(-length / 2, 0, 0, 0.088, 0.088), (-length / 2 + 0.03, 0, 0, 0.085, 0.085),
                            (length / 2 - 0.05, 0, 0, 0.05, 0.05), (length / 2, 0, 0, 0.035, 0.035)], 22)
        m.part("Tabung", cone, m.paint("Tabung", TITANIUM))
        m.part("Ujung", shapes.cylinder(0.07, 0.012, 20, "z", (0, 0, -length / 2 - 0.004)), m.paint("Ujung", DARK_METAL))
    else:
        length, radius = 0.36, 0.055
        m.part("Tabung", shapes.cylinder(radius, length, 20, "z", radius_end=radius * 0.82), m.paint("Tabung", CHROME))
        m.part("Ujung", shapes.cylinder(0.03, 0.04, 14, "z", (0, 0, -length / 2 - 0.01)), m.paint("Ujung", DARK_METAL))
    return m


def exhaust(grade):
    m = Model("ExhaustPipe")
    pipe = gltf.Geometry()
    points = [(0.0, 0.05, 0.15), (0.0, -0.12, 0.08), (0.03, -0.14, -0.15), (0.06, 0.03, -0.34)]
    # Racing: a thicker titanium pipe with a belly; custom: black with an extra loop.
    if grade == "RACING":
        points = [(0.0, 0.05, 0.15), (0.0, -0.16, 0.06), (0.04, -0.2, -0.12), (0.06, 0.03, -0.34)]
    elif grade == "CUSTOM":
        points = [(0.0, 0.05, 0.15), (0.0, -0.12, 0.08), (0.06, -0.1, -0.02), (0.02, -0.15, -0.15), (0.06, 0.03, -0.34)]
    radius = {"STD": 0.018, "RACING": 0.026, "CUSTOM": 0.02}[grade]
    for a, b in zip(points, points[1:]):
        pipe.extend(shapes.rod(a, b, radius, 10))
    m.part("Pipa", pipe, m.paint("Pipa", {"STD": CHROME, "RACING": TITANIUM, "CUSTOM": CARBON}[grade]))
    return m


def fender(centre, radius, start, end, grade, name):
    """A curved strip over a wheel centred at centre (a quarter arc and more)."""
    m = Model(name)
    steps = 10
    geo = gltf.Geometry()
    for i in range(steps):
        a0 = math.radians(start + (end - start) * i / steps)
        a1 = math.radians(start + (end - start) * (i + 1) / steps)
        p0 = (centre[0], centre[1] + radius * math.sin(a0), centre[2] + radius * math.cos(a0))
        p1 = (centre[0], centre[1] + radius * math.sin(a1), centre[2] + radius * math.cos(a1))
        geo.extend(_flat_segment(p0, p1, 0.065, 0.012))
    m.part("Spakbor", geo, m.paint("Cat", BODY_PAINT[grade]))
    return m


def _flat_segment(p0, p1, half_width, half_thickness):
    """A thin plank from p0 to p1 (in the y-z plane), half_width across x."""
    dz, dy = p1[2] - p0[2], p1[1] - p0[1]
    length = math.hypot(dz, dy)
    mid = ((p0[0] + p1[0]) / 2, (p0[1] + p1[1]) / 2, (p0[2] + p1[2]) / 2)
    plank = shapes.box((half_width * 2, half_thickness * 2, length * 1.05), power=4.0)
    a = math.atan2(dy, dz)  # turn +z towards the segment about x
    c, s = math.cos(a), math.sin(a)
    return plank.transformed(((1, 0, 0), (0, c, s), (0, -s, c)), mid)


def handlebar(grade):
    m = Model("Stang")
    # Stock: a straight chrome bar; racing: a black bar swept down with red grips;
    # custom: a gold bar raised at the ends.
    if grade == "STD":
        bar = shapes.rod((-0.28, 0.0, -0.04), (0.28, 0.0, -0.04), 0.012, 10)
    else:
        tip = -0.05 if grade == "RACING" else 0.09
        bar = shapes.rod((-0.1, 0.0, -0.04), (0.1, 0.0, -0.04), 0.012, 10)
        for side in (-1, 1):
            bar.extend(shapes.rod((0.1 * side, 0.0, -0.04), (0.2 * side, tip * 0.6, -0.06), 0.012, 10))
            bar.extend(shapes.rod((0.2 * side, tip * 0.6, -0.06), (0.28 * side, tip, -0.06), 0.012, 10))
    bar.extend(shapes.rod((0.0, -0.08, 0.0), (0.0, 0.0, -0.04), 0.016, 8))
    m.part("Batang", bar, m.paint("Batang", {"STD": CHROME, "RACING": CARBON, "CUSTOM": GOLD}[grade]))
    grip_y, grip_z = {"STD": (0.0, -0.04), "RACING": (-0.05, -0.06), "CUSTOM": (0.09, -0.06)}[grade]
    grips = shapes.cylinder(0.02, 0.11, 12, "x", (-0.26, grip_y, grip_z))
    grips.extend(shapes.cylinder(0.02, 0.11, 12, "x", (0.26, grip_y, grip_z)))
    m.part("Grip", grips, m.paint("Grip", RED_PAINT if grade == "RACING" else RUBBER))
    return m


def brake_disc(grade):
    m = Model("BrakeDisc")
    # Racing: a larger disc on a gold carrier; custom: a six-lobed red "wave" disc.
    if grade == "CUSTOM":
        disc = shapes.cylinder(0.075, 0.008, 28, "x", (0.07, 0, 0))
        for k in range(6):
            a = 2 * math.pi * k / 6
            disc.extend(shapes.cylinder(0.03, 0.008, 12, "x", (0.07, 0.075 * math.cos(a), 0.075 * math.sin(a))))
        m.part("Cakram", disc, m.paint("Cakram", RED_PAINT))
    else:
        radius = 0.09 if grade == "STD" else 0.11
        m.part("Cakram", shapes.cylinder(radius, 0.008, 28, "x", (0.07, 0, 0)), m.paint("Cakram", CHROME))
        if grade == "RACING":
            m.part("Tengah", shapes.cylinder(0.05, 0.012, 20, "x", (0.07, 0, 0)), m.paint("Tengah", GOLD))
    return m


# Part folder -> (model file name, builder). Builders take the grade.
PARTS = {
    "BanDepan": ("Ban", tyre),
    "BanBelakang": ("Ban", tyre),
    "VelgDepan": ("Velg", rim),
    "VelgBelakang": ("Velg", rim),
    "Tangki": ("Tangki", tank),
    # The seats of BEAT, JUPITERZ and CBR250RR are shapeable: seat_content.py writes them.
    "JokSemua": ("Jok", seat),
    "LampuDepan": ("LampuDepan", headlamp),
    "Stoplamp": ("Stoplamp", stoplamp),
    "ShockDepan": ("ShockDepan", fork),
    "Arm_Matic": ("Arm", swing_arm),
    "Silencer": ("Silencer", silencer),
    "ExhaustPipe": ("ExhaustPipe", exhaust),
    "SpakborDepan": ("SpakborDepan", lambda g: fender((0, -0.82, 0.15), 0.29, 20, 160, g, "SpakborDepan")),
    "SpakborBelakang": ("SpakborBelakang", lambda g: fender((0, -0.32, -0.625), 0.29, 40, 150, g, "SpakborBelakang")),
    "Stang": ("Stang", handlebar),
    "BrakeDisc": ("BrakeDisc", brake_disc),
}
