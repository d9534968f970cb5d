#!/usr/bin/env python3
"""Bike setup files made and checked with Python's own hmac, gzip and json.

  setelan.py buat <out.zup>    writes the fixture setup file
  setelan.py periksa <in.zup>  verifies a file, prints its JSON; exit 1 when invalid
"""
import gzip, hashlib, hmac, json, sys

MAGIC = b"ZUPSETELAN1"
KUNCI = b"ZupSetelanMotor#2024-kunci-bawaan"  # the game's built-in key


def bungkus(doc, kunci=KUNCI):
    isi = gzip.compress(json.dumps(doc, ensure_ascii=False).encode("utf-8"), mtime=0)
    return MAGIC + hmac.new(kunci, isi, hashlib.sha256).digest() + isi


def fixture():
    return {
        "format": "ZUPSETELAN", "versi": 1, "motorID": "BEAT", "motorName": "Matic Beat Ungu",
        "nilai": [
            {"k": "#_Silencer", "t": "s", "v": "SILENCER_RACING"},
            {"k": "#_SpionKiri", "t": "s", "v": "TidakPakai"},
            {"k": "COLOR_#_Body", "t": "s", "v": "#7F3FBFFF"},
            {"k": "HEIGHT_#", "t": "f", "v": 0.25},
            {"k": "BUSHSET_#_Kiri", "t": "i", "v": 3},
        ],
        "berkas": [
            {"nama": "fitment_#.json", "isi": "{\"parts\":[{\"nama\":\"Knalpot\",\"x\":0.01}]}"},
            {"nama": "steering_#.json", "isi": "{\"offsetY\":0.02,\"offsetZ\":-0.01}"},
        ],
    }


def periksa(data, kunci=KUNCI):
    if data[:11] != MAGIC or len(data) <= 43:
        raise ValueError("magic")
    isi = data[43:]
    if not hmac.compare_digest(data[11:43], hmac.new(kunci, isi, hashlib.sha256).digest()):
        raise ValueError("signature")
    return json.loads(gzip.decompress(isi).decode("utf-8"))


if __name__ == "__main__":
    if sys.argv[1] == "buat":
        with open(sys.argv[2], "wb") as f:
            f.write(bungkus(fixture()))
    else:
        try:
            with open(sys.argv[2], "rb") as f:
                print(json.dumps(periksa(f.read()), sort_keys=True))
        except Exception as e:  # noqa: BLE001
            print("invalid:", e)
            sys.exit(1)
