"""The four bikes' bodies, each of its own kind: the scooter, the underbone, the sport
bike and the classic two-stroke. Each is one model under the template's "Body" node
with the painted "Fairing" and the "Mesin" the paint zones name, plus unpainted
pieces (frame, glass, pipes).

Shapes are placed from the template itself (steering head, wheel axles, swing arm
pivot, seat), so the wheels, fork and seat the game mounts land where the body
leaves room for them. Everything is built in the bike's space (ground at y 0,
front towards +z) and moved into the Body node's space at the end.
"""

import math

import bike_models
import gltf
import shapes
from template_nodes import find_node

FRAME = ((0.12, 0.12, 0.13, 1), 0.6, 0.45)
BLACK_PLASTIC = ((0.07, 0.07, 0.075, 1), 0.0, 0.6)
SPINE = ((0.62, 0.63, 0.66, 1), 0.8, 0.35)
FIN = ((0.55, 0.56, 0.58, 1), 0.9, 0.35)
LAMP_GLASS = (((0.92, 0.93, 0.9, 1), 0.0, 0.08), (0.9, 0.88, 0.75))
SCREEN = ((0.1, 0.12, 0.14, 1), 0.2, 0.1)
IDENTITY = ((1, 0, 0), (0, 1, 0), (0, 0, 1))


def _turn_x(deg, v):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return (v[0], v[1] * c - v[2] * s, v[1] * s + v[2] * c)


def _add(a, b, k=1.0):
    return tuple(a[i] + b[i] * k for i in range(3))


class Frame:
    """The template's points the body is shaped round, in the bike's space."""

    def __init__(self, doc):
        nodes = doc["nodes"]
        steering = find_node(nodes, "BikeSteering")
        self.head = tuple(steering["position"])
        rake = (steering.get("euler") or [0, 0, 0])[0]
        self.axis = _turn_x(rake, (0, 1, 0))
        self.front_axle = _add(self.head, _turn_x(rake, find_node(nodes, "FrontWheelParent")["position"]))
        self.bars = _add(self.head, _turn_x(rake, find_node(nodes, "Front_Steering")["position"]))
        self.rear_axle = tuple(find_node(nodes, "RearWheelParent")["position"])
        self.pivot = tuple(find_node(nodes, "SwingArm")["position"])
        seat = find_node(nodes, "Jok")
        self.seat = tuple(seat["position"])
        body = find_node(nodes, "Body")
        self.body = tuple(body["position"])
        # The rider's pose is sized by the seat's run back to the body's rear end: the
        # bodies end there, as the earlier ones of the template's length did.
        self.tail = -0.55 * body.get("length", 1.0)
        self.exhaust = tuple(find_node(nodes, "Mount_ExhaustPipe")["position"])

    def along(self, s, forward=0.0):
        """A point on the steering axis s metres above the head, moved forward across it."""
        across = (0.0, -self.axis[2], self.axis[1])
        return _add(_add(self.head, self.axis, s), across, forward)


class Body:
    """The body's model: pieces in the bike's space, moved under the Body node."""

    def __init__(self, frame, paint):
        self.m = bike_models.Model("Bodi")
        self.frame = frame
        self.offset = tuple(-c for c in frame.body)
        self.paint = self.m.paint("Cat", paint)
        self.pieces = {}

    def add(self, name, geometry, material):
        self.pieces.setdefault(name, [gltf.Geometry(), material])[0].extend(geometry)

    def model(self):
        # Fairing and Mesin first: the paint zones find them by name.
        order = sorted(self.pieces, key=lambda n: (n not in ("Fairing", "Mesin"), n))
        for name in order:
            geo, material = self.pieces[name]
            self.m.part(name, geo.transformed(IDENTITY, self.offset), material)
        return self.m


def _tube(points, radius, segments=10):
    geo = gltf.Geometry()
    for a, b in zip(points, points[1:]):
        geo.extend(shapes.rod(a, b, radius, segments))
    return geo


def _fins(centre, axis_tilt, radius, count, spacing):
    """A stack of cooling fins round an upright cylinder, tilted forward by axis_tilt degrees."""
    geo = gltf.Geometry()
    for k in range(count):
        local = (0.0, k * spacing, 0.0)
        p = _add(centre, _turn_x(axis_tilt, local))
        fin = shapes.cylinder(radius, 0.008, 18, "y").transformed(gltf.rotation_x(axis_tilt), p)
        geo.extend(fin)
    return geo


