#!/usr/bin/env bash
# Reads every SVG file under DIR (.svg and .svgz) with `stormlace generate --input FILE
# --cancel` and prints how many were read clean, read with warnings, refused (one line, a
# non-zero status) and crashed (a signal, a sanitizer report or no answer in 60 s). A crash is
# a fault of the tool: the script exits 1 when there is one.
#
# Usage: scripts/svg-corpus.sh DIR [TOOL]
#   TOOL      the stormlace binary (default build/host/stormlace, or $STORMLACE)
#   JOBS      files read at once (default 4)
#   KEEP=DIR  also writes DIR/clean, DIR/warned, DIR/refused and DIR/crashed: the files of
#             each kind, with the tool's first line for the refused and the crashed
set -u
dir=${1:?usage: scripts/svg-corpus.sh DIR [TOOL]}
here=$(cd "$(dirname "$0")/.." && pwd)
tool=${2:-${STORMLACE:-$here/build/host/stormlace}}
[ -x "$tool" ] || { echo "svg-corpus: no tool at $tool (build first, or give TOOL)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One file: prints "KIND<TAB>FILE<TAB>first line of the tool's messages".
read_one() {
    local file=$1 out err status kind
    out=$(mktemp -d "$work/run.XXXXXX")
    timeout 60 "$tool" generate --input "$file" --cancel -o "$out/out.svg" \
        >/dev/null 2>"$out/err"
    status=$?
    if [ $status -ge 124 ] || grep -q -e 'AddressSanitizer' -e 'runtime error:' \
        -e 'LeakSanitizer' "$out/err"; then
        kind=crashed
    elif [ $status -ne 0 ]; then
        kind=refused
    elif grep -q 'warning:' "$out/err"; then
        kind=warned
    else
        kind=clean
    fi
    err=$(grep -v '^$' "$out/err" | grep -v 'dialog cancelled' | head -n 1)
    [ $status -ge 124 ] && err="status $status${err:+: $err}"
    printf '%s\t%s\t%s\n' "$kind" "$file" "$err"
    rm -rf "$out"
}
export -f read_one
export tool work

find "$dir" -xtype f \( -name '*.svg' -o -name '*.svgz' \) -print0 |
    xargs -0 -r -n 1 -P "${JOBS:-4}" bash -c 'read_one "$1"' _ >"$work/results"

for kind in clean warned refused crashed; do
    printf '%s %d\n' "$kind" "$(grep -c "^$kind	" "$work/results")"
done
if [ -n "${KEEP:-}" ]; then
    mkdir -p "$KEEP"
    for kind in clean warned refused crashed; do
        grep "^$kind	" "$work/results" | cut -f 2- | sort >"$KEEP/$kind"
    done
fi
[ "$(grep -c '^crashed	' "$work/results")" -eq 0 ]
