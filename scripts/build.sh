#!/usr/bin/env bash
# Configures and builds one flavour of the game into build/<flavour>:
#   release (default)  optimised with debug info
#   sanitize           AddressSanitizer and UndefinedBehaviorSanitizer, no benchmarks
set -euo pipefail
cd "$(dirname "$0")/.."

flavour="${1:-release}"
case "$flavour" in
  release) options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  sanitize) options=(-DCMAKE_BUILD_TYPE=Debug -DLIFESIM_SANITIZE=ON) ;;
  *) echo "usage: scripts/build.sh [release|sanitize]" >&2; exit 2 ;;
esac

jobs="${LIFESIM_JOBS:-$(nproc 2>/dev/null || echo 2)}"
cmake -S . -B "build/$flavour" "${options[@]}" >/dev/null
cmake --build "build/$flavour" -j "$jobs"
