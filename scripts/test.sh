#!/usr/bin/env bash
# Sets up, builds and runs every test: bash scripts/test.sh [release|sanitize|clang|fuzz]
set -euo pipefail
cd "$(dirname "$0")/.."

flavour="${1:-release}"
bash scripts/install-deps.sh
bash scripts/build.sh "$flavour"
jobs="${LIFESIM_JOBS:-$(nproc 2>/dev/null || echo 2)}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --test-dir "build/$flavour" --output-on-failure -j "$jobs"
