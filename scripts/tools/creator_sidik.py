#!/usr/bin/env python3
"""Prints the creator list's "h" entry for each player code given.

The makers list fingerprints only, so the file never holds a code in the clear.
Usage: creator_sidik.py CODE [CODE...]
"""
import hashlib
import sys


def sidik(kode: str) -> str:
    # Same as the game: the code exactly as given, no trimming or case change.
    return hashlib.sha256(("ZUP-CREATOR|" + kode).encode("utf-8")).digest()[:16].hex()


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    for kode in argv[1:]:
        print(sidik(kode))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
