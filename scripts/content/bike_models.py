"""The bike's parts as glTF models, placed for the mount points of the bike
templates (content/MotorPrefabs): each model's origin is its mount point.

Parts come in the catalogue's three grades; a grade changes the paint.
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
SEAT_PAINT = {"STD": LEATHER, "RACING": ((0.55, 0.05, 0.05, 1), 0.0, 0.6), "CUSTOM": ((0.35, 0.22, 0.12, 1), 0.0, 0.65)}


class Model:
    """One glTF document whose root node is named after the part."""

    def __init__(self, name):
        self.doc = gltf.Document()
        self.root = self.doc.node(name)
        self.materials = {}

    def paint(self, name, spec, emissive=None):
        key = (name, spec, emissive)
        if key not in self.materials:
            colour, metallic, roughness = spec
            self.materials[key] = self.doc.material(name, colour, metallic, roughness, emissive)
        return self.materials[key]

    def part(self, name, geometry, material, translation=None):
        mesh = self.doc.mesh(name, [(geometry, material)])
        return self.doc.node(name, self.root, translation=translation, mesh=mesh)

    def text(self):
        return self.doc.text()


def tyre(grade):
    m = Model("Ban")
    m.part("Tapak", shapes.torus(0.17, 0.07, 44, 16), m.paint("Karet", RUBBER))
    return m


def rim(grade):
    m = Model("Velg")
    paint = m.paint("Velg", RIM_PAINT[grade])
    m.part("Lingkar", shapes.torus(0.15, 0.018, 40, 10), paint)
    m.part("Hub", shapes.cylinder(0.045, 0.12, 16, "x"), m.paint("Hub", CHROME))
    spokes = gltf.Geometry()
    count = 12
    for k in range(count):
        a = 2 * math.pi * k / count
        side = 0.035 if k % 2 else -0.035
        inner = (side, 0.04 * math.cos(a + 0.3), 0.04 * math.sin(a + 0.3))
        outer = (0.0, 0.14 * math.cos(a), 0.14 * math.sin(a))
        spokes.extend(shapes.rod(inner, outer, 0.0045, 6))
    m.part("Jari", spokes, m.paint("Jari", CHROME))
    return m


def tank(grade):
    m = Model("Tangki")
    m.part("Tangki", shapes.loft([(-0.2, 0, -0.02, 0.07, 0.05), (-0.12, 0, 0.0, 0.12, 0.08), (0.05, 0, 0.01, 0.14, 0.09),
                                  (0.16, 0, -0.01, 0.12, 0.08), (0.22, 0, -0.04, 0.06, 0.04)], 22),
           m.paint("Cat", BODY_PAINT[grade]))
    m.part("Tutup", shapes.cylinder(0.03, 0.02, 12, "y", (0, 0.095, 0.05)), m.paint("Krom", CHROME))
    return m


def seat(grade):
    m = Model("Jok")
    m.part("Jok", shapes.loft([(-0.32, 0, 0.0, 0.09, 0.03), (-0.26, 0, 0.02, 0.13, 0.05), (0.0, 0, 0.01, 0.15, 0.05),
                               (0.2, 0, -0.01, 0.14, 0.045), (0.3, 0, -0.03, 0.09, 0.03)], 20, power=3.0),
           m.paint("Jok", SEAT_PAINT[grade]))
    return m


def body(length, grade):
    """The fairing around the frame, centred where the template's body box was."""
    m = Model("Bodi")
    s = length / 1.0
    m.part("Fairing", shapes.loft([
        (-0.55 * s, 0, 0.14, 0.07, 0.06),   # tail
        (-0.42 * s, 0, 0.1, 0.13, 0.12),
        (-0.2 * s, 0, 0.04, 0.15, 0.17),    # under the seat
        (0.02 * s, 0, -0.08, 0.14, 0.12),
        (0.16 * s, 0, -0.14, 0.13, 0.07),   # floor / engine
        (0.32 * s, 0, 0.0, 0.15, 0.2),      # leg shield
        (0.44 * s, 0, 0.12, 0.13, 0.2),
        (0.52 * s, 0, 0.18, 0.07, 0.12),    # nose
    ], 24, power=2.6), m.paint("Cat", BODY_PAINT[grade]))
    m.part("Mesin", shapes.box((0.16, 0.16, 0.3), (0, -0.24, -0.05)), m.paint("Mesin", DARK_METAL))
    return m


def headlamp(grade):
    m = Model("LampuDepan")
    m.part("Rumah", shapes.ellipsoid((0.085, 0.085, 0.06)), m.paint("Rumah", DARK_METAL))
    m.part("Kaca", shapes.cylinder(0.07, 0.02, 20, "z", (0, 0, 0.05)),
           m.paint("Kaca", ((0.95, 0.95, 0.85, 1), 0.0, 0.1), emissive=(1.0, 0.95, 0.8)))
    return m


