#!/usr/bin/env bash
# Draws the pictures of the things the buttons stand for from their models (tools/town/items.py)
# with the game's own renderer, under Xvfb with Mesa's software GL, into data/textures/items/:
# after a change to those models, run it and commit what it writes. The generator runs first, so
# the models' scene and the asset list that names the pictures are current; the test
# window.item_pictures fails while the pictures in the tree are not what the models make.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v xvfb-run >/dev/null ||
  { echo "render-pictures.sh: xvfb-run is missing (bash scripts/install-deps.sh installs it)"; exit 1; }
python3 tools/town/gameplay.py
bash scripts/build.sh release >/dev/null
drawn="$(mktemp -d)"
trap 'rm -rf "$drawn"' EXIT
SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 640x480x24" \
  build/release/lifesim --data data --render-pictures "$drawn" >/dev/null
mkdir -p data/textures/items
rm -f data/textures/items/*.png
cp "$drawn"/*.png data/textures/items/
ls -l data/textures/items
