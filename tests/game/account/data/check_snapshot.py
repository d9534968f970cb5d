#!/usr/bin/env python3
"""Checks a packed snapshot independently: key order and types of the record
and its pairs, and that every livery's base64 gives the file's bytes.
Usage: check_snapshot.py SNAPSHOT.json DATA_FOLDER EXPECTED.json"""
import base64
import json
import os
import sys

KEYS = ["playerMoney", "ekonomiVersi", "lastMotorIndex", "selectedMotorID", "selectedCarID", "carOwnedList",
        "lastSync", "ownedIDs", "equippedData", "removeAdsActive", "tokenHokiBalance", "gachaState",
        "redeemedCodes", "playerCode", "friendListJson", "friendRequestJson", "dailyStreak", "dailyLastLogin",
        "dailyMissionsJson", "tuningData", "fitmentFiles", "mesinData", "trondolFiles", "steeringFiles",
        "liveryFiles", "mountingPargoy", "jokPapasFiles"]
PAIRS = ["equippedData", "gachaState", "tuningData", "mesinData"]
FILES = ["fitmentFiles", "trondolFiles", "steeringFiles", "jokPapasFiles"]


def fail(why):
    print("snapshot check failed:", why)
    sys.exit(1)


def main():
    text = open(sys.argv[1], encoding="utf-8").read()
    snap = json.loads(text, object_pairs_hook=lambda kv: kv)
    if [k for k, _ in snap] != KEYS:
        fail("keys or their order: %s" % [k for k, _ in snap])
    d = dict(snap)
    for k in ["playerMoney", "ekonomiVersi", "lastMotorIndex", "tokenHokiBalance", "dailyStreak"]:
        if type(d[k]) is not int:
            fail(k + " is not a number")
    if type(d["removeAdsActive"]) is not bool:
        fail("removeAdsActive is not a boolean")
    for k in PAIRS:
        for pair in d[k]:
            if [n for n, _ in pair] != ["key", "value"]:
                fail(k + " pair fields")
    for k in FILES:
        for f in d[k]:
            if [n for n, _ in f] != ["motorID", "json"]:
                fail(k + " file fields")
    for f in d["liveryFiles"]:
        f = dict(f)
        raw = base64.b64decode(f["png"], validate=True)
        if base64.b64encode(raw).decode() != f["png"]:
            fail("base64 is not standard with padding")
        with open(os.path.join(sys.argv[2], f["namaFile"]), "rb") as on_disk:
            if on_disk.read() != raw:
                fail("livery bytes differ: " + f["namaFile"])
    # Compact: the text is what the writer with no spaces gives.
    if json.dumps(json.loads(text), ensure_ascii=False, separators=(",", ":")) != text:
        fail("not compact JSON")
    expected = json.load(open(sys.argv[3], encoding="utf-8"))
    if json.loads(text) != expected:
        fail("differs from the expected snapshot")
    print("snapshot ok")


main()
