#!/usr/bin/env bash
# Installs the build into a scratch folder (DESTDIR) and uses it as a user would: the tool
# finds the installed plug-in beside itself, also after the installation is moved; the man
# page and the bash completion are where a system looks for them, and the completion
# completes commands, field names and preset names.
# Usage: check-install.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "check-install: $*" >&2; exit 1; }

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
completion="$root/share/bash-completion/completions/stormlace"
[ -f "$completion" ] || fail "no completion at share/bash-completion/completions/stormlace"

# The installed tool loads the installed plug-in, never the build's, from any folder; so does
# a copy of the installation somewhere else.
unset STORMLACE_PLUGIN
work="$scratch/work"
mkdir "$work"
cd "$work"
"$tool" info | grep -qxF "plug-in: $plugin" || fail "the tool did not load $plugin: $("$tool" info | head -1)"
"$tool" generate --seed 1 -o a.svg >/dev/null
[ -s a.svg ] || fail "the installed tool drew nothing"
cp -r "$root" "$scratch/moved"
moved_plugin="$scratch/moved/${plugin#"$root/"}"
"$scratch/moved/bin/stormlace" info | grep -qxF "plug-in: $moved_plugin" ||
  fail "the moved tool did not load its own plug-in"

# Completion, as bash asks for it.
complete_words() {  # the words typed so far; prints what the completion offers
  PATH="$root/bin:$PATH" bash -c 'source "$0"; COMP_WORDS=("${@}"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _stormlace; printf "%s\n" "${COMPREPLY[@]}"' "$completion" "$@"
}
[ "$(complete_words stormlace gen)" = generate ] || fail "'stormlace gen' does not complete to generate"
complete_words stormlace generate --set lineS | grep -qx 'lineSets=' || fail "--set does not complete field names"
complete_words stormlace generate --preset Wa | grep -qx 'Wavy' || fail "--preset does not complete preset names"
complete_words stormlace generate --cl | grep -qx -- '--clip-to-page' || fail "generate's options do not complete"
complete_words stormlace sheet --pre | grep -qx -- '--presets' || fail "sheet's options do not complete"
echo "check-install: installed tool, plug-in, man page and completion work"
