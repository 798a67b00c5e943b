#!/usr/bin/env bash
# The keyboard bot's whole game, recorded headless (--record) and played back from the recording
# (lifesim --headless --script FILE): the same trace, line for line, and the same store, byte for
# byte. The bot's own progress lines ("autoplay-keys: ...") are not part of the trace.
#   bot_replay.sh LIFESIM OUT_FOLDER
set -uo pipefail
game="$1" out="$2"
rm -rf "$out"; mkdir -p "$out"
"$game" --headless --autoplay-keys --trace --save-dir "$out/save" --record "$out/bot.script" \
  >"$out/trace-with-bot.txt" 2>"$out/errors.txt" || { cat "$out/errors.txt"; exit 1; }
grep -v '^autoplay-keys: ' "$out/trace-with-bot.txt" >"$out/trace.txt"
"$game" --headless --script "$out/bot.script" --trace --save-dir "$out/replay-save" \
  >"$out/replay-trace.txt" 2>"$out/replay-errors.txt" || { cat "$out/replay-errors.txt"; exit 1; }
diff "$out/trace.txt" "$out/replay-trace.txt" >"$out/diff.txt" ||
  { echo "the replay made another trace:"; head -20 "$out/diff.txt"; exit 1; }
cmp "$out/save/progress.json" "$out/replay-save/progress.json" ||
  { echo "the replay left another store"; exit 1; }
echo "bot_replay.sh: $(grep -c '^input ' "$out/bot.script") inputs over $(wc -l <"$out/trace.txt") trace lines, replayed the same"
