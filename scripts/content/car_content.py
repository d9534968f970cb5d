"""The garage's cars and their roof and cargo parts, built from primitive shapes.

Writes content/CarPrefabs/<id>.json (the car templates the car shop shows),
content/CarMod/Roofm.json and Angkut.json (the part catalogues) and
content/CarMod/Parts/<id>.json (each part's template holder).
Run: python3 scripts/content/car_content.py
"""
import json
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", "content"))

TYRE = [0.08, 0.08, 0.09, 1]
RIM = [0.75, 0.76, 0.78, 1]
GLASS = [0.12, 0.16, 0.2, 1]
LAMP = [1.0, 0.95, 0.8, 1]
TAIL = [0.8, 0.08, 0.06, 1]
CHROME = [0.8, 0.8, 0.82, 1]
DARK = [0.16, 0.16, 0.18, 1]


def write_json(relative, doc):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


def box(name, pos, scale, color, **extra):
    node = {"name": name, "position": pos, "scale": scale, "primitive": "Cube", "color": color}
    node.update(extra)
    return node


def wheel(name, x, z, radius):
    # A cylinder lies along y: turned a quarter about z it becomes an axle across the car.
    return {"name": name, "position": [x, radius, z], "euler": [0, 0, 90], "children": [
        {"name": "Ban", "scale": [radius * 2, 0.13, radius * 2], "primitive": "Cylinder", "color": TYRE},
        {"name": "Velg", "position": [0, 0.135 if x > 0 else -0.135, 0], "scale": [radius * 1.2, 0.01, radius * 1.2],
         "primitive": "Cylinder", "color": RIM, "catMobil": "VelgDepan" if z > 0 else "VelgBelakang"},
    ]}


def wheels(half_track, front_z, rear_z, radius):
    return [wheel("Roda_DepanKiri", -half_track, front_z, radius), wheel("Roda_DepanKanan", half_track, front_z, radius),
            wheel("Roda_BelakangKiri", -half_track, rear_z, radius),
            wheel("Roda_BelakangKanan", half_track, rear_z, radius)]


def lamps(front_z, rear_z, y, half_width):
    out = []
    for side, x in (("Kiri", -half_width + 0.22), ("Kanan", half_width - 0.22)):
        out.append(box("LampuDepan_" + side, [x, y, front_z], [0.34, 0.14, 0.04], LAMP, catMobil="Lampu"))
        out.append(box("LampuBelakang_" + side, [x, y, rear_z], [0.3, 0.14, 0.04], TAIL))
    return out


def mounts(roof_y, roof_z, half_roof, cargo):
    return [
        {"name": "MountAtap_Kiri", "position": [-half_roof, roof_y, roof_z]},
        {"name": "MountAtap_Kanan", "position": [half_roof, roof_y, roof_z]},
        {"name": "SudutAtap", "position": [-4.0, roof_y + 2.2, roof_z + 3.5], "euler": [28, 135, 0]},
        {"name": "MountAngkut", "position": cargo},
        {"name": "SudutAngkut", "position": [-3.5, cargo[1] + 2.4, cargo[2] - 3.6], "euler": [30, 45, 0]},
    ]


def slots():
    return [
        {"slotName": "Atap", "partType": "Roofm", "mountPoints": ["MountAtap_Kiri", "MountAtap_Kanan"],
         "cameraAngle": "SudutAtap", "defaultPartID": ""},
        {"slotName": "Bagasi", "partType": "Angkut", "mountPoints": ["MountAngkut"], "cameraAngle": "SudutAngkut",
         "defaultPartID": ""},
    ]


def kind(name, **settings):
    return {"kind": name, "settings": settings} if settings else {"kind": name}


# The driving parts every car shares: one chassis tune, so the three drive alike.
WHEEL_NODES = ["WC_DepanKiri", "WC_DepanKanan", "WC_BelakangKiri", "WC_BelakangKanan"]
WHEEL_MESHES = ["Roda_DepanKiri", "Roda_DepanKanan", "Roda_BelakangKiri", "Roda_BelakangKanan"]


