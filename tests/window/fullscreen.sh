#!/usr/bin/env bash
# F11 on a bare X server (Xvfb, no window manager to carry out desktop fullscreen): the layout
# follows the size the window really has, and the window then covers the display by itself; F11
# again gives back the window as it was. Clicks from xdotool check where the buttons are.
# Skipped (77) without Xvfb or xdotool.
#   fullscreen.sh LIFESIM OUT_FOLDER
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
"$game" --save-dir "$out/save" --fresh-save --trace --scene MainMenu --size 800x600 \
  >"$trace" 2>"$out/errors.txt" &
game_pid=$!
wait_for() { # TEXT SECONDS [TIMES]: the trace shows TEXT, TIMES times (default once)
  for _ in $(seq $(($2 * 10))); do
    [ "$(grep -c "$1" "$trace")" -ge "${3:-1}" ] && return 0; sleep 0.1
  done
  echo "the trace never showed \"$1\" ${3:-1} times"; cat "$trace"; return 1
}
size_is() { # WxH: the window's geometry as the X server has it
  for _ in $(seq 50); do
    xdotool getwindowgeometry "$window" | grep -q "Geometry: $1" && return 0; sleep 0.1
  done
  echo "the window is not $1:"; xdotool getwindowgeometry "$window"; return 1
}
window=$(xdotool search --sync --name '^lifesim$' | head -1)
wait_for "scene MainMenu" 20 || exit 1
sleep 1
# At once after F11 the window is still 800 x 600, while SDL expects the display's size: Play
# stands where an 800 x 600 layout has it, at (0, 170) of the canvas shown at 0.42 of its units.
xdotool key --window "$window" F11 mousemove --window "$window" 400 229 click 1
wait_for "scene LevelSelection" 10 || exit 1
# No window manager made it fullscreen: the window covers the display itself, and the layout is
# the display's: the level selection's Back button at (140, 653) of 1280 x 720.
size_is 1280x720 || exit 1
# A busy machine may take a while to draw the first frame at the new size: click until it goes.
for _ in $(seq 10); do
  xdotool mousemove --window "$window" 140 653 click 1
  wait_for "scene MainMenu" 1 2 >/dev/null && break
done
wait_for "scene MainMenu" 1 2 || exit 1
xdotool key --window "$window" F11
size_is 800x600 || exit 1
echo "the layout followed the window into fullscreen and back"
