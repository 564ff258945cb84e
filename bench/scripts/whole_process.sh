#!/bin/sh
# Whole-process times of the tool on the benchmarks' heavy record (bench/heavy_record.cpp):
# PNG at the tool's default size (612 x 792), PDF and SVG, on every usable CPU and on two
# (taskset -c 0,1). Two ways to give the record:
#   record  the heavy record as a parameter file (--params): the dialog opens on it and draws
#           one preview, which Go keeps
#   typed   thirteen --set changes typed into the running dialog as a user would: a preview
#           after each change, thirteen in all
# Prints min and median of each; hyperfine's --export-json files stay in OUT_DIR.
#
# Usage: bench/scripts/whole_process.sh BUILD_DIR [OUT_DIR]
set -eu
build=${1:?usage: whole_process.sh BUILD_DIR [OUT_DIR]}
out=${2:-$(mktemp -d)}
mkdir -p "$out"
tool="$build/host/stormlace"
. "$(dirname "$0")/heavy_record.sh"
heavy=$(echo $heavy)
"$tool" generate --seed 1 --no-dialog $heavy -o "$out/record.svg" --save-params "$out/heavy.json" >/dev/null
uptime
for cores in all 0,1; do
    prefix=""
    [ "$cores" = all ] || prefix="taskset -c $cores"
    for given in record typed; do
        if [ "$given" = record ]; then record="--params $out/heavy.json"; else record="$heavy"; fi
        for format in png pdf svg; do
            json="$out/$format-$given-$cores.json"
            hyperfine --warmup 3 --runs "${RUNS:-30}" -N --style none --export-json "$json" \
                "$prefix $tool generate --seed 1 $record -o $out/heavy.$format" >/dev/null
            python3 -c "import json,sys,statistics as s; r=json.load(open(sys.argv[1]))['results'][0]['times']; print('%-4s %-6s %-4s min %6.1f ms, median %6.1f ms' % (sys.argv[2], sys.argv[3], sys.argv[4], min(r)*1e3, s.median(r)*1e3))" \
                "$json" "$format" "$given" "$cores"
        done
    done
done
uptime
