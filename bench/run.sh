#!/usr/bin/env bash
# The benchmark: Corvane's time over user files of growing size against the
# floor of reading the same file as often with dd, peak memory, the state
# census alone on its worst-case file, and allocations that must not grow
# with the number of users. Outside the test suite; see bench/README.md.
#
#   bench/run.sh [--repeat N] [--sizes "1000 100000 1000000"]
#   bench/run.sh --huge        a user file of more than 16,777,216 records
#
# Builds corvane and corvane-usergen in Release (in build-bench/, or
# $CORVANE_BENCH_BUILD), works in a temporary directory under $TMPDIR (the
# sizes above need about 2.2 GB there) and prints the results as Markdown.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${CORVANE_BENCH_BUILD:-$root/build-bench}
board=$root/examples/board

repeat=5
sizes="1000 100000 1000000"
huge=false
while [ $# -gt 0 ]; do
  case "$1" in
    --repeat) repeat=$2; shift 2 ;;
    --sizes) sizes=$2; shift 2 ;;
    --huge) huge=true; shift ;;
    *) echo "usage: bench/run.sh [--repeat N] [--sizes \"N ...\"] | --huge" >&2; exit 2 ;;
  esac
done

need() {
  if ! command -v "$1" >/dev/null; then
    echo "bench/run.sh needs $1 (Debian package: $2; apt-get install $2)" >&2
    exit 1
  fi
}
need dd coreutils
need /usr/bin/time time
need cmake cmake
need ninja ninja-build

# ---- build ----
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
if ! grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$build/CMakeCache.txt"; then
  echo "$build is not a Release build; set CORVANE_BENCH_BUILD to a new directory" >&2
  exit 1
fi
if ! log=$(ninja -C "$build" corvane corvane-usergen 2>&1); then
  printf '%s\n' "$log" >&2
  exit 1
fi
corvane=$build/src/corvane
usergen=$build/bench/corvane-usergen

# ---- helpers ----

# Seconds since some fixed moment, to the microsecond, without a process.
now() { echo "$EPOCHREALTIME"; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.6f", b - a }'; }

grouped() { echo "$1" | sed ':a; s/\B[0-9]\{3\}\>/,&/; ta'; }

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The commands of a script (after its four header lines) that walk the user
# file: every statistics command. The greeting's single read is not a walk.
walkingcommands() {
  tr -d '\r' <"$1" | awk 'NR > 4 {
    keyword = tolower($0); sub(/ .*/, "", keyword)
    if (keyword ~ /^(numusers|secsub|video|totalmin|totalcredits|bdaymonth|bdaytoday|statestat|multimail)$/) n++
  } END { print n + 0 }'
}

# Runs corvane in directory $1 on script $2; the run must end normally.
runcorvane() {
  if ! (cd "$1" && "$corvane" "$2" >/dev/null); then
    echo "corvane failed in $1 on $2" >&2
    exit 1
  fi
}

# One dd pass over the file per walking command: the floor.
floor() {
  local file=$1 passes=$2 i
  for ((i = 0; i < passes; i++)); do dd if="$file" of=/dev/null bs=1048 status=none; done
}

timecorvane() {
  local start end
  start=$(now); runcorvane "$1" "$2"; end=$(now)
  elapsed "$start" "$end"
}

timefloor() {
  local start end
  start=$(now); floor "$1" "$2"; end=$(now)
  elapsed "$start" "$end"
}

peakmemory() {  # KiB, the largest resident set of the run
  (cd "$1" && /usr/bin/time -f %M -o "$1/.peak" "$corvane" "$2" >/dev/null)
  cat "$1/.peak"
}

# The number in the bulletin's state-census sentence.
statecount() {
  LC_ALL=C sed -n 's/.*People from\x03S *\([0-9]*\) .*/\1/p; s/.*People from only \x03S1 .*/1/p' "$1"
}

machine() {
  echo "Machine: $(nproc) cores, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)," \
       "Linux $(uname -r); $(date -u +%Y-%m-%d)."
}

# A copy of the example board in directory $1 with a generated user file.
makeboard() {
  local dir=$1 records=$2
  mkdir -p "$dir"
  cp -R "$board/." "$dir/"
  "$usergen" "$records" "$dir/data/userfile.dat"
}

# A board whose script holds only statestat, over the worst-case user file.
makestateboard() {
  local dir=$1 records=$2
  mkdir -p "$dir/data"
  printf 'State census\r\ndata\\\r\nbulletin.txt\r\n(not used)\r\nstatestat\r\n' >"$dir/corvane.dat"
  "$usergen" --all-states "$records" "$dir/data/userfile.dat"
}

