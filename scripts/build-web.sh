#!/usr/bin/env bash
# Builds the Stormlace page into one folder of static files: the page (host/web), its host
# (the tool built for a browser worker, stormlace-page.js and .wasm) and the plug-in
# (Stormlace.wasm), all from the WebAssembly build in build-web/ (Debian's emscripten).
# Serve the folder with any static file server, e.g. `python3 -m http.server` inside it.
# Usage: scripts/build-web.sh OUT_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:?usage: build-web.sh OUT_DIR}
build="$root/build-web"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTORMLACE_BUILD_BENCH=OFF \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-emscripten.cmake" "${launcher[@]}" >/dev/null
cmake --build "$build" --parallel "${STORMLACE_JOBS:-$(nproc)}" --target stormlace_page stormlace_plugin
mkdir -p "$out"
cp "$root"/host/web/*.html "$root"/host/web/*.js "$root"/host/web/*.css "$out"/
# The dialog's pictures: the studio's own icons.
mkdir -p "$out/icons"
cp "$root"/host/studio/resources/dialog/*.png "$out/icons/"
cp "$build/host/stormlace-page.js" "$build/host/stormlace-page.wasm" "$build/plugins/Stormlace.wasm" "$out"/
echo "built the page in $out: serve it with (cd $out && python3 -m http.server)"