# -- the scooter ------------------------------------------------------------------------

def scooter(f, paint):
    """Step-through floor, a front apron up the steering column, body panels over the
    engine under the seat; the engine and its belt case low on the left by the rear wheel."""
    b = Body(f, paint)
    dy = f.body[1]
    b.add("Fairing", shapes.loft([(z, cx, cy + dy, hw, hh) for z, cx, cy, hw, hh in bike_models.FAIRING_SECTIONS],
                                 24, power=bike_models.FAIRING_POWER), b.paint)
    # The apron: from the floor's front edge, round the steering column, up under the bars.
    apron = [(f.along(-0.42, 0.02), 0.15, 0.05), (f.along(-0.3, 0.06), 0.18, 0.07),
             (f.along(-0.12, 0.07), 0.2, 0.075), (f.along(0.08, 0.06), 0.19, 0.07),
             (f.along(0.2, 0.04), 0.12, 0.05)]
    b.add("Fairing", shapes.sweep(apron, 22, power=3.0), b.paint)
    # The floor between the apron and the seat; the frame (a part of its own) shows under it.
    floor_front = f.along(-0.42, 0.0)[2]
    b.add("Lantai", shapes.box((0.28, 0.05, floor_front + 0.05), (0, 0.4, floor_front / 2 - 0.03), power=5.0),
          b.m.paint("Lantai", BLACK_PLASTIC))
    # The front cover behind the headlamp, on the apron's face.
    b.add("Fairing", shapes.ellipsoid((0.13, 0.09, 0.06), f.along(0.1, 0.1)), b.paint)
    # The engine unit pivots with the rear wheel: the belt case runs from the pivot to the axle.
    _, py, pz = f.pivot
    rz = f.rear_axle[2]
    b.add("Mesin", shapes.loft([(rz - 0.02, -0.11, f.rear_axle[1], 0.035, 0.06), (rz + 0.15, -0.11, py - 0.02, 0.04, 0.08),
                                (pz + 0.05, -0.1, py - 0.04, 0.045, 0.09), (pz + 0.12, -0.05, py - 0.05, 0.05, 0.08)],
                               16, power=3.0), b.m.paint("Mesin", bike_models.DARK_METAL))
    return b


# -- the underbone ---------------------------------------------------------------------


def underbone(f, paint):
    """A bare spine frame from the steering head down under the rider's knees and up
    under the seat, legshields either side of the head, a small cover under the seat's
    front, slim side covers and tail; a flat single under the spine."""
    b = Body(f, paint)
    _, hy, hz = f.head
    seat_y = f.seat[1]
    spine = [f.along(0.05, -0.02), f.along(-0.12, -0.05), (0, hy - 0.3, hz - 0.2), (0, hy - 0.33, hz - 0.38),
             (0, hy - 0.27, hz - 0.55), (0, seat_y - 0.16, hz - 0.72), (0, seat_y - 0.12, f.tail + 0.02)]
    b.add("Tulang", _tube(spine, 0.04, 12), b.m.paint("Tulang", SPINE))
    # Legshields: a curved panel behind the column, wide at knee height.
    shield = [(f.along(-0.3, -0.09), 0.13, 0.035), (f.along(-0.18, -0.1), 0.2, 0.04),
              (f.along(0.0, -0.09), 0.19, 0.04), (f.along(0.14, -0.07), 0.12, 0.035)]
    b.add("Fairing", shapes.sweep(shield, 20, power=3.5), b.paint)
    # The headlamp cowl in front of the column.
    b.add("Fairing", shapes.sweep([(f.along(0.02, 0.05), 0.07, 0.05), (f.along(0.12, 0.07), 0.12, 0.07),
                                   (f.along(0.22, 0.05), 0.1, 0.05)], 18, power=2.6), b.paint)
    # The small cover over the spine under the seat's front.
    cz = hz - 0.58
    b.add("Fairing", shapes.loft([(cz - 0.16, 0, seat_y - 0.12, 0.07, 0.05), (cz, 0, seat_y - 0.13, 0.1, 0.07),
                                  (cz + 0.12, 0, seat_y - 0.17, 0.08, 0.05)], 18, power=2.6), b.paint)
    # Side covers and the tail under the seat's back half.
    tail = [(f.tail, 0, seat_y - 0.02, 0.04, 0.03), (f.tail + 0.08, 0, seat_y - 0.05, 0.09, 0.06),
            (f.tail + 0.25, 0, seat_y - 0.1, 0.13, 0.09), (cz - 0.12, 0, seat_y - 0.13, 0.12, 0.09)]
    b.add("Fairing", shapes.loft(tail, 20, power=2.8), b.paint)
    # A flat single: the cylinder lies forward under the spine, the crankcase behind it.
    py = f.pivot[1]
    mesin = shapes.loft([(f.pivot[2] + 0.05, 0, py - 0.06, 0.1, 0.1), (f.pivot[2] + 0.25, 0, py - 0.08, 0.11, 0.1),
                         (f.pivot[2] + 0.32, 0, py - 0.05, 0.07, 0.07)], 16, power=3.0)
    cylinder = shapes.cylinder(0.055, 0.18, 14, "z", (0, py - 0.02, f.pivot[2] + 0.42), radius_end=0.05)
    b.add("Mesin", mesin.extend(cylinder), b.m.paint("Mesin", bike_models.DARK_METAL))
    fins = gltf.Geometry()
    for k in range(5):
        fins.extend(shapes.cylinder(0.075, 0.008, 16, "z", (0, py - 0.02, f.pivot[2] + 0.36 + k * 0.028)))
    b.add("Sirip", fins, b.m.paint("Sirip", FIN))
    return b