def wheel_colliders():
    out = []
    for name, x, z in zip(WHEEL_NODES, (-0.82, 0.82, -0.82, 0.82), (1.55, 1.55, -1.55, -1.55)):
        out.append({"name": name, "position": [x, 0.5, z], "components": [kind(
            "WheelCollider", radius=0.38, suspensionDistance=0.25, spring=45000, damper=4500, targetPosition=0.5,
            mass=20)]})
    return out


def sound_sources():
    # Heard in full from the driving camera behind the car, fading out in the distance; the tyres
    # are silent until they slip.
    def source(name, clip, volume, far):
        return {"name": name, "position": [0, 0.8, 0.8], "components": [kind(
            "AudioSource", clip=clip, playOnAwake=False, loop=True, volume=volume, spatialBlend=1,
            rolloff="linear", minDistance=8, maxDistance=far, doppler=0.4)]}
    return [source("SuaraMesin", "MobilMesin", 0.5, 80), source("SuaraBan", "MobilBan", 0, 50)]


def camera_rig(car_id):
    # Off until driven: the orbit camera takes the main camera's tag when it comes on, drawn over
    # the scene's follow camera, and the driver hears from where he looks.
    return {"name": "KameraMobil", "position": [0, 3, -6], "euler": [15, 0, 0], "active": False, "components": [
        kind("Camera", depth=10),
        kind("FreeOrbitCar", target=car_id, touchZoneName="TouchZoneMobil", distance=6, minDistance=3,
             maxDistance=12, yMinLimit=-10, yMaxLimit=80, baseFOV=60, maxFOV=75, maxDistancePullback=2.5,
             maxLookAhead=1.8, autoAlignBehindCar=True, autoAlignMinSpeedRatio=0.15, autoAlignIdleDelay=1.2,
             enableSpeedFX=True, maxVignetteIntensity=0.42, maxChromaticIntensity=0.55,
             maxMotionBlurIntensity=0.45),
        kind("AudioListenerFollow")]}


BUTTON = [0.12, 0.14, 0.18, 0.8]
ACTION = [0.2, 0.45, 0.8, 0.9]
HELD = [
    ("Kiri", "\u25c0", "BelokKiri", [0.02, 0.05], [0.12, 0.25]),
    ("Kanan", "\u25b6", "BelokKanan", [0.13, 0.05], [0.23, 0.25]),
    ("Gas", "GAS", "Gas", [0.87, 0.05], [0.98, 0.32]),
    ("Rem", "REM", "Rem", [0.75, 0.05], [0.86, 0.22]),
    ("RemTangan", "REM TANGAN", "RemTangan", [0.75, 0.24], [0.86, 0.36]),
    ("GigiNaik", "GIGI +", "GigiNaik", [0.63, 0.18], [0.73, 0.3]),
    ("GigiTurun", "GIGI -", "GigiTurun", [0.63, 0.05], [0.73, 0.16]),
    ("Mesin", "MESIN", "NyalainMesin", [0.02, 0.28], [0.12, 0.38]),
]


def button(name, label, a, b, color, active=True, extra=()):
    node = {"name": name, "components": [
        kind("TombolLayar", anchorMin=a, anchorMax=b, label=label, color=color, fontSize=30)] + list(extra)}
    if not active:
        node["active"] = False
    return node


def touch_canvas():
    children = [{"name": "TouchZoneMobil", "components": [
        kind("GambarLayar", anchorMin=[0.3, 0.4], anchorMax=[0.7, 0.8], color=[0, 0, 0, 0])]}]
    for name, label, action, a, b in HELD:
        children.append(button(name, label, a, b, BUTTON, extra=[kind("CarTouchButton", action=action)]))
    children += [
        button("Btn_TurunMobil", "KELUAR", [0.86, 0.84], [0.98, 0.94], ACTION),
        button("Btn_NaikanMotorKeMobil", "NAIKKAN MOTOR", [0.62, 0.84], [0.84, 0.94], ACTION),
        button("Btn_TurunkanMotor", "TURUNKAN MOTOR", [0.62, 0.84], [0.84, 0.94], ACTION, active=False),
        button("Btn_Sinematik", "SINEMA", [0.28, 0.84], [0.38, 0.94], BUTTON),
    ]
    return {"name": "CanvasMobil", "active": False, "children": children, "components": [
        kind("KanvasLayar", order=32),
        kind("CarCinematicToggle", cinematicButton="Btn_Sinematik", hideOnCinematic=[h[0] for h in HELD])]}


