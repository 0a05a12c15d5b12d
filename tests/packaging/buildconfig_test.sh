#!/usr/bin/env bash
# A build from source as a user makes it on another machine: a compiler that
# warns about more (here -Wpadded -Wsign-conversion, which fire), no GoogleTest
# and no libansilove. Configuring succeeds with one message that the tests are
# left out and one that corvane-view has no pictures, and the three programs
# build despite the warnings, since warnings are errors only when
# CORVANE_WERROR=ON is asked for; corvane-view --png then says plainly that
# this build cannot draw.
#   buildconfig_test.sh BUILD_DIR SOURCE_DIR [CXX_COMPILER]
source "$(dirname "$0")/common.sh" "$1"
source=$2
compiler=${3:-c++}
need cmake ninja
unset CORVANE_WERROR  # the default, as a user gets it

tree=$scratch/build
logged "$scratch/configure.log" "configuring without GoogleTest failed" \
  cmake -S "$source" -B "$tree" -G Ninja -DCMAKE_CXX_COMPILER="$compiler" \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="-Wpadded -Wsign-conversion" \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_Ansilove=ON
grep -q 'GoogleTest not found: the tests are not built' "$scratch/configure.log" ||
  { cat "$scratch/configure.log"; fail "no message that the tests are left out"; }
grep -q 'corvane-view is built without PNG support' "$scratch/configure.log" ||
  { cat "$scratch/configure.log"; fail "no message that corvane-view has no pictures"; }
[ ! -e "$tree/tests" ] || fail "the tests were configured without GoogleTest"

logged "$scratch/build.log" "the programs did not build with extra warnings" \
  cmake --build "$tree" --target corvane corvane-users corvane-view
"$tree/src/corvane" --version >/dev/null || fail "the built corvane does not run"
viewer=$tree/src/view/corvane-view
"$viewer" --help | grep -q -- '--png' || fail "corvane-view --help does not list --png"
printf 'x\r\n' >"$scratch/b.bul"
status=0
"$viewer" --png "$scratch/b.bul" -o "$scratch/b.png" 2>"$scratch/png.err" || status=$?
[ "$status" -eq 1 ] || fail "corvane-view --png without libansilove exits $status, not 1"
grep -q '^corvane-view: this build has no PNG support' "$scratch/png.err" ||
  fail "corvane-view --png without libansilove says: $(cat "$scratch/png.err")"
[ ! -e "$scratch/b.png" ] || fail "corvane-view --png without libansilove wrote a file"
"$viewer" --ans "$scratch/b.bul" -o "$scratch/b.ans" || fail "corvane-view --ans without libansilove"
warnings=$(grep -c 'warning:' "$scratch/build.log" || true)
[ "$warnings" -gt 0 ] || fail "the extra warning flags raised no warning, so the test shows nothing"
echo "without GoogleTest, without libansilove and with $warnings warnings: the programs build"
