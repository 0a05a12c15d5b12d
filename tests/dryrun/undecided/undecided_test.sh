#!/usr/bin/env bash
# A call added to an interface of the host that the dry host does not decide
# does not build: for each interface, its header copied with one more pure
# virtual call (and the forwarding file's or file system's with its
# forwarding, where there is one), a dry host made over them fails to
# compile as abstract, in the part of the dry host for that interface, while
# the forwarding builds; over the interfaces as they are, the same file
# compiles.
#
#   undecided_test.sh COMPILER SOURCE-DIRECTORY WORK-DIRECTORY
set -u
compiler=$1 source=$2 work=$3
probe=$source/tests/dryrun/undecided/probe.cpp
rm -rf "$work" && mkdir -p "$work" || exit 1

if ! "$compiler" -std=c++20 -fsyntax-only -I"$source/src" "$probe"; then
  echo "the dry host does not build over the interfaces as they are" >&2
  exit 1
fi

# header|the dry host's part|its last call|the forwarding's last call|the call forwarded
cases='file.h|DryFile|  virtual bool close(int\& error) = 0;|  bool close(int\& error) override { return inner_->close(error); }|  void undecided() override { inner_->undecided(); }
filesystem.h|DryFileSystem|  virtual void forgetleftover(int note) = 0;|  void forgetleftover(int note) override { inner_.forgetleftover(note); }|  void undecided() override { inner_.undecided(); }
locks.h|DryLocks|  virtual bool processalive(long pid) = 0;||
console.h|DryConsole|  virtual void readkey() = 0;||
surroundings.h|DrySurroundings|  virtual bool signalheld() = 0;||'

failed=0
while IFS='|' read -r header part last forwardedlast forwarded; do
  copy=$work/$header
  mkdir -p "$copy/host"
  sed "s|^$last\$|&\\n  virtual void undecided() = 0;|" \
    "$source/src/host/$header" >"$copy/host/$header"
  if ! grep -q 'undecided' "$copy/host/$header"; then
    echo "$header: its last call is not where this test adds one" >&2
    failed=1
    continue
  fi
  if [ -n "$forwardedlast" ]; then
    sed "s|^$forwardedlast\$|&\\n$forwarded|" \
      "$source/src/host/forwarding.h" >"$copy/host/forwarding.h"
    if ! grep -q 'undecided' "$copy/host/forwarding.h"; then
      echo "$header: the forwarding's last call is not where this test adds one" >&2
      failed=1
      continue
    fi
  fi
  if out=$("$compiler" -std=c++20 -fsyntax-only -I"$copy" -I"$source/src" "$probe" 2>&1); then
    echo "$header: the dry host built with a call it does not decide" >&2
    failed=1
    continue
  fi
  if ! grep -q "abstract.*\b$part\b\|\b$part\b.*abstract" <<<"$out" ||
    grep -q 'Forwarding[A-Za-z]*.*abstract\|abstract.*Forwarding' <<<"$out"; then
    echo "$header: the dry host failed to build for another reason:" >&2
    echo "$out" >&2
    failed=1
  fi
done <<<"$cases"
exit $failed
