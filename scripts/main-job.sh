#!/usr/bin/env bash
# The main job on the built-in defaults: draws the default record on the default page into
# stormlace.svg and stormlace.png in the current folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build" -DSTORMLACE_BUILD_BENCH=OFF
"$root/build/host/stormlace" generate --seed 1 -o stormlace.svg
"$root/build/host/stormlace" generate --seed 1 -o stormlace.png
