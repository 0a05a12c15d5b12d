#!/usr/bin/env bash
# A call added to the host table that the dry host does not decide does not
# build: the table's header copied with one more pure virtual call, and the
# forwarding table's with its forwarding, a dry host made over them fails to
# compile as abstract (the forwarding table builds); over the tables as they
# are, the same file compiles.
#
#   undecided_test.sh COMPILER SOURCE-DIRECTORY WORK-DIRECTORY
set -u
compiler=$1 source=$2 work=$3
probe=$source/tests/host/undecided/probe.cpp
rm -rf "$work" && mkdir -p "$work/host" || exit 1

if ! "$compiler" -std=c++20 -fsyntax-only -I"$source/src" "$probe"; then
  echo "the dry host does not build over the table as it is" >&2
  exit 1
fi
sed 's|^  virtual bool signalheld() = 0;$|&\n  virtual void undecided() = 0;|' \
  "$source/src/host/system.h" >"$work/host/system.h"
last='  bool signalheld() override { return inner_.signalheld(); }'
sed "s|^$last\$|&\\n  void undecided() override { inner_.undecided(); }|" \
  "$source/src/host/forwarding.h" >"$work/host/forwarding.h"
if ! grep -q 'undecided' "$work/host/system.h" || ! grep -q 'undecided' "$work/host/forwarding.h"
then
  echo "the table's last call is not where this test adds one" >&2
  exit 1
fi
if out=$("$compiler" -std=c++20 -fsyntax-only -I"$work" -I"$source/src" "$probe" 2>&1); then
  echo "the dry host built with a call of the table it does not decide" >&2
  exit 1
fi
if ! grep -q 'abstract' <<<"$out" || ! grep -q 'DrySystem' <<<"$out" ||
  grep -q 'ForwardingSystem.*abstract' <<<"$out"; then
  echo "the dry host failed to build for another reason:" >&2
  echo "$out" >&2
  exit 1
fi