def doors():
    # The cab's side doors slide back along the body; the tailgate (the car's "PintuBak") swings down.
    return [box(name, [x, 1.02, 0.75], [0.04, 0.7, 1.0], [0.62, 0.1, 0.08, 1], collider="box")
            for name, x in (("PintuKiri", -0.87), ("PintuKanan", 0.87))]


def rig_components(has_tailgate):
    door = dict(leftDoor="PintuKiri", rightDoor="PintuKanan", leftClosed=[-0.87, 1.02], leftOpen=[-0.95, 1.02],
                rightClosed=[0.87, 1.02], rightOpen=[0.95, 1.02])
    if has_tailgate:
        door["middleDoor"] = "PintuBak"
    return [
        kind("VehicleDrive", frontLeft=WHEEL_NODES[0], frontRight=WHEEL_NODES[1], rearLeft=WHEEL_NODES[2],
             rearRight=WHEEL_NODES[3], brakeLights="LampuBelakang_Kiri", enabled=False),
        kind("VehicleSound", engineSource="SuaraMesin", tyreSource="SuaraBan", maxVolume=0.5),
        kind("CarStabilizer", centerOfMassOffset=[0, -0.6, 0], angularDrag=1.5, overrideMass=0),
        kind("VehicleLayerApplier", layerName="Vehicle", reapplyAt=[0, 0.5, 1.5, 3, 6]),
        kind("CarBedSync"),
        kind("CarDoorAnimator", **door),
        kind("CarRemoteEngineSound", maxVolume=0.5),
        # The wheel nodes lie on their side: their own y is the axle.
        kind("RemoteWheelSpin", wheelMeshes=WHEEL_MESHES, wheelRadius=0.38, spinAxis=[0, 1, 0]),
    ]


def car(car_id, name, price, gacha, nodes):
    has_tailgate = any(n.get("name") == "PintuBak" for n in nodes)
    nodes = nodes + wheel_colliders() + sound_sources() + doors() + [camera_rig(car_id), touch_canvas()]
    return {"carName": name, "carPrice": price, "gachaOnly": gacha,
            "body": {"mass": 1300, "kinematic": True, "box": {"size": [1.76, 0.9, 4.9], "center": [0, 0.95, 0]}},
            "nodes": nodes, "components": rig_components(has_tailgate), "camera": "KameraMobil",
            "canvas": "CanvasMobil", "exitPoint": "TitikKeluar", "posisimotor": "posisimotor", "slots": slots()}


def pickup():
    paint = [0.72, 0.12, 0.1, 1]
    body = [
        box("Sasis", [0, 0.62, 0], [1.76, 0.5, 4.9], paint, catMobil="Body",
            livery={"type": "Body_Halus", "materialIndex": 0}),
        box("Kap", [0, 0.9, 1.7], [1.7, 0.08, 1.4], paint, catMobil="Kap",
            livery={"type": "Body_Kasar", "materialIndex": 0}),
        box("Kabin", [0, 1.28, 0.45], [1.7, 0.82, 1.7], paint, catMobil="Atap"),
        box("KacaDepan", [0, 1.3, 1.31], [1.52, 0.6, 0.04], GLASS, catMobil="Kaca"),
        box("KacaSamping_Kiri", [-0.86, 1.36, 0.45], [0.02, 0.46, 1.4], GLASS),
        box("KacaSamping_Kanan", [0.86, 1.36, 0.45], [0.02, 0.46, 1.4], GLASS),
        box("KacaBelakang", [0, 1.36, -0.41], [1.4, 0.42, 0.03], GLASS),
        # The open load area behind the cab: floor and three low walls.
        box("LantaiBak", [0, 0.9, -1.45], [1.66, 0.06, 1.9], DARK),
        box("DindingBak_Kiri", [-0.85, 1.08, -1.45], [0.06, 0.36, 1.9], paint, catMobil="Body2"),
        box("DindingBak_Kanan", [0.85, 1.08, -1.45], [0.06, 0.36, 1.9], paint, catMobil="Body2"),
        box("PintuBak", [0, 1.08, -2.42], [1.76, 0.36, 0.06], paint, catMobil="Body2", collider="box"),
        box("Bumper_Depan", [0, 0.48, 2.47], [1.8, 0.18, 0.1], CHROME, catMobil="Bumper"),
        box("Bumper_Belakang", [0, 0.48, -2.47], [1.8, 0.18, 0.1], CHROME),
        box("Grill", [0, 0.72, 2.46], [0.9, 0.2, 0.02], DARK, catMobil="Grill"),
        {"name": "posisimotor", "position": [0, 0.93, -1.45]},
        {"name": "TitikKeluar", "position": [-1.6, 0, 0.4]},
    ]
    nodes = body + lamps(2.46, -2.46, 0.78, 0.88) + wheels(0.82, 1.55, -1.55, 0.38)
    nodes += mounts(1.69, 0.45, 0.62, [0, 0.93, -1.45])
    return car("PickupZup", "Pickup Zup", 0, False, nodes)


