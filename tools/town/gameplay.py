#!/usr/bin/env python3
"""Writes data/scenes/GamePlay.json, the gameplay scene every level plays in.

The scene is made of three kinds of pieces, each kept where it is edited:
  gameplay_base.json   the shared roots: managers, characters, cameras, the HUD canvas, the town;
                       an entry {"level": N} marks where the root of level N goes
  levels/levelNN.py    level N: `level()` returns its root (inactive, named LevelN); an optional
                       `ui()` returns HUD objects of its own, added to the canvas before its fade
  town.py, models.py   the town's scenery as code (low-poly models made of primitives); an entry
                       {"town": true} marks where its root goes
  prefabs.py           the shared models, written to data/prefabs/NAME.json

Edit those, never GamePlay.json or the prefab files themselves, then run
`python3 tools/town/gameplay.py`. With --check it writes nothing and fails when a file is not what
the pieces make (the tests run that).
"""
import importlib
import importlib
import json
import os
import sys

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SCENE = os.path.join(ROOT, "data", "scenes", "GamePlay.json")
PREFABS = os.path.join(ROOT, "data", "prefabs")
LEVELS = 10


def load_level(number):
    path = os.path.join(HERE, "levels", "level%02d.py" % number)
    # levels/ is a namespace package beside this script; its modules import the town's helpers.
    if HERE not in sys.path:
        sys.path.insert(0, HERE)
    module = importlib.import_module("levels.level%02d" % number)
    root = module.level()
    if root.get("name") != "Level%d" % number:
        raise SystemExit("%s: level() must return the root named Level%d" % (path, number))
    ui = module.ui() if hasattr(module, "ui") else []
    return root, ui


def add_to_canvas(roots, objects):
    canvas = next((o for o in roots if o.get("name") == "Canvas"), None)
    if canvas is None:
        raise SystemExit("gameplay_base.json: no Canvas root for the levels' HUD objects")
    children = canvas.setdefault("children", [])
    at = next((i for i, o in enumerate(children) if o.get("name") == "Fade"), len(children))
    children[at:at] = objects


def load_module(name):
    sys.path.insert(0, HERE)
    try:
        return importlib.import_module(name)
    finally:
        sys.path.remove(HERE)


def scene():
    with open(os.path.join(HERE, "gameplay_base.json")) as f:
        base = json.load(f)["objects"]
    roots, ui = [], []
    for entry in base:
        if set(entry) == {"level"}:
            root, extra = load_level(entry["level"])
            roots.append(root)
            ui += extra
        elif set(entry) == {"town"}:
            roots.append(load_module("town").town())
        else:
            roots.append(entry)
    add_to_canvas(roots, ui)
    return {"objects": roots}


def is_scalar(value):
    return not isinstance(value, (dict, list))


def dump(value, indent=0):
    """JSON with objects one key a line and arrays of plain values on one line."""
    pad, inner = "  " * indent, "  " * (indent + 1)
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = ['%s%s: %s' % (inner, json.dumps(k), dump(v, indent + 1)) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if all(is_scalar(v) for v in value):
            return "[" + ", ".join(json.dumps(v) for v in value) + "]"
        return "[\n" + ",\n".join(inner + dump(v, indent + 1) for v in value) + "\n" + pad + "]"
    if isinstance(value, float):
        return json.dumps(round(value, 4))
    return json.dumps(value)


def outputs():
    files = {SCENE: dump(scene()) + "\n"}
    for name, prefab in load_module("prefabs").prefabs().items():
        files[os.path.join(PREFABS, name + ".json")] = dump(prefab) + "\n"
    return files


def main():
    files = outputs()
    if "--check" in sys.argv[1:]:
        stale = []
        for path, text in files.items():
            try:
                with open(path) as f:
                    same = f.read() == text
            except FileNotFoundError:
                same = False
            if not same:
                stale.append(os.path.relpath(path, ROOT))
        if stale:
            print("%s: not what tools/town makes of its pieces: run python3 tools/town/gameplay.py"
                  % ", ".join(stale), file=sys.stderr)
            return 1
        return 0
    os.makedirs(PREFABS, exist_ok=True)
    for path, text in files.items():
        with open(path, "w") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
