#!/bin/sh
# The first heavy run of a process against warm ones (bench/timing/first_run_timing.cpp), in
# fresh processes, each build's run after the other's (interleaved), on every usable CPU and on
# two (taskset -c 0,1). Prints min and median of the first run and of the warm runs' medians.
#
# Usage: bench/scripts/first_run.sh BUILD_DIR [OTHER_BUILD_DIR...]   (RUNS=20 by default)
set -eu
[ $# -ge 1 ] || { echo "usage: first_run.sh BUILD_DIR [OTHER_BUILD_DIR...]" >&2; exit 2; }
out=$(mktemp -d)
uptime
for cores in all 0,1; do
    prefix=""
    [ "$cores" = all ] || prefix="taskset -c $cores"
    i=0
    while [ $i -lt "${RUNS:-20}" ]; do
        n=0
        for build in "$@"; do
            $prefix "$build/bench/first_run_timing" >>"$out/$n-$cores.txt"
            n=$((n + 1))
        done
        i=$((i + 1))
    done
    n=0
    for build in "$@"; do
        python3 - "$out/$n-$cores.txt" "$build" "$cores" <<'PY'
import re, statistics, sys
first, warm = [], []
for line in open(sys.argv[1]):
    m = re.match(r"first ([\d.]+) ms .*warm median ([\d.]+) ms", line)
    first.append(float(m.group(1)))
    warm.append(float(m.group(2)))
print("%-4s %-28s first min %6.2f median %6.2f ms   warm min %6.2f median %6.2f ms   ratio of medians %.2f"
      % (sys.argv[3], sys.argv[2], min(first), statistics.median(first), min(warm),
         statistics.median(warm), statistics.median(first) / statistics.median(warm)))
PY
        n=$((n + 1))
    done
done
uptime
rm -r "$out"