def sedan():
    paint = [0.18, 0.32, 0.62, 1]
    body = [
        box("Sasis", [0, 0.58, 0], [1.78, 0.46, 4.6], paint, catMobil="Body",
            livery={"type": "Body_Halus", "materialIndex": 0}),
        box("Kap", [0, 0.83, 1.55], [1.7, 0.06, 1.4], paint, catMobil="Kap",
            livery={"type": "Body_Kasar", "materialIndex": 0}),
        box("Kabin", [0, 1.12, -0.1], [1.66, 0.62, 2.3], paint, catMobil="Atap"),
        box("KacaDepan", [0, 1.12, 1.06], [1.5, 0.5, 0.04], GLASS, catMobil="Kaca"),
        box("KacaBelakang", [0, 1.12, -1.26], [1.5, 0.46, 0.04], GLASS),
        box("KacaSamping_Kiri", [-0.84, 1.17, -0.1], [0.02, 0.38, 2.0], GLASS),
        box("KacaSamping_Kanan", [0.84, 1.17, -0.1], [0.02, 0.38, 2.0], GLASS),
        box("Bagasi", [0, 0.83, -1.8], [1.7, 0.06, 0.95], paint, catMobil="Body2"),
        box("Bumper_Depan", [0, 0.44, 2.32], [1.82, 0.16, 0.1], CHROME, catMobil="Bumper"),
        box("Bumper_Belakang", [0, 0.44, -2.32], [1.82, 0.16, 0.1], CHROME),
        box("Grill", [0, 0.66, 2.31], [0.8, 0.16, 0.02], DARK, catMobil="Grill"),
        {"name": "posisimotor", "position": [0, 0.86, -1.8]},
        {"name": "TitikKeluar", "position": [-1.6, 0, 0.2]},
    ]
    nodes = body + lamps(2.31, -2.31, 0.72, 0.89) + wheels(0.82, 1.45, -1.45, 0.34)
    nodes += mounts(1.43, -0.1, 0.6, [0, 0.86, -1.8])
    return car("SedanZup", "Sedan Zup", 2500000, False, nodes)


def jip():
    paint = [0.2, 0.36, 0.2, 1]
    gold = [0.85, 0.68, 0.2, 1]
    body = [
        box("Sasis", [0, 0.85, 0], [1.86, 0.6, 4.3], paint, catMobil="Body",
            livery={"type": "Body_Halus", "materialIndex": 0}),
        box("Kap", [0, 1.17, 1.45], [1.8, 0.06, 1.3], paint, catMobil="Kap",
            livery={"type": "Body_Kasar", "materialIndex": 0}),
        box("Kabin", [0, 1.62, -0.35], [1.8, 0.84, 2.6], paint, catMobil="Atap"),
        box("KacaDepan", [0, 1.62, 0.96], [1.64, 0.6, 0.04], GLASS, catMobil="Kaca"),
        box("KacaSamping_Kiri", [-0.91, 1.68, -0.35], [0.02, 0.5, 2.2], GLASS),
        box("KacaSamping_Kanan", [0.91, 1.68, -0.35], [0.02, 0.5, 2.2], GLASS),
        box("BanSerep", [0, 1.25, -2.27], [0.8, 0.11, 0.8], TYRE, primitive="Cylinder", euler=[90, 0, 0]),
        box("ListEmas", [0, 1.12, 0], [1.88, 0.06, 4.32], gold, catMobil="Chrome"),
        box("Bumper_Depan", [0, 0.62, 2.2], [1.9, 0.24, 0.16], DARK, catMobil="Bumper"),
        box("Bumper_Belakang", [0, 0.62, -2.2], [1.9, 0.24, 0.16], DARK),
        box("Grill", [0, 0.98, 2.16], [1.1, 0.3, 0.02], gold, catMobil="Grill"),
        {"name": "posisimotor", "position": [0, 1.18, -1.6]},
        {"name": "TitikKeluar", "position": [-1.7, 0, 0.2]},
    ]
    nodes = body + lamps(2.16, -2.16, 1.0, 0.93) + wheels(0.86, 1.35, -1.35, 0.46)
    nodes += mounts(2.05, -0.35, 0.66, [0, 1.16, -0.9])
    return car("JipLimited", "Jip Limited", 0, True, nodes)


