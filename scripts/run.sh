#!/usr/bin/env bash
# Sets up, builds and runs the game: in a window when a display is found, headless otherwise.
# Any arguments are passed on to the game (see README.md for the options).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/build.sh release >/dev/null
game=build/release/lifesim
# A window when there is a display to open it on. Otherwise the game is shown being played: the
# keyboard bot plays it headless from a fresh save of its own, a line a level, and ends with the
# store; arguments given run the headless game with them, with the trace showing what happens.
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
fi
if [ $# -eq 0 ]; then
  echo "run.sh: no display found (DISPLAY and WAYLAND_DISPLAY are unset): the keyboard bot plays the whole game headless"
  exec "$game" --headless --autoplay-keys
fi
echo "run.sh: no display found (DISPLAY and WAYLAND_DISPLAY are unset): the game runs headless"
exec "$game" --headless --trace "$@"
