#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ (clang, ASan + UBSan, in build-fuzz/) and runs each
# for SECONDS (default 30) on its seed corpus, as many at a time as there are cores (or
# FUZZ_JOBS). Usage: scripts/fuzz.sh [SECONDS] [HARNESS...] (all harnesses by default).
# A harness with a dictionary in fuzz/dictionaries/ runs with it.
# New inputs go to build-fuzz/corpus/, never into the repository's seeds; a crash, a leak, a
# timeout or a broken property fails the script, and its input is left in build-fuzz/findings/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
shift || true
"$root/scripts/install-deps.sh" --fuzz
build="$root/build-fuzz"
# Warnings stay warnings here: CI holds the GCC builds to them, and clang's set differs.
CC=clang-14 CXX=clang++-14 "$root/scripts/build.sh" "$build" -DSTORMLACE_FUZZ=ON \
  -DSTORMLACE_BUILD_TESTS=OFF -DSTORMLACE_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON -DSTORMLACE_WERROR=OFF

harnesses=("$@")
if ((${#harnesses[@]} == 0)); then
  for source in "$root"/fuzz/fuzz_*.cpp; do
    name=$(basename "$source" .cpp)
    [ "$name" = fuzz_session ] || harnesses+=("${name#fuzz_}")
  done
fi
jobs=${FUZZ_JOBS:-$(nproc)}
mkdir -p "$build/findings" "$build/logs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1

run() {
  local name=$1 work="$build/corpus/$1" status=0 dict=()
  mkdir -p "$work" "$build/findings/$name"
  # A harness's dictionary (fuzz/dictionaries/NAME.dict) gives the mutator the tokens and
  # numbers its reader must survive, so inputs past them are found in minutes.
  [ -f "$root/fuzz/dictionaries/$name.dict" ] && dict=(-dict="$root/fuzz/dictionaries/$name.dict")
  # -timeout: one input running past 60 s is a finding (the plug-in's heaviest record takes
  # about a second under the sanitizers; the margin is for a machine busy with other work).
  "$build/fuzz/fuzz_$name" "$work" "$root/fuzz/corpus/$name" -max_total_time="$seconds" "${dict[@]}" \
    -timeout=60 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$name/" >"$build/logs/$name.log" 2>&1 || status=$?
  echo "$status" >"$build/logs/$name.status"
}

for name in "${harnesses[@]}"; do
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
  run "$name" &
done
wait

failed=()
for name in "${harnesses[@]}"; do
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$build/logs/$name.log" | grep -o '[0-9]*$' || true)
  if [ "$(cat "$build/logs/$name.status")" != 0 ]; then
    failed+=("$name")
    echo "fuzz $name: ${runs:-?} inputs in $seconds s, FAILED"
  else
    echo "fuzz $name: ${runs:-?} inputs in $seconds s"
  fi
done
if ((${#failed[@]})); then
  for name in "${failed[@]}"; do
    echo "---- $name (log: $build/logs/$name.log, input: $build/findings/$name/)"
    grep -E 'ERROR|fuzz property broken|SUMMARY|Test unit written' "$build/logs/$name.log" | head -20
  done
  exit 1
fi
