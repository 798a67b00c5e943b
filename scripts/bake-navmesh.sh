#!/usr/bin/env bash
# Bakes the navigation meshes of the game's scenes into data/navmesh, after a change to the
# colliders (the town's generator, tools/town, or a scene): builds the game, then lets the bot play
# it headless, building every mesh it asks for from the scenes as they stand. The test
# navmesh.baked_up_to_date fails while the baked meshes are older than the scenes.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh release >/dev/null
build/release/lifesim --bake-navmesh data/navmesh >/dev/null
ls -l data/navmesh
