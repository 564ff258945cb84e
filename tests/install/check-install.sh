#!/usr/bin/env bash
# Installs the build into a scratch folder (DESTDIR) and uses it as a user would: the tool
# finds the installed plug-in beside itself, also after the installation is moved; the man
# page and the bash completion are where a system looks for them, and the completion
# completes commands, field names and preset names; the studio, where it is built, finds the
# installed plug-in too and installs its desktop entry and icons.
# Usage: check-install.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "check-install: $*" >&2; exit 1; }
# Output is searched with grep reading all of it, never grep -q: a writer cut off by grep -q
# leaving early dies of SIGPIPE, which pipefail takes for a failure of the check.

DESTDIR="$scratch/dest" cmake --install "$build" --prefix /opt/stormlace >/dev/null
root="$scratch/dest/opt/stormlace"
tool="$root/bin/stormlace"
[ -x "$tool" ] || fail "no tool at bin/stormlace"
plugin=$(find "$root/lib" -name 'Stormlace.so' -path '*/stormlace/*')
[ -n "$plugin" ] || fail "no plug-in under lib/stormlace"
man="$root/share/man/man1/stormlace.1"
[ -f "$man" ] || fail "no man page at share/man/man1/stormlace.1"
grep -q '^\.SH' "$man" || fail "the man page has no sections"
# (roff writes a hyphen as \-)
for words in 'generate' 'dialog\-script' '\-\-seeds' 'presets' 'DIALOG SCRIPTS'; do
  grep -qF -- "$words" "$man" || fail "the man page does not mention $words"
done
# The sections a man page reader looks for, and each command under a heading of its own.
for section in '.SH "EXIT STATUS"' '.SH FILES' '.SH ENVIRONMENT' '.SH EXAMPLES' \
               '.SS "Command generate:"' '.SS "Command sheet:"' '.SS "For example:"'; do
  grep -qxF -- "$section" "$man" || fail "the man page has no $section"
done
for words in 'STORMLACE_PLUGIN' 'XDG_CONFIG_HOME' 'presets.json'; do
  grep -qF -- "$words" "$man" || fail "the man page does not mention $words"
done
completion="$root/share/bash-completion/completions/stormlace"
[ -f "$completion" ] || fail "no completion at share/bash-completion/completions/stormlace"

# The installed tool loads the installed plug-in, never the build's, from any folder; so does
# a copy of the installation somewhere else.
unset STORMLACE_PLUGIN
work="$scratch/work"
mkdir "$work"
cd "$work"
"$tool" info | grep -xF "plug-in: $plugin" >/dev/null || fail "the tool did not load $plugin: $("$tool" info | head -1)"
"$tool" generate --seed 1 -o a.svg >/dev/null
[ -s a.svg ] || fail "the installed tool drew nothing"
# The PDF writer and the SVG reader are modules the tool opens when a run needs them.
"$tool" generate --input a.svg --seed 2 -o b.pdf >/dev/null 2>err.txt ||
  fail "the installed tool found no PDF writer or SVG reader: $(cat err.txt)"
cp -r "$root" "$scratch/moved"
moved_plugin="$scratch/moved/${plugin#"$root/"}"
"$scratch/moved/bin/stormlace" info | grep -xF "plug-in: $moved_plugin" >/dev/null ||
  fail "the moved tool did not load its own plug-in"
"$scratch/moved/bin/stormlace" generate --input a.svg -o c.pdf >/dev/null 2>err.txt ||
  fail "the moved tool found no modules of its own: $(cat err.txt)"