def part(pid, nodes):
    write_json("CarMod/Parts/%s.json" % pid, {"template": {"name": pid, "children": nodes}})
    return "CarMod/Parts/" + pid


def parts():
    # Each roof part is half of what shows: the car has a mount point on either side of its roof.
    rak = part("RakAtap", [
        box("Rel", [0, 0.05, 0], [0.06, 0.06, 1.6], DARK),
        box("Palang_Depan", [0, 0.08, 0.55], [0.6, 0.04, 0.06], CHROME),
        box("Palang_Belakang", [0, 0.08, -0.55], [0.6, 0.04, 0.06], CHROME),
    ])
    box_atap = part("BoxAtap", [
        box("Box", [0, 0.2, 0], [0.58, 0.32, 1.5], [0.1, 0.1, 0.11, 1]),
        box("Lis", [0, 0.37, 0], [0.5, 0.03, 1.3], [0.85, 0.68, 0.2, 1]),
    ])
    lampu = part("LampuAtap", [
        box("Dudukan", [0, 0.05, 0.5], [0.56, 0.08, 0.12], DARK),
        box("Lampu_1", [0.14, 0.14, 0.55], [0.18, 0.12, 0.06], LAMP),
        box("Lampu_2", [-0.14, 0.14, 0.55], [0.18, 0.12, 0.06], LAMP),
    ])
    kerangkeng = part("KerangkengBak", [
        box("Tiang_KiriDepan", [-0.78, 0.4, 0.85], [0.05, 0.8, 0.05], CHROME),
        box("Tiang_KananDepan", [0.78, 0.4, 0.85], [0.05, 0.8, 0.05], CHROME),
        box("Tiang_KiriBelakang", [-0.78, 0.4, -0.85], [0.05, 0.8, 0.05], CHROME),
        box("Tiang_KananBelakang", [0.78, 0.4, -0.85], [0.05, 0.8, 0.05], CHROME),
        box("Rel_Kiri", [-0.78, 0.8, 0], [0.05, 0.05, 1.75], CHROME),
        box("Rel_Kanan", [0.78, 0.8, 0], [0.05, 0.05, 1.75], CHROME),
        box("Palang_Atas", [0, 0.8, 0.85], [1.6, 0.05, 0.05], CHROME),
    ])
    terpal = part("TerpalBak", [box("Terpal", [0, 0.22, 0], [1.6, 0.3, 1.7], [0.15, 0.3, 0.55, 1])])
    write_json("CarMod/Roofm.json", {"category": "Roofm", "items": [
        {"id": "RakAtap", "partName": "Rak Atap", "price": 150000, "jalurPrefab": rak},
        {"id": "BoxAtap", "partName": "Box Atap Premium", "price": 400000, "isPremium": True, "jalurPrefab": box_atap},
        {"id": "LampuAtap", "partName": "Lampu Atap", "price": 0, "jalurPrefab": lampu},
    ]})
    write_json("CarMod/Angkut.json", {"category": "Angkut", "items": [
        {"id": "KerangkengBak", "partName": "Kerangkeng Bak", "price": 100000, "jalurPrefab": kerangkeng},
        {"id": "TerpalBak", "partName": "Terpal", "price": 0, "jalurPrefab": terpal},
    ]})


def main():
    write_json("CarPrefabs/PickupZup.json", pickup())
    write_json("CarPrefabs/SedanZup.json", sedan())
    write_json("CarPrefabs/JipLimited.json", jip())
    parts()


if __name__ == "__main__":
    main()
