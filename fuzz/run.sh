#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every target for SECONDS (default 60),
# all at the same time. Fails when any of them finds a crash, a hang (an
# input slower than 10 s), a leak, a sanitizer report or a broken property.
#
#   fuzz/run.sh [SECONDS]
#
# The corpora grow in the build directory (fuzz-corpus/); the seeds under
# fuzz/corpus/ stay as committed. A failing input is kept in
# fuzz-artifacts/TARGET/ and replays with: build-fuzz/fuzz/fuzz_TARGET FILE.
# CORVANE_FUZZ_FORKS=N runs N worker processes per target (libFuzzer -fork).
set -euo pipefail

seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${CORVANE_FUZZ_BUILD:-$root/build-fuzz}
forks=${CORVANE_FUZZ_FORKS:-0}
targets=(linereader fullpath numvalue splitter wholerun)

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCORVANE_FUZZ=ON -DCORVANE_TESTS=OFF >/dev/null
cmake --build "$build" --target "${targets[@]/#/fuzz_}"

# Every input gets a fresh directory under TMPDIR; a tmpfs makes that cheap.
# The targets' own directories go with this one at the end.
base=${TMPDIR:-/tmp}
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then base=/dev/shm; fi
TMPDIR=$(mktemp -d "$base/corvane-fuzz-run-XXXXXX")
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT

# The line reader needs room for lines of 32,767 bytes; a whole board needs
# a few user records.
maxlength() {
  case "$1" in
    linereader) echo 40000 ;;
    wholerun) echo 16384 ;;
    *) echo 4096 ;;
  esac
}

mkdir -p "$build/fuzz-logs"
declare -A pids
for target in "${targets[@]}"; do
  mkdir -p "$build/fuzz-corpus/$target" "$build/fuzz-artifacts/$target"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048
           -max_len="$(maxlength "$target")"
           -dict="$root/fuzz/dictionaries/$target.dict"
           -artifact_prefix="$build/fuzz-artifacts/$target/" -print_final_stats=1)
  if [ "$forks" -gt 0 ]; then options+=(-fork="$forks"); fi
  "$build/fuzz/fuzz_$target" "${options[@]}" \
    "$build/fuzz-corpus/$target" "$root/fuzz/corpus/$target" \
    >"$build/fuzz-logs/$target.log" 2>&1 &
  pids[$target]=$!
done

failed=()
for target in "${targets[@]}"; do
  status=0
  wait "${pids[$target]}" || status=$?
  log="$build/fuzz-logs/$target.log"
  # The last progress line: "#RUNS ... cov: N ft: N" (with -fork: "#RUNS: cov: ...").
  progress=$(grep -a -E '^#[0-9]+:?[[:space:]]' "$log" | tail -1 || true)
  runs=$(echo "$progress" | grep -o -E '^#[0-9]+' | tr -d '#' || true)
  coverage=$(echo "$progress" | grep -o -E 'cov: [0-9]+ ft: [0-9]+' || true)
  if [ "$status" -ne 0 ] || [ -n "$(ls -A "$build/fuzz-artifacts/$target")" ]; then
    failed+=("$target")
    echo "fuzz_$target: FAILED (status $status); the end of $log:"
    tail -n 40 "$log"
  else
    echo "fuzz_$target: ${runs:-?} runs in $seconds s, $coverage, nothing found"
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]}"
  exit 1
fi
