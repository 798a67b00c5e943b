#!/usr/bin/env python3
"""Writes data/scenes/GamePlay.json, the gameplay scene every level plays in, the level selection
data/scenes/LevelSelection.json, the bots' level scripts and the number of levels,
data/level_count.txt.

The scenes are made of these pieces, each kept where it is edited:
  gameplay_base.json   the gameplay scene's shared roots: managers, characters, cameras, the HUD
                       canvas; an entry {"levels": "roots"} marks where the levels' roots go
  level_selection_base.json
                       the level selection without its level cards
  levels/levelNN.py    level N, everything about it: `level()` returns its root (inactive, named
                       LevelN); an optional `ui()` returns HUD objects of its own, added to the
                       canvas before its fade; SPAWN, BRIEFING, TITLE, PICTURE and DESCRIPTION are
                       its spawn point, briefing and level-selection card (the texts by their
                       keys in data/lang/*.json; the card's {0} is the level's number), AUTOPLAY and
                       AUTOPLAY_KEYS the bots' scripts (data/autoplay*/levelNN.script)
  town.py, models.py   the town's scenery as code (low-poly models made of primitives); an entry
                       {"town": true} marks where its root goes
  prefabs.py           the shared models, written to data/prefabs/NAME.json
  items.py             the things the buttons stand for, each a small model, written to
                       data/scenes/ItemPictures.json for their pictures (scripts/render-pictures.sh),
                       and the pictures' entries in data/assets.json (the rest of it stays as it is)

In the two bases a field {"levels": FIELD} stands for the array of that field of every level, in
order: "name" (the root's name), "spawn" (where the loader starts it), "spawn point" (the shared
SpawnPoints/SpawnN objects), "briefing", "card" (the card's path), "cards", "picture",
"description".

Edit those, never the generated files themselves, then run `python3 tools/town/gameplay.py`. With
--check it writes nothing and fails when a file is not what the pieces make (the tests run that).
"""
import importlib
import json
import os
import re
import sys

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SCENE = os.path.join(ROOT, "data", "scenes", "GamePlay.json")
PREFABS = os.path.join(ROOT, "data", "prefabs")
SELECTION = os.path.join(ROOT, "data", "scenes", "LevelSelection.json")
# the number of levels, read by the tests' build file and the bots
COUNT = os.path.join(ROOT, "data", "level_count.txt")
# the things the buttons stand for, one at a time for their pictures, and the asset list that
# names the pictures
PICTURES = os.path.join(ROOT, "data", "scenes", "ItemPictures.json")
ASSETS = os.path.join(ROOT, "data", "assets.json")


REQUIRED = ("SPAWN", "BRIEFING", "TITLE", "PICTURE", "DESCRIPTION", "AUTOPLAY", "AUTOPLAY_KEYS")


def level_numbers(folder):
    """The levels' numbers, 1 to N: one module levels/levelNN.py each, none missing between."""
    names = sorted(n for n in os.listdir(folder) if re.fullmatch(r"level\d\d\.py", n))
    numbers = [int(n[5:7]) for n in names]
    if numbers != list(range(1, len(numbers) + 1)):
        raise SystemExit("%s: the levels must be level01.py to levelNN.py with none missing, found %s"
                         % (folder, ", ".join(names) or "none"))
    return numbers


def load_level(number):
    """Level `number`'s record: its module's root and HUD objects and what the shared objects say
    of it (spawn point, briefing, level-selection card)."""
    path = os.path.join(HERE, "levels", "level%02d.py" % number)
    # levels/ is a namespace package beside this script; its modules import the town's helpers.
    if HERE not in sys.path:
        sys.path.insert(0, HERE)
    module = importlib.import_module("levels.level%02d" % number)
    missing = [name for name in REQUIRED if not hasattr(module, name)]
    if missing:
        raise SystemExit("%s: the level's record has no %s" % (path, ", ".join(missing)))
    root = module.level()
    if root.get("name") != "Level%d" % number:
        raise SystemExit("%s: level() must return the root named Level%d" % (path, number))
    own_spawn = any(c.get("name") == "Spawn" for c in root.get("children", []))
    position, yaw = module.SPAWN
    return {
        "number": number,
        "name": root["name"],
        "root": root,
        "ui": module.ui() if hasattr(module, "ui") else [],
        # the loader starts the level at its own Spawn object when it has one, else at the shared
        # spawn point, which stays in SpawnPoints either way
        "spawn": "Level%d/Spawn" % number if own_spawn else "SpawnPoints/Spawn%d" % number,
        "spawn point": {"name": "Spawn%d" % number, "position": list(position),
                        "rotation": [0, yaw, 0]},
        "briefing": {"key": module.BRIEFING},
        "title": module.TITLE,
        "picture": module.PICTURE,
        "description": {"key": module.DESCRIPTION},
        "autoplay": module.AUTOPLAY,
        "autoplay keys": module.AUTOPLAY_KEYS,
    }


