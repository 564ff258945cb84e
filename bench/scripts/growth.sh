#!/bin/sh
# How PNG and PDF output grow with the work: on every usable CPU and on two (taskset -c 0,1),
# min and median of repeated runs, and each row's median against the 1x row's.
#   art   in-process (bench/generator_bench.cpp): the heavy run drawn 1, 2 and 4 times over
#         itself, PNG at 1224 x 1584 and PDF (BM_PngRenderHeavy, BM_PdfExportHeavy)
#   page  whole runs of the tool on the heavy record (as bench/scripts/whole_process.sh gives
#         it) with a page of 1, 2 and 4 times the area of 612 x 792, PNG at a pixel a point and
#         PDF, with the peak memory (max RSS) of the last run
# The machine's load (uptime) is printed before and after.
#
# Usage: bench/scripts/growth.sh BUILD_DIR [OUT_DIR]   (REPS=10, RUNS=20 by default)
set -eu
build=${1:?usage: growth.sh BUILD_DIR [OUT_DIR]}
out=${2:-$(mktemp -d)}
mkdir -p "$out"
tool="$build/host/stormlace"
. "$(dirname "$0")/heavy_record.sh"
"$tool" generate --seed 1 --no-dialog $heavy -o "$out/record.svg" --save-params "$out/heavy.json" >/dev/null
uptime
for cores in all 0,1; do
    prefix=""
    [ "$cores" = all ] || prefix="taskset -c $cores"
    $prefix "$build/bench/bench" --benchmark_filter='BM_PngRenderHeavy/|BM_PdfExportHeavy/' \
        --benchmark_repetitions="${REPS:-10}" --benchmark_min_time="${MIN_TIME:-0.2}" \
        --benchmark_out="$out/growth-$cores.json" --benchmark_out_format=json \
        >/dev/null 2>"$out/growth-$cores.log"
    python3 - "$out/growth-$cores.json" "$cores" <<'PY'
import json, statistics, sys
runs = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("run_type") == "iteration":
        runs.setdefault(b["run_name"], []).append(b["real_time"])
base = {}
for name, times in runs.items():
    kind, times_art = name.split("/")[0], name.split("/")[1]
    median = statistics.median(times)
    base.setdefault(kind, median)
    print("art  %-4s %-18s %sx art   min %8.2f ms  median %8.2f ms  %5.2fx the 1x median"
          % (sys.argv[2], kind, times_art, min(times), median, median / base[kind]))
PY
    for format in png pdf; do
        first=""
        for area in 1 2 4; do
            case $area in
                1) page=612x792 ;;
                2) page=866x1120 ;;  # sides times the square root of 2
                4) page=1224x1584 ;;
            esac
            json="$out/page-$format-$area-$cores.json"
            hyperfine --warmup 3 --runs "${RUNS:-20}" -N --style none --export-json "$json" \
                "$prefix $tool generate --seed 1 --params $out/heavy.json --page $page -o $out/page.$format" \
                >/dev/null 2>>"$out/hyperfine.log"
            rss=$(/usr/bin/time -f %M $prefix "$tool" generate --seed 1 --params "$out/heavy.json" \
                --page "$page" -o "$out/page.$format" 2>&1 >/dev/null | tail -n 1)
            first=$(python3 - "$json" "$cores" "$format" "$area" "$page" "$rss" "$first" <<'PY'
import json, statistics, sys
times = json.load(open(sys.argv[1]))["results"][0]["times"]
median = statistics.median(times) * 1e3
base = float(sys.argv[7]) if sys.argv[7] else median
print("page %-4s %-4s %sx area (%-9s) min %7.1f ms  median %7.1f ms  %5.2fx the 1x median  peak %5.1f MB"
      % (sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5], min(times) * 1e3, median,
         median / base, int(sys.argv[6]) / 1024), file=sys.stderr)
print(base)
PY
)
        done
    done
done
uptime
