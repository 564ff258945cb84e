#!/usr/bin/env bash
# Draws the same art with the Linux tool and with the Windows tool under Wine, as JSON, and
# holds one against the other: the default record, the heavy record, every preset, tumble and
# shuffle, each for several seeds. The documents must be the same art (the same objects in the
# same order, coordinates within 0.01 pt, colours within 1e-5: tests/art_compare) and the
# tool must print the same lines; the summary says how many documents are byte-identical.
#
# Usage: compare-art.sh LINUX_BUILD WINDOWS_BUILD [WINDOWS_PLUGIN]
#        compare-art.sh --web LINUX_BUILD WEB_BUILD
#   LINUX_BUILD holds host/stormlace and tests/art_compare/art_compare, WINDOWS_BUILD
#   host/stormlace.exe; WINDOWS_PLUGIN is another build of the DLL for the Windows tool.
#   With --web the other tool is the WebAssembly build's host/stormlace.js under node
#   (scripts/node-run.sh), and every document must be byte-identical.
# For Windows, the Wine session of scripts/wine-session.sh must be running.
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
web=
if [ "${1:-}" = "--web" ]; then
  web=1
  shift
fi
linux_tool=$(realpath "$1/host/stormlace")
compare=$(realpath "$1/tests/art_compare/art_compare")
if [ -n "$web" ]; then
  windows_tool=$(realpath "$2/host/stormlace.js")
  windows_plugin=
else
  windows_tool=$(realpath "$2/host/stormlace.exe")
  windows_plugin=${3:+Z:$(realpath "$3")}
fi

heavy=(--set lineSets=700 --set shapeKind=26 --set patternMode=1 --set lineColorMode=3
  --set shapeFillColorMode=4 --set shapeStrokeColorMode=1 --set randomOpacity=1
  --set curvatureX=50 --set curvatureY=-50 --set lineAngle=30 --set randomLineAngle=1
  --set shapeAngle=45 --set randomShapeAngle=1)

# One run a line: its name, then the tool's arguments (without -o).
cases() {
  for seed in 1 2 3 4 5; do
    echo "default-$seed generate --seed $seed"
    echo "heavy-$seed generate --seed $seed ${heavy[*]}"
    for preset in $(seq 0 16); do echo "preset-$preset-$seed generate --seed $seed --preset $preset"; done
    echo "tumble-$seed generate --seed $seed --tumble"
    echo "tumble-twice-$seed generate --seed $seed --tumble --tumble"
    echo "shuffle-$seed generate --seed $seed --shuffle"
    echo "tumble-shuffle-$seed generate --seed $seed --tumble --shuffle"
  done
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/linux" "$work/windows"

# run SIDE NAME ARGS...: the tool's document NAME.json and what it printed, NAME.txt.
run() {
  local side=$1 name=$2
  shift 2
  cd "$work/$side"
  if [ "$side" = linux ]; then
    "$linux_tool" "$@" -o "$name.json" >"$name.txt" 2>&1 || echo "exit $?" >>"$name.txt"
  elif [ -n "$web" ]; then
    "$scripts/node-run.sh" "$windows_tool" "$@" -o "$name.json" >"$name.txt" 2>&1 ||
      echo "exit $?" >>"$name.txt"
  else
    [ -z "$windows_plugin" ] || set -- "$@" --plugin "$windows_plugin"
    "$scripts/wine-run.sh" "$windows_tool" "$@" -o "$name.json" >"$name.txt" 2>&1 ||
      echo "exit $?" >>"$name.txt"
  fi
}
export -f run
export work linux_tool windows_tool windows_plugin scripts web

for side in linux windows; do
  cases | sed "s/^/$side /" | xargs -P "$(nproc)" -L 1 bash -c 'run "$@"' run
done

printed=$(cases | wc -l)
if ! diff -r -q --exclude='*.json' "$work/linux" "$work/windows" >/dev/null; then
  echo "the tools printed different lines:" >&2
  diff -r --exclude='*.json' "$work/linux" "$work/windows" | head -40 >&2
  exit 1
fi
echo "$printed runs on each side; both tools printed the same lines"
"$compare" "$work/linux" "$work/windows"
if [ -n "$web" ]; then
  # The WebAssembly tool computes as the Linux one does (no x87, the same float text): every
  # document must be the same bytes, not only the same art.
  differing=$(diff -r -q "$work/linux" "$work/windows" | wc -l)
  if [ "$differing" -ne 0 ]; then
    echo "$differing documents differ in their bytes between the Linux and the WebAssembly tool" >&2
    diff -r -q "$work/linux" "$work/windows" | head -10 >&2
    exit 1
  fi
  echo "all $printed documents byte-identical between the Linux and the WebAssembly tool"
fi
