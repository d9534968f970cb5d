"""The on-foot figure's emotes: the emote layer of its animator, the dances and the kick.

The layer sits at index 6 of content/Figures/ZupFigureAnimator.json (the index
the emote controller and every copy of a character in a room name); the layers
between the gestures and it are empty and weightless. Each dance state plays a
small placeholder clip "Anim/Emote/Lazy_" + file name (the standing pose) until
its real clip "EmoteDance/" + file name is loaded on its first play and swapped
in; "Tendang" carries its own short clip. A dance's file name is its state name
with "(light dance ver_)" read as "(light dance ver.)".

All clips are rest-relative, as the humanoid clips made in code are: +x pitches
a leg back or the spine forward, +z lowers the left arm from the T-pose and -z
the right one.
"""

import math

import pictures

EMOTE_LAYER = 6
FIRST_OWN_LAYER = 2

# State name, then what the dance does: beats per loop, loop length, and the
# poses it swings between (each a few euler or offset terms per bone).
DANCES = [
    "1_Loli God Dance",
    "2_Zerotwo Dance",
    "3_Buri Buri Dance",
    "4_Sweet Pepper Dance",
    "06_ConanDance",
    "08_ShikanokoDanceChallenge",
    "10_Ppyeyong Dance",
    "7_Mother and Children (light dance ver_)",
]


def file_name(state):
    return state.replace("(light dance ver_)", "(light dance ver.)")


def _osc(p, cycles=1.0, shift=0.0):
    return math.sin((p * cycles + shift) * 2 * math.pi)


def _r(v):
    return round(v, 3)


def _curve(bone, prop, field, length, keys, f):
    out = []
    for k in range(keys + 1):
        p = k / keys
        x, y, z = f(p)
        out.append({"t": _r(p * length), field: [_r(x), _r(y), _r(z)]})
    return {"path": bone, "property": prop, "keys": out}


def _turn(bone, length, keys, f):
    return _curve(bone, "rotation", "euler", length, keys, f)


def _move(bone, length, keys, f):
    return _curve(bone, "position", "v", length, keys, f)


def _clip(name, length, loop, curves):
    return {"name": name, "loop": loop, "space": "restRelative", "length": length, "curves": curves}


def _legs(length, keys, beats, bend):
    """Knees that bend on the beat, one after the other."""
    return [
        _turn("LeftUpLeg", length, keys, lambda p: (-bend * max(0.0, _osc(p, beats)), 0, 0)),
        _turn("RightUpLeg", length, keys, lambda p: (-bend * max(0.0, -_osc(p, beats)), 0, 0)),
        _turn("LeftLeg", length, keys, lambda p: (2 * bend * max(0.0, _osc(p, beats)), 0, 0)),
        _turn("RightLeg", length, keys, lambda p: (2 * bend * max(0.0, -_osc(p, beats)), 0, 0)),
    ]


def _dance(name, length, beats, arms, sway=0.05, bounce=0.04, twist=10.0, head=8.0, bend=12.0):
    """A loop: hips swaying and bouncing on the beat, the spine twisting, the head nodding, the
    arms as the dance's own function of the phase gives them (left, right, left fore, right fore)."""
    keys = 32
    curves = [
        _move("Hips", length, keys, lambda p: (sway * _osc(p, beats / 2), -bounce * abs(_osc(p, beats / 2)), 0)),
        _turn("Spine", length, keys, lambda p: (4, twist * _osc(p, beats / 2), 5 * _osc(p, beats / 2, 0.25))),
        _turn("Head", length, keys, lambda p: (head * _osc(p, beats), 0, 4 * _osc(p, beats / 2))),
    ] + _legs(length, keys, beats / 2, bend)
    for bone, f in zip(("LeftArm", "RightArm", "LeftForeArm", "RightForeArm"), arms):
        curves.append(_turn(bone, length, keys, f))
    return _clip(name, length, True, curves)


