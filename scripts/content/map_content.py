"""The three riding maps: a glTF model each (Models/Peta/<map>) and a layout the
game reads (Peta/<map>.json): the start, the waypoint circuit, the flat ground
and the static boxes riders collide with, and a high view over the map.

Everything is in the game's axes (+x right, +y up, +z forward, yaw turns +z
towards +x). The ground collider's top is y 0: roads lie on it, grass just
under it, pavements and kerbs stand on it with colliders of their own.
"""

import math
import random

import map_pictures as pic
import pictures
import shapes
from map_pieces import (MapModel, Surface, bandung_beach, bandung_flyover, bandung_railway, catmull_rom, free_ride_canal,
                        free_ride_sea, offsets, railway_clear_zone, turning)


class Layout:
    def __init__(self, name, spawn, spawn_yaw):
        self.doc = {"model": "Models/Peta/" + name, "spawn": {"position": list(spawn), "yaw": spawn_yaw},
                    "ground": {"min": [-1200, -1200], "max": [1200, 1200]}, "circuit": [], "colliders": [],
                    # The road pieces that get colliders of their own for the race's road scan.
                    "jalan": [],
                    # Pieces that lie flat: they take shadows but cast none.
                    "flat": ["Rumput", "Lapangan", "Jalan", "Jalur", "Lintasan", "Trotoar"]}

    def road(self, name):
        self.doc["jalan"].append(name)

    def component(self, node, kind):
        """A game component on a model node, as "KindName:argument"."""
        self.doc.setdefault("komponen", {}).setdefault(node, []).append(kind)

    def collider(self, name, centre, size, yaw=0.0, pitch=0.0, roll=0.0):
        entry = {"name": name, "center": [round(c, 3) for c in centre], "size": [round(s, 3) for s in size]}
        if yaw or pitch or roll:
            entry["euler"] = [pitch, yaw, roll]
        self.doc["colliders"].append(entry)

    def circuit(self, nodes):
        self.doc["circuit"] = [[round(x, 2), 0, round(z, 2)] for x, z in nodes]

    def overview(self, position, pitch, yaw):
        self.doc["overview"] = {"position": list(position), "euler": [pitch, yaw, 0]}

    def race(self):
        """The race grid "SpawnBalap_0" (the spawn) to "SpawnBalap_4" abreast on the start, and the
        finish line "GarisFinish" across the road 5 m before it. The line's box deepens away from
        the grid, so the grid stands clear of it and the first crossing is the end of the lap."""
        x, y, z = self.doc["spawn"]["position"]
        yaw = self.doc["spawn"]["yaw"]
        fx, fz = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))
        rx, rz = fz, -fx
        grid = [{"name": "SpawnBalap_%d" % i, "position": [round(x + side * rx, 2), y, round(z + side * rz, 2)],
                 "yaw": yaw} for i, side in enumerate((0, 2.5, -2.5, 5, -5))]
        finish = {"name": "GarisFinish", "center": [round(x - 5 * fx, 2), 2, round(z - 5 * fz, 2)],
                  "size": [16, 4, 2], "yaw": yaw}
        self.doc["balap"] = {"grid": grid, "finish": finish}


# -- shared pieces -----------------------------------------------------------------

def lamp_post(model):
    """A street lamp: a grey pole with an arm over the road (towards local +x), and its glass head as a
    piece of its own ("LampuKota", glass "KACA_Lampu") that the game finds and lights at dusk."""
    pole = model.material("TiangCat", (0.32, 0.34, 0.36, 1), roughness=0.5, metallic=0.6)
    glass = model.material("KACA_Lampu", (0.86, 0.87, 0.82, 1), roughness=0.2)
    metal = Surface().box((0, 3.5, 0), (0.22, 7, 0.22)).box((0.9, 6.95, 0), (1.9, 0.12, 0.12))
    metal.box((0, 0.3, 0), (0.4, 0.6, 0.4))
    head = Surface().box((1.85, 6.85, 0), (0.7, 0.14, 0.32))
    return model.mesh("TiangLampu", [(metal, pole)]), model.mesh("LampuKota", [(head, glass)])


def place_lamp(model, layout, lamp, position, yaw, parent):
    """A lamp post and its head at a game position, the pole's collider beside the road."""
    pole, head = lamp
    node = model.place("TiangLampu", pole, position, yaw, parent=parent)
    model.place("LampuKota", head, parent=node)
    layout.collider("TiangLampu", (position[0], position[1] + 3.5, position[2]), (0.3, 7, 0.3))


def tree(model, name, height, radius, tint):
    trunk = model.material("Batang", (0.36, 0.25, 0.16, 1))
    leaves = model.material("Daun" + name, tint, roughness=0.9)
    stem = Surface().box((0, height * 0.3, 0), (0.35, height * 0.6, 0.35))
    crown = Surface().extend_raw(shapes.ellipsoid((radius, radius * 0.8, radius), (0, height * 0.7, 0), 7, 10))
    return model.mesh(name, [(stem, trunk), (crown, leaves)])


