"""The test figure's body as one smooth skinned mesh over its "mixamorig:"
skeleton (content/Figures/ZupFigure.json): lofted torso, limbs and head whose
vertices blend between neighbouring bones, with the figure's blend shapes
("Gemuk", "Lengan_Besar").

The figure's file is in our axes (left-handed, +x right); glTF's mirror them,
so x is negated on the way out.
"""

import math

import gltf
import shapes

SKIN = ((0.93, 0.76, 0.62, 1), 0.0, 0.65)
SHIRT = ((0.15, 0.45, 0.8, 1), 0.0, 0.7)
TROUSERS = ((0.2, 0.22, 0.28, 1), 0.0, 0.8)
SHOES = ((0.1, 0.1, 0.1, 1), 0.1, 0.5)
HAIR = ((0.15, 0.1, 0.07, 1), 0.0, 0.9)


def rest_positions(figure):
    """World rest position of each bone (in our axes), by name."""
    world = {}
    for b in figure["bones"]:
        parent = world.get(b["parent"], (0.0, 0.0, 0.0))
        world[b["name"]] = tuple(parent[k] + b["position"][k] for k in range(3))
    return world


def _lerp(a, b, t):
    return tuple(a[k] + (b[k] - a[k]) * t for k in range(3))


def _along(start, end, sections, segments, power=2.0):
    """A loft from start to end; sections: [(t, half_width, half_depth)] in our axes.

    Returns the geometry and, per vertex, its t along the limb and its axis point."""
    d = tuple(end[k] - start[k] for k in range(3))
    length = math.sqrt(sum(c * c for c in d))
    geo = shapes.loft([(t * length, 0, 0, hw, hd) for t, hw, hd in sections], segments, power=power)
    z = tuple(c / length for c in d)
    helper = (0.0, 0.0, 1.0) if abs(z[2]) < 0.9 else (1.0, 0.0, 0.0)
    x = shapes._norm(shapes._cross(helper, z))
    y = shapes._cross(z, x)
    turn = tuple((x[r], y[r], z[r]) for r in range(3))
    placed = geo.transformed(turn, start)
    ts = []
    for p in placed.positions:
        rel = tuple(p[k] - start[k] for k in range(3))
        ts.append(max(0.0, min(1.0, sum(rel[k] * z[k] for k in range(3)) / length)))
    return placed, ts


