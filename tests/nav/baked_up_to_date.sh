#!/usr/bin/env bash
# The navigation meshes baked into data/navmesh are what the game builds from today's scenes:
# bakes them again into a temporary folder and compares the two, file for file, byte for byte.
#   baked_up_to_date.sh LIFESIM DATA
set -uo pipefail
game="$1" data="$2"
fresh="$(mktemp -d)"
trap 'rm -rf "$fresh"' EXIT
if ! "$game" --data "$data" --bake-navmesh "$fresh" >"$fresh/bake.log" 2>&1; then
  cat "$fresh/bake.log"; echo "baked_up_to_date.sh: the bake did not finish"; exit 1
fi
rm -f "$fresh/bake.log"
if ! diff -r "$fresh" "$data/navmesh"; then
  echo "baked_up_to_date.sh: $data/navmesh is not what the scenes make: run bash scripts/bake-navmesh.sh"
  exit 1
fi
echo "baked_up_to_date.sh: $(ls "$fresh" | wc -l) meshes, as baked"
