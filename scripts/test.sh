#!/usr/bin/env bash
# Builds everything and runs every test. With --sanitize, the same under ASan + UBSan in a
# build folder of its own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build="$root/build"
args=(-DSTORMLACE_WERROR="${STORMLACE_WERROR:-OFF}")
if [ "${1:-}" = "--sanitize" ]; then
  build="$root/build-sanitize"
  args+=(-DSTORMLACE_SANITIZE=ON -DSTORMLACE_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
  export LSAN_OPTIONS=suppressions="$root/tests/lsan-suppressions.txt":print_suppressions=0
fi
"$root/scripts/build.sh" "$build" "${args[@]}"
"$root/scripts/run-ctest.sh" "$build"
