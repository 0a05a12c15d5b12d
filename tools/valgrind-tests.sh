#!/usr/bin/env bash
# Runs the whole test suite under Valgrind's memcheck: every test process
# and every corvane process that a test starts, through tools/valgrind-run.sh
# (set as the tests' launcher). Fails when a test fails or when any process
# has a memcheck error or a leak; prints the logs of those that had one.
#
#   tools/valgrind-tests.sh [CTEST ARGUMENTS...]     e.g. -R FaultBoard
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${CORVANE_VALGRIND_BUILD:-$root/build-valgrind}
export CORVANE_VALGRIND_LOGS=$build/valgrind-logs
rm -rf "$CORVANE_VALGRIND_LOGS"
mkdir -p "$CORVANE_VALGRIND_LOGS"
chmod 1777 "$CORVANE_VALGRIND_LOGS"  # tests run corvane as the user nobody too

start=$(date +%s)
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$root/tools/valgrind-run.sh" >/dev/null
cmake --build "$build"
status=0
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" "$@" || status=$?

# Each log ends with its process's summary; a test may not look at the exit
# status of every child, so the logs have the last word.
failing=$(grep -l -E 'ERROR SUMMARY: [1-9]|(definitely|indirectly) lost: [1-9]' \
  "$CORVANE_VALGRIND_LOGS"/*.log 2>/dev/null || true)
for log in $failing; do
  echo "=== memcheck report: $log"
  cat "$log"
done
processes=$(ls "$CORVANE_VALGRIND_LOGS" | wc -l)
echo "memcheck: $processes processes checked in $(( $(date +%s) - start )) s;" \
  "$(echo "$failing" | grep -c . || true) with errors or leaks"
if [ -n "$failing" ] || [ "$status" -ne 0 ]; then exit 1; fi