# -- the sport bike --------------------------------------------------------------------


def sport(f, paint):
    """A full fairing from the nose round the engine to the belly, twin headlamps in the
    nose under a smoked screen, and a high pointed tail cowl behind the seat."""
    b = Body(f, paint)
    hz = f.head[2]
    az = f.front_axle[2]
    # Side panels round the engine, the belly pan under it, the upper cowl narrowing to a beak.
    fairing = [(hz - 0.76, 0, 0.47, 0.11, 0.2), (hz - 0.58, 0, 0.5, 0.16, 0.27), (hz - 0.32, 0, 0.55, 0.18, 0.32),
               (hz - 0.1, 0, 0.66, 0.19, 0.28), (az - 0.27, 0, 0.84, 0.165, 0.17), (az - 0.17, 0, 0.88, 0.13, 0.1),
               (az - 0.11, 0, 0.865, 0.08, 0.06), (az - 0.075, 0, 0.85, 0.025, 0.025)]
    b.add("Fairing", shapes.loft(fairing, 26, power=2.4), b.paint)
    # The screen, leaning back from the top of the cowl towards the bars.
    screen = [((0.0, 0.96, az - 0.17), 0.1, 0.012), ((0.0, 1.03, az - 0.27), 0.12, 0.012),
              ((0.0, 1.08, az - 0.37), 0.09, 0.012)]
    b.add("Kaca", shapes.sweep(screen, 14, 4.0), b.m.paint("Kaca", SCREEN))
    # Twin headlamps: a black mask across the beak, a slanted lens each side of it.
    glass, glow = LAMP_GLASS
    lamps, mask = gltf.Geometry(), gltf.Geometry()
    for side in (-1, 1):
        lamps.extend(shapes.ellipsoid((0.042, 0.026, 0.04), (side * 0.058, 0.885, az - 0.11), 8, 14))
        mask.extend(shapes.ellipsoid((0.055, 0.038, 0.05), (side * 0.056, 0.88, az - 0.125), 8, 14))
    b.add("LampuKembar", lamps, b.m.paint("LampuKembar", glass, emissive=glow))
    b.add("Topeng", mask, b.m.paint("Topeng", BLACK_PLASTIC))
    # The tail cowl: up and back from under the seat to a point.
    t = f.tail
    sy = f.seat[1]
    tail = [(t, 0, sy + 0.13, 0.02, 0.02), (t + 0.05, 0, sy + 0.1, 0.06, 0.05), (t + 0.17, 0, sy + 0.03, 0.1, 0.07),
            (t + 0.34, 0, sy - 0.05, 0.13, 0.08), (hz - 0.72, 0, sy - 0.12, 0.12, 0.08)]
    b.add("Fairing", shapes.loft(tail, 20, power=2.8), b.paint)
    # The crankcase under the belly pan, just showing.
    b.add("Mesin", shapes.box((0.2, 0.1, 0.3), (0, 0.27, hz - 0.45), power=4.0), b.m.paint("Mesin", bike_models.DARK_METAL))
    return b