def expand(value, levels):
    """The shared objects with every {"levels": FIELD} replaced by that field of each level, in
    order (an array the component's field expects)."""
    if isinstance(value, dict):
        if set(value) == {"levels"}:
            return [level[value["levels"]] for level in levels]
        return {k: expand(v, levels) for k, v in value.items()}
    if isinstance(value, list):
        out = []
        for v in value:
            if isinstance(v, dict) and set(v) == {"levels"} and v["levels"] == "roots":
                out += [level["root"] for level in levels]
            else:
                out.append(expand(v, levels))
        return out
    return value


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


def scene(levels):
    with open(os.path.join(HERE, "gameplay_base.json")) as f:
        base = expand(json.load(f)["objects"], levels)
    roots = [load_module("town").town() if set(e) == {"town"} else e for e in base]
    add_to_canvas(roots, [o for level in levels for o in level["ui"]])
    return {"objects": roots}


def card(level, index, count):
    """The level's button on the level selection: five a row, centred; with more than ten levels
    the rows widen and the cards narrow to stay on the screen."""
    columns = max(5, -(-count // 2))
    step = min(340, 1700 / columns)
    row, column = divmod(index, columns)
    x = (column - (columns - 1) / 2) * step
    n = level["number"]

    def press(operation):
        return {"type": "Button", "onClick": [{"target": "Canvas", "component": "LevelSelection",
                                              "operation": operation, "argument": n}]}

    button = press("btnSelectLevel")
    button["enabled"] = False
    return {"name": "Level%d" % n, "position": [whole(x), 280 - 180 * row, 0], "components": [
        {"type": "Image", "color": [0.98, 0.6, 0.22, 1]}, button,
        {"type": "UIRect", "width": whole(min(300, step - 40)), "height": 150}], "children": [
        {"name": "Label", "components": [{"type": "Text",
                                           "text": {"key": level["title"], "args": ["%d" % n]},
                                           "fontSize": 34, "color": [1, 1, 1, 1], "bold": True}]},
        {"name": "lock", "components": [
            {"type": "Image", "color": [0.1, 0.1, 0.1, 0.5]},
            {"type": "UIRect", "cornerRadius": 30}, press("btnLockedLevel")], "children": [
            {"name": "Icon", "position": [-10, -10, 0], "components": [
                {"type": "Image", "sprite": "Lock"},
                {"type": "UIRect", "width": 32, "height": 38, "anchor": "TopRight",
                 "pivot": "TopRight"}]}]}]}


def whole(x):
    return int(round(x)) if abs(x - round(x)) < 1e-9 else round(x, 1)


def level_selection(levels):
    with open(os.path.join(HERE, "level_selection_base.json")) as f:
        base = json.load(f)
    cards = [card(level, i, len(levels)) for i, level in enumerate(levels)]
    for level, c in zip(levels, cards):
        level["card"] = "Canvas/Levels/" + c["name"]
        level["cards"] = c
    return expand(base, levels)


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
    levels = [load_level(n) for n in level_numbers(os.path.join(HERE, "levels"))]
    files = {SCENE: dump(scene(levels)) + "\n",
             SELECTION: dump(level_selection(levels)) + "\n",
             COUNT: "%d\n" % len(levels)}
    for level in levels:
        name = "level%02d.script" % level["number"]
        files[os.path.join(ROOT, "data", "autoplay", name)] = level["autoplay"]
        files[os.path.join(ROOT, "data", "autoplay-keys", name)] = level["autoplay keys"]
    for name, prefab in load_module("prefabs").prefabs().items():
        files[os.path.join(PREFABS, name + ".json")] = dump(prefab) + "\n"
    items = load_module("items")
    files[PICTURES] = dump(items.picture_scene()) + "\n"
    with open(ASSETS) as f:
        files[ASSETS] = items.dump_assets(items.assets(json.load(f)))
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
