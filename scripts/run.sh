#!/usr/bin/env bash
# Sets up, builds and runs the game: in a window when a display is found, headless otherwise.
# Any arguments are passed on to the game (see README.md for the options).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/build.sh release >/dev/null
game=build/release/lifesim
# The windowed host is not built yet: every machine runs the game headless for now, with the trace
# showing what happens.
exec "$game" --headless --trace "$@"
