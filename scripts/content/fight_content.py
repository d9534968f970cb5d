"""The brawl's moves on the walking figure: a "Fight" layer at the end of
content/Figures/ZupFigureAnimator.json with the states the fight controller
plays ("Punch", "Kick", "HitReact", "KnockDown", "GetUp"), the guard held by
the bool "Blocking" and the triggers "Dodge", "Special" and "Stunned", and
their short clips under content/Anim/Fight. The layer's rest state is empty,
so walking shows through until a move plays; each move returns to it."""

import emote_content as e

FIGHT_LAYER = e.EMOTE_LAYER + 1
STATES = ["Punch", "Kick", "HitReact", "KnockDown", "GetUp", "Block", "Dodge", "Special", "Stunned"]


def _held(bone, length, euler):
    return {"path": bone, "property": "rotation", "keys": [{"t": 0, "euler": euler}, {"t": length, "euler": euler}]}


def _arms_down(length):
    return [_held("LeftArm", length, [0, 0, 72]), _held("LeftForeArm", length, [0, 12, 0])]


def punch():
    """The right fist straight ahead at chest height and back."""
    length = 0.45
    # Out by the hit window's start (0.1 s), held through its end (0.35 s).
    out = lambda p: min(1.0, p / 0.2) if p < 0.8 else (1 - p) / 0.2  # noqa: E731
    return e._clip("Punch", length, False, [
        e._turn("RightArm", length, 12, lambda p: (0, -85 * out(p), -72 * (1 - out(p)))),
        e._turn("RightForeArm", length, 12, lambda p: (0, -12 * (1 - out(p)), 0)),
        e._turn("Spine", length, 12, lambda p: (0, -15 * out(p), 0)),
    ] + _arms_down(length))


def kick():
    """The right leg swung forward to hip height and set down."""
    length = 0.6
    up = lambda p: e.math.sin(min(1.0, p / 0.8) * e.math.pi)  # noqa: E731
    return e._clip("Kick", length, False, [
        e._turn("RightUpLeg", length, 12, lambda p: (-85 * up(p), 0, 0)),
        e._turn("RightLeg", length, 12, lambda p: (20 * up(p), 0, 0)),
        e._turn("Spine", length, 12, lambda p: (-8 * up(p), 0, 0)),
    ] + _arms_down(length) + [_held("RightArm", length, [0, 0, -72])])


def special():
    """Both fists ahead together, a longer reach than a punch."""
    length = 0.8
    out = lambda p: e.math.sin(min(1.0, p / 0.9) * e.math.pi)  # noqa: E731
    return e._clip("Special", length, False, [
        e._turn("RightArm", length, 16, lambda p: (0, -85 * out(p), -72 * (1 - out(p)))),
        e._turn("LeftArm", length, 16, lambda p: (0, 85 * out(p), 72 * (1 - out(p)))),
        e._turn("Spine", length, 16, lambda p: (-10 * out(p), 0, 0)),
    ])


def block():
    """Both forearms up before the face, held."""
    length = 1.0
    return e._clip("Block", length, True, [
        _held("RightArm", length, [0, 60, -30]), _held("RightForeArm", length, [0, -110, 0]),
        _held("LeftArm", length, [0, -60, 30]), _held("LeftForeArm", length, [0, 110, 0]),
    ])


def hit_react():
    length = 0.35
    back = lambda p: e.math.sin(p * e.math.pi)  # noqa: E731
    return e._clip("HitReact", length, False, [e._turn("Spine", length, 8, lambda p: (-18 * back(p), 0, 0)),
                                               e._turn("Head", length, 8, lambda p: (-20 * back(p), 0, 0))] +
                   _arms_down(length) + [_held("RightArm", length, [0, 0, -72])])