# -- the classic two-stroke -------------------------------------------------------------


def classic(f, paint):
    """A bare tube frame (the tank sits on its top tube, between the rider's knees), an
    upright finned two-stroke cylinder, side covers and a small tail, and the belly of an
    expansion chamber from the exhaust port under the engine to the silencer."""
    b = Body(f, paint)
    hz = f.head[2]
    top = f.along(0.12, -0.02)
    low = f.along(-0.18, -0.02)
    _, py, pz = f.pivot
    sy = f.seat[1]
    frame = _tube([top, (0, sy + 0.01, pz + 0.18), (0, sy - 0.07, pz - 0.1), (0, sy - 0.08, f.tail + 0.02)], 0.022)
    frame.extend(_tube([low, (0, 0.3, hz - 0.12), (0, 0.19, hz - 0.3), (0, 0.2, pz + 0.05), (0, py, pz)], 0.022))
    frame.extend(_tube([(0, sy + 0.01, pz + 0.18), (0, py + 0.03, pz + 0.02)], 0.02))
    b.add("Rangka", frame, b.m.paint("Rangka", FRAME))
    # The engine: crankcase low in the frame, the cylinder leaning forward out of it.
    case = shapes.loft([(pz + 0.03, 0, 0.3, 0.1, 0.09), (pz + 0.2, 0, 0.3, 0.11, 0.1), (pz + 0.36, 0, 0.28, 0.09, 0.08)],
                       16, power=3.0)
    b.add("Mesin", case, b.m.paint("Mesin", bike_models.DARK_METAL))
    b.add("Sirip", _fins((0, 0.38, pz + 0.35), 20, 0.075, 7, 0.026), b.m.paint("Sirip", FIN))
    # Side covers under the seat's front, and the tail over the rear wheel.
    b.add("Fairing", shapes.loft([(pz - 0.15, 0, sy - 0.13, 0.1, 0.08), (pz, 0, sy - 0.12, 0.125, 0.1),
                                  (pz + 0.12, 0, sy - 0.14, 0.1, 0.07)], 18, power=3.0), b.paint)
    b.add("Fairing", shapes.loft([(f.tail, 0, sy - 0.06, 0.05, 0.03), (f.tail + 0.12, 0, sy - 0.07, 0.09, 0.04),
                                  (pz - 0.12, 0, sy - 0.09, 0.1, 0.04)], 16, power=3.0), b.paint)
    # The expansion chamber along the exhaust pipe's path, fat under the engine.
    ex, ey, ez = f.exhaust
    chamber = [((ex, ey + 0.06, ez + 0.16), 0.026, 0.026), ((ex, ey - 0.08, ez + 0.12), 0.04, 0.04),
               ((ex + 0.01, ey - 0.13, ez + 0.0), 0.062, 0.062), ((ex + 0.03, ey - 0.13, ez - 0.14), 0.066, 0.066),
               ((ex + 0.05, ey - 0.05, ez - 0.28), 0.045, 0.045), ((ex + 0.06, ey + 0.04, ez - 0.38), 0.022, 0.022)]
    b.add("Knalpot", shapes.sweep(chamber, 16), b.m.paint("Knalpot", bike_models.CHROME))
    return b


# Bike template -> (builder, stock body paint).
BODIES = {
    "Beat": (scooter, bike_models.BODY_PAINT["STD"]),
    "JupiterZ": (underbone, ((0.08, 0.2, 0.6, 1), 0.35, 0.25)),
    "Cbr250rr": (sport, bike_models.BODY_PAINT["STD"]),
    "RxKing": (classic, ((0.06, 0.06, 0.07, 1), 0.45, 0.25)),
}


def body(motor, doc):
    """The body model of the bike template doc (file stem motor)."""
    build, paint = BODIES.get(motor, (scooter, bike_models.BODY_PAINT["STD"]))
    return build(Frame(doc), paint).model()
