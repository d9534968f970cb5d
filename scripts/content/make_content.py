#!/usr/bin/env python3
"""Writes the game's generated content (pictures and glTF models) under content/.

Standard library only. Run from anywhere: python3 scripts/content/make_content.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import pictures  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", "content"))


def write(relative, data):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(path, mode) as f:
        f.write(data)
    print("wrote", os.path.relpath(path, os.path.dirname(ROOT)))


def main():
    write("Textures/Tanah.png", pictures.ground_texture())
    write("Textures/Langit.png", pictures.sky_texture())


if __name__ == "__main__":
    main()
