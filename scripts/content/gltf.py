"""A small glTF 2.0 writer (standard library only): meshes, materials, embedded
PNG textures, node trees, skins and animations, in one .gltf file with its
buffer and pictures as base64 data URIs.

Coordinates are glTF's: right-handed, +y up, the model's front towards +z,
counter-clockwise front faces.
"""

import base64
import json
import math
import struct

FLOAT, USHORT, UINT = 5126, 5123, 5125
ARRAY_BUFFER, ELEMENT_ARRAY_BUFFER = 34962, 34963


class Geometry:
    """Triangles with normals and uvs (and optional joints and weights)."""

    def __init__(self):
        self.positions, self.normals, self.uvs, self.indices = [], [], [], []
        self.joints, self.weights, self.colors = [], [], []

    def vertex(self, p, n, uv=(0.0, 0.0), joints=None, weights=None, color=None):
        self.positions.append(tuple(float(c) for c in p))
        length = math.sqrt(sum(c * c for c in n)) or 1.0
        self.normals.append(tuple(c / length for c in n))
        self.uvs.append((float(uv[0]), float(uv[1])))
        if joints is not None:
            self.joints.append(tuple(joints))
            self.weights.append(tuple(weights))
        if color is not None:
            self.colors.append(tuple(float(c) for c in color))
        return len(self.positions) - 1

    def triangle(self, a, b, c):
        self.indices.extend((a, b, c))

    def extend(self, other):
        base = len(self.positions)
        self.positions += other.positions
        self.normals += other.normals
        self.uvs += other.uvs
        self.joints += other.joints
        self.weights += other.weights
        self.colors += other.colors
        self.indices += [i + base for i in other.indices]
        return self

    def transformed(self, matrix3, offset=(0.0, 0.0, 0.0)):
        """A copy turned by a 3x3 rotation (rows) and moved by offset."""
        out = Geometry()

        def turn(v):
            return tuple(sum(matrix3[r][k] * v[k] for k in range(3)) for r in range(3))

        out.positions = [tuple(a + b for a, b in zip(turn(p), offset)) for p in self.positions]
        out.normals = [turn(n) for n in self.normals]
        out.uvs = list(self.uvs)
        out.joints, out.weights = list(self.joints), list(self.weights)
        out.colors = list(self.colors)
        out.indices = list(self.indices)
        return out

    def bounds(self):
        lo = [min(p[k] for p in self.positions) for k in range(3)]
        hi = [max(p[k] for p in self.positions) for k in range(3)]
        return lo, hi


