#!/usr/bin/env bash
# Builds the tool and the plug-in as a packager would (CMAKE_BUILD_TYPE=Release, -O3) in a build
# folder of its own, and holds it to the golden table: the same bytes as the default build, so a
# packaged tool draws the user's art. The matrix suite's rounding test runs there too, as the
# optimiser that once moved the art works hardest in this build. Only these run: the rest of the
# suite is the default build's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build="$root/build-release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTORMLACE_BUILD_BENCH=OFF \
  -DSTORMLACE_WERROR="${STORMLACE_WERROR:-OFF}" >/dev/null
cmake --build "$build" --parallel "${STORMLACE_JOBS:-$(nproc)}" --target stormlace host_core_tests
STORMLACE_CHECK=1 "$build/tests/host_core/host_core_tests" --gtest_brief=1 --gtest_filter='MathUser.*'
STORMLACE_CHECK=1 "$root/tests/golden/check-outputs.sh" "$build/host/stormlace"
