#!/usr/bin/env bash
# Runs Corvane on the example board and shows the bulletin it writes.
#
#   examples/run-example.sh [--codes]
#
# Builds corvane and corvane-users if needed (in build/, or $CORVANE_BUILD),
# copies the example board to a temporary directory, makes its user file from
# users.txt, runs corvane there and shows the bulletin with its code-page-437
# characters turned into UTF-8. The colour codes (byte 03 and a code letter)
# are left out, so the frame lines up; with --codes they are shown as ^C.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${CORVANE_BUILD:-$root/build}

showcodes=false
if [ "${1:-}" = "--codes" ]; then showcodes=true; fi

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja >/dev/null
fi
if ! log=$(cmake --build "$build" --target corvane corvane-users 2>&1); then
  printf '%s\n' "$log" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -R "$here/board/." "$work/"
"$build/src/usertable/corvane-users" make "$work/users.txt" "$work/data/userfile.dat"

status=0
(cd "$work" && "$build/src/corvane") || status=$?

shown() {
  if $showcodes; then
    LC_ALL=C sed 's/\x03/^C/g' "$1" | iconv -f CP437 -t UTF-8
  else
    LC_ALL=C sed 's/\x03.//g' "$1" | iconv -f CP437 -t UTF-8
  fi
}

if [ -f "$work/bulletin.txt" ]; then
  echo "---- bulletin.txt ----"
  shown "$work/bulletin.txt" | tr -d '\r'
fi
for list in "$work"/data/mm1.*; do
  [ -f "$list" ] || continue
  echo "---- data/$(basename "$list") (mail list) ----"
  lines=$(wc -l <"$list")
  tr -d '\r' <"$list" | head -n 4
  if [ "$lines" -gt 4 ]; then echo "... ($lines lines in all)"; fi
done
exit "$status"
