#!/usr/bin/env python3
"""The whole game played by the bot, and what its run says.

  playthrough.py run LIFESIM OUT     plays `--autoplay --trace` from a fresh save in OUT/save and
                                     keeps its output in OUT/autoplay.log (exit status as the game's)
  playthrough.py levels OUT          per level: it completes once and leaves the store it should
  playthrough.py components OUT SRC  every game component type is placed in the game's data and
                                     came to life during the run

The checks read only the run's output: the trace's log lines, the bot's per-level store lines and
its list of the component types it reached.
"""
import glob
import json
import os
import re
import subprocess
import sys

# the number of levels, as tools/town/gameplay.py writes it
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data",
                       "level_count.txt")) as count:
    LEVELS = int(count.read())

# The assets the store holds once a level is complete (checked after the level-complete panel
# shows, before the next level is chosen), besides the level reached and the one unlocked: the
# sports car bought in level 7 is kept from then on, by every later level too.
ASSET_CAR = {"Asset0": 1}
CAR_BOUGHT_IN = 7


def run(lifesim, out):
    os.makedirs(out, exist_ok=True)
    save = os.path.join(out, "save")
    env = dict(os.environ)
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    with open(os.path.join(out, "autoplay.log"), "w") as log:
        done = subprocess.run([lifesim, "--headless", "--autoplay", "--trace", "--fresh-save",
                               "--save-dir", save], stdout=log, stderr=subprocess.PIPE, text=True,
                              env=env, timeout=600)
    sys.stderr.write(done.stderr)
    print("autoplay exited with %d; output in %s" % (done.returncode, log.name))
    return done.returncode


def read_run(out):
    path = os.path.join(out, "autoplay.log")
    if not os.path.exists(path):
        raise SystemExit("%s: no output of the run (playthrough.run makes it)" % path)
    with open(path) as f:
        return f.read().splitlines()


TRACE = re.compile(r"^\[\s*[0-9.]+s f[0-9]+\] (\w[\w-]*) ?(.*)$")
STORE = re.compile(r"^autoplay: level (\d+) store: (.*)$")
DONE = re.compile(r"^autoplay: level (\d+) complete: ")


def split_levels(lines):
    """The run cut per gameplay scene, named by the loader's "level N": the scene's log lines,
    the store the bot saw after it and whether the bot counted it complete."""
    levels, segment = {}, None
    for line in lines:
        m = TRACE.match(line)
        if m and m.group(1) == "scene":
            segment = {"log": [], "store": None, "complete": False} \
                if m.group(2) == "GamePlay" else None
            continue
        if m and m.group(1) == "log" and segment is not None:
            segment["log"].append(m.group(2))
            lm = re.fullmatch(r"level (\d+)", m.group(2))
            if lm:
                levels[int(lm.group(1))] = segment
            continue
        m = DONE.match(line)
        if m and int(m.group(1)) in levels:
            levels[int(m.group(1))]["complete"] = True
            continue
        m = STORE.match(line)
        if m and int(m.group(1)) in levels:
            levels[int(m.group(1))]["store"] = dict(kv.split("=") for kv in m.group(2).split())
    return levels


def check_levels(out):
    levels = split_levels(read_run(out))
    failures = []
    for n in range(1, LEVELS + 1):
        level = levels.get(n)
        if not level or not level["complete"]:
            failures.append("level %d: the run did not complete it" % n)
            continue
        assets = ASSET_CAR if n >= CAR_BOUGHT_IN else {}
        log = level["log"]
        # a completion belongs to this level only: one per level
        if log.count("Level Complete") != 1:
            failures.append("level %d: %d completions" % (n, log.count("Level Complete")))
        store = level["store"]
        if store is None:
            failures.append("level %d: no store line" % n)
            continue
        want = {"level": str(n), "levelUnlock": str(min(n + 1, LEVELS)), "coins": "0"}
        want.update({k: str(v) for k, v in assets.items()})
        for key, value in want.items():
            if store.get(key) != value:
                failures.append("level %d: the store holds %s=%s, expected %s" %
                                (n, key, store.get(key), value))
        extra = sorted(k for k in store if k.startswith("Asset") and k not in assets)
        if extra:
            failures.append("level %d: asset keys nothing bought: %s" % (n, ", ".join(extra)))
    for f in failures:
        print(f)
    print("%d of %d levels checked, %d problems" % (LEVELS, LEVELS, len(failures)))
    return 1 if failures else 0


# Component types the game registers that no run of the game can reach, with the reason; they
# are exempt from both checks.
UNREACHED = {
    "SampleScene": "the advertising test screen (scene SampleScene) is outside the game's flow",
    "Load": "a helper of the test screens (Testscene1-6), outside the game's flow",
    "ButtonScript": "the buttons of the test screens (Testscene1-6), outside the game's flow",
    "AutoType": "nothing calls typeText and no binding can (it takes a label and a text)",
}


def registered_types(src):
    with open(os.path.join(src, "src", "host", "game_types.cpp")) as f:
        text = f.read()
    names = []
    for group in re.findall(r"registry\s*\.add<([^>]*)>", text):
        names += [n.strip() for n in group.split(",") if n.strip()]
    return names


def placed_types(src):
    found = set()

    def visit(value):
        if isinstance(value, dict):
            if isinstance(value.get("type"), str):
                found.add(value["type"])
            for v in value.values():
                visit(v)
        elif isinstance(value, list):
            for v in value:
                visit(v)

    for path in glob.glob(os.path.join(src, "data", "scenes", "*.json")) + \
            glob.glob(os.path.join(src, "data", "prefabs", "*.json")):
        with open(path) as f:
            visit(json.load(f))
    return found


def check_components(out, src):
    reached = None
    for line in read_run(out):
        if line.startswith("autoplay: components reached:"):
            reached = set(line.split(":", 2)[2].split())
    if reached is None:
        print("the run printed no list of the components it reached")
        return 1
    placed = placed_types(src)
    failures = []
    types = registered_types(src)
    for name in types:
        if name in UNREACHED:
            if name in reached:
                failures.append("%s: listed as unreachable but the run reached it" % name)
            continue
        if name not in placed:
            failures.append("%s: placed in no scene or prefab of data/" % name)
        if name not in reached:
            failures.append("%s: the autoplay run never brought one to life" % name)
    for name in UNREACHED:
        if name not in types:
            failures.append("%s: listed as unreachable but not a game component" % name)
    for f in failures:
        print(f)
    print("%d game component types, %d unreachable by design (%s), %d problems" %
          (len(types), len(UNREACHED), ", ".join(sorted(UNREACHED)), len(failures)))
    return 1 if failures else 0


def main(argv):
    if len(argv) >= 3 and argv[0] == "run":
        return run(argv[1], argv[2])
    if len(argv) == 2 and argv[0] == "levels":
        return check_levels(argv[1])
    if len(argv) == 3 and argv[0] == "components":
        return check_components(argv[1], argv[2])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
