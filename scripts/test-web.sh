#!/usr/bin/env bash
# CI's WebAssembly part: the plug-in as a side module, the host, the tool and their tests built
# with Debian's emscripten (cmake/toolchain-emscripten.cmake) into build-web/, the test suite
# run under node (scripts/node-run.sh; a node process a GoogleTest suite, every test of every
# program run; the tests a WebAssembly program cannot run skip, each saying why, and are
# listed at the end), then the wasm tool's art held against the Linux
# tool's (compare-art.sh: byte-identical documents), then the page's tests in chromium
# (test-web-page.sh). STORMLACE_WERROR as for test.sh. The
# benchmarks are not built, and ccache (when installed) keeps a second run short.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" --web
build="$root/build-web"
werror="-DSTORMLACE_WERROR=${STORMLACE_WERROR:-OFF}"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
started=$SECONDS
phase() { echo "test-web: $1 ($((SECONDS - started)) s)"; }
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

"$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DSTORMLACE_BUILD_BENCH=OFF \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-emscripten.cmake" "$werror" "${launcher[@]}"
phase "WebAssembly build done"

"$root/scripts/run-ctest.sh" "$build"
echo "skipped, with their reasons:"
grep -h -o 'WebAssembly build: [^"]*\|emscripten[^"]*\|this build of the tool reads no SVG[^"]*\|libc++ has no float[^"]*\|node gives a WebAssembly program[^"]*' \
  "$build"/Testing/Temporary/LastTest.log | sort | uniq -c
phase "WebAssembly tests passed"

# The same configuration as test.sh's, so CI's Linux build is only reused here.
cmake -S "$root" -B "$root/build" -G Ninja "$werror" >/dev/null
cmake --build "$root/build" --parallel "$(nproc)" --target stormlace art_compare
"$root/scripts/compare-art.sh" --web "$root/build" "$build"
phase "art compared"

"$root/scripts/test-web-page.sh" "$root/build"
phase "page tested in chromium"
