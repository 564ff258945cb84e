#!/usr/bin/env bash
# The studio's desktop entry claims the Stormlace document type, not every JSON file: the
# installed entry names the type the installed shared-mime-info file declares, and a desktop
# using that database (update-mime-database, then GLib's gio as file managers ask it) takes a
# document the tool wrote, under either name, for a Stormlace document and other JSON for JSON.
# Usage: check-desktop-type.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "check-desktop-type: $*" >&2; exit 1; }

DESTDIR="$scratch/dest" cmake --install "$build" --prefix /usr/local >/dev/null
share="$scratch/dest/usr/local/share"
desktop="$share/applications/stormlace-studio.desktop"
types="$share/mime/packages/stormlace-studio.xml"
[ -f "$desktop" ] || fail "no desktop entry"
[ -f "$types" ] || fail "no shared-mime-info file at share/mime/packages/stormlace-studio.xml"
xmllint --noout "$types" || fail "the shared-mime-info file is no well-formed XML"
declared=$(xmllint --xpath 'string(//*[local-name()="mime-type"]/@type)' "$types")
[ "$declared" = "application/x-stormlace-document" ] || fail "declared type is '$declared'"
claimed=$(sed -n 's/^MimeType=//p' "$desktop")
[ "$claimed" = "$declared;" ] || fail "the desktop entry claims '$claimed', not '$declared;'"
grep -F 'application/json' "$desktop" >/dev/null && fail "the desktop entry still claims JSON"

update-mime-database "$share/mime" || fail "update-mime-database refused the file"
cd "$scratch"
"$build/host/stormlace" generate --plugin "$build/plugins/Stormlace.so" --seed 3 \
  --set lineSets=2 -o garden.json >/dev/null
cp garden.json garden.stormlace.json
printf '{"page": "not a document"}\n' >other.json
typeof() { XDG_DATA_HOME="$share" XDG_DATA_DIRS=/usr/share gio info -a standard::content-type "$1" |
  sed -n 's/.*standard::content-type: //p'; }
for file in garden.json garden.stormlace.json; do
  [ "$(typeof "$file")" = "$declared" ] || fail "$file is taken for $(typeof "$file")"
done
[ "$(typeof other.json)" = "application/json" ] || fail "other JSON is taken for $(typeof other.json)"
echo "check-desktop-type: the entry claims $declared, and the desktop knows it"
