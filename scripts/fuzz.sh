#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with Clang into build/fuzz and runs each one for a bounded
# time on its corpus, all of them at once (FUZZ_JOBS: at most that many); fails on any finding
# (crash, sanitizer report, broken property, time-out, memory limit). Each target runs its SECONDS
# however few the cores, so the stage takes SECONDS; on fewer cores than targets each makes fewer
# runs (the count is printed).
#
#   bash scripts/fuzz.sh [SECONDS | --seconds N] [TARGET...]
# (default: FUZZ_SECONDS or 60 seconds each, every target)
#
# The corpus in the tree (tests/fuzz/corpus/TARGET) is only read; what a run learns goes to
# build/fuzz/corpus/TARGET. A finding is written to build/fuzz/findings/: once it is fixed, copy it
# into tests/fuzz/corpus/TARGET/ under a name that says what it is, and the test suite replays it
# in every build from then on.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${FUZZ_SECONDS:-60}"
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="${2:?--seconds needs a number}"; shift 2 ;;
    --seconds=*) seconds="${1#*=}"; shift ;;
    -h|--help) sed -n '2,14p' "$0"; exit 0 ;;
    -*) echo "scripts/fuzz.sh: unknown option $1" >&2; exit 2 ;;
    [0-9]*) seconds="$1"; shift ;;
    *) targets+=("$1"); shift ;;
  esac
done
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "scripts/fuzz.sh: --seconds needs a whole number of at least 1, not $seconds" >&2
  exit 2
fi
if [ ${#targets[@]} -eq 0 ]; then
  for source in tests/fuzz/*_fuzz.cpp; do
    name="$(basename "$source" _fuzz.cpp)"
    targets+=("$name")
  done
fi

bash scripts/build.sh fuzz
jobs="${FUZZ_JOBS:-${#targets[@]}}"
mkdir -p build/fuzz/findings build/fuzz/logs

run_one() {
  local name="$1"
  local binary="build/fuzz/tests/fuzz/fuzz_$name"
  local seeds="tests/fuzz/corpus/$name"
  local dict=()
  [ -f "tests/fuzz/$name.dict" ] && dict=(-dict="tests/fuzz/$name.dict")
  [ -x "$binary" ] || { echo "fuzz $name: no target $binary" >&2; return 1; }
  [ -d "$seeds" ] || { echo "fuzz $name: no seed corpus $seeds" >&2; return 1; }
  mkdir -p "build/fuzz/corpus/$name"
  # -timeout: one input running longer than this is a hang; -rss_limit_mb: memory without bound.
  ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}" \
    "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    "${dict[@]}" -artifact_prefix="build/fuzz/findings/$name-" \
    "build/fuzz/corpus/$name" "$seeds" >"build/fuzz/logs/$name.log" 2>&1
}

failed=()
pids=()
names=()
finish() {
  local i="$1"
  if wait "${pids[$i]}"; then
    echo "fuzz ${names[$i]}: clean after ${seconds}s ($(grep -o 'stat::number_of_executed_units: *[0-9]*' "build/fuzz/logs/${names[$i]}.log" | grep -o '[0-9]*$' || echo '?') runs)"
  else
    echo "fuzz ${names[$i]}: FINDING (log: build/fuzz/logs/${names[$i]}.log)" >&2
    tail -n 40 "build/fuzz/logs/${names[$i]}.log" >&2
    failed+=("${names[$i]}")
  fi
}
for name in "${targets[@]}"; do
  run_one "$name" &
  pids+=($!)
  names+=("$name")
  if [ ${#pids[@]} -ge "$jobs" ]; then
    for i in "${!pids[@]}"; do finish "$i"; done
    pids=()
    names=()
  fi
done
for i in "${!pids[@]}"; do finish "$i"; done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found problems in: ${failed[*]} (inputs in build/fuzz/findings/)" >&2
  exit 1
fi
echo "fuzzing: ${#targets[@]} targets clean"
