#!/usr/bin/env bash
# Configures and builds the project. Usage: scripts/build.sh [build-dir] [extra cmake args...]
# STORMLACE_JOBS sets the number of parallel jobs (default: one per CPU). The compile steps that
# need gigabytes each run in a pool of their own, sized from the memory free (cmake/JobPools.cmake).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
shift || true
cmake -S "$root" -B "$build" -G Ninja "$@" >/dev/null
cmake --build "$build" --parallel "${STORMLACE_JOBS:-$(nproc)}"
