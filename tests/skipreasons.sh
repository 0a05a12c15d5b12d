#!/bin/sh
# Run by ctest after the tests: lists each test that skipped itself with the
# reason it gave, which ctest's own report leaves out ("***Skipped").
# Reads the run's log in the given directory (Testing/Temporary of the build
# directory): ctest writes it under a temporary name until after this
# script, so the newest of the logs is the run's. Always succeeds, so that it
# never changes the outcome of the run.
#
#   skipreasons.sh DIRECTORY
cd "$1" 2>/dev/null || exit 0
log=$(ls -t LastTest.log.tmp LastTest.log LastTest_*.log.tmp LastTest_*.log 2>/dev/null | head -n 1)
[ -n "$log" ] || exit 0
awk '
  /^[0-9]+\/[0-9]+ Test: / { name = substr($0, index($0, ": ") + 2); reason = ""; last = ""
                             skipped = 0; grab = 0; output = 0; next }
  /^Output:$/ { output = 1; next }
  /^<end of output>$/ { output = 0; next }
  output && /: Skipped$/ { skipped = 1; grab = 1; next }
  output && grab && /^\[  SKIPPED \]/ { grab = 0; next }
  output && grab { reason = reason (reason == "" ? "" : " ") $0; next }
  output && !/^-+$/ && NF > 0 { last = $0; next }
  /^Skip regular expression found in output/ {
    if (!skipped) reason = last
    if (reason == "") reason = "(no reason given)"
    lines[++count] = "  " name ": " reason
  }
  END {
    if (count == 0) exit 0
    print ""
    print "Skipped, and why:"
    for (i = 1; i <= count; ++i) print lines[i]
  }
' "$log"
exit 0
