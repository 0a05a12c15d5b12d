#!/usr/bin/env bash
# mandoc -Tlint on every manual page: nothing to report. A cross-reference to
# a corvane page must name one of the package's pages; a page of another
# package (cron(8), less(1)) is looked for nowhere, since whether it is
# installed says nothing about these pages.
#   manpages_test.sh SOURCE_DIR
source "$(dirname "$0")/common.sh" "$1"
need mandoc makewhatis
pages=("$1"/man/*.[1-9])

manpath=$scratch/man
for page in "${pages[@]}"; do
  mkdir -p "$manpath/man${page##*.}"
  cp "$page" "$manpath/man${page##*.}/"
done
makewhatis "$manpath"

status=0
for page in "${pages[@]}"; do
  mandoc -Tlint -W style -M "$manpath" "$page" >"$scratch/lint.log" 2>&1 || true
  while IFS= read -r message; do
    if [[ $message =~ referenced\ manual\ not\ found:\ Xr\ ([^ ]+)\ ([0-9]) ]]; then
      [[ ${BASH_REMATCH[1]} == corvane* ]] || continue
    fi
    echo "$message"
    status=1
  done <"$scratch/lint.log"
done
[ $status -eq 0 ] || fail "mandoc -Tlint reports the above"
echo "mandoc -Tlint: ${#pages[@]} pages, nothing to report"
