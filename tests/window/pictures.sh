#!/usr/bin/env bash
# The pictures of the things the buttons stand for (data/textures/items/) are what the game's
# renderer draws from their models today: drawn again under Xvfb with Mesa's software GL into a
# folder of the test's, and compared with the tree's (picture_compare.cc says how closely).
# Skipped (77) without xvfb-run.
#   pictures.sh LIFESIM PICTURE_COMPARE DATA_FOLDER OUT_FOLDER
set -euo pipefail
game="$1" compare="$2" data="$3" out="$4"
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing: skipped"; exit 77; }
rm -rf "$out"
mkdir -p "$out"
export SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
# Under the sanitizers: the display's and the GL driver's libraries keep a few allocations for the
# life of the process (D-Bus, the unloaded driver), which the leak check would count as ours.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
xvfb-run -a -s "-screen 0 640x480x24" "$game" --data "$data" --render-pictures "$out/drawn" >/dev/null
"$compare" "$data/textures/items" "$out/drawn"
