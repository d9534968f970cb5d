#!/usr/bin/env python3
"""Reads a bike's dash choice and settings from the game's preference file on its own.

usage: speedo_setelan.py preferences.dat BIKE
prints {"gaya": n or null, "setelan": {field: value} or null} as JSON; exit 1 on a damaged file.
"""
import json
import struct
import sys
import zlib

FIELDS = ["skala", "geserX", "geserY", "warna", "latar", "terang", "rgb", "rgbCepat", "tampil", "tinggi"]
WHOLE = {"warna", "latar", "rgb", "tampil"}


def read_prefs(data):
    if len(data) < 20 or data[:8] != b"ZUPPREFS":
        raise ValueError("not a preference file")
    body, crc = data[:-4], struct.unpack("<I", data[-4:])[0]
    if zlib.crc32(body) & 0xFFFFFFFF != crc:
        raise ValueError("bad checksum")
    version, count = struct.unpack_from("<II", body, 8)
    if version != 1:
        raise ValueError("unknown version")
    at, entries = 16, {}
    for _ in range(count):
        kind = body[at:at + 1]
        (n,) = struct.unpack_from("<I", body, at + 1)
        key = body[at + 5:at + 5 + n].decode("utf-8")
        at += 5 + n
        if kind == b"I":
            (entries[key],) = struct.unpack_from("<i", body, at)
            at += 4
        elif kind == b"F":
            (entries[key],) = struct.unpack_from("<f", body, at)
            at += 4
        elif kind == b"S":
            (m,) = struct.unpack_from("<I", body, at)
            entries[key] = body[at + 4:at + 4 + m].decode("utf-8")
            at += 4 + m
        else:
            raise ValueError("unknown entry kind")
    if at != len(body):
        raise ValueError("trailing bytes")
    return entries


def main():
    try:
        with open(sys.argv[1], "rb") as f:
            entries = read_prefs(f.read())
    except (OSError, ValueError, struct.error, UnicodeDecodeError) as e:
        print(e, file=sys.stderr)
        return 1
    bike = sys.argv[2]
    text = entries.get("SPEEDO_SET_" + bike)
    settings = None
    if isinstance(text, str):
        parts = text.split(";")
        settings = {k: (int(v) if k in WHOLE else float(v)) for k, v in zip(FIELDS, parts)}
    print(json.dumps({"gaya": entries.get("SPEEDO_GAYA_" + bike), "setelan": settings}))
    return 0


if __name__ == "__main__":
    sys.exit(main())
