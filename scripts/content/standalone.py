"""Runs one content writer on its own, against the repository's content folder:
python3 scripts/content/<writer>.py. make_content.py passes its own readers instead."""

import json
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", "content"))


def _read_json(relative):
    with open(os.path.join(ROOT, relative)) as f:
        return json.load(f)


def _write_json(relative, doc):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(json.dumps(doc, indent=1) + "\n")


def run(write):
    write(ROOT, _read_json, _write_json)
