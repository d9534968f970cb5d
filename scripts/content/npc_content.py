"""The street people's content: the animation controller "NpcJalan/NpcJalan" over the
rider figure's humanoid clips (walking, idling, eleven short actions, two angry ones and
getting up), and the spectator list "Balap/PenontonDaftar" naming the four spectator
models the race and the streets draw from."""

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
SPECTATORS = ["PenontonA", "PenontonB", "PenontonC", "PenontonD"]


def controller():
    states = [{"name": n, "clip": c, "transitions": []} for n, c in list(OTHERS.items())[:2]]
    states += [{"name": n, "clip": c, "transitions": []} for n, c in ACTIONS.items()]
    states += [{"name": n, "clip": c, "transitions": []} for n, c in list(OTHERS.items())[2:]]
    return {"parameters": [], "layers": [{"name": "Base Layer", "ikPass": True, "defaultState": "Diam", "states": states}]}


def write(write_json):
    write_json("NpcJalan/NpcJalan.json", controller())
    write_json("Balap/PenontonDaftar.json", {"slot": [{"nama": n, "aktif": True} for n in SPECTATORS]})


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