def dances():
    """The eight dances, each with its own arms and beat."""
    o = _osc
    return [
        # Hands waving high over the head in turns.
        _dance(file_name(DANCES[0]), 2.0, 8, (
            lambda p: (0, 10, -40 + 25 * o(p, 4)), lambda p: (0, -10, 40 + 25 * o(p, 4)),
            lambda p: (0, 30 + 20 * o(p, 4), 0), lambda p: (0, -30 - 20 * o(p, 4, 0.5), 0)), twist=14),
        # Side steps, hands on the hips, a big sway.
        _dance(file_name(DANCES[1]), 2.4, 8, (
            lambda p: (10, 35, 55), lambda p: (10, -35, -55),
            lambda p: (0, 110, 0), lambda p: (0, -110, 0)), sway=0.1, twist=18),
        # The bottom wiggles, bent forward, arms swinging.
        _dance(file_name(DANCES[2]), 1.6, 8, (
            lambda p: (-30 * o(p, 4), 0, 60), lambda p: (30 * o(p, 4), 0, -60),
            lambda p: (0, 40, 0), lambda p: (0, -40, 0)), sway=0.12, twist=25, head=4),
        # Fists pumping forward on the beat.
        _dance(file_name(DANCES[3]), 2.0, 8, (
            lambda p: (-60 - 30 * max(0.0, o(p, 4)), 20, 40), lambda p: (-60 - 30 * max(0.0, -o(p, 4)), -20, -40),
            lambda p: (0, 70, 0), lambda p: (0, -70, 0)), bounce=0.07),
        # Arms low in front, shaking, knees deep.
        _dance(file_name(DANCES[4]), 1.8, 12, (
            lambda p: (-40, 10 * o(p, 6), 50), lambda p: (-40, -10 * o(p, 6), -50),
            lambda p: (0, 50 + 15 * o(p, 6), 0), lambda p: (0, -50 - 15 * o(p, 6), 0)), bend=22),
        # Hands over the head like antlers, hopping.
        _dance(file_name(DANCES[5]), 2.0, 8, (
            lambda p: (0, 0, -55 + 10 * o(p, 4)), lambda p: (0, 0, 55 - 10 * o(p, 4)),
            lambda p: (0, 60, 0), lambda p: (0, -60, 0)), bounce=0.1, twist=6),
        # Hands by the cheeks, the head bobbing side to side.
        _dance(file_name(DANCES[6]), 2.0, 8, (
            lambda p: (-20, 60, 50), lambda p: (-20, -60, -50),
            lambda p: (0, 140, 0), lambda p: (0, -140, 0)), head=14, sway=0.08),
        # A gentle wide sway with the arms open.
        _dance(file_name(DANCES[7]), 3.0, 6, (
            lambda p: (0, 15 * o(p, 3), 20 + 20 * o(p, 3)), lambda p: (0, -15 * o(p, 3), -20 + 20 * o(p, 3)),
            lambda p: (0, 25, 0), lambda p: (0, -25, 0)), sway=0.07, bounce=0.02, twist=8, bend=6),
    ]


def standing(name):
    """The placeholder: the arms down, as the figure stands while its dance loads."""
    length = 1.0
    held = lambda bone, e: {"path": bone, "property": "rotation",  # noqa: E731
                            "keys": [{"t": 0, "euler": e}, {"t": length, "euler": e}]}
    return _clip(name, length, True, [held("LeftArm", [0, 0, 72]), held("RightArm", [0, 0, -72]),
                                      held("LeftForeArm", [0, 12, 0]), held("RightForeArm", [0, -12, 0])])


def tendang():
    """One kick with the right leg: back, through, and down again."""
    length = 1.0
    keys = 20

    def kick(p):
        # Drawn back over the first third, swung through, then set down.
        if p < 0.3:
            return 25 * (p / 0.3)
        if p < 0.55:
            return 25 - 105 * ((p - 0.3) / 0.25)
        return -80 * (1 - (p - 0.55) / 0.45)

    return _clip("Tendang", length, False, [
        _turn("RightUpLeg", length, keys, lambda p: (kick(p), 0, 0)),
        _turn("RightLeg", length, keys, lambda p: (max(0.0, 40 * math.sin(p * math.pi)), 0, 0)),
        _turn("Spine", length, keys, lambda p: (-10 * math.sin(p * math.pi), 0, 0)),
        _turn("LeftArm", length, keys, lambda p: (-30 * math.sin(p * math.pi), 0, 55)),
        _turn("RightArm", length, keys, lambda p: (30 * math.sin(p * math.pi), 0, -55)),
    ])


def emote_layers():
    """The empty layers up to the emote layer, then the emote layer itself."""
    layers = [{"name": "Cadangan%d" % i, "weight": 0, "defaultState": "Kosong", "states": [{"name": "Kosong"}]}
              for i in range(FIRST_OWN_LAYER, EMOTE_LAYER)]
    states = [{"name": "Kosong"}]
    states += [{"name": d, "clip": "Anim/Emote/Lazy_" + file_name(d)} for d in DANCES]
    states.append({"name": "Tendang", "clip": "Anim/Emote/Tendang"})
    layers.append({"name": "Emote", "weight": 0, "defaultState": "Kosong", "states": states})
    return layers


def write_all(write, read_json, write_json):
    animator = "Figures/ZupFigureAnimator.json"
    doc = read_json(animator)
    doc["layers"] = doc["layers"][:FIRST_OWN_LAYER] + emote_layers()
    write_json(animator, doc)
    for d in DANCES:
        write_json("Anim/Emote/Lazy_" + file_name(d) + ".json", standing("Lazy_" + file_name(d)))
    for clip in dances():
        write_json("EmoteDance/" + clip["name"] + ".json", clip)
    write_json("Anim/Emote/Tendang.json", tendang())
    # The name tag's rounded background, sliced at its corners.
    write("UI/Skin/UISprite.png", pictures.rounded_rect(32, 32, 10))
    write("UI/Skin/UISprite.border", "10 10 10 10\n")
