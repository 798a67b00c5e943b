#!/usr/bin/env python3
"""A level is one module: a copy of level 10's, as level 11, with no other file touched, is
generated into a copy of the data folder, played by both bots, unlocked by finishing level 10 and
shown on the level selection.

  eleventh_level.py SOURCE LIFESIM OUT
"""
import os
import shutil
import subprocess
import sys


def fail(message):
    raise SystemExit("eleventh level: " + message)


def game(lifesim, data, *args):
    env = dict(os.environ)
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    done = subprocess.run([lifesim, "--headless", "--data", data] + list(args), env=env,
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=600)
    return done.returncode, done.stdout


def main(source, lifesim, out):
    shutil.rmtree(out, ignore_errors=True)
    shutil.copytree(os.path.join(source, "tools", "town"), os.path.join(out, "tools", "town"),
                    ignore=shutil.ignore_patterns("__pycache__"))
    shutil.copytree(os.path.join(source, "data"), os.path.join(out, "data"))
    levels = os.path.join(out, "tools", "town", "levels")
    shutil.copy(os.path.join(levels, "level10.py"), os.path.join(levels, "level11.py"))
    subprocess.run([sys.executable, os.path.join(out, "tools", "town", "gameplay.py")], check=True)
    data = os.path.join(out, "data")
    with open(os.path.join(data, "level_count.txt")) as f:
        if f.read() != "11\n":
            fail("data/level_count.txt does not count the new level")

    # the whole game from a fresh save: level 10 unlocks level 11, which the bot plays to the end
    code, text = game(lifesim, data, "--autoplay", "--fresh-save", "--save-dir",
                      os.path.join(out, "save"))
    lines = text.splitlines()
    if code != 0 or "autoplay: level 11 complete:" not in "\n".join(lines):
        fail("the bot's game did not complete level 11 (exit %d):\n%s" % (code, text))
    stored = [l for l in lines if l.startswith("autoplay: level 10 store:")]
    if not stored or " levelUnlock=11 " not in stored[0] + " ":
        fail("finishing level 10 does not unlock level 11: %s" % (stored or "no store line"))

    code, text = game(lifesim, data, "--autoplay-keys-level", "11", "--save-dir",
                      os.path.join(out, "save-keys"))
    if code != 0:
        fail("the keyboard bot did not play level 11 (exit %d):\n%s" % (code, text))

    # the level selection shows its card, locked until level 10 is done, then open and playable
    script = os.path.join(out, "selection.script")
    with open(script, "w") as f:
        f.write("set pref levelUnlock 10\n"
                "load scene LevelSelection\n"
                "frames 1\n"
                "expect active Canvas/Levels/Level11/lock true\n"
                "set pref levelUnlock 11\n"
                "load scene LevelSelection\n"
                "frames 1\n"
                "expect active Canvas/Levels/Level11/lock false\n"
                "expect text Canvas/Levels/Level11/Label \"11\\nDinner for Two\"\n"
                "press Canvas/Levels/Level11\n"
                "expect pref level 11\n"
                "press Canvas/Next\n"
                "until scene PlayerSelection within 0.5\n")
    code, text = game(lifesim, data, "--fresh-save", "--save-dir", os.path.join(out, "save-menu"),
                      "--script", script)
    if code != 0:
        fail("the level selection does not offer level 11 (exit %d):\n%s" % (code, text))
    print("level 11 generated, played by both bots, unlocked after level 10 and on the selection")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    main(*sys.argv[1:])