def building(model, name, width, depth, floors, wall, glass, shop=None, floor_height=3.5, bay=3.0):
    """A block building: a shop floor (or plain) under window floors, a flat roof with a parapet.
    The texture holds two bays and two floors."""
    upper = floors - (1 if shop else 0)
    body = model.material(name + "Dinding", png=pic.facade(wall, tuple(max(0, c - 40) for c in wall), glass,
                                                              seed=len(name) * 7 + floors))
    roof = model.material("Atap", png=pic.roof())
    base = floor_height if shop else 0.0
    walls = Surface().box((0, base + upper * floor_height / 2, 0), (width, upper * floor_height, depth),
                          tile=(2 * bay, 2 * floor_height), faces="xXzZ")
    top = Surface().box((0, floors * floor_height + 0.02, 0), (width - 0.4, 0.04, depth - 0.4), tile=(4, 4),
                        faces="Y")
    parapet = Surface().box((0, floors * floor_height + 0.45, 0), (width, 0.9, depth), tile=(4, 4), faces="xXzZ")
    parts = [(walls, body), (top, roof), (parapet, roof)]
    if shop:
        shopfront = model.material(name + "Toko", png=pic.shopfront(shop[0], shop[1], shop[2]))
        parts.append((Surface().box((0, floor_height / 2, 0), (width, floor_height, depth), tile=(bay * 2, floor_height),
                                    faces="xXzZ"), shopfront))
    return model.mesh(name, parts)


def ground(model, x0, z0, x1, z1, y=-0.04, tile=8.0, png=None, name="Rumput"):
    grass = model.material(name, png=png or pic.grass())
    s = Surface()
    step = 400.0  # several quads, so the shadow and fog maths stay precise far out
    x = x0
    while x < x1:
        z = z0
        while z < z1:
            s.ground(x, z, min(x + step, x1), min(z + step, z1), y, tile)
            z += step
        x += step
    model.place(name, model.mesh(name, [(s, grass)]))


# -- BANDUNG: a city block of streets -----------------------------------------------

ROAD = 14.0      # carriageway width
WALK = 4.0       # pavement ring of each block
KERB = 0.15      # pavement height


