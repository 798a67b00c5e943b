#!/usr/bin/env bash
# Drives the real window from outside: under Xvfb, xdotool clicks the consent screen's Continue
# and then the main menu's Play where they are drawn, and the trace shows the level selection.
# Skipped (77) without Xvfb or xdotool.
#   click_through.sh LIFESIM OUT_FOLDER
set -uo pipefail
game="$1" out="$2"
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool is missing: skipped"; exit 77; }
mkdir -p "$out"
display=":$((90 + RANDOM % 400))"
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $game_pid $xvfb 2>/dev/null; wait 2>/dev/null' EXIT
export DISPLAY="$display" SDL_AUDIODRIVER=dummy
# Under the sanitizers: the display's and the GL driver's libraries keep a few allocations for the
# life of the process (D-Bus, the unloaded driver), which the leak check would count as ours.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
trace="$out/trace.txt"
"$game" --save-dir "$out/save" --fresh-save --trace --scene Consent >"$trace" 2>"$out/errors.txt" &
game_pid=$!
wait_for() { # TEXT SECONDS
  for _ in $(seq $(($2 * 10))); do grep -q "$1" "$trace" && return 0; sleep 0.1; done
  echo "the trace never showed \"$1\""; cat "$trace"; return 1
}
window=$(xdotool search --sync --name '^lifesim$' | head -1)
wait_for "scene Consent" 20 || exit 1
sleep 1
# 1280 x 720 shows the canvas at 2/3 of its 1920 x 1080 units, centred: Continue stands at
# (0, -90), Play at (0, 170).
xdotool mousemove --window "$window" 640 420 click 1
wait_for "scene MainMenu" 30 || exit 1
sleep 1
xdotool mousemove --window "$window" 640 247 click 1
wait_for "scene LevelSelection" 20 || exit 1
echo "the clicks reached the level selection"
