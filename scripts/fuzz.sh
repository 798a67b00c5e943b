#!/usr/bin/env bash
# Builds the fuzz targets (tests/fuzz, libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer, Clang) into build/fuzz and runs each for a bounded time on a copy of
# its seed corpus (tests/fuzz/corpus/NAME), with its dictionary (tests/fuzz/NAME.dict) when it
# has one. The kept corpus changes only when someone commits new seeds on purpose. A crash, leak
# or sanitizer report fails the run and leaves the input that caused it in build/fuzz/findings.
#   bash scripts/fuzz.sh [SECONDS_EACH]      (default 60; FUZZ_SECONDS works too)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-${FUZZ_SECONDS:-60}}"
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DLIFESIM_WERROR=ON
  -DLIFESIM_SANITIZE=ON -DLIFESIM_FUZZ=ON -DLIFESIM_TESTS=OFF -DLIFESIM_BENCH=OFF)
if command -v ccache >/dev/null 2>&1; then
  options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
jobs="${LIFESIM_JOBS:-$(nproc 2>/dev/null || echo 2)}"
cmake -S . -B build/fuzz "${options[@]}" >/dev/null
cmake --build build/fuzz -j "$jobs"

mkdir -p build/fuzz/findings
status=0
for source in tests/fuzz/*_fuzz.cpp; do
  name="$(basename "$source" _fuzz.cpp)"
  corpus="build/fuzz/corpus/$name"
  rm -rf "$corpus"
  mkdir -p "$corpus"
  if [ -d "tests/fuzz/corpus/$name" ]; then cp -r "tests/fuzz/corpus/$name/." "$corpus/"; fi
  flags=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
    -artifact_prefix="build/fuzz/findings/$name-")
  if [ -f "tests/fuzz/$name.dict" ]; then flags+=(-dict="tests/fuzz/$name.dict"); fi
  echo "fuzzing $name for ${seconds}s"
  if ! "build/fuzz/tests/fuzz/fuzz_$name" "${flags[@]}" "$corpus"; then
    echo "fuzz_$name found a problem: see build/fuzz/findings/" >&2
    status=1
  fi
done
exit $status
