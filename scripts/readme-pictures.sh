#!/usr/bin/env bash
# The pictures of README.md's "Using stormlace": each worked example run as the README shows
# it, and drawn once more as a small PNG into docs/pictures/. Run it after a change that alters
# the art, look at the pictures, and commit them with the change.
# Usage: scripts/readme-pictures.sh [TOOL]   (default: build/host/stormlace)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tool=$(realpath "${1:-$root/build/host/stormlace}")
pictures="$root/docs/pictures"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"  # the examples' own presets, not the user's
mkdir -p "$pictures"
cd "$work"

# Each example as the README has it, then its art drawn again from the file it wrote, small.
example() {  # NAME FILE ARGS...
  local name=$1 file=$2
  shift 2
  "$tool" "$@" >/dev/null
  "$tool" generate --from "$file" --dpi 24 -o "$pictures/$name.png" >/dev/null
}

example default default.svg generate --seed 3 -o default.svg
example color-tile tile.svg generate --seed 3 --preset "Color Tile" -o tile.svg
example wavy-a4 wavy.svg generate --seed 7 --preset Wavy --set lineSets=40 --page A4-landscape \
  -o wavy.svg
example tumble-cmyk tumble.svg generate --seed 13 --tumble --color-model cmyk \
  --save-preset "Tumbled 13" -o tumble.svg
"$tool" sheet --presets --seed 5 --cell-width 72 -o "$pictures/presets-sheet.png" >/dev/null
ls -l "$pictures"
