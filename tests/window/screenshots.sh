#!/usr/bin/env bash
# The window under Xvfb with Mesa's software GL: screenshots of the consent screen, the main menu,
# the level selection, the character selection, levels 1 and 3 of the gameplay scene and the
# settings' keys page, each checked to show something and to differ from the others, the consent
# screen (also at 800 x 600) to be laid out about its middle. Skipped (77) without xvfb-run.
#   screenshots.sh LIFESIM PNG_CHECK OUT_FOLDER
set -euo pipefail
game="$1" check="$2" out="$3"
here="$(cd "$(dirname "$0")" && pwd)"
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing: skipped"; exit 77; }
mkdir -p "$out"
export SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
# Under the sanitizers: the display's and the GL driver's libraries keep a few allocations for the
# life of the process (D-Bus, the unloaded driver), which the leak check would count as ours.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
shot() { # NAME ARGS...
  local name="$1"; shift
  xvfb-run -a -s "-screen 0 1280x720x24" "$game" --save-dir "$out/save-$name" --fresh-save \
    "$@" --screenshot "$out/$name.png"
}
shot consent --scene Consent --after 0.5
shot consent_small --scene Consent --size 800x600 --after 0.5
shot main_menu --scene MainMenu --after 1
shot level_selection --scene LevelSelection --after 1
shot character_selection --scene PlayerSelection --after 1
shot level1 --scene Consent --script "$here/level1.script" --after 8
shot level3 --scene Consent --script "$here/level3.script" --after 8
shot keys_page --scene MainMenu --script "$here/keys_page.script" --after 2
"$check" --symmetric "$out"/consent.png --symmetric "$out"/consent_small.png "$out"/{main_menu,level_selection,character_selection,level1,level3,keys_page}.png
# The sound library's own messages stay off the terminal: where no sound device is found (as on a
# machine without one) the window says so in one line of its own and runs silent.
( unset SDL_AUDIODRIVER; xvfb-run -a -s "-screen 0 1280x720x24" "$game" --save-dir "$out/save-sound" \
    --fresh-save --scene MainMenu --screenshot "$out/sound.png" --after 0.2 2>"$out/sound-errors.txt" )
if grep -E '^ALSA lib|[Pp]ulse[Aa]udio|jack|pipewire' "$out/sound-errors.txt" |
    grep -v '^lifesim: no sound device (.*): the game runs silent$'; then
  echo "screenshots.sh: the sound library wrote on the terminal (above)"; exit 1
fi
[ "$(grep -c 'sound' "$out/sound-errors.txt")" -le 1 ] ||
  { echo "screenshots.sh: the window said more than once that it has no sound"; exit 1; }
