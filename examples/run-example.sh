#!/usr/bin/env bash
# Runs Corvane on the example board and shows the bulletin it writes.
#
#   examples/run-example.sh [--plain]
#
# Builds corvane, corvane-users and corvane-view if needed (in build/, or
# $CORVANE_BUILD), copies the example board to a temporary directory, makes
# its user file from users.txt, runs corvane there and shows the bulletin
# with corvane-view: in colour on a terminal, as plain UTF-8 text otherwise
# or with --plain. The head of the mail list that the script writes follows.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${CORVANE_BUILD:-$root/build}

view=(--plain)
if [ -t 1 ] && [ "${1:-}" != "--plain" ]; then view=(); fi

if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
  cmake -S "$root" -B "$build" -G Ninja >/dev/null
fi
if ! log=$(cmake --build "$build" --target corvane corvane-users corvane-view 2>&1); then
  printf '%s\n' "$log" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -R "$here/board/." "$work/"
"$build/src/usertable/corvane-users" make "$work/users.txt" "$work/data/userfile.dat"

status=0
(cd "$work" && "$build/src/corvane") || status=$?

if [ -f "$work/bulletin.txt" ]; then
  echo "---- bulletin.txt ----"
  "$build/src/view/corvane-view" "${view[@]}" "$work/bulletin.txt"
fi
for list in "$work"/data/mm1.*; do
  [ -f "$list" ] || continue
  echo "---- data/$(basename "$list") (mail list, first lines) ----"
  head -n 4 "$list" | tr -d '\r'
  echo "... ($(wc -l <"$list") lines in all)"
done
exit "$status"
