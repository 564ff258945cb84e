#!/usr/bin/env bash
# The painting and the studio's canvas under ThreadSanitizer: their bands, layers and frames
# run on the thread pool. Builds the render tests and the studio's tests with
# -DSTORMLACE_SANITIZE_THREAD=ON into build-tsan/ and runs the render tests and the studio's
# canvas tests there. What the uninstrumented libraries do is left out of the reports as
# tests/tsan-suppressions.txt says. STORMLACE_WERROR as for test.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build="$root/build-tsan"
cmake -S "$root" -B "$build" -G Ninja -DSTORMLACE_SANITIZE_THREAD=ON -DSTORMLACE_BUILD_BENCH=OFF \
  -DSTORMLACE_WERROR="${STORMLACE_WERROR:-OFF}" >/dev/null
targets=(host_render_tests)
# The studio is built when Qt 6 is there (as for the other builds).
if grep -q '^studio_tests:' <(ninja -C "$build" -t targets all 2>/dev/null | sed 's/: .*/:/'); then
  targets+=(studio_tests)
fi
cmake --build "$build" --parallel "${STORMLACE_JOBS:-$(nproc)}" --target "${targets[@]}"
# halt_on_error: the first report fails the run; second_deadlock_stack for lock-order reports.
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tests/tsan-suppressions.txt"
"$build/tests/host_render/host_render_tests" --gtest_brief=1
if [ -x "$build/tests/studio/studio_tests" ]; then
  QT_QPA_PLATFORM=offscreen STORMLACE_CHECK=1 "$build/tests/studio/studio_tests" --gtest_brief=1 \
    --gtest_filter='StudioTest.*Canvas*:StudioTest.*Frame*:StudioTest.AChangeIsShownReducedFirstThenAtFullQuality'
fi
