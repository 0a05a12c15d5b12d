#!/bin/sh
# Runs one program under Valgrind's memcheck for tools/valgrind-tests.sh:
# the programs it starts are traced too, each process with a log of its own
# in CORVANE_VALGRIND_LOGS. An error or a leak makes a process exit with
# status 86. Not traced (nor what they start): strace (memcheck cannot
# follow ptrace), mount (set-user-ID), setpriv (after it changes the user,
# the program it starts cannot reopen its process's log), date (a leak of
# its own, run to check the faked clock), cp (a leak of its own, copying
# files out of a private mount), yes (a leak of its own, the endless input of
# a test), iconv (a leak of its own, run to follow a hint that recodes a
# file), nm (the dynamic loader's string compare, as nm loads its plugin,
# reads past a string in memcheck's eyes; run to read the objects' symbols),
# man (its formatters leak, run to render the manual pages) and the browser.
# CORVANE_UNDER_VALGRIND tells the tests, which skip what memcheck changes
# (it keeps descriptors of its own and raises a lowered descriptor limit).
logs=${CORVANE_VALGRIND_LOGS:-${TMPDIR:-/tmp}/corvane-valgrind}
mkdir -p "$logs" 2>/dev/null
export CORVANE_UNDER_VALGRIND=1
exec valgrind --tool=memcheck --trace-children=yes \
  --trace-children-skip='*/cp,*/yes,*/strace,*/mount,*/umount,*/setpriv,*/date,*/iconv,*/nm,*/man,*/chromium,*/chromium-browser,*/chrome' \
  --suppressions="$(dirname "$0")/valgrind.supp" \
  --leak-check=full --show-leak-kinds=definite,indirect \
  --errors-for-leak-kinds=definite,indirect --error-exitcode=86 \
  --num-callers=30 --log-file="$logs/%p.log" "$@"
