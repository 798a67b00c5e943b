#!/usr/bin/env bash
# The keyboard bot plays levels 3, 5 and 10 in the real window under Xvfb with Mesa's software GL,
# at real speed: its keys and clicks go in through the window's input as a person's do, full-screen
# ads are closed by it, and each level must end complete. Prints each level's game and wall time.
# Skipped (77) without Xvfb.
#   autoplay_keys.sh LIFESIM OUT_FOLDER
set -uo pipefail
game="$1" out="$2"
command -v Xvfb >/dev/null || { echo "Xvfb is missing: skipped"; exit 77; }
mkdir -p "$out"
rm -f "$out/display"
# The X server picks a free display itself and names it, so this test needs no lock on one.
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$out/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait 2>/dev/null' EXIT
for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.1; done
[ -s "$out/display" ] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -1 "$out/display")" SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
# Under the sanitizers: the display's and the GL driver's libraries keep a few allocations for the
# life of the process (D-Bus, the unloaded driver), which the leak check would count as ours.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
failed=0
for level in 3 5 10; do
  if "$game" --autoplay-keys-level "$level" --save-dir "$out/save-$level" >"$out/level$level.txt" \
      2>"$out/level$level.errors.txt"; then
    grep "complete" "$out/level$level.txt"
  else
    echo "level $level was not completed in the window:"
    cat "$out/level$level.txt" "$out/level$level.errors.txt"
    failed=1
  fi
done
exit $failed