warm() { cat "$1" >/dev/null; }

work=$(mktemp -d "${TMPDIR:-/tmp}/corvane-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

# ---- the table ----
benchtable() {
  local walks
  walks=$(walkingcommands "$board/corvane.dat")
  echo "Script: examples/board/corvane.dat, $walks commands that walk the user file;" \
       "floor = $walks passes of dd bs=1048; median of $repeat warm runs each."
  echo
  echo "| records | user file | Corvane | floor ($walks × dd) | ratio | peak memory | statestat, worst case | 1 × dd | ratio | per record |"
  echo "|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|"
  local records
  for records in $sizes; do
    local dir=$work/board-$records file
    makeboard "$dir" "$records"
    file=$dir/data/userfile.dat
    warm "$file"
    runcorvane "$dir" corvane.dat
    local ours=() base=() i
    for ((i = 0; i < repeat; i++)); do
      ours+=("$(timecorvane "$dir" corvane.dat)")
      base+=("$(timefloor "$file" "$walks")")
    done
    local t_ours t_base ratio peak bytes
    t_ours=$(printf '%s\n' "${ours[@]}" | median)
    t_base=$(printf '%s\n' "${base[@]}" | median)
    ratio=$(awk -v a="$t_ours" -v b="$t_base" 'BEGIN { printf "%.2f", a / b }')
    peak=$(peakmemory "$dir" corvane.dat)
    bytes=$(stat -c %s "$file")
    rm -rf "$dir"

    local sdir=$work/states-$records sfile
    makestateboard "$sdir" "$records"
    sfile=$sdir/data/userfile.dat
    warm "$sfile"
    runcorvane "$sdir" corvane.dat
    local expected=$((records < 3423 ? records : 3423)) found
    found=$(statecount "$sdir/bulletin.txt")
    if [ "$found" != "$expected" ]; then
      echo "statestat counted '$found' states, not $expected" >&2
      exit 1
    fi
    local census=() single=()
    for ((i = 0; i < repeat; i++)); do
      census+=("$(timecorvane "$sdir" corvane.dat)")
      single+=("$(timefloor "$sfile" 1)")
    done
    local t_census t_single perrecord censusratio
    t_census=$(printf '%s\n' "${census[@]}" | median)
    t_single=$(printf '%s\n' "${single[@]}" | median)
    perrecord=$(awk -v t="$t_census" -v n="$records" 'BEGIN { printf "%.0f ns", t / n * 1e9 }')
    censusratio=$(awk -v a="$t_census" -v b="$t_single" 'BEGIN { printf "%.2f", a / b }')
    rm -rf "$sdir"

    printf '| %s | %s MB | %.3f s | %.3f s | %s | %s KiB | %.3f s | %.3f s | %s | %s |\n' \
      "$(grouped "$records")" "$(awk -v b="$bytes" 'BEGIN { printf "%.1f", b / 1e6 }')" \
      "$t_ours" "$t_base" "$ratio" "$peak" "$t_census" "$t_single" "$censusratio" "$perrecord"
  done
  echo
  machine
}

# ---- allocations: the same count for 1,000 and for 100,000 users ----
# Each walking command of the example script alone, then the whole script,
# counted by valgrind. bdaytoday writes a page line for each user born today
# (about one in 365); those lines are shown beside its counts.

# The allocations of one run of script $2 in board $1.
countallocations() {
  (cd "$1" && valgrind --log-file="$1/.valgrind" "$corvane" "$2" >/dev/null)
  sed -n 's/.*total heap usage: \([0-9,]*\) allocs.*/\1/p' "$1/.valgrind"
}

# How many birthday lines bdaytoday wrote to the bulletin in board $1.
birthdaylines() {
  local n
  n=$(LC_ALL=C grep -c 'has a birthday today' "$1/bulletin.txt" || true)
  if [ "$n" = 1 ]; then echo "1 birthday line"; else echo "$(grouped "$n") birthday lines"; fi
}

allocations() {
  if ! command -v valgrind >/dev/null; then
    echo "Allocations: not counted (valgrind is missing: apt-get install valgrind)."
    return
  fi
  local small=$work/allocs-1000 large=$work/allocs-100000
  makeboard "$small" 1000
  makeboard "$large" 100000
  local commands=()
  mapfile -t commands < <(tr -d '\r' <"$board/corvane.dat" | awk 'NR > 4 {
    keyword = tolower($0); sub(/ .*/, "", keyword)
    if (keyword ~ /^(numusers|secsub|video|totalmin|totalcredits|bdaymonth|bdaytoday|statestat|multimail)$/) print
  }')
  echo "| script (the example board's header, then) | allocations, 1,000 users | allocations, 100,000 users |"
  echo "|---|---:|---:|"
  local command dir cells
  for command in "${commands[@]}"; do
    cells=()
    for dir in "$small" "$large"; do
      { head -n 4 "$board/corvane.dat"; printf '%s\r\n' "$command"; } >"$dir/one.dat"
      local count
      count=$(countallocations "$dir" one.dat)
      case "$command" in
        bdaytoday*) count="$count ($(birthdaylines "$dir"))" ;;
      esac
      cells+=("$count")
    done
    echo "| $command | ${cells[0]} | ${cells[1]} |"
  done
  cells=()
  for dir in "$small" "$large"; do
    cells+=("$(countallocations "$dir" corvane.dat) ($(birthdaylines "$dir"))")
  done
  echo "| the whole script | ${cells[0]} | ${cells[1]} |"
  rm -rf "$small" "$large"
}