class Body:
    def __init__(self, figure):
        self.figure = figure
        self.prefix = figure.get("prefix", "")
        self.rest = rest_positions(figure)
        self.names = [b["name"] for b in figure["bones"]]
        self.parts = {}  # material spec -> Geometry
        self.gemuk, self.lengan = {}, {}

    def joint(self, name):
        return self.names.index(name)

    def add(self, spec, geo, weigh, swell_fat=0.0, swell_arm=0.0, centre=None):
        """weigh(position, index) -> [(bone name, weight)]; centre(position, index) -> axis point."""
        for i, p in enumerate(geo.positions):
            pairs = [(self.joint(n), w) for n, w in weigh(p, i) if w > 0][:4]
            total = sum(w for _, w in pairs) or 1.0
            pairs += [(0, 0.0)] * (4 - len(pairs))
            geo.joints.append(tuple(j for j, _ in pairs))
            geo.weights.append(tuple(w / total for _, w in pairs))
        into = self.parts.setdefault(spec, gltf.Geometry())
        fat, arm = self.gemuk.setdefault(spec, []), self.lengan.setdefault(spec, [])
        for i, p in enumerate(geo.positions):
            c = centre(p, i) if centre else p
            out = tuple(p[k] - c[k] for k in range(3))
            fat.append(tuple(o * swell_fat for o in out))
            arm.append(tuple(o * swell_arm for o in out))
        into.extend(geo)

    def limb(self, spec, bones, sections, segments=14, fat=0.3, arm=0.0, power=2.0):
        """A tube through a chain of bones (names), blending weight from one to the next."""
        start, end = self.rest[bones[0]], self.rest[bones[-1]]
        geo, ts = _along(start, end, sections, segments, power)
        cuts = []
        total = 0.0
        for a, b in zip(bones, bones[1:]):
            seg = math.dist(self.rest[a], self.rest[b])
            cuts.append((total, total + seg, a, b))
            total += seg

        def weigh(_p, i):
            s = ts[i] * total
            for k, (lo, hi, a, b) in enumerate(cuts):
                if s <= hi or k == len(cuts) - 1:
                    # Blend across the joint: the last fifth of a segment shares with the next bone.
                    u = (s - lo) / max(hi - lo, 1e-6)
                    if k + 1 < len(cuts) and u > 0.8:
                        w = (u - 0.8) / 0.4
                        return [(a, 1 - w), (cuts[k + 1][2], w)]
                    if k > 0 and u < 0.2:
                        w = (0.2 - u) / 0.4
                        return [(a, 1 - w), (cuts[k - 1][2], w)]
                    return [(a, 1.0)]
            return [(bones[0], 1.0)]

        self.add(spec, geo, weigh, fat, arm, centre=lambda _p, i: _lerp(start, end, ts[i]))

    def blob(self, spec, bone, radii, offset=(0, 0, 0), fat=0.15):
        c = tuple(self.rest[bone][k] + offset[k] for k in range(3))
        geo = shapes.ellipsoid(radii, c, 10, 18)
        self.add(spec, geo, lambda _p, _i: [(bone, 1.0)], fat, 0.0, centre=lambda _p, _i: c)

    def build(self):
        r = self.rest
        # Torso: hips to the base of the neck, weights by height through the spine.
        spine = ["Hips", "Spine", "Spine1", "Spine2", "Neck"]
        torso_bottom = (0.0, r["Hips"][1] - 0.08, 0.0)
        torso_top = (0.0, r["Neck"][1] + 0.02, 0.0)
        geo, _ = _along(torso_bottom, torso_top, [(0.0, 0.15, 0.095), (0.18, 0.165, 0.1), (0.42, 0.145, 0.095),
                                                    (0.7, 0.175, 0.105), (0.9, 0.19, 0.1), (1.0, 0.07, 0.06)], 20,
                         power=2.4)
        heights = [r[n][1] for n in spine]

        def torso_weigh(p, _i):
            y = p[1]
            for k in range(len(heights) - 1):
                if y <= heights[k + 1] or k == len(heights) - 2:
                    u = max(0.0, min(1.0, (y - heights[k]) / max(heights[k + 1] - heights[k], 1e-6)))
                    return [(spine[k], 1 - u), (spine[k + 1], u)]
            return [("Hips", 1.0)]

        lower = gltf.Geometry()
        upper = gltf.Geometry()
        # Below the belt is trousers, above it the shirt: split the torso's triangles by height.
        belt = r["Hips"][1] + 0.03
        for part, keep in ((lower, lambda y: y < belt), (upper, lambda y: y >= belt)):
            remap = {}
            for t in range(0, len(geo.indices), 3):
                tri = geo.indices[t:t + 3]
                if keep(sum(geo.positions[i][1] for i in tri) / 3):
                    for i in tri:
                        if i not in remap:
                            remap[i] = part.vertex(geo.positions[i], geo.normals[i])
                    part.indices.extend(remap[i] for i in tri)
        for spec, part in ((TROUSERS, lower), (SHIRT, upper)):
            axis = lambda p, _i: (0.0, p[1], 0.0)  # noqa: E731
            self.add(spec, part, torso_weigh, 0.55, 0.0, centre=axis)
        # Neck and head.
        self.limb(SKIN, ["Neck", "Head"], [(0.0, 0.045, 0.045), (1.0, 0.045, 0.045)], 12, fat=0.1)
        self.blob(SKIN, "Head", (0.095, 0.12, 0.11), (0, 0.1, 0.01))
        self.blob(HAIR, "Head", (0.1, 0.075, 0.112), (0, 0.16, -0.01), fat=0.05)
        for side in ("Left", "Right"):
            # Arms: shoulder to wrist, shirt sleeve then bare forearm.
            self.limb(SHIRT, [side + "Shoulder", side + "Arm", side + "ForeArm"],
                      [(0.0, 0.06, 0.06), (0.35, 0.055, 0.055), (1.0, 0.047, 0.047)], 12, fat=0.3, arm=0.7)
            self.limb(SKIN, [side + "ForeArm", side + "Hand"], [(0.0, 0.044, 0.044), (0.95, 0.034, 0.03),
                                                                (1.0, 0.03, 0.028)], 12, fat=0.2, arm=0.5)
            sign = -1.0 if side == "Left" else 1.0
            self.blob(SKIN, side + "Hand", (0.055, 0.02, 0.045), (sign * 0.05, 0, 0), fat=0.05)
            for finger in ("Index", "Middle", "Ring", "Pinky"):
                self.limb(SKIN, [side + "Hand" + finger + "1", side + "Hand" + finger + "2",
                                 side + "Hand" + finger + "3"], [(0.0, 0.009, 0.009), (1.0, 0.008, 0.008)], 6, 0.0)
            # Legs: hip to ankle, then the shoe.
            self.limb(TROUSERS, [side + "UpLeg", side + "Leg", side + "Foot"],
                      [(0.0, 0.085, 0.085), (0.45, 0.062, 0.065), (0.55, 0.056, 0.06), (1.0, 0.045, 0.048)], 14,
                      fat=0.4)
            self.blob(SHOES, side + "Foot", (0.05, 0.04, 0.12), (0, -0.04, 0.05), fat=0.0)
        return self

    def document(self):
        doc = gltf.Document("figure body")
        # The skeleton, mirrored to glTF's axes.
        nodes = {}
        root = doc.node("Skeleton")
        for b in self.figure["bones"]:
            p = b["position"]
            parent = nodes.get(b["parent"], root)
            nodes[b["name"]] = doc.node(self.prefix + b["name"], parent, translation=(-p[0], p[1], p[2]))
        joints = [nodes[n] for n in self.names]
        inverse_bind = [gltf.translation_matrix((self.rest[n][0], -self.rest[n][1], -self.rest[n][2]))
                        for n in self.names]
        parts, fat, arm = [], [], []
        for spec, geo in self.parts.items():
            colour, metallic, roughness = spec
            mirrored = gltf.Geometry()
            mirrored.positions = [(-p[0], p[1], p[2]) for p in geo.positions]
            mirrored.normals = [(-n[0], n[1], n[2]) for n in geo.normals]
            mirrored.uvs = list(geo.uvs)
            mirrored.joints, mirrored.weights = list(geo.joints), list(geo.weights)
            # Mirroring turns the faces inside out: swap each triangle back.
            mirrored.indices = []
            for t in range(0, len(geo.indices), 3):
                a, b, c = geo.indices[t:t + 3]
                mirrored.indices += [a, c, b]
            material = doc.material("Figure", colour, metallic, roughness)
            parts.append((mirrored, material))
            fat.append([(-d[0], d[1], d[2]) for d in self.gemuk[spec]])
            arm.append([(-d[0], d[1], d[2]) for d in self.lengan[spec]])
        mesh = doc.mesh("ZupFigureBody", parts, targets={"Gemuk": fat, "Lengan_Besar": arm})
        skin = doc.skin(joints, inverse_bind)
        doc.node("Body", None, mesh=mesh, skin=skin)
        return doc
