#!/usr/bin/env bash
# Runs the table of tool commands in commands.txt and compares the SHA-256 of everything each
# run writes and prints with expected.sha256, so a change that alters any output byte shows up.
# Usage: check-outputs.sh TOOL [--update]
set -euo pipefail
tool=$(realpath "$1")
mode=${2:-}
# The tool names the plug-in it loaded, a path inside its build folder: that folder is written
# as BUILD in what it prints, so the hashes hold for a build in any checkout.
build=$(dirname "$(dirname "$tool")")
DATA=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
actual="$work/actual.sha256"
# The user's own presets live in a configuration folder of the run's own (written as CONFIG
# in what the tool prints), never in the user's.
export XDG_CONFIG_HOME="$work/.config"
cd "$work"
while IFS=$'\t' read -r name args; do
  [[ -z "$name" || "$name" == \#* ]] && continue
  eval "set -- $args"
  status=0
  "$tool" "$@" >"$name.stdout" 2>"$name.stderr" </dev/null || status=$?
  echo "$status" >"$name.status"
done <"$DATA/commands.txt"
# The configuration folder first: the scratch folder may be inside the build folder.
sed -i -e "s|$XDG_CONFIG_HOME|CONFIG|g" -e "s|$build|BUILD|g" ./*.stdout ./*.stderr
sha256sum $(ls | grep -v '^actual\.sha256$' | sort) >"$actual"
if [ "$mode" = "--update" ]; then
  cp "$actual" "$DATA/expected.sha256"
  echo "expected.sha256 rewritten ($(wc -l <"$actual") files)"
  exit 0
fi
if ! diff -u "$DATA/expected.sha256" "$actual"; then
  echo "outputs differ from expected.sha256 (run with --update only when the change is meant)" >&2
  exit 1
fi
echo "all $(wc -l <"$actual") outputs as expected"