def knock_down():
    """Bent over to the ground and held there until the get-up."""
    length = 0.6
    down = lambda p: min(1.0, p / 0.8)  # noqa: E731
    return e._clip("KnockDown", length, False, [
        e._turn("Hips", length, 8, lambda p: (-80 * down(p), 0, 0)),
        e._move("Hips", length, 8, lambda p: (0, -0.7 * down(p), 0)),
        e._turn("LeftUpLeg", length, 8, lambda p: (80 * down(p), 0, 0)),
        e._turn("RightUpLeg", length, 8, lambda p: (80 * down(p), 0, 0)),
    ] + _arms_down(length) + [_held("RightArm", length, [0, 0, -72])])


def get_up():
    length = 0.7
    down = lambda p: 1 - p  # noqa: E731
    return e._clip("GetUp", length, False, [
        e._turn("Hips", length, 8, lambda p: (-80 * down(p), 0, 0)),
        e._move("Hips", length, 8, lambda p: (0, -0.7 * down(p), 0)),
        e._turn("LeftUpLeg", length, 8, lambda p: (80 * down(p), 0, 0)),
        e._turn("RightUpLeg", length, 8, lambda p: (80 * down(p), 0, 0)),
    ] + _arms_down(length) + [_held("RightArm", length, [0, 0, -72])])


def dodge():
    length = 0.3
    lean = lambda p: e.math.sin(p * e.math.pi)  # noqa: E731
    return e._clip("Dodge", length, False, [e._turn("Spine", length, 8, lambda p: (-20 * lean(p), 0, 0))] +
                   _arms_down(length) + [_held("RightArm", length, [0, 0, -72])])


def stunned():
    length = 1.2
    sway = lambda p: e._osc(p, 2)  # noqa: E731
    return e._clip("Stunned", length, False, [e._turn("Spine", length, 16, lambda p: (0, 0, 8 * sway(p))),
                                              e._turn("Head", length, 16, lambda p: (12, 0, -10 * sway(p)))] +
                   _arms_down(length) + [_held("RightArm", length, [0, 0, -72])])


CLIPS = {"Punch": punch, "Kick": kick, "Special": special, "Block": block, "HitReact": hit_react,
         "KnockDown": knock_down, "GetUp": get_up, "Dodge": dodge, "Stunned": stunned}


def fight_layer():
    back = lambda exit_time: [{"to": "Kosong", "hasExitTime": True, "exitTime": exit_time, "duration": 0.1}]  # noqa: E731
    states = [{"name": "Kosong"}]
    for name in ["Punch", "Kick", "HitReact", "Dodge", "Special", "Stunned", "GetUp"]:
        states.append({"name": name, "clip": "Anim/Fight/" + name, "transitions": back(1.0)})
    # Down until the get-up; the guard until it is lowered.
    states.append({"name": "KnockDown", "clip": "Anim/Fight/KnockDown"})
    states.append({"name": "Block", "clip": "Anim/Fight/Block",
                   "transitions": [{"to": "Kosong", "duration": 0.1, "conditions": [{"parameter": "Blocking", "mode": "ifNot"}]}]})
    any_state = [{"to": t, "duration": 0.05, "conditions": [{"parameter": t, "mode": "if"}]} for t in ["Dodge", "Special", "Stunned"]]
    states[0]["transitions"] = [{"to": "Block", "duration": 0.1, "conditions": [{"parameter": "Blocking", "mode": "if"}]}]
    return {"name": "Fight", "weight": 1, "defaultState": "Kosong", "states": states, "anyState": any_state}


def write_all(read_json, write_json):
    animator = "Figures/ZupFigureAnimator.json"
    doc = read_json(animator)
    doc["layers"] = doc["layers"][:FIGHT_LAYER] + [fight_layer()]
    names = [p["name"] for p in doc["parameters"]]
    for name, kind in [("Blocking", "bool"), ("Dodge", "trigger"), ("Special", "trigger"), ("Stunned", "trigger")]:
        if name not in names:
            doc["parameters"].append({"name": name, "type": kind})
    write_json(animator, doc)
    for name, make in CLIPS.items():
        write_json("Anim/Fight/" + name + ".json", make())
