#!/usr/bin/env bash
# CI's Windows part: the 32-bit Windows build of the plug-in, the host, the tool and all their
# tests (the MinGW toolchain file), the whole test suite run under Wine, then the Windows
# tool's art held against the Linux tool's (compare-art.sh). Builds into build-win32/, and the
# Linux tool into build/ if it is not there yet. STORMLACE_WERROR as for test.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" --windows
build="$root/build-win32"
werror="-DSTORMLACE_WERROR=${STORMLACE_WERROR:-OFF}"
started=$SECONDS
phase() { echo "test-wine: $1 ($((SECONDS - started)) s)"; }

"$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-i686.cmake" "$werror"
phase "Windows build done"

export WINEPREFIX="$build/wine-prefix"
source "$root/scripts/wine-session.sh"
trap wine_session_stop EXIT
wine_session_start
phase "Wine session up"

"$root/scripts/run-ctest.sh" "$build"
phase "Windows tests passed"

# The same configuration as test.sh's, so CI's Linux build is only reused here.
cmake -S "$root" -B "$root/build" -G Ninja "$werror" >/dev/null
cmake --build "$root/build" --parallel "$(nproc)" --target stormlace art_compare
"$root/scripts/compare-art.sh" "$root/build" "$build"
phase "art compared"