# ---- more than 16,777,216 records ----
# A sparse file of 16,800,000 zero records (17.6 GB, no disk space used).
# The record count is a single, 16,800,000 exactly; the walk counts records
# in whole numbers and ends after the last one. The counts are singles:
# counting up stops at 16,777,216, where adding 1 rounds back, and
# numusers' count down from 16,800,000 never moves (16,799,999 rounds back
# to 16,800,000, ties to even), although every slot has level 0.
hugeexpected=(
  "There are 1.68E+07 users on this BBS"
  "There aren't any subscribers to this BBS!!"
  " 1.677722E+07 user(s) use ASCII on this BBS"
  " 0 user(s) use VGA Graphics on this BBS"
  "The total time online for all users is 0 minute(s)"
  "People from only 1 state call this BBS."
)

hugerun() {
  local records=16800000
  local dir=${CORVANE_BENCH_HUGE_DIR:-}
  if [ -z "$dir" ]; then
    # tmpfs reads a hole without keeping a page for it.
    if [ -d /dev/shm ] && [ -w /dev/shm ]; then dir=/dev/shm; else dir=${TMPDIR:-/tmp}; fi
  fi
  dir=$(mktemp -d "$dir/corvane-huge.XXXXXX")
  hugedir=$dir
  trap 'rm -rf "$work" "$hugedir"' EXIT
  cp -R "$board/." "$dir/"
  truncate -s $((records * 1048)) "$dir/data/userfile.dat"
  local walks start end t_ours t_dd
  walks=$(walkingcommands "$board/corvane.dat")
  start=$(now)
  if ! (cd "$dir" && /usr/bin/time -f %M -o "$dir/.peak" "$corvane" >/dev/null); then
    echo "corvane failed on the huge board" >&2
    exit 1
  fi
  end=$(now)
  t_ours=$(elapsed "$start" "$end")
  start=$(now); floor "$dir/data/userfile.dat" 1; end=$(now)
  t_dd=$(elapsed "$start" "$end")
  echo "User file: $(grouped "$records") records, $(stat -c %s "$dir/data/userfile.dat") bytes, sparse (zeros)."
  printf 'Corvane, whole example script (%s walks), one run: %.1f s, peak memory %s KiB; one dd pass: %.1f s.\n' \
    "$walks" "$t_ours" "$(cat "$dir/.peak")" "$t_dd"
  echo "Bulletin body (colour codes left out):"
  LC_ALL=C sed 's/\x03.//g' "$dir/bulletin.txt" | tr -d '\r' | iconv -f CP437 -t UTF-8 |
    grep -E 'users|subscribers|minute|credits|birthday|state|BBS' | sed 's/^/    /'
  echo "Mail list: $(($(wc -l <"$dir/data/mm1.5"))) line(s)."
  machine
  local line
  for line in "${hugeexpected[@]}"; do
    if ! LC_ALL=C sed 's/\x03.//g' "$dir/bulletin.txt" | grep -qF "$line"; then
      echo "the bulletin lacks: $line" >&2
      exit 1
    fi
  done
  echo "The bulletin holds the ${#hugeexpected[@]} lines that single-precision counting gives."
}

if $huge; then
  hugerun
else
  benchtable
  echo
  allocations
fi
