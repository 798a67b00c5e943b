#!/usr/bin/env bash
# A play in the real window, recorded and played back headless to the same trace and store:
#   1. under Xvfb, xdotool clicks through the consent screen, the menus and into level 1, where
#      it closes the interstitial with Escape, skips the tour, closes the briefing and holds W, A
#      and D a while, then the run is stopped with Ctrl+C;
#   2. level 3 entered from a stored level, where a script walks to the car, gets in and drives
#      out through the gate with the window's keyboard (the keyboard bot's moves);
# each run with --record and --trace; each recording replayed with `lifesim --headless --script`,
# whose trace must be the window's, line for line (but for the promo icon's download, which ends
# when the network answers), and whose store must be the window's, byte for byte. Skipped (77) without Xvfb or xdotool.
#   record_replay.sh LIFESIM DATA OUT_FOLDER
set -uo pipefail
game="$1" data="$2" out="$3"
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool is missing: skipped"; exit 77; }
rm -rf "$out"; mkdir -p "$out"
display=":$((90 + RANDOM % 400))"
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
game_pid=""
trap 'kill $game_pid $xvfb 2>/dev/null; wait 2>/dev/null' EXIT
export DISPLAY="$display" SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

wait_for() { # TRACE TEXT SECONDS
  for _ in $(seq $(($3 * 10))); do grep -q "$2" "$1" && return 0; sleep 0.1; done
  echo "the trace never showed \"$2\""; cat "$1"; return 1
}
# The window's picture is 1280 x 720 points for the canvas's 1920 x 1080 units, centred.
click() { # WINDOW CANVAS_X CANVAS_Y
  xdotool mousemove --window "$1" $((640 + $2 * 2 / 3)) $((360 - $3 * 2 / 3)) click 1
}
hold() { # KEY SECONDS
  xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"
}
replay() { # NAME
  "$game" --headless --script "$out/$1.script" --save-dir "$out/$1-replay-save" --trace \
    >"$out/$1-replay-trace.txt" 2>"$out/$1-replay-errors.txt"
  local code=$?
  if [ $code -ne 0 ]; then
    echo "the replay of $1 ended with $code:"; cat "$out/$1-replay-errors.txt"; return 1
  fi
  # The promo icon's download ends when the network answers, not at a frame the input sets: its
  # lines are left out of the comparison (nothing here touches the icon).
  if ! diff <(grep -v ' log ICON ' "$out/$1-trace.txt") <(grep -v ' log ICON ' "$out/$1-replay-trace.txt") \
      >"$out/$1-diff.txt"; then
    echo "the replay of $1 made another trace:"; head -20 "$out/$1-diff.txt"; return 1
  fi
  if ! cmp "$out/$1-save/progress.json" "$out/$1-replay-save/progress.json"; then
    echo "the replay of $1 left another store"; return 1
  fi
  echo "$1: $(grep -c '^input ' "$out/$1.script") inputs over $(wc -l <"$out/$1-trace.txt") trace lines, replayed the same"
}

# 1. The menus and level 1, by hand.
trace="$out/menus-trace.txt"
"$game" --data "$data" --save-dir "$out/menus-save" --fresh-save --trace --scene Consent \
  --record "$out/menus.script" >"$trace" 2>"$out/menus-errors.txt" &
game_pid=$!
window=$(xdotool search --sync --name '^lifesim$' | head -1)
wait_for "$trace" "scene Consent" 20 || exit 1
sleep 1
click "$window" 0 -90                       # Continue
wait_for "$trace" "scene MainMenu" 30 || exit 1
sleep 1.5
click "$window" 0 170                       # Play
wait_for "$trace" "scene LevelSelection" 20 || exit 1
sleep 1
xdotool key Return                          # the selected level's Next
wait_for "$trace" "scene PlayerSelection" 20 || exit 1
sleep 1
click "$window" 0 -330                      # Play
wait_for "$trace" "scene GamePlay" 30 || exit 1
wait_for "$trace" "ad-shown interstitial" 10 || exit 1
sleep 1
xdotool key Escape                          # the level's interstitial closed
wait_for "$trace" "HandleAdClosed" 10 || exit 1
sleep 1
xdotool key Return                          # past the tour
sleep 1
xdotool key Return                          # the briefing's OK
sleep 0.5
hold w 1.5; hold a 0.6; hold w 1; hold d 0.4
sleep 0.5
kill -INT $game_pid; wait $game_pid; game_pid=""
replay menus || exit 1

# 2. A drive in level 3.
cat >"$out/drive-moves.script" <<'MOVES'
until scene GamePlay within 30
until active Level3 true within 1
tap Return
keywalk Cars/Car0 within 1 until active Canvas/GamePlayPanel/GetInButton true
until active Canvas/GamePlayPanel/GetInButton true within 1
tap E
until driving within 1
keydrive Town/Gate within 2
run 1
MOVES
trace="$out/drive-trace.txt"
"$game" --data "$data" --save-dir "$out/drive-save" --fresh-save --pref level=3 \
  --pref levelUnlock=3 --scene LoadingScene --trace --script "$out/drive-moves.script" \
  --record "$out/drive.script" >"$trace" 2>"$out/drive-errors.txt" &
game_pid=$!
wait $game_pid; code=$?; game_pid=""
if [ $code -ne 0 ]; then echo "the drive in level 3 ended with $code:"; cat "$out/drive-errors.txt"; exit 1; fi
replay drive || exit 1