def rotation_x(deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return ((1, 0, 0), (0, c, -s), (0, s, c))


def rotation_y(deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return ((c, 0, s), (0, 1, 0), (-s, 0, c))


def rotation_z(deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return ((c, -s, 0), (s, c, 0), (0, 0, 1))


def quaternion_about(axis, deg):
    a = math.radians(deg) * 0.5
    length = math.sqrt(sum(c * c for c in axis))
    return [axis[0] / length * math.sin(a), axis[1] / length * math.sin(a), axis[2] / length * math.sin(a),
            math.cos(a)]


class Document:
    def __init__(self, generator="zup content script"):
        self.gltf = {"asset": {"version": "2.0", "generator": generator}, "scenes": [{"nodes": []}], "scene": 0,
                     "nodes": [], "meshes": [], "materials": [], "accessors": [], "bufferViews": [],
                     "buffers": []}
        self.data = bytearray()

    # -- raw data -------------------------------------------------------------

    def _view(self, payload, target=None):
        while len(self.data) % 4:
            self.data.append(0)
        view = {"buffer": 0, "byteOffset": len(self.data), "byteLength": len(payload)}
        if target:
            view["target"] = target
        self.data.extend(payload)
        self.gltf["bufferViews"].append(view)
        return len(self.gltf["bufferViews"]) - 1

    def accessor(self, values, kind, component=FLOAT, target=None, bounds=False):
        """values: a list of tuples (or numbers for SCALAR)."""
        width = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}[kind]
        flat = [v for t in values for v in (t if isinstance(t, (tuple, list)) else (t,))]
        code = {FLOAT: "f", USHORT: "H", UINT: "I"}[component]
        payload = struct.pack("<%d%s" % (len(flat), code), *flat)
        if component == USHORT and len(payload) % 4:
            payload += b"\0\0"
        acc = {"bufferView": self._view(payload, target), "componentType": component, "count": len(values),
               "type": kind}
        if bounds:
            acc["min"] = [min(flat[i::width]) for i in range(width)]
            acc["max"] = [max(flat[i::width]) for i in range(width)]
        self.gltf["accessors"].append(acc)
        return len(self.gltf["accessors"]) - 1

    # -- content --------------------------------------------------------------

    def texture(self, png, name):
        images = self.gltf.setdefault("images", [])
        images.append({"name": name, "uri": "data:image/png;base64," + base64.b64encode(png).decode()})
        self.gltf.setdefault("samplers", [{"magFilter": 9729, "minFilter": 9987, "wrapS": 10497, "wrapT": 10497}])
        textures = self.gltf.setdefault("textures", [])
        textures.append({"source": len(images) - 1, "sampler": 0})
        return len(textures) - 1

    def material(self, name, color, metallic=0.0, roughness=0.6, emissive=None, texture=None):
        m = {"name": name, "pbrMetallicRoughness": {"baseColorFactor": list(color), "metallicFactor": metallic,
                                                     "roughnessFactor": roughness}}
        if texture is not None:
            m["pbrMetallicRoughness"]["baseColorTexture"] = {"index": texture}
        if emissive:
            m["emissiveFactor"] = list(emissive)
        self.gltf["materials"].append(m)
        return len(self.gltf["materials"]) - 1

    def mesh(self, name, parts, targets=None):
        """parts: [(Geometry, material)], one primitive each. targets: {shape name: [per part: deltas or None]}."""
        primitives = []
        for index, (geo, material) in enumerate(parts):
            attributes = {
                "POSITION": self.accessor(geo.positions, "VEC3", target=ARRAY_BUFFER, bounds=True),
                "NORMAL": self.accessor(geo.normals, "VEC3", target=ARRAY_BUFFER),
                "TEXCOORD_0": self.accessor(geo.uvs, "VEC2", target=ARRAY_BUFFER),
            }
            if getattr(geo, "uvs2", None):
                attributes["TEXCOORD_2"] = self.accessor(geo.uvs2, "VEC2", target=ARRAY_BUFFER)
            if geo.colors:
                attributes["COLOR_0"] = self.accessor(geo.colors, "VEC%d" % len(geo.colors[0]), target=ARRAY_BUFFER)
            if geo.joints:
                attributes["JOINTS_0"] = self.accessor(geo.joints, "VEC4", USHORT, ARRAY_BUFFER)
                attributes["WEIGHTS_0"] = self.accessor(geo.weights, "VEC4", target=ARRAY_BUFFER)
            wide = len(geo.positions) > 65535
            prim = {"attributes": attributes, "material": material,
                    "indices": self.accessor(geo.indices, "SCALAR", UINT if wide else USHORT, ELEMENT_ARRAY_BUFFER)}
            if targets:
                prim["targets"] = []
                for shape in targets:
                    deltas = targets[shape][index] or [(0.0, 0.0, 0.0)] * len(geo.positions)
                    prim["targets"].append({"POSITION": self.accessor(deltas, "VEC3", bounds=True)})
            primitives.append(prim)
        m = {"name": name, "primitives": primitives}
        if targets:
            m["extras"] = {"targetNames": list(targets)}
        self.gltf["meshes"].append(m)
        return len(self.gltf["meshes"]) - 1

    def node(self, name, parent=None, translation=None, rotation=None, scale=None, mesh=None, skin=None):
        n = {"name": name}
        if translation is not None:
            n["translation"] = [float(c) for c in translation]
        if rotation is not None:
            n["rotation"] = [float(c) for c in rotation]
        if scale is not None:
            n["scale"] = [float(c) for c in scale]
        if mesh is not None:
            n["mesh"] = mesh
        if skin is not None:
            n["skin"] = skin
        self.gltf["nodes"].append(n)
        index = len(self.gltf["nodes"]) - 1
        if parent is None:
            self.gltf["scenes"][0]["nodes"].append(index)
        else:
            self.gltf["nodes"][parent].setdefault("children", []).append(index)
        return index

    def skin(self, joints, inverse_bind):
        """inverse_bind: one column-major 4x4 (16 numbers) per joint."""
        skins = self.gltf.setdefault("skins", [])
        skins.append({"joints": list(joints), "inverseBindMatrices": self.accessor(inverse_bind, "MAT4")})
        return len(skins) - 1

    def animation(self, name, channels):
        """channels: [(node, "translation" | "rotation" | "scale" | "weights", times, values)]."""
        anim = {"name": name, "channels": [], "samplers": []}
        for node, path, times, values in channels:
            kind = {"translation": "VEC3", "scale": "VEC3", "rotation": "VEC4", "weights": "SCALAR"}[path]
            anim["samplers"].append({"input": self.accessor(times, "SCALAR", bounds=True),
                                     "output": self.accessor(values, kind), "interpolation": "LINEAR"})
            anim["channels"].append({"sampler": len(anim["samplers"]) - 1, "target": {"node": node, "path": path}})
        self.gltf.setdefault("animations", []).append(anim)

    def text(self):
        doc = dict(self.gltf)
        doc["buffers"] = [{"byteLength": len(self.data),
                           "uri": "data:application/octet-stream;base64," + base64.b64encode(bytes(self.data)).decode()}]
        for key in ("materials", "meshes"):
            if not doc[key]:
                del doc[key]
        return json.dumps(doc, indent=1)


def translation_matrix(t):
    """Column-major 4x4 moving by t."""
    return [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, t[0], t[1], t[2], 1]
