#!/usr/bin/env bash
# Configures and builds one flavour of the game into build/<flavour>:
#   release (default)  optimised with debug info
#   sanitize           AddressSanitizer and UndefinedBehaviorSanitizer, no benchmarks
#   clang              the release build type compiled with Clang
#   fuzz               Clang with both sanitizers and libFuzzer: the tests and the fuzz targets of
#                      tests/fuzz (CI runs its tests as the sanitizer stage, then fuzzes with it)
# Warnings are errors in these builds (LIFESIM_WERROR); ccache is used when it is installed.
# LIFESIM_DEBUG_INFO=lines (CI sets it) keeps only line tables as debug information (-g1): reports
# and backtraces keep their files and lines, a debugger shows no variables, and release and fuzz
# build about a third faster. LIFESIM_JOBS: parallel compiles (default: the number of cores).
set -euo pipefail
cd "$(dirname "$0")/.."

flavour="${1:-release}"
case "$flavour" in
  release) options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  sanitize) options=(-DCMAKE_BUILD_TYPE=Debug -DLIFESIM_SANITIZE=ON) ;;
  clang) options=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++) ;;
  fuzz) options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DLIFESIM_FUZZ=ON
          -DLIFESIM_SANITIZE=ON -DLIFESIM_BENCH=OFF) ;;
  *) echo "usage: scripts/build.sh [release|sanitize|clang|fuzz]" >&2; exit 2 ;;
esac
options+=(-DLIFESIM_WERROR=ON)
case "${LIFESIM_DEBUG_INFO:-full}" in
  full) options+=(-DLIFESIM_LINE_TABLES=OFF) ;;
  lines) options+=(-DLIFESIM_LINE_TABLES=ON) ;;
  *) echo "scripts/build.sh: LIFESIM_DEBUG_INFO is full or lines, not $LIFESIM_DEBUG_INFO" >&2; exit 2 ;;
esac
if command -v ccache >/dev/null 2>&1; then
  options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # The precompiled headers: ccache cannot see the macros and the time macros inside one, and the
  # header is always newer than the build's start.
  export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:+$CCACHE_SLOPPINESS,}pch_defines,time_macros,include_file_mtime,include_file_ctime"
fi

jobs="${LIFESIM_JOBS:-$(nproc 2>/dev/null || echo 2)}"
cmake -S . -B "build/$flavour" "${options[@]}" >/dev/null
cmake --build "build/$flavour" -j "$jobs"
