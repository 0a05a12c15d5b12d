#!/bin/sh
# Runs one program under Valgrind's memcheck for tools/valgrind-tests.sh:
# the programs it starts are traced too, each process with a log of its own
# in CORVANE_VALGRIND_LOGS, except strace (memcheck cannot follow ptrace),
# mount (set-user-ID) and the browser. An error or a leak makes the process
# exit with status 86.
logs=${CORVANE_VALGRIND_LOGS:-${TMPDIR:-/tmp}/corvane-valgrind}
mkdir -p "$logs" 2>/dev/null
exec valgrind --tool=memcheck --trace-children=yes \
  --trace-children-skip='*/strace,*/mount,*/umount,*/chromium,*/chromium-browser,*/chrome' \
  --suppressions="$(dirname "$0")/valgrind.supp" \
  --leak-check=full --show-leak-kinds=definite,indirect \
  --errors-for-leak-kinds=definite,indirect --error-exitcode=86 \
  --num-callers=30 --log-file="$logs/%p.log" "$@"