def stoplamp(grade):
    m = Model("Stoplamp")
    m.part("Lampu", shapes.box((0.14, 0.05, 0.05)),
           m.paint("Merah", ((0.7, 0.02, 0.02, 1), 0.0, 0.2), emissive=(0.8, 0.05, 0.03)))
    return m


def fork(grade):
    """Two legs from the steering head down to the front axle (0, -0.22, 0.05)."""
    m = Model("ShockDepan")
    upper, lower = gltf.Geometry(), gltf.Geometry()
    for x in (-0.085, 0.085):
        upper.extend(shapes.rod((x, 0.3, 0.0), (x, 0.02, 0.025), 0.018, 10))
        lower.extend(shapes.rod((x, 0.05, 0.02), (x, -0.23, 0.05), 0.026, 10))
    m.part("Atas", upper, m.paint("Krom", CHROME))
    m.part("Bawah", lower, m.paint("Kaki", DARK_METAL))
    m.part("Segitiga", shapes.box((0.22, 0.04, 0.07), (0, 0.27, 0.0)), m.paint("Kaki", DARK_METAL))
    return m


def swing_arm(grade):
    """From the pivot under the seat back to the rear axle (0, -0.32, -0.625)."""
    m = Model("Arm")
    bars = gltf.Geometry()
    for x in (-0.1, 0.1):
        bars.extend(shapes.rod((x, -0.2, -0.05), (x, -0.32, -0.63), 0.022, 10))
    bars.extend(shapes.rod((-0.1, -0.23, -0.2), (0.1, -0.23, -0.2), 0.018, 8))
    m.part("Lengan", bars, m.paint("Lengan", DARK_METAL))
    return m


def shock(grade):
    m = Model("ShockBelakang")
    m.part("Pegas", shapes.cylinder(0.028, 0.26, 12, "y"), m.paint("Pegas", RIM_PAINT[grade]))
    m.part("Batang", shapes.cylinder(0.012, 0.36, 8, "y"), m.paint("Krom", CHROME))
    return m


def silencer(grade):
    m = Model("Silencer")
    m.part("Tabung", shapes.cylinder(0.055, 0.36, 20, "z", radius_end=0.045), m.paint("Krom", CHROME))
    m.part("Ujung", shapes.cylinder(0.03, 0.04, 14, "z", (0, 0, -0.19)), m.paint("Ujung", DARK_METAL))
    return m


def exhaust(grade):
    m = Model("ExhaustPipe")
    pipe = gltf.Geometry()
    points = [(0.0, 0.05, 0.15), (0.0, -0.12, 0.08), (0.03, -0.14, -0.15), (0.06, 0.03, -0.34)]
    for a, b in zip(points, points[1:]):
        pipe.extend(shapes.rod(a, b, 0.018, 10))
    m.part("Pipa", pipe, m.paint("Krom", CHROME))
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
    bar = shapes.rod((-0.28, 0.0, -0.04), (0.28, 0.0, -0.04), 0.012, 10)
    bar.extend(shapes.rod((0.0, -0.08, 0.0), (0.0, 0.0, -0.04), 0.016, 8))
    m.part("Batang", bar, m.paint("Krom", CHROME))
    grips = shapes.cylinder(0.02, 0.11, 12, "x", (-0.26, 0.0, -0.04))
    grips.extend(shapes.cylinder(0.02, 0.11, 12, "x", (0.26, 0.0, -0.04)))
    m.part("Grip", grips, m.paint("Grip", RUBBER))
    return m


def brake_disc(grade):
    m = Model("BrakeDisc")
    m.part("Cakram", shapes.cylinder(0.09, 0.008, 28, "x", (0.07, 0, 0)), m.paint("Cakram", CHROME))
    return m


# Part folder -> (model file name, builder). Builders take the grade.
PARTS = {
    "BanDepan": ("Ban", tyre),
    "BanBelakang": ("Ban", tyre),
    "VelgDepan": ("Velg", rim),
    "VelgBelakang": ("Velg", rim),
    "Tangki": ("Tangki", tank),
    "JokBeat": ("Jok", seat),
    "JokCbr250rr": ("Jok", seat),
    "JokJupiterZ": ("Jok", seat),
    "JokSemua": ("Jok", seat),
    "LampuDepan": ("LampuDepan", headlamp),
    "Stoplamp": ("Stoplamp", stoplamp),
    "ShockDepan": ("ShockDepan", fork),
    "ShockBelakang": ("ShockBelakang", shock),
    "Arm_Matic": ("Arm", swing_arm),
    "Silencer": ("Silencer", silencer),
    "ExhaustPipe": ("ExhaustPipe", exhaust),
    "SpakborDepan": ("SpakborDepan", lambda g: fender((0, -0.82, 0.15), 0.29, 20, 160, g, "SpakborDepan")),
    "SpakborBelakang": ("SpakborBelakang", lambda g: fender((0, -0.32, -0.625), 0.29, 40, 150, g, "SpakborBelakang")),
    "Stang": ("Stang", handlebar),
    "BrakeDisc": ("BrakeDisc", brake_disc),
}
