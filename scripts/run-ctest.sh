#!/usr/bin/env bash
# Runs a build folder's tests with ctest, its whole output kept in a log beside the build, and
# prints only what a person reading CI needs: the summary when all pass; when some fail, each
# failed test's result line and its own output, then the list of failures last, where CI's
# excerpt of the end of the output shows it.
# Usage: run-ctest.sh BUILD_FOLDER [extra ctest arguments]
set -uo pipefail
build=$(cd "$1" && pwd)
shift
log="$build/Testing/ctest-output.log"
mkdir -p "$(dirname "$log")"
# The tests' scratch folders go beside the build, not in the machine's /tmp: some tests run
# programs and load modules they write there, which a /tmp mounted noexec (or a small tmpfs)
# would refuse.
export TMPDIR="$build/Testing/scratch"
rm -rf "$TMPDIR"
mkdir -p "$TMPDIR"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 300 "$@" >"$log" 2>&1
status=$?
# Lines of over 400 characters are the one-line JavaScript programs of the WebAssembly build
# that ctest repeats in a failing test's command; nobody reads them.
readable() { awk '{ print (length($0) < 400) ? $0 : substr($0, 1, 200) " [...]" }'; }
if [ "$status" -eq 0 ]; then
  sed -n '/tests passed/,$p' "$log" | readable
  exit 0
fi
{
  echo "ctest failed (exit $status); the whole output: $log"
  # A failed result line and the output --output-on-failure puts after it, up to the next
  # test's start or result.
  awk '
    /^ *[0-9]+\/[0-9]+ Test +#[0-9]+:/ { inside = ($0 !~ /Passed|Skipped/) }
    /^ +Start +[0-9]+:/ { inside = 0 }
    inside' "$log" | readable | tail -n 400
  sed -n '/tests passed/,$p' "$log" | readable
} >&2
exit "$status"
