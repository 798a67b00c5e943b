#!/usr/bin/env bash
# The pictures' check fails where it should: on a copy of the pictures in which one thing shows
# another's picture and one picture is left over with no model, it names both.
# Skipped (77) without xvfb-run.
#   pictures_stale.sh LIFESIM PICTURE_COMPARE DATA_FOLDER OUT_FOLDER
set -uo pipefail
game="$1" compare="$2" data="$3" out="$4"
here="$(cd "$(dirname "$0")" && pwd)"
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing: skipped"; exit 77; }
rm -rf "$out"
mkdir -p "$out/data/scenes" "$out/data/textures"
cp "$data/scenes/ItemPictures.json" "$out/data/scenes/"
cp -r "$data/textures/items" "$out/data/textures/"
cp "$out/data/textures/items/toast.png" "$out/data/textures/items/juice.png"
cp "$out/data/textures/items/toast.png" "$out/data/textures/items/leftover.png"
bash "$here/pictures.sh" "$game" "$compare" "$out/data" "$out/check"
echo "exit status $?"
