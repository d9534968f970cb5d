"""The street people's content: the animation controller "NpcJalan/NpcJalan" over the
rider figure's humanoid clips (walking, idling, eleven short actions, two angry ones and
getting up), the race crowd's controller "Balap/PenontonAnimator" (five relaxed, four excited
states and "Sedih", the same clips), and the spectator list "Balap/PenontonDaftar" naming the
fifteen spectator models the race and the streets draw from and the flag starter's model."""

ACTIONS = {
    "Aksi_Lihat": "Anim/Clips/Angguk", "Aksi_Toleh": "Anim/Clips/Angguk", "Aksi_Belakang": "Anim/Humanoid/Idle",
    "Aksi_HP": "Anim/Humanoid/Idle", "Aksi_Bosan": "Anim/Clips/Jongkok", "Aksi_Regang": "Anim/Fight/Stunned",
    "Aksi_Kantong": "Anim/Humanoid/Idle", "Aksi_Musik": "Anim/Humanoid/Dance", "Aksi_Ngobrol": "Anim/Clips/Angguk",
    "Aksi_Lambai": "Anim/Humanoid/Wave", "Aksi_Mikir": "Anim/Humanoid/Idle",
}
OTHERS = {
    "Jalan": "Anim/Humanoid/Walk", "Diam": "Anim/Humanoid/Idle",
    "Marah_Kepal": "Anim/Fight/Punch", "Marah_Gestur": "Anim/Humanoid/Wave",
    "Bangun_Telentang": "Anim/Fight/GetUp", "Bangun_Tengkurap": "Anim/Fight/GetUp",
}
SPECTATORS = ["Penonton" + c for c in "ABCDEFGHIJKLMNO"]
# Where each prefers to stand: 0 anywhere, 1 left of the grid, 2 right, 3 behind.
GROUPS = [0, 1, 2, 0, 3, 0, 1, 2, 0, 3, 0, 1, 2, 0, 0]
CROWD = {
    "Santai_Lihat": "Anim/Humanoid/Idle", "Santai_Bosan": "Anim/Clips/Jongkok", "Santai_Menang": "Anim/Humanoid/Idle",
    "Santai_Regang": "Anim/Fight/Stunned", "Santai_Toleh": "Anim/Clips/Angguk",
    "Heboh_Sorak": "Anim/Humanoid/Wave", "Heboh_Lompat": "Anim/Fight/Dodge", "Heboh_Tunjuk": "Anim/Fight/Punch",
    "Heboh_Joget": "Anim/Humanoid/Dance", "Sedih": "Anim/Clips/Jongkok",
}


def controller():
    states = [{"name": n, "clip": c, "transitions": []} for n, c in list(OTHERS.items())[:2]]
    states += [{"name": n, "clip": c, "transitions": []} for n, c in ACTIONS.items()]
    states += [{"name": n, "clip": c, "transitions": []} for n, c in list(OTHERS.items())[2:]]
    return {"parameters": [], "layers": [{"name": "Base Layer", "ikPass": True, "defaultState": "Diam", "states": states}]}


def crowd_controller():
    states = [{"name": n, "clip": c, "transitions": []} for n, c in CROWD.items()]
    return {"parameters": [], "layers": [{"name": "Base Layer", "ikPass": True, "defaultState": "Santai_Lihat",
                                          "states": states}]}


def spectator_list():
    slots = [{"nama": n, "kelompok": g, "aktif": True, "placeholder": True, "catatan": ""}
             for n, g in zip(SPECTATORS, GROUPS)]
    return {"slot": slots, "joki": "JokiBendera", "jokiPlaceholder": True, "bendera": "",
            "controllerPenonton": "Balap/PenontonAnimator", "controllerJoki": "Balap/PenontonAnimator",
            "suaraKerumunan": "", "suaraSorak": ""}


def write(write_json):
    write_json("NpcJalan/NpcJalan.json", controller())
    write_json("Balap/PenontonAnimator.json", crowd_controller())
    write_json("Balap/PenontonDaftar.json", spectator_list())


if __name__ == "__main__":
    import json
    import os

    root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", "content"))

    def _write_json(relative, doc):
        path = os.path.join(root, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(json.dumps(doc, indent=1) + "\n")
        print("wrote", relative)

    _write_json_ = _write_json
    write(_write_json_)
