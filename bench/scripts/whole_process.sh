#!/bin/sh
# Whole-process times of the tool on the benchmarks' heavy record (bench/heavy_record.cpp):
# PNG at the tool's default size (612 x 792) and PDF, on every usable CPU and on two
# (taskset -c 0,1). Prints hyperfine's summary; --export-json keeps min and median.
#
# Usage: bench/scripts/whole_process.sh BUILD_DIR [OUT_DIR]
set -eu
build=${1:?usage: whole_process.sh BUILD_DIR [OUT_DIR]}
out=${2:-$(mktemp -d)}
tool="$build/host/stormlace"
heavy="--seed 1 --set lineSets=700 --set shapeKind=26 --set patternMode=1 --set lineColorMode=3
 --set shapeFillColorMode=4 --set shapeStrokeColorMode=1 --set randomOpacity=1
 --set curvatureX=50 --set curvatureY=-50 --set lineAngle=30 --set randomLineAngle=1
 --set shapeAngle=45 --set randomShapeAngle=1"
heavy=$(echo $heavy)
uptime
for cores in all 0,1; do
    prefix=""
    [ "$cores" = all ] || prefix="taskset -c $cores"
    for format in png pdf; do
        hyperfine --warmup 3 --runs "${RUNS:-30}" -N --style basic \
            --export-json "$out/$format-$cores.json" \
            "$prefix $tool generate $heavy -o $out/heavy.$format"
        python3 -c "import json,sys,statistics as s; r=json.load(open(sys.argv[1]))['results'][0]['times']; print('%s %s: min %.1f ms, median %.1f ms' % (sys.argv[2], sys.argv[3], min(r)*1e3, s.median(r)*1e3))" \
            "$out/$format-$cores.json" "$format" "$cores"
    done
done
uptime