# The studio, where it was built: its desktop entry and icons where desktops look for them,
# and the installed app finding the installed plug-in beside itself (also when moved), shown
# by a run without a person: it opens a document, runs the filter with its dialog accepted at
# once and exports the art, which the installed tool draws again to the same bytes.
if [ -x "$build/host/stormlace-studio" ]; then
  studio="$root/bin/stormlace-studio"
  [ -x "$studio" ] || fail "no studio at bin/stormlace-studio"
  desktop="$root/share/applications/stormlace-studio.desktop"
  [ -f "$desktop" ] || fail "no desktop entry at share/applications/stormlace-studio.desktop"
  grep -qx 'Exec=stormlace-studio %f' "$desktop" || fail "the desktop entry does not run the studio"
  grep -qx 'Icon=stormlace-studio' "$desktop" || fail "the desktop entry names no icon"
  for icon in scalable/apps/stormlace-studio.svg 256x256/apps/stormlace-studio.png; do
    [ -s "$root/share/icons/hicolor/$icon" ] || fail "no icon at share/icons/hicolor/$icon"
  done
  export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$scratch/config"
  "$tool" generate --seed 5 --set lineSets=3 -o start.json >/dev/null
  for app in "$studio" "$scratch/moved/bin/stormlace-studio"; do
    rm -f studio.svg redrawn.svg
    "$app" --run --export studio.svg start.json 2>studio.err ||
      fail "the installed studio failed: $(cat studio.err)"
    grep -q 'stormlace:run' studio.svg || fail "$app exported no run record"
    "$tool" generate --from studio.svg -o redrawn.svg >/dev/null
    cmp -s studio.svg redrawn.svg || fail "the tool draws $app's export differently"
  done
  # Without its plug-in the studio says so and fails.
  mv "$scratch/moved/lib" "$scratch/moved/lib-gone"
  if "$scratch/moved/bin/stormlace-studio" --export none.svg 2>studio.err; then
    fail "the studio ran without its plug-in"
  fi
  grep -q 'cannot load the plug-in' studio.err || fail "the studio did not say why: $(cat studio.err)"
  mv "$scratch/moved/lib-gone" "$scratch/moved/lib"
fi

# Completion, as bash asks for it.
complete_words() {  # the words typed so far; prints what the completion offers
  PATH="$root/bin:$PATH" bash -c 'source "$0"; COMP_WORDS=("${@}"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _stormlace; printf "%s\n" "${COMPREPLY[@]}"' "$completion" "$@"
}
[ "$(complete_words stormlace gen)" = generate ] || fail "'stormlace gen' does not complete to generate"
complete_words stormlace generate --set lineS | grep -x 'lineSets=' >/dev/null || fail "--set does not complete field names"
complete_words stormlace generate --preset Wa | grep -x 'Wavy' >/dev/null || fail "--preset does not complete preset names"
complete_words stormlace generate --cl | grep -x -- '--clip-to-page' >/dev/null || fail "generate's options do not complete"
complete_words stormlace sheet --pre | grep -x -- '--presets' >/dev/null || fail "sheet's options do not complete"
# The Inkscape extension: its description, script and the installed tool's path where Inkscape
# looks (share/inkscape/extensions); the installed script runs the installed tool (the path
# names the prefix, which DESTDIR moved: the script finds the tool in its installed layout), and
# `stormlace inkscape-install` puts a working extension into the user's folder.
extensions="$root/share/inkscape/extensions"
for file in stormlace.inx stormlace_inkscape.py stormlace_inkscape.tool; do
  [ -f "$extensions/$file" ] || fail "no $file in share/inkscape/extensions"
done
[ "$(cat "$extensions/stormlace_inkscape.tool")" = /opt/stormlace/bin/stormlace ] ||
  fail "the extension names the tool $(cat "$extensions/stormlace_inkscape.tool")"
cmp -s "$extensions/stormlace.inx" <("$tool" inkscape-inx) || fail "the installed .inx is not the tool's"
blank='<svg xmlns="http://www.w3.org/2000/svg" width="200pt" height="100pt" viewBox="0 0 200 100"/>'
run_extension() {  # FOLDER: runs its script on a blank page, prints the changed drawing
  echo "$blank" >"$scratch/blank.svg"
  PYTHONPATH=/usr/share/inkscape/extensions /usr/bin/python3 "$1/stormlace_inkscape.py" \
    --random_seed=false --seed=4 "$scratch/blank.svg"
}
if [ -f /usr/share/inkscape/extensions/inkex/__init__.py ] && [ -x /usr/bin/python3 ]; then
  run_extension "$extensions" | grep -F 'inkscape:label="Stormlace own settings, seed 4"' >/dev/null ||
    fail "the installed extension drew no layer"
  XDG_CONFIG_HOME="$scratch/config" "$tool" inkscape-install >/dev/null
  user="$scratch/config/inkscape/extensions"
  [ "$(cat "$user/stormlace_inkscape.tool")" = "$tool" ] || fail "inkscape-install names another tool"
  cmp -s "$user/stormlace_inkscape.py" "$extensions/stormlace_inkscape.py" ||
    fail "inkscape-install wrote another script"
  run_extension "$user" | grep -F 'inkscape:label="Stormlace own settings, seed 4"' >/dev/null ||
    fail "the extension inkscape-install made drew no layer"
fi
echo "check-install: installed tool, studio, plug-in, man page, completion and Inkscape extension work"
