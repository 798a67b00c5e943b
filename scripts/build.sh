#!/usr/bin/env bash
# Configures and builds one flavour of the game into build/<flavour>:
#   release (default)  optimised with debug info
#   sanitize           AddressSanitizer and UndefinedBehaviorSanitizer, no benchmarks
#   clang              the release build type compiled with Clang
#   fuzz               Clang with both sanitizers and libFuzzer: the tests and the fuzz targets of
#                      tests/fuzz (CI runs its tests as the sanitizer stage, then fuzzes with it)
# Warnings are errors in these builds (LIFESIM_WERROR); ccache is used when it is installed.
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
if command -v ccache >/dev/null 2>&1; then
  options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

jobs="${LIFESIM_JOBS:-$(nproc 2>/dev/null || echo 2)}"
cmake -S . -B "build/$flavour" "${options[@]}" >/dev/null
cmake --build "build/$flavour" -j "$jobs"
