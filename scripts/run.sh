#!/usr/bin/env bash
# Sets up, builds and runs the game: in a window when a display is found, headless otherwise.
# Any arguments are passed on to the game (see README.md for the options).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/build.sh release >/dev/null
game=build/release/lifesim
# A window when there is a display to open it on; otherwise the game runs headless, with the trace
# showing what happens.
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
fi
exec "$game" --headless --trace "$@"
