#!/usr/bin/env bash
# Makes the seed corpora of fuzz/corpus/ from the project's own outputs: records, documents,
# exported SVGs with their run records and the plug-in's resources, written by the built tool
# and plug-in; palettes, random numbers and dialog scripts from the golden test's inputs.
# Usage: fuzz/make-corpus.sh [BUILD] (default build/, as scripts/test.sh leaves it). Rerun it
# when a format changes, and commit what it writes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
tool="$build/host/stormlace"
corpus="$root/fuzz/corpus"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$corpus"
mkdir -p "$corpus"/{record,plugin_record,params_json,json_document,svg_input,run_record,palette,random_values,dialog_script,options,resource_file,elf_sections}

generate() { (cd "$work" && "$tool" generate "$@" >/dev/null); }

# Records: the defaults, presets, a tumble and edits through --set.
n=0
for args in "--seed 1" "--preset Reset --seed 2" "--preset 5 --seed 3" "--tumble --seed 4" \
    "--set lineSets=700 --set shapeKind=26 --set patternMode=1 --seed 5" \
    "--set startAtRandom=0 --set linkStep=1 --set randomOpacity=1 --seed 6"; do
  n=$((n + 1))
  # shellcheck disable=SC2086
  generate $args --set lineSets=3 -o "r$n.svg" --save-params "r$n.bin" 2>/dev/null ||
    generate $args -o "r$n.svg" --save-params "r$n.bin"
  cp "$work/r$n.bin" "$corpus/record/$n.bin"
  cp "$work/r$n.bin" "$corpus/plugin_record/$n.bin"
  generate --params "r$n.bin" --no-dialog -o "r$n.svg" --save-params "r$n.json"
  cp "$work/r$n.json" "$corpus/params_json/$n.json"
done

# Documents and exported SVGs: small runs of a few line sets, one on an SVG input with groups,
# one through the dialog with a scripted random source, one cancelled.
printf '0.1 0.25 0.5 0.75 0.9 0.33\n' >"$work/numbers.txt"
cp "$root/tests/golden/palette.gpl" "$work/palette.gpl"
generate --seed 7 --set lineSets=2 -o doc1.json
generate --seed 8 --set lineSets=2 --set shapeKind=17 --swatches palette.gpl -o doc2.json
generate --input doc1.json --seed 9 --set lineSets=1 -o run1.svg
generate --seed 10 --set lineSets=2 --random-values numbers.txt -o run2.svg
generate --seed 11 --set lineSets=2 --cancel -o run3.svg
generate --no-dialog --seed 12 --set lineSets=2 --set patternMode=2 -o run4.svg
generate --input run1.svg --seed 13 --set lineSets=1 -o doc3.json
cp "$work"/doc*.json "$corpus/json_document/"
for f in "$work"/run*.svg; do
  cp "$f" "$corpus/run_record/"
  cp "$f" "$corpus/svg_input/"
done
# Exported SVGs as editors write them again: another prefix, single quotes, a comment naming
# the record's tag.
for f in renamed-prefix single-quoted comment-naming-the-tag; do
  cp "$root/tests/host_formats/run_records/$f.svg" "$corpus/run_record/$f.svg"
done
# Shapes whose arcs the reader converts: paths with every arc form, the basic shapes, a
# rounded rectangle, under transforms (the dictionary, fuzz/dictionaries/svg_input.dict, brings
# the extreme numbers).
svg() { printf '<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">%s</svg>\n' "$1"; }
svg '<path d="M0 0A1 1 0 1 0 5 5a2 3 30 0 1 4 4Z"/><path d="M10 10A5 5 0 0 1 20 10"/>' \
  >"$corpus/svg_input/arcs.svg"
svg '<circle cx="50" cy="50" r="20"/><ellipse cx="10" cy="20" rx="4" ry="8"/><rect x="5" y="5" width="30" height="10" rx="3" ry="2"/>' \
  >"$corpus/svg_input/shapes.svg"
# A page above 0 as a double but 0 as a float: the first finding of the dictionary.
printf '<svg xmlns="http://www.w3.org/2000/svg" width="1001e-308" height="100"><path d="M0 0Q1e308 1 0T99 20 10"/></svg>\n' \
  >"$corpus/svg_input/page-denormal.svg"
svg '<g transform="scale(1e-3) rotate(30)"><circle cx="5e3" cy="5e3" r="1e3"/><path d="M0 0A1e3 1e3 0 0 0 1e4 0"/></g>' \
  >"$corpus/svg_input/transformed.svg"

cp "$root/tests/golden/palette.gpl" "$corpus/palette/golden.gpl"
cp "$root/tests/golden/numbers.txt" "$corpus/random_values/golden.txt"
cp "$work/numbers.txt" "$corpus/random_values/short.txt"
cp "$root/tests/golden/script.json" "$corpus/dialog_script/golden.json"
printf '[{"set": "lineSets", "value": 5}, {"toggle": "linkStep", "value": true},\n {"choose": "layoutMode", "entry": "Starburst"}, {"press": "Shuffle"}, "cancel"]\n' \
  >"$corpus/dialog_script/names.json"
printf '[{"choose": 46, "id": 8}, {"drag": 160, "to": [10.5, -3], "button": false}]\n' \
  >"$corpus/dialog_script/numbers.json"

# Option values: the first byte picks the parser (fuzz_options.cpp).
i=0
for value in '\000612x792' '\0014294967295' '\0020.25' '\003#ff8000' '\003process:0,0.5,1,0' \
    '\004ADM Notifier Suite:1' '\005layoutMode=Starburst' '\005dialogBounds=10,20,300,400' \
    '\005stepX=-1000' '\0061e-07' '\006-2147483648' '\0071..100,200,300..302' \
    '\010gray:0.5' '\010none'; do
  i=$((i + 1))
  printf "$value" >"$corpus/options/$i"
done

# The plug-in's resources: the section itself, and small ELF images holding only it.
objcopy -O binary --only-section=.slres "$build/plugins/Stormlace.so" "$corpus/resource_file/stormlace.res"
objcopy --only-section=.slres "$build/plugins/Stormlace.so" "$corpus/elf_sections/stormlace.so"
for module in TestPlugin KindMismatch NoPropertyList; do
  file="$build/tests/test_plugin/modules/$module.so"
  [ -f "$file" ] || continue
  objcopy -O binary --only-section=.slres "$file" "$corpus/resource_file/$module.res" || true
  objcopy --only-section=.slres "$file" "$corpus/elf_sections/$module.so"
done
find "$corpus" -type f -empty -delete
du -sh "$corpus"