def bandung():
    rng = random.Random(47)
    model = MapModel("PetaBandung")
    layout = Layout("Bandung", (0, 0.6, -10), 0)
    layout.road("Jalan")
    xs = [-240, -160, -80, 0, 80, 160, 240]          # north-south streets (the boulevard is x 0)
    zs = [-160, -60, 40, 140, 240, 340, 440, 540, 640]  # east-west streets
    ground(model, -1200, -1200, 1200, 2400)
    layout.doc["ground"] = {"min": [-1200, -1200], "max": [1200, 2400]}

    road = model.material("Jalan", png=pic.city_road())
    plain = model.material("Aspal", png=pic.asphalt())
    zebra = model.material("Zebra", png=pic.crossing())
    paving = model.material("Trotoar", png=pic.paving())
    kerb = model.material("Kerb", png=pic.stripes((235, 235, 230), (30, 30, 32), bands=2, along_u=True))
    h = ROAD / 2
    roads, junctions, crossings = Surface(), Surface(), Surface()

    def street(a, b, x=None, z=None):
        """A carriageway between two junction edges (4 m of zebra at each end)."""
        if x is not None:
            lo, hi = a + h, b - h
            crossings.ribbon([(x - h, 0, lo), (x - h, 0, lo + 4)], [(x + h, 0, lo), (x + h, 0, lo + 4)], [0, 1])
            crossings.ribbon([(x - h, 0, hi - 4), (x - h, 0, hi)], [(x + h, 0, hi - 4), (x + h, 0, hi)], [0, 1])
            roads.ribbon([(x - h, 0, lo + 4), (x - h, 0, hi - 4)], [(x + h, 0, lo + 4), (x + h, 0, hi - 4)],
                         [(lo + 4) / 16, (hi - 4) / 16])
        else:
            lo, hi = a + h, b - h
            crossings.ribbon([(lo, 0, z + h), (lo + 4, 0, z + h)], [(lo, 0, z - h), (lo + 4, 0, z - h)], [0, 1])
            crossings.ribbon([(hi - 4, 0, z + h), (hi, 0, z + h)], [(hi - 4, 0, z - h), (hi, 0, z - h)], [0, 1])
            roads.ribbon([(lo + 4, 0, z + h), (hi - 4, 0, z + h)], [(lo + 4, 0, z - h), (hi - 4, 0, z - h)],
                         [(lo + 4) / 16, (hi - 4) / 16])

    for x in xs:
        for a, b in zip(zs, zs[1:]):
            street(a, b, x=x)
    for z in zs:
        for a, b in zip(xs, xs[1:]):
            street(a, b, z=z)
    for x in xs:
        for z in zs:
            junctions.ground(x - h, z - h, x + h, z + h, 0.0, 8.0)
    # The boulevard runs on north and south out of town, so a long ride keeps a road under it.
    roads.ribbon([(-h, 0, zs[-1] + h), (-h, 0, 2300)], [(h, 0, zs[-1] + h), (h, 0, 2300)],
                 [(zs[-1] + h) / 16, 2300 / 16])
    roads.ribbon([(-h, 0, -1100), (-h, 0, zs[0] - h)], [(h, 0, -1100), (h, 0, zs[0] - h)],
                 [-1100 / 16, (zs[0] - h) / 16])
    # The speed test's straight: the z -60 street runs on west out of town, about 900 m to x 68.
    roads.ribbon([(-840, 0, zs[1] + h), (xs[0] - h, 0, zs[1] + h)], [(-840, 0, zs[1] - h), (xs[0] - h, 0, zs[1] - h)],
                 [-840 / 16, (xs[0] - h) / 16])
    model.place("Jalan", model.mesh("Jalan", [(roads, road), (junctions, plain), (crossings, zebra)]))

    # Blocks: a pavement slab with painted kerb faces, buildings inset by the pavement's width.
    slabs, kerbs = Surface(), Surface()
    types = {
        "RukoKrem": (6, 16, 3, (222, 208, 170), (70, 90, 110), ((200, 190, 160), (150, 150, 150), (190, 40, 40))),
        "RukoHijau": (6, 16, 3, (170, 200, 170), (60, 80, 100), ((180, 200, 180), (120, 140, 150), (30, 110, 180))),
        "RukoBiru": (6, 15, 4, (170, 190, 215), (60, 70, 90), ((190, 190, 200), (160, 150, 140), (220, 170, 30))),
        "Kantor": (24, 24, 12, (150, 160, 170), (60, 100, 140), None),
        "Apartemen": (30, 16, 7, (230, 190, 150), (80, 90, 110), None),
        "TokoKecil": (10, 12, 2, (240, 230, 200), (90, 80, 70), ((230, 220, 200), (100, 110, 120), (40, 150, 80))),
    }
    for name, (w, d, floors, wall, glass, shop) in types.items():
        building(model, name, w, d, floors, wall, glass, shop)
    lamp = lamp_post(model)
    trees = [tree(model, "PohonA", 8, 3.2, (0.22, 0.42, 0.16, 1)), tree(model, "PohonB", 6, 2.6, (0.3, 0.5, 0.2, 1))]
    houses = model.group("Gedung")
    lamps = model.group("Lampu")
    greens = model.group("Pohon")
    count = {"n": 0}
    rail = railway_clear_zone()

    def put(kind, w, d, floors, x, z, yaw, solid=True):
        sx, sz = (d, w) if yaw % 180 else (w, d)
        if x + sx / 2 > rail[0] and x - sx / 2 < rail[2] and z + sz / 2 > rail[1] and z - sz / 2 < rail[3]:
            return  # the railway runs here
        count["n"] += 1
        model.place(kind, kind, (x, KERB, z), yaw, parent=houses)
        if solid:
            # The model's size across and along after the turn.
            layout.collider("Gedung", (x, KERB + floors * 3.5 / 2, z), (sx, floors * 3.5, sz))

    for bx, (xa, xb) in enumerate(zip(xs, xs[1:])):
        for bz, (za, zb) in enumerate(zip(zs, zs[1:])):
            x0, x1, z0, z1 = xa + h, xb - h, za + h, zb - h
            cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
            slabs.box((cx, KERB / 2, cz), (x1 - x0, KERB, z1 - z0), tile=(2, 2), faces="Y")
            kerbs.box((cx, KERB / 2, cz), (x1 - x0, KERB, z1 - z0), tile=(2.0, KERB), faces="xXzZ")
            layout.collider("Trotoar", (cx, KERB / 2, cz), (x1 - x0, KERB, z1 - z0))
            ix0, ix1, iz0, iz1 = x0 + WALK, x1 - WALK, z0 + WALK, z1 - WALK
            plan = rng.random()
            if (bx, bz) in ((4, 3), (1, 5)):
                # A small park: trees on the paving.
                for k in range(14):
                    model.place("Pohon", trees[k % 2], (rng.uniform(ix0 + 4, ix1 - 4), KERB, rng.uniform(iz0 + 4, iz1 - 4)),
                                rng.uniform(0, 360), parent=greens)
                continue
            if plan < 0.3:
                # An office tower and an apartment block.
                put("Kantor", 24, 24, 12, ix0 + 12, iz0 + 14, 0)
                put("Apartemen", 30, 16, 7, ix1 - 16, iz1 - 9, 90)
                put("TokoKecil", 10, 12, 2, ix1 - 8, iz0 + 7, 0)
                continue
            # Rows of shophouses facing the streets east and west, small shops at the ends.
            for side, x, yaw in ((0, ix0 + 8, 90), (1, ix1 - 8, 270)):
                kind = ("RukoKrem", "RukoHijau", "RukoBiru")[(bx + bz + side) % 3]
                w, d, floors = types[kind][0], types[kind][1], types[kind][2]
                z = first = iz0 + 12
                while z + w / 2 <= iz1 - 12:
                    put(kind, w, d, floors, x, z, yaw, solid=False)
                    z += w
                # One collider for the whole row.
                layout.collider("Gedung", (x, KERB + floors * 1.75, (first - w / 2 + z - w / 2) / 2),
                                (d, floors * 3.5, z - first))
            put("TokoKecil", 10, 12, 2, cx, iz0 + 6, 0)
            put("TokoKecil", 10, 12, 2, cx, iz1 - 6, 180)
    model.place("Trotoar", model.mesh("Trotoar", [(slabs, paving), (kerbs, kerb)]))

    # Lamp posts along every street, on both pavements, their arms over the road.
    for x in xs:
        for a, b in zip(zs, zs[1:]):
            for z in range(int(a + 16), int(b - 10), 30):
                for side, yaw in ((-1, 0), (1, 180)):
                    place_lamp(model, layout, lamp, (x + side * (h + 1.0), KERB, z), yaw, lamps)
    # Trees along the boulevard out of town.
    for z in range(700, 2200, 40):
        for side in (-1, 1):
            model.place("Pohon", trees[(z // 40) % 2], (side * (h + 8), 0, z + side * 10), z * 7.0, parent=greens)

    bandung_flyover(model, layout)
    bandung_beach(model)
    # The open sea past the shallow water: bikes do not ride there (the game slows and sets them back).
    layout.doc["air"] = [{"min": [110, 480], "max": [910, 1280]}]

    # The circuit: up the boulevard, right along a street, down the next street and back.
    layout.circuit([(0, -10), (0, 30), (0, 70), (0, 110), (0, 140), (40, 140), (80, 140), (80, 90), (80, 40),
                    (80, -10), (80, -60), (40, -60), (0, -60), (0, -10)])
    bandung_railway(model)
    layout.overview((-150, 230, -220), 38, 32)
    return model, layout


# -- SIRKUIT: a closed asphalt circuit --------------------------------------------

TRACK = 12.0


def sirkuit():
    model = MapModel("PetaSirkuit")
    layout = Layout("Sirkuit", (0, 0.6, -20), 0)
    layout.road("Lintasan")
    ground(model, -1200, -1200, 1200, 1200)
    controls = [(0, -100), (0, 0), (0, 100), (0, 180), (20, 235), (70, 262), (125, 245), (150, 195), (140, 140),
                (150, 85), (195, 45), (225, -20), (225, -100), (190, -165), (125, -205), (60, -210), (18, -180), (0, -130)]
    path = catmull_rom(controls, 2.0)
    # Start the path at the spawn, on the main straight.
    start = min(range(len(path)), key=lambda i: math.hypot(path[i][0], path[i][1] + 20))
    path = path[start:] + path[:start]
    n = len(path)
    dist = [0.0]
    for i in range(1, n + 1):
        a, b = path[i - 1], path[i % n]
        dist.append(dist[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))

    def loop(points, y=0.0):
        return [(p[0], y, p[1]) for p in points + points[:1]]

    h = TRACK / 2
    asphalt = model.material("AspalSirkuit", png=pic.asphalt(seed=17, light=-0.05))
    lines = model.material("GarisTepi", (0.95, 0.95, 0.93, 1))
    kerb_paint = model.material("KerbMerahPutih", png=pic.stripes((205, 30, 30), (240, 240, 236), bands=2))
    gravel = model.material("Kerikil", png=pic.gravel())
    track, edges, kerbs, traps = Surface(), Surface(), Surface(), Surface()
    v = [d / TRACK for d in dist]
    track.ribbon(loop(offsets(path, -h)), loop(offsets(path, h)), v)
    for side in (-1, 1):
        edges.ribbon(loop(offsets(path, side * (h - 0.15)), 0.015), loop(offsets(path, side * (h - 0.55)), 0.015), v)
    # Kerbs where the track bends, on both edges; gravel run-off outside the bend.
    bend = [sum(turning(path, (i + k) % n) for k in range(-6, 7)) for i in range(n)]
    for i in range(n):
        if abs(bend[i]) < 8:
            continue
        j = (i + 1) % n
        seg = [path[i], path[j]]
        for side in (-1, 1):
            inner, outer = offsets(path, side * h), offsets(path, side * (h + 1.6))
            a = [(inner[i][0], 0.05, inner[i][1]), (inner[j][0], 0.05, inner[j][1])]
            b = [(outer[i][0], 0.05, outer[i][1]), (outer[j][0], 0.05, outer[j][1])]
            kerbs.ribbon(a, b, [dist[i] / 3.0, dist[i + 1] / 3.0])
        outside = -1 if bend[i] > 0 else 1  # a right bend runs wide to the left
        g0, g1 = offsets(path, outside * (h + 1.6)), offsets(path, outside * (h + 16))
        traps.ribbon([(g0[i][0], -0.01, g0[i][1]), (g0[j][0], -0.01, g0[j][1])],
                     [(g1[i][0], -0.01, g1[i][1]), (g1[j][0], -0.01, g1[j][1])],
                     [dist[i] / 8, dist[i + 1] / 8], u=(0, 14.4 / 8))
        del seg
    model.place("Lintasan", model.mesh("Lintasan", [(track, asphalt), (edges, lines), (kerbs, kerb_paint),
                                                      (traps, gravel)]))
    # Start and finish: a chequered line and a gantry over it.
    checker = model.material("Kotak", png=pic.checker())
    line = Surface()
    line.quad([(-h, 0.01, -1.5), (h, 0.01, -1.5), (h, 0.01, 1.5), (-h, 0.01, 1.5)], (0, 1, 0),
              [(0, 0), (4, 0), (4, 1), (0, 1)])
    steel = model.material("Baja", (0.75, 0.76, 0.8, 1), metallic=0.8, roughness=0.35)
    board = model.material("Papan", png=pic.boards())
    # The gantry's legs stand well clear: the last bend's exit runs wide.
    gantry = Surface().box((-h - 7, 4, 0), (0.6, 8, 0.6)).box((h + 7, 4, 0), (0.6, 8, 0.6))
    banner = Surface().box((0, 7.6, 0), (TRACK + 14.6, 1.4, 0.4), tile=(8, 1.4))
    model.place("GarisStart", model.mesh("GarisStart", [(line, checker), (gantry, steel), (banner, board)]))
    for x in (-h - 7, h + 7):
        layout.collider("Gerbang", (x, 4, 0), (0.6, 8, 0.6))

    # Grandstands outside the main straight, facing the track; a pit building inside it.
    seats = model.material("Kursi", png=pic.seats())
    concrete = model.material("Beton", (0.7, 0.7, 0.68, 1))
    roofing = model.material("AtapTribun", (0.85, 0.86, 0.9, 1), metallic=0.3, roughness=0.5)
    steps, frame, cover = Surface(), Surface(), Surface()
    for k in range(8):
        # Each step 1 m deeper and 0.9 m higher, rising away from the track (local -x).
        top = 0.9 * (k + 1)
        steps.box((-k * 1.0 - 0.5, top / 2, 0), (1.0, top, 20), tile=(1.8, 1.8), faces="XYzZ",
                  top_tile=(1.0, 20 / 5))
    frame.box((-8.5, 4, 0), (1, 8, 20), tile=(4, 4)).box((-8.5, 5, -9.7), (0.4, 10, 0.4)).box((-8.5, 5, 9.7), (0.4, 10, 0.4))
    frame.box((0.5, 5, -9.7), (0.3, 10, 0.3)).box((0.5, 5, 9.7), (0.3, 10, 0.3))
    cover.box((-6.5, 10.1, 0), (5, 0.2, 20.4), tile=(4, 4))
    stand = model.mesh("Tribun", [(steps, seats), (frame, concrete), (cover, roofing)])
    stands = model.group("Tribun")
    for k in range(6):
        z = 10 + k * 21
        model.place("Tribun", stand, (-22, 0, z), 0, parent=stands)
        layout.collider("Tribun", (-26.5, 4, z), (9, 8, 20))
    boards = Surface()
    # Boards only along the stands: the last bend's exit runs wide before the straight.
    for z in range(0, 180, 6):
        boards.box((-14, 0.6, z + 3), (0.2, 1.2, 6), tile=(6, 1.2), faces="xXY")
    layout.collider("PapanIklan", (-14, 0.6, 90), (0.2, 1.2, 180))
    model.place("PapanIklan", model.mesh("PapanIklan", [(boards, board)]))
    # Lamps along the main straight opposite the stands, their arms over the track.
    lamp = lamp_post(model)
    lights = model.group("Lampu")
    for z in range(-90, 180, 30):
        if abs(z) > 10:
            place_lamp(model, layout, lamp, (h + 4.5, 0, z), 180, lights)
    building(model, "Pit", 14, 120, 2, (235, 235, 235), (50, 70, 90), ((235, 235, 235), (90, 95, 105), (200, 30, 30)))
    model.place("Pit", "Pit", (40, 0, 60))
    layout.collider("Pit", (40, 3.5, 60), (14, 7, 120))

    # Waypoints about every 30 m of the path, the spawn first; back to the spawn closes the lap.
    nodes, next_at = [], 0.0
    for i in range(n):
        if dist[i] >= next_at:
            nodes.append(path[i])
            next_at = dist[i] + 30
    if math.hypot(nodes[-1][0] - nodes[0][0], nodes[-1][1] - nodes[0][1]) < 15:
        nodes.pop()
    layout.circuit(nodes + nodes[:1])
    layout.overview((-110, 190, -150), 44, 50)
    return model, layout


# -- the free-ride area -------------------------------------------------------------

def ramp_box(length, thickness, angle):
    """Centre height of a slab tilted by angle whose low top edge meets the ground."""
    return length * 0.5 * math.sin(math.radians(angle)) - thickness / 2 * math.cos(math.radians(angle))


def area_bebas():
    model = MapModel("PetaAreaBebas")
    layout = Layout("AreaBebas", (0, 0.6, -60), 90)
    layout.road("Jalur")
    ground(model, -1200, -1200, 1200, 1200)
    ground(model, -180, -160, 180, 160, y=-0.02, tile=12, png=pictures.ground_texture(), name="Lapangan")

    # The riding loop painted on the concrete: a stadium of two 120 m straights and two 45 m bends.
    centre_line = [(x, -60) for x in range(-60, 61, 4)]
    centre_line += [(60 + 45 * math.sin(math.radians(a)), -15 - 45 * math.cos(math.radians(a))) for a in range(4, 180, 4)]
    centre_line += [(x, 30) for x in range(60, -61, -4)]
    centre_line += [(-60 - 45 * math.sin(math.radians(a)), -15 + 45 * math.cos(math.radians(a))) for a in range(4, 180, 4)]
    lane = Surface()
    left, right = offsets(centre_line, -5), offsets(centre_line, 5)
    length = [0.0]
    for a, b in zip(centre_line, centre_line[1:] + centre_line[:1]):
        length.append(length[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
    lane.ribbon([(p[0], 0.0, p[1]) for p in left + left[:1]], [(p[0], 0.0, p[1]) for p in right + right[:1]],
                [d / 10 for d in length])
    track = model.material("JalurLatihan", png=pic.city_road())
    checker = model.material("Kotak", png=pic.checker())
    start = Surface()
    start.quad([(-0.6, 0.01, -65), (0.6, 0.01, -65), (0.6, 0.01, -55), (-0.6, 0.01, -55)], (0, 1, 0),
               [(0, 0), (0.375, 0), (0.375, 3.125), (0, 3.125)])
    model.place("Jalur", model.mesh("Jalur", [(lane, track), (start, checker)]))

    wood = model.material("Papan", png=pic.planks())
    steel = model.material("Baja", (0.55, 0.57, 0.6, 1), metallic=0.7, roughness=0.4)
    barrier_paint = model.material("Belang", png=pic.hazard())
    concrete = model.material("Beton", (0.72, 0.72, 0.7, 1))

    def slab(name, centre, size, pitch=0.0, yaw=0.0, roll=0.0, material=None):
        s = Surface().box(centre, size, tile=(2, 2), pitch=pitch, yaw=yaw, roll=roll)
        model.place(name, model.mesh(name + "_%d" % len(model.meshes), [(s, material or wood)]))
        layout.collider(name, centre, size, yaw, pitch, roll)

    # The old 12-degree ramp and a jump in the infield, both across the loop's straights.
    slab("Ramp", (-25, ramp_box(14, 0.4, 12), -20), (6, 0.4, 14), pitch=-12, yaw=90)
    slab("RampLompat", (10, ramp_box(10, 0.4, 16), -5), (7, 0.4, 10), pitch=-16, yaw=90)
    slab("RampMendarat", (34, ramp_box(16, 0.4, 9), -5), (7, 0.4, 16), pitch=-9, yaw=270)
    # A fun box west of the loop: up, a flat deck, down.
    slab("FunBoxNaik", (-150, ramp_box(8, 0.4, 14), 0), (8, 0.4, 8), pitch=-14, yaw=0)
    deck_h = 8 * math.sin(math.radians(14))
    slab("FunBoxAtas", (-150, deck_h / 2, 3.9 + 6), (8, deck_h, 12), material=concrete)
    slab("FunBoxTurun", (-150, ramp_box(8, 0.4, 14), 3.9 + 12 + 3.9 + 0.1), (8, 0.4, 8), pitch=-14, yaw=180)
    # A row of kickers south-west of the start, side by side.
    for k in range(4):
        slab("RampKecil", (-120 + k * 12, ramp_box(4, 0.3, 10), -135), (4, 0.3, 4), pitch=-10, yaw=90)
    # A banked quarter circle north of the loop.
    for i in range(9):
        a = i * 10.0
        c = (20 + 30 * math.cos(math.radians(a)), 1.5, 95 + 30 * math.sin(math.radians(a)))
        slab("BankedCurve", c, (8, 0.4, 6), yaw=-a, roll=20, material=concrete)
    # The crash lane, off the start line to the right: a low kicker, then a wall across the lane.
    heading = 120.0
    ax, az = math.sin(math.radians(heading)), math.cos(math.radians(heading))
    slab("RampLoncat", (30 * ax, ramp_box(6, 0.3, 6), -60 + 30 * az), (5, 0.3, 6), pitch=-6, yaw=heading)
    wall = Surface().box((0, 0, 0), (51, 3, 1), tile=(4, 3))
    wc = (150 * ax, 1.5, -60 + 150 * az)
    model.place("TembokTabrak", model.mesh("TembokTabrak", [(wall, barrier_paint)]), wc, heading)
    layout.collider("TembokTabrak", wc, (51, 3, 1), heading)
    # A barrier across the lane with a gap for the way in: the lane's end is a walled yard, so a
    # bike set back on its wheels there meets a wall whichever way it rides off.
    rx, rz = math.cos(math.radians(heading)), -math.sin(math.radians(heading))  # right of the lane
    for side in (-1, 1):
        c = (90 * ax + side * 24 * rx, 0.9, -60 + 90 * az + side * 24 * rz)
        slab("PagarLajur", c, (32, 1.8, 1), yaw=heading, material=barrier_paint)

    # Concrete barriers in a slalom, tyre stacks and shipping containers.
    block = Surface().box((0, 0.45, 0), (3, 0.9, 0.7), tile=(1.5, 0.9))
    jersey = model.mesh("Pembatas", [(block, barrier_paint)])
    blocks = model.group("Pembatas")
    for k in range(8):
        x, z = -150 + k * 14, -95 + (6 if k % 2 else -6)
        model.place("Pembatas", jersey, (x, 0, z), 90 if k % 2 else 0, parent=blocks)
        size = (0.7, 0.9, 3) if k % 2 else (3, 0.9, 0.7)
        layout.collider("Pembatas", (x, 0.45, z), size)
    rubber = model.material("Karet", (0.07, 0.07, 0.08, 1), roughness=0.95)
    stack = Surface()
    for k in range(4):
        stack.extend_raw(shapes.cylinder(0.55, 0.34, 14, "y", (0, 0.17 + k * 0.34, 0)))
    tyres = model.mesh("Ban", [(stack, rubber)])
    for k, (x, z) in enumerate([(-160, -80), (-160, -110), (-40, -110), (-40, -80), (120, 60), (150, 20), (-130, 80)]):
        model.place("Ban", tyres, (x, 0, z), k * 20)
        layout.collider("Ban", (x, 0.7, z), (1.1, 1.4, 1.1))
    box_paint = [model.material("Kontainer%d" % i, png=pic.corrugated(c)) for i, c in
                 enumerate([(180, 60, 40), (40, 90, 160), (60, 130, 70)])]
    containers = [model.mesh("Kontainer%d" % i, [(Surface().box((0, 1.3, 0), (12, 2.6, 2.4), tile=(1.0, 2.6)), m)])
                  for i, m in enumerate(box_paint)]
    for k, (x, z, y, yaw) in enumerate([(110, 110, 0, 0), (110, 113, 0, 0), (110, 111.5, 2.6, 0), (150, 95, 0, 90),
                                        (-120, 120, 0, 30), (-95, 135, 0, 100), (160, -140, 0, 10)]):
        model.place("Kontainer", containers[k % 3], (x, y, z), yaw)
        sx, sz = (2.4, 12) if yaw % 180 == 90 else (12, 2.4)
        layout.collider("Kontainer", (x, y + 1.3, z), (sx, 2.6, sz), yaw if yaw % 90 else 0)
    # Sheds along the north edge and flood lights round the area.
    building(model, "Gudang", 30, 20, 2, (200, 200, 190), (70, 80, 90), ((190, 190, 180), (120, 125, 130), (40, 90, 160)),
             floor_height=4.0)
    for x in (-120, -60, 60):
        model.place("Gudang", "Gudang", (x, 0, 185))
        layout.collider("Gudang", (x, 4, 185), (30, 8, 20))
    lamp = lamp_post(model)
    lights = model.group("Lampu")
    for x in range(-170, 171, 34):
        for z, yaw in ((-165, 270), (165, 90)):
            place_lamp(model, layout, lamp, (x, 0, z), yaw, lights)

    free_ride_sea(model)
    layout.doc["air"] = [{"min": [185, -260], "max": [685, 260]}]
    layout.component(free_ride_canal(model), "WaterScroller:0.1")

    nodes = [(0, -60), (20, -60), (40, -60), (60, -60)]
    nodes += [(60 + 45 * math.sin(math.radians(a)), -15 - 45 * math.cos(math.radians(a))) for a in (45, 90, 135)]
    nodes += [(60, 30), (20, 30), (-20, 30), (-60, 30)]
    nodes += [(-60 - 45 * math.sin(math.radians(a)), -15 + 45 * math.cos(math.radians(a))) for a in (45, 90, 135)]
    nodes += [(-60, -60), (-30, -60), (0, -60)]
    layout.circuit(nodes)
    layout.overview((-10, 95, -175), 36, 18)
    return model, layout


MAPS = {"Bandung": bandung, "Sirkuit": sirkuit, "AreaBebas": area_bebas}


# -- light traffic: a directed waypoint graph per map ------------------------------

LANE = 3.5  # traffic keeps left, this far from the road's centre line


class TrafficGraph:
    def __init__(self):
        self.points = []

    def add(self, group, x, z, kmh=40, spawn=True, leave=False):
        self.points.append({"grup": group, "pos": [round(x, 2), 0, round(z, 2)], "ke": [], "kmh": kmh,
                            "spawn": spawn, "keluar": leave})
        return len(self.points) - 1

    def link(self, a, b):
        if b not in self.points[a]["ke"] and a != b:
            self.points[a]["ke"].append(b)

    def lane(self, group, a, b, kmh, margin=12.0, step=22.0):
        """Points along the left lane from a to b, each linked to the next; first and last index."""
        (ax, az), (bx, bz) = a, b
        length = math.hypot(bx - ax, bz - az)
        dx, dz = (bx - ax) / length, (bz - az) / length
        lx, lz = -dz * LANE, dx * LANE
        count = max(2, int((length - 2 * margin) // step) + 1)
        ids = []
        for k in range(count):
            t = margin + (length - 2 * margin) * k / (count - 1)
            ids.append(self.add(group, ax + dx * t + lx, az + dz * t + lz, kmh))
        for u, v in zip(ids, ids[1:]):
            self.link(u, v)
        return ids[0], ids[-1]


def bandung_traffic(layout):
    xs = [-240, -160, -80, 0, 80, 160, 240]
    zs = [-160, -60, 40, 140, 240, 340, 440, 540, 640]
    g = TrafficGraph()
    ends = {}  # (from, to) junction pair -> (first, last) point of that lane
    for x in xs:
        for a, b in zip(zs, zs[1:]):
            group = "Boulevard" if x == 0 else "JalanUtaraSelatan"
            kmh = 45 if x == 0 else 35
            ends[((x, a), (x, b))] = g.lane(group, (x, a), (x, b), kmh)
            ends[((x, b), (x, a))] = g.lane(group, (x, b), (x, a), kmh)
    for z in zs:
        for a, b in zip(xs, xs[1:]):
            ends[((a, z), (b, z))] = g.lane("JalanBaratTimur", (a, z), (b, z), 35)
            ends[((b, z), (a, z))] = g.lane("JalanBaratTimur", (b, z), (a, z), 35)
    # At each junction a lane runs on into every lane leaving it but the way back; a side
    # street meeting the boulevard turns onto it (no straight crossing), so its traffic
    # shows on the boulevard.
    for (a, b), (_, last) in ends.items():
        onto_boulevard = b[0] == 0 and a[0] != 0
        for (c, d), (first, _) in ends.items():
            if c == b and d != a and (not onto_boulevard or d[0] == 0):
                g.link(last, first)
    # The boulevard out of town: vehicles come in from the ends and leave there.
    for far, town in (((0, 1500), (0, 640)), ((0, -900), (0, -160))):
        first, last = g.lane("Boulevard", far, town, 50, step=40.0)
        for (c, d), (nxt, _) in ends.items():
            if c == town and d != far:
                g.link(last, nxt)
        first_out, last_out = g.lane("Boulevard", town, far, 50, step=40.0)
        for (a, b), (_, prev) in ends.items():
            if b == town and a != far:
                g.link(prev, first_out)
        g.points[last_out]["keluar"] = True
        g.points[last_out]["spawn"] = False
    layout.doc["lalulintas"] = g.points


def circuit_traffic(layout, kmh):
    """One lane round the map's circuit, in its riding direction."""
    nodes = [(p[0], p[2]) for p in layout.doc["circuit"]]
    if nodes[0] == nodes[-1]:
        nodes = nodes[:-1]
    g = TrafficGraph()
    runs = []
    for a, b in zip(nodes, nodes[1:] + nodes[:1]):
        if math.hypot(b[0] - a[0], b[1] - a[1]) < 8:
            continue
        runs.append(g.lane("Lintasan", a, b, kmh, margin=3.0, step=20.0))
    for (_, last), (first, _) in zip(runs, runs[1:] + runs[:1]):
        g.link(last, first)
    layout.doc["lalulintas"] = g.points


def pedestrians(layout, spots):
    """Pedestrian areas: (x, z, yaw, shape, count) strips ("Lurus", 24 m along the yaw) or
    patches ("Bulat", 8 m round)."""
    layout.doc["pejalan"] = [{"pos": [x, KERB, z], "yaw": yaw, "bentuk": shape, "jumlah": count}
                             for x, z, yaw, shape, count in spots]


def bandung_pedestrians(layout):
    # Both pavements of the boulevard from the start up to the second junction, and a
    # patch at the first junction's corner.
    h = ROAD / 2 + WALK / 2
    spots = []
    for z in (-30, 10, 80, 120):
        spots += [(-h, z, 0, "Lurus", 2), (h, z, 180, "Lurus", 2)]
    spots.append((h + 3, 52, 0, "Bulat", 3))
    # The pavements of the two cross streets nearest the start, either side of the boulevard.
    for z in (-60, 40):
        for x in (-30, 30):
            spots += [(x, z - h, 90, "Lurus", 2), (x, z + h, 270, "Lurus", 2)]
    pedestrians(layout, spots)


def circuit_pedestrians(layout):
    # Beside the start on its left, clear of the road: a strip along the grid and a patch
    # further on (the start may face any way).
    x, _, z = layout.doc["spawn"]["position"]
    yaw = layout.doc["spawn"]["yaw"]
    fx, fz = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))
    rx, rz = fz, -fx
    at = lambda a, b: (round(x + a * rx + b * fx, 2), round(z + a * rz + b * fz, 2))
    pedestrians(layout, [(*at(-16, 0), yaw, "Lurus", 3), (*at(-18, 30), yaw, "Bulat", 2)])


PEDESTRIANS = {"Bandung": bandung_pedestrians, "Sirkuit": circuit_pedestrians, "AreaBebas": circuit_pedestrians}

TRAFFIC = {"Bandung": bandung_traffic, "Sirkuit": lambda l: circuit_traffic(l, 50),
           "AreaBebas": lambda l: circuit_traffic(l, 30)}


def write_maps(write, write_json):
    for name, build in MAPS.items():
        model, layout = build()
        layout.race()
        TRAFFIC[name](layout)
        PEDESTRIANS[name](layout)
        write("Models/Peta/%s.gltf" % name, model.text())
        write_json("Peta/%s.json" % name, layout.doc)


if __name__ == "__main__":
    import os
    import json

    root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", "content"))

    def _write(relative, data):
        path = os.path.join(root, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(data)
        print("wrote", relative)

    write_maps(_write, lambda relative, doc: _write(relative, json.dumps(doc, indent=1) + "\n"))
