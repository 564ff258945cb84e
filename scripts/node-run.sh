#!/usr/bin/env bash
# Runs a program of the WebAssembly build (its .js file) under node, as ctest and the scripts
# do: Debian's emscripten finds its JavaScript modules through NODE_PATH, and node's own fetch
# would take the wasm file for a URL.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
exec node --no-experimental-fetch --stack-size=4000 "$@"
