#!/usr/bin/env python3
"""Reads a bike's cargo string (the "BONCENGSET:" entry of the modification
list, or the text of "RPC_SetelanBonceng") as the game does and prints it as
JSON: the modes, the main item's part type number, the seat flag and the
placement records by "g"/"b" + type number. Pieces the game skips are skipped.

Usage: python3 scripts/cargo_string.py 'm=1|t=0|u=130|g130=0,0.05,0,1.2,5,0,0,0|j=1'
"""

import json
import math
import sys

CARRIED = {58, 64, 96, 97, 130}
MAIN = CARRIED | {36}
# (low, high) per field, in text order.
RANGES = [(-0.25, 0.25), (-0.1, 0.25), (-0.2, 0.2), (0.5, 1.6), (-20, 30), (-180, 180), (-45, 45), (-30, 30)]


def record(text):
    pieces = text.split(",")
    if not text or len(pieces) < 5:
        return None
    values = [0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0]
    for i, p in enumerate(pieces[:8]):
        try:
            v = float(p.strip())
        except ValueError:
            return None
        if not math.isfinite(v) or "_" in p:
            return None
        values[i] = v
    return [min(max(v, lo), hi) for v, (lo, hi) in zip(values, RANGES)]


def read(text):
    out = {"records": {}}
    if not text or len(text) > 2048:
        return out
    for p in text.split("|"):
        if len(p) <= 1:
            continue
        if p.startswith("m="):
            out["m"] = p != "m=0"
        elif p.startswith("t="):
            out["t"] = p != "t=0"
        elif p.startswith("j="):
            out["j"] = p == "j=1"
        elif p.startswith("u="):
            u = int(p[2:]) if p[2:].lstrip("+-").isdigit() else None
            if u in MAIN:
                out["u"] = u
        else:
            e = p.find("=")
            if e < 2 or p[0] not in "gb":
                continue
            t = int(p[1:e]) if p[1:e].lstrip("+-").isdigit() else None
            r = record(p[e + 1:])
            if t in CARRIED and r is not None:
                out["records"][p[0] + str(t)] = r
    return out


if __name__ == "__main__":
    print(json.dumps(read(sys.argv[1] if len(sys.argv) > 1 else ""), sort_keys=True))
