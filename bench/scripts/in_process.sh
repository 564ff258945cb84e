#!/bin/sh
# The in-process rows of the performance table: the heavy preview cycle, PNG at 1224 x 1584,
# PDF and SVG of the heavy run (PDF and PNG also at 2x and 4x its line sets), on every usable
# CPU and on two (taskset -c 0,1), as min and median of repeated runs.
#
# Usage: bench/scripts/in_process.sh BUILD_DIR [OUT_DIR]
set -eu
build=${1:?usage: in_process.sh BUILD_DIR [OUT_DIR]}
out=${2:-$(mktemp -d)}
mkdir -p "$out"
filter=${FILTER:-'BM_PreviewCycleHeavy$|BM_PngRenderHeavy|BM_PdfExportHeavy|BM_SvgExportHeavy'}
uptime
for cores in all 0,1; do
    prefix=""
    [ "$cores" = all ] || prefix="taskset -c $cores"
    $prefix "$build/bench/bench" --benchmark_filter="$filter" \
        --benchmark_repetitions="${REPS:-10}" --benchmark_min_time="${MIN_TIME:-0.2}" \
        --benchmark_out="$out/bench-$cores.json" --benchmark_out_format=json >/dev/null
    python3 - "$out/bench-$cores.json" "$cores" <<'PY'
import json, statistics, sys
runs = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("run_type") == "iteration":
        runs.setdefault(b["run_name"], []).append(b["real_time"])
for name, times in runs.items():
    print("%-32s %-4s min %8.2f ms  median %8.2f ms" % (name, sys.argv[2], min(times), statistics.median(times)))
PY
    $prefix "$build/bench/preview_cycle_timing" "${CYCLES:-200}"
done
uptime
