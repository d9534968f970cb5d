"""The pillion passengers' animator and the poses the humanoid clips lack.

A passenger figure hangs SEAT_DROP metres below its seat anchor (the game's
BoncenganChar::TINGGI_DUDUK), so a seated figure's hips rest on the anchor;
the standing and squatting clips lift the hips by as much again, so the feet
stand on the anchor (or on the ground beside the bike).

"Duduk_Depan" sits upright in front of the rider with the hands on the knees;
"Jongkok" squats on the floorboard; "Berdiri_Bonceng" stands. All are
rest-relative, as the humanoid clips made in code are: +x pitches a leg back or
the spine forward, +z lowers the left arm from the T-pose and -z the right one.
"""

SEAT_DROP = 0.82


def _held(path, euler, length):
    return {"path": path, "property": "rotation",
            "keys": [{"t": 0, "euler": euler}, {"t": length, "euler": euler}]}


def _breathing(path, base, amount, length):
    x, y, z = base
    return {"path": path, "property": "rotation",
            "keys": [{"t": 0, "euler": [x, y, z]}, {"t": length / 2, "euler": [x + amount, y, z]},
                     {"t": length, "euler": [x, y, z]}]}


def _hips(offset, length):
    return {"path": "Hips", "property": "position", "keys": [{"t": 0, "v": offset}, {"t": length, "v": offset}]}


def duduk_depan():
    length = 3.0
    return {"name": "Duduk_Depan", "loop": True, "space": "restRelative", "length": length, "curves": [
        _hips([0, -0.12, 0], length),
        _held("LeftUpLeg", [-80, -6, 0], length), _held("RightUpLeg", [-80, 6, 0], length),
        _held("LeftLeg", [80, 0, 0], length), _held("RightLeg", [80, 0, 0], length),
        _breathing("Spine", [4, 0, 0], 1.0, length), _held("Spine1", [2, 0, 0], length),
        _held("Head", [-4, 0, 0], length),
        _held("LeftArm", [0, 35, 70], length), _held("RightArm", [0, -35, -70], length),
        _held("LeftForeArm", [0, 40, 0], length), _held("RightForeArm", [0, -40, 0], length),
    ]}


def jongkok():
    length = 3.0
    return {"name": "Jongkok", "loop": True, "space": "restRelative", "length": length, "curves": [
        _hips([0, SEAT_DROP - 0.42, 0.05], length),
        _held("LeftUpLeg", [-115, -10, 0], length), _held("RightUpLeg", [-115, 10, 0], length),
        _held("LeftLeg", [140, 0, 0], length), _held("RightLeg", [140, 0, 0], length),
        _held("LeftFoot", [-20, 0, 0], length), _held("RightFoot", [-20, 0, 0], length),
        _breathing("Spine", [28, 0, 0], 1.5, length), _held("Spine1", [10, 0, 0], length),
        _held("Head", [-30, 0, 0], length),
        _held("LeftArm", [20, 40, 60], length), _held("RightArm", [20, -40, -60], length),
        _held("LeftForeArm", [0, 50, 0], length), _held("RightForeArm", [0, -50, 0], length),
    ]}


def berdiri():
    length = 4.0
    return {"name": "Berdiri_Bonceng", "loop": True, "space": "restRelative", "length": length, "curves": [
        _hips([0, SEAT_DROP, 0], length),
        _breathing("Spine", [0, 0, 0], 1.5, length), _breathing("Head", [0, 0, 0], 2.0, length),
        _held("LeftArm", [0, 0, 72], length), _held("RightArm", [0, 0, -72], length),
        _held("LeftForeArm", [0, 10, 0], length), _held("RightForeArm", [0, -10, 0], length),
    ]}


def animator():
    """The passenger controller: the four seat poses, each entered by the seat system by name."""
    states = [
        {"name": "Idle_Duduk", "clip": "Anim/Humanoid/SitBike"},
        {"name": "Duduk_Depan", "clip": "Anim/Clips/Duduk_Depan"},
        {"name": "Jongkok", "clip": "Anim/Clips/Jongkok"},
        {"name": "Idle_Berdiri", "clip": "Anim/Clips/Berdiri_Bonceng"},
        {"name": "Walking", "clip": "Anim/Humanoid/Walk"},
    ]
    # The older single passenger mirrors its state in "AnimState" (standing 0, sitting 1, walking 2).
    return {"parameters": [{"name": "AnimState", "type": "int", "default": 0}], "layers": [
        {"name": "Base Layer", "ikPass": True, "defaultState": "Idle_Duduk", "states": states}]}


def database():
    """The ready-made passengers; the girlfriend "Boncengan1" is bought once with coins."""
    return {"allBoncengan": [
        {"id": "Boncengan1", "boncenganName": "Pacar", "price": 100000, "isPremium": False,
         "icon": "Ikon/Badan/Cewek", "prefab": "Boncengan/Boncengan1",
         "standingStateName": "Idle_Berdiri", "sittingStateName": "Idle_Duduk", "walkingStateName": "Walking",
         "idleVariantStatesStanding": ["Idle_Berdiri"], "idleVariantStatesSitting": ["Idle_Duduk"]},
        {"id": "Boncengan2", "boncenganName": "Teman", "price": 150000, "isPremium": True,
         "icon": "Ikon/Badan/Cowok", "prefab": "Boncengan/Boncengan2",
         "standingStateName": "Idle_Berdiri", "sittingStateName": "Idle_Duduk", "walkingStateName": "Walking",
         "overrideMoveSpeed": 2.4, "sideOffset": [-0.7, 0, 0],
         "idleVariantStatesStanding": ["Idle_Berdiri"], "idleVariantStatesSitting": ["Idle_Duduk", "Jongkok"]}]}


def write_all(write_json):
    write_json("Anim/Clips/Duduk_Depan.json", duduk_depan())
    write_json("Anim/Clips/Jongkok.json", jongkok())
    write_json("Anim/Clips/Berdiri_Bonceng.json", berdiri())
    write_json("Boncengan/BoncenganAnimator.json", animator())
    write_json("Boncengan/BoncenganDatabase.json", database())
