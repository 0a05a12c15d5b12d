#!/usr/bin/env bash
# The benchmark: Corvane's time over user files of growing size against the
# floor program (bench/floor.cpp: only the system calls that the run must
# make) and against dd, per walking command and for the whole example
# script; peak memory; the state census alone on its worst-case file;
# allocations that must not grow with the number of users; instructions per
# record under callgrind; the system calls of addfile; the viewer's memory;
# corvane-view --ans and --png beside the ansilove tool.
# Outside the test suite; see bench/README.md.
#
#   bench/run.sh [--repeat N] [--sizes "1000 100000 1000000"]   everything below
#   bench/run.sh --times        the time tables alone
#   bench/run.sh --allocations  allocations per command (valgrind)
#   bench/run.sh --callgrind    instructions per record per walk (valgrind)
#   bench/run.sh --addfile      system calls per addfile (strace)
#   bench/run.sh --viewer       corvane-view --html peak memory
#   bench/run.sh --check        --check beside a run: time and peak memory
#   bench/run.sh --art          corvane-view --ans and --png beside ansilove
#   bench/run.sh --huge         a user file of more than 16,777,216 records
#   bench/run.sh --boards       each board family's walk (--board) beside the floor
#
# Builds corvane, corvane-view, corvane-usergen and corvane-floor in Release
# (in build-bench/, or $CORVANE_BENCH_BUILD), works in a temporary directory
# under $TMPDIR (the sizes above need about 2.2 GB there) and prints the
# results as Markdown.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${CORVANE_BENCH_BUILD:-$root/build-bench}
board=$root/examples/board

repeat=5
sizes="1000 100000 1000000"
parts=()
while [ $# -gt 0 ]; do
  case "$1" in
    --repeat) repeat=$2; shift 2 ;;
    --sizes) sizes=$2; shift 2 ;;
    --times | --allocations | --callgrind | --addfile | --viewer | --check | --art | --boards | --huge) parts+=("${1#--}"); shift ;;
    *) echo "usage: bench/run.sh [--repeat N] [--sizes \"N ...\"] [--times] [--allocations] [--callgrind] [--addfile] [--viewer] [--check] [--art] [--boards] | --huge" >&2
       exit 2 ;;
  esac
done
if [ ${#parts[@]} -eq 0 ]; then parts=(times allocations callgrind addfile viewer check art boards); fi
wanted() { [[ " ${parts[*]} " == *" $1 "* ]]; }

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
if wanted allocations || wanted callgrind; then need valgrind valgrind; fi
if wanted callgrind; then need callgrind_annotate valgrind; fi
if wanted addfile; then need strace strace; fi
if wanted art; then need ansilove ansilove; fi

# ---- build ----
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
if ! grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$build/CMakeCache.txt"; then
  echo "$build is not a Release build; set CORVANE_BENCH_BUILD to a new directory" >&2
  exit 1
fi
if ! log=$(ninja -C "$build" corvane corvane-view corvane-usergen corvane-floor corvane-boardgen 2>&1); then
  printf '%s\n' "$log" >&2
  exit 1
fi
corvane=$build/src/corvane
viewer=$build/src/view/corvane-view
usergen=$build/bench/corvane-usergen
floorprogram=$build/bench/corvane-floor
boardgen=$build/bench/corvane-boardgen

# ---- helpers ----

elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.6f", b - a }'; }

# The seconds that the command $@ takes, to the microsecond: the clock is
# bash's own ($EPOCHREALTIME), read without a process before and after.
timed() {
  local start=$EPOCHREALTIME
  "$@"
  elapsed "$start" "$EPOCHREALTIME"
}

grouped() { echo "$1" | sed ':a; s/\B[0-9]\{3\}\>/,&/; ta'; }

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# The keywords of the commands that walk the user file: every statistics
# command. The greeting's single read is not a walk.
walkingkeywords='^(numusers|secsub|video|totalmin|totalcredits|bdaymonth|bdaytoday|statestat|multimail)$'

# The walking command lines of a script (after its four header lines).
walkinglines() {
  tr -d '\r' <"$1" | awk -v pattern="$walkingkeywords" 'NR > 4 {
    keyword = tolower($0); sub(/ .*/, "", keyword)
    if (keyword ~ pattern) print
  }'
}

walkingcommands() { walkinglines "$1" | wc -l; }

# Header line $2 of script $1, as a host name (backslashes become slashes).
headerline() { tr -d '\r' <"$1" | sed -n "$2{s|\\\\|/|g;p}"; }

# A script of the example board's four header lines and command $2, in $1.
onecommand() {
  { head -n 4 "$board/corvane.dat"; printf '%s\r\n' "$2"; } >"$1"
}

# Runs corvane in directory $1 on script $2; the run must end normally.
runcorvane() {
  if ! (cd "$1" && "$corvane" "$2" >/dev/null); then
    echo "corvane failed in $1 on $2" >&2
    exit 1
  fi
}

# The number in the bulletin's state-census sentence.
statecount() {
  LC_ALL=C sed -n 's/.*People from\x03S *\([0-9]*\) .*/\1/p; s/.*People from only \x03S1 .*/1/p' "$1"
}

# The floor program's options for script $2 in board $1, from what the run
# of Corvane just made there: the bulletin's and the mail list's sizes and
# the census's number of codes.
floorplan() {
  local dir=$1 script=$2 bulletin maillist line number
  bulletin=$dir/$(headerline "$dir/$script" 3)
  local plan
  plan="--bulletin $(stat -c %s "$bulletin")"
  line=$(tr -d '\r' <"$dir/$script" | awk 'NR > 4 && tolower($1) == "multimail" { print; exit }')
  if [ -n "$line" ]; then
    number=$(echo "$line" | awk '{ print substr($2, 1, 3) }')
    maillist=$dir/$(headerline "$dir/$script" 2)mm1.$number
    plan="$plan --maillist $(stat -c %s "$maillist")"
  fi
  if walkinglines "$dir/$script" | grep -qi '^statestat'; then
    plan="$plan --states $(statecount "$bulletin")"
  fi
  echo "$plan"
}

# One dd pass over the file per walking command.
ddpasses() {
  local file=$1 passes=$2 i
  for ((i = 0; i < passes; i++)); do dd if="$file" of=/dev/null bs=1048 status=none; done
}

timecorvane() { timed runcorvane "$1" "$2"; }

# Runs the floor in board $1 on script $2 with the options that follow.
runfloor() {
  local dir=$1 script=$2
  shift 2
  (cd "$dir" && "$floorprogram" "$@" "$script" >/dev/null)
}

timefloor() {  # board, script, the floor's options
  local options
  read -r -a options <<<"$3"
  timed runfloor "$1" "$2" "${options[@]}"
}

timedd() { timed ddpasses "$1" "$2"; }

peakmemory() {  # KiB, the largest resident set of the run
  (cd "$1" && /usr/bin/time -f %M -o "$1/.peak" "$corvane" "$2" >/dev/null)
  cat "$1/.peak"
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

# ---- the time tables ----

# The runs of each time at a size of $1 records: $repeat from 1,000,000
# records up, more below, up to 5 times as many, where runs are short and
# a moment's load on the machine weighs more.
runsfor() {
  local times=$((1000000 / $1))
  if [ "$times" -lt 1 ]; then times=1; fi
  if [ "$times" -gt 5 ]; then times=5; fi
  echo $((repeat * times))
}
runs=$repeat

# Times script $2 in board $1 (file $3, $4 dd passes) $runs times, Corvane,
# the floor and dd in turn, and prints the medians: Corvane, floor, dd.
# Corvane and the floor change places at every round: whichever of the two
# ran first in every round was measured about 4 % slower at 100,000 records.
interleaved() {
  local dir=$1 script=$2 file=$3 passes=$4 plan i
  runcorvane "$dir" "$script"
  plan=$(floorplan "$dir" "$script")
  local ours=() floors=() dds=()
  for ((i = 0; i < runs; i++)); do
    if ((i % 2 == 0)); then
      ours+=("$(timecorvane "$dir" "$script")")
      floors+=("$(timefloor "$dir" "$script" "$plan")")
    else
      floors+=("$(timefloor "$dir" "$script" "$plan")")
      ours+=("$(timecorvane "$dir" "$script")")
    fi
    dds+=("$(timedd "$file" "$passes")")
  done
  echo "$(printf '%s\n' "${ours[@]}" | median) $(printf '%s\n' "${floors[@]}" | median)" \
       "$(printf '%s\n' "${dds[@]}" | median)"
}

timerow() {  # records, label, Corvane, floor, dd, dd passes
  printf '| %s | %s | %.3f s | %.3f s | %s | %.3f s (%s×) | %s |\n' "$(grouped "$1")" "$2" \
    "$3" "$4" "$(ratio "$3" "$4")" "$5" "$6" "$(ratio "$3" "$5")"
}

benchtable() {
  local walks commands=()
  walks=$(walkingcommands "$board/corvane.dat")
  mapfile -t commands < <(walkinglines "$board/corvane.dat")
  echo "Script: examples/board/corvane.dat ($walks commands that walk the user file), and each of"
  echo "those commands alone after the script's header; floor = corvane-floor, the system calls"
  echo "the run must make; dd = one dd bs=1048 pass per walk. Median of $repeat warm runs each"
  echo "from 1,000,000 records up, and of more below, up to $(runsfor 1) (shorter runs vary more);"
  echo "Corvane, floor and dd taken in turn, Corvane and the floor changing places at every round."
  echo
  echo "| records | script | Corvane | floor | Corvane / floor | dd | Corvane / dd |"
  echo "|---:|---|---:|---:|---:|---:|---:|"
  local records memory=() census=()
  for records in $sizes; do
    local dir=$work/board-$records file command times
    runs=$(runsfor "$records")
    makeboard "$dir" "$records"
    file=$dir/data/userfile.dat
    warm "$file"
    for command in "${commands[@]}"; do
      onecommand "$dir/one.dat" "$command"
      read -r -a times <<<"$(interleaved "$dir" one.dat "$file" 1)"
      timerow "$records" "$command" "${times[@]}" 1
    done
    read -r -a times <<<"$(interleaved "$dir" corvane.dat "$file" "$walks")"
    timerow "$records" "**the whole script**" "${times[@]}" "$walks"
    memory+=("$records $(stat -c %s "$file") $(peakmemory "$dir" corvane.dat)")
    rm -rf "$dir"
    census+=("$(censusrow "$records")")
  done
  echo
  echo "| records | user file | peak memory, whole script | statestat, worst case | floor | Corvane / floor | 1 × dd | Corvane / dd | per record |"
  echo "|---:|---:|---:|---:|---:|---:|---:|---:|---:|"
  local index fields
  for index in "${!memory[@]}"; do
    read -r -a fields <<<"${memory[$index]}"
    printf '| %s | %s MB | %s KiB | %s |\n' "$(grouped "${fields[0]}")" \
      "$(awk -v b="${fields[1]}" 'BEGIN { printf "%.1f", b / 1e6 }')" "${fields[2]}" "${census[$index]}"
  done
  echo
  machine
}

# The state census alone over the worst-case file: its cells of the table.
censusrow() {
  local records=$1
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
  local times
  read -r -a times <<<"$(interleaved "$sdir" corvane.dat "$sfile" 1)"
  rm -rf "$sdir"
  printf '%.3f s | %.3f s | %s | %.3f s | %s | %s' "${times[0]}" "${times[1]}" \
    "$(ratio "${times[0]}" "${times[1]}")" "${times[2]}" "$(ratio "${times[0]}" "${times[2]}")" \
    "$(awk -v t="${times[0]}" -v n="$records" 'BEGIN { printf "%.0f ns", t / n * 1e9 }')"
}

# ---- the check beside a run ----
# corvane --check makes the run on the dry host: it reads what the run reads,
# so it costs about a run; its memory grows with what the run writes.

# Runs the check in directory $1 on script $2; it may find something (1).
runcheck() {
  local status=0
  (cd "$1" && "$corvane" --check "$2" >/dev/null) || status=$?
  if [ "$status" -gt 1 ]; then
    echo "corvane --check failed in $1 on $2" >&2
    exit 1
  fi
}

timecheck() { timed runcheck "$1" "$2"; }

checkpeak() {  # KiB, the largest resident set of the check
  (cd "$1" && /usr/bin/time -f %M -o "$1/.peak" "$corvane" --check "$2" >/dev/null || true)
  cat "$1/.peak"
}

checktable() {
  echo "The whole example script, a run and --check taken in turn, changing places at every"
  echo "round; the median of $repeat warm runs from 1,000,000 records up, of more below."
  echo
  echo "| records | run | --check | --check / run | run, peak memory | --check, peak memory |"
  echo "|---:|---:|---:|---:|---:|---:|"
  local records
  for records in $sizes; do
    local dir=$work/check-$records i ours=() checks=()
    runs=$(runsfor "$records")
    makeboard "$dir" "$records"
    warm "$dir/data/userfile.dat"
    runcorvane "$dir" corvane.dat
    for ((i = 0; i < runs; i++)); do
      if ((i % 2 == 0)); then
        ours+=("$(timecorvane "$dir" corvane.dat)")
        checks+=("$(timecheck "$dir" corvane.dat)")
      else
        checks+=("$(timecheck "$dir" corvane.dat)")
        ours+=("$(timecorvane "$dir" corvane.dat)")
      fi
    done
    local run check
    run=$(printf '%s\n' "${ours[@]}" | median)
    check=$(printf '%s\n' "${checks[@]}" | median)
    printf '| %s | %.3f s | %.3f s | %s | %s KiB | %s KiB |\n' "$(grouped "$records")" "$run" \
      "$check" "$(ratio "$check" "$run")" "$(peakmemory "$dir" corvane.dat)" \
      "$(checkpeak "$dir" corvane.dat)"
    rm -rf "$dir"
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
  mapfile -t commands < <(walkinglines "$board/corvane.dat")
  echo "| script (the example board's header, then) | allocations, 1,000 users | allocations, 100,000 users |"
  echo "|---|---:|---:|"
  local command dir cells
  for command in "${commands[@]}"; do
    cells=()
    for dir in "$small" "$large"; do
      onecommand "$dir/one.dat" "$command"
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

# ---- instructions per record ----
# Each walking command alone under callgrind, over 1,000 and 11,000 users:
# the difference, over the 10,000 records between, is the cost of one
# record in one walk, start-up and page left out. The floor program's walk
# beside it; the share of the record reads' one call (the open file's read
# in the host layer and the C library's pread) where the symbol is there to
# be found.

callgrindsmall=1000
callgrindlarge=11000

# Instructions of one run in directory $1 of program and arguments $3...,
# written to profile $2.
instructions() {
  local dir=$1 profile=$2
  shift 2
  (cd "$dir" && valgrind --tool=callgrind --callgrind-out-file="$profile" "$@" >/dev/null 2>"$profile.log")
  sed -n 's/^summary: //p' "$profile"
}

# The record reads' call in profile $1: the real open file's read, inclusive
# instructions, pread's with them (empty when the symbol is inlined or
# renamed). The reader's checks around it are inline in each walk.
readinstructions() {
  callgrind_annotate --inclusive=yes --threshold=100 "$1" 2>/dev/null |
    awk '!found && /corvane::host::RealFile::read\(/ && $1 !~ /^[<>*]/ { gsub(/,/, "", $1); print $1; found = 1 }'
}

perrecord() {  # instructions at the small and the large size, walks
  if [ -z "$1" ] || [ -z "$2" ]; then echo "–"; return; fi
  awk -v a="$1" -v b="$2" -v n=$((callgrindlarge - callgrindsmall)) -v w="$3" \
    'BEGIN { printf "%.0f", (b - a) / n / w }'
}

callgrindtable() {
  local small=$work/callgrind-$callgrindsmall large=$work/callgrind-$callgrindlarge
  makeboard "$small" "$callgrindsmall"
  makeboard "$large" "$callgrindlarge"
  local commands=()
  mapfile -t commands < <(walkinglines "$board/corvane.dat")
  commands+=("")
  echo "Instructions per record per walk (callgrind), from runs over $(grouped "$callgrindsmall")" \
       "and $(grouped "$callgrindlarge") users:"
  echo
  echo "| script (the example board's header, then) | Corvane | of which the read call | floor |"
  echo "|---|---:|---:|---:|"
  local command dir script walks
  for command in "${commands[@]}"; do
    local ours=() reads=() floors=()
    for dir in "$small" "$large"; do
      script=one.dat
      if [ -z "$command" ]; then script=corvane.dat; else onecommand "$dir/one.dat" "$command"; fi
      ours+=("$(instructions "$dir" "$dir/corvane.cg" "$corvane" "$script")")
      reads+=("$(readinstructions "$dir/corvane.cg")")
      local plan  # from the files of the run just counted
      read -r -a plan <<<"$(floorplan "$dir" "$script")"
      floors+=("$(instructions "$dir" "$dir/floor.cg" "$floorprogram" "${plan[@]}" "$script")")
    done
    walks=$(walkingcommands "$small/$script")
    echo "| ${command:-**the whole script**, per walk} | $(perrecord "${ours[@]}" "$walks")" \
         "| $(perrecord "${reads[@]}" "$walks") | $(perrecord "${floors[@]}" "$walks") |"
  done
  rm -rf "$small" "$large"
}

# ---- system calls per addfile ----
# A script of 1,000 addfile lines naming one existing one-line file in its
# exact case, against the same script without them, under strace -c.

# "NAME CALLS" for each system call of the run of script $2 in board $1,
# sorted by name. The runs are made one after the other (two at once in one
# board would take turns at its lock), each with its own count.
systemcalls() {
  (cd "$1" && strace -f -c -o "$1/.strace-$2" "$corvane" "$2" >/dev/null)
  awk '$NF != "total" && $4 ~ /^[0-9]+$/ { print $NF, $4 }' "$1/.strace-$2" | sort
}

addfiletable() {
  local dir=$work/addfile lines=1000 i
  mkdir -p "$dir/data"
  "$usergen" 1 "$dir/data/userfile.dat"
  printf 'News of the day\r\n' >"$dir/news.txt"
  head -n 4 "$board/corvane.dat" >"$dir/none.dat"
  { cat "$dir/none.dat"; for ((i = 0; i < lines; i++)); do printf 'addfile news.txt\r\n'; done; } >"$dir/many.dat"
  local depth
  depth=$(echo "$dir" | tr -s / '\n' | grep -c .)
  echo "System calls per addfile (strace -f -c): a script of $(grouped "$lines") lines" \
       "'addfile news.txt' (one line of text, named in its exact case) less the same script" \
       "without them, run in a directory $depth components below the root."
  echo
  echo "| system call | per addfile |"
  echo "|---|---:|"
  systemcalls "$dir" none.dat >"$dir/.calls-none"
  systemcalls "$dir" many.dat >"$dir/.calls-many"
  join -a 2 -e 0 -o 0,1.2,2.2 "$dir/.calls-none" "$dir/.calls-many" |
    awk -v n="$lines" '{ d = ($3 - $2) / n; if (d >= 0.005) { printf "| %s | %.2f |\n", $1, d; t += d } }
                       END { printf "| **all** | **%.2f** |\n", t }'
  rm -rf "$dir"
}

# ---- the viewer's memory ----
# corvane-view --html over bulletins of about 1 MB and 30 MB, made by
# addfile of a long text.

# A bulletin of about $2 bytes in board $1; prints its path.
makebulletin() {
  local dir=$1 bytes=$2 lines
  mkdir -p "$dir/data"
  "$usergen" 1 "$dir/data/userfile.dat"
  { head -n 4 "$board/corvane.dat"; printf 'addfile news.txt\r\n'; } >"$dir/corvane.dat"
  newstext() { awk -v n="$1" 'BEGIN { for (i = 1; i <= n; i++)
    printf "\003SLine %07d \003Tof the news, \003Oin three colours\r\n", i }' >"$dir/news.txt"; }
  newstext 1000
  runcorvane "$dir" corvane.dat
  lines=$(awk -v b="$bytes" -v s="$(stat -c %s "$dir/bulletin.txt")" 'BEGIN { printf "%d", b / (s / 1000) }')
  newstext "$lines"
  runcorvane "$dir" corvane.dat
  echo "$dir/bulletin.txt"
}

viewertable() {
  echo "corvane-view --html: peak memory (/usr/bin/time -f %M) and wall time, one run each."
  echo
  echo "| bulletin | lines | web page | peak memory | time |"
  echo "|---:|---:|---:|---:|---:|"
  local bytes bulletin start end
  for bytes in 1000000 30000000; do
    bulletin=$(makebulletin "$work/viewer-$bytes" "$bytes")
    start=$EPOCHREALTIME
    /usr/bin/time -f %M -o "$work/.viewerpeak" "$viewer" --html -o "$work/page.html" "$bulletin"
    end=$EPOCHREALTIME
    printf '| %s MB | %s | %s MB | %s KiB | %.2f s |\n' \
      "$(awk -v b="$(stat -c %s "$bulletin")" 'BEGIN { printf "%.1f", b / 1e6 }')" \
      "$(grouped "$(wc -l <"$bulletin")")" \
      "$(awk -v b="$(stat -c %s "$work/page.html")" 'BEGIN { printf "%.1f", b / 1e6 }')" \
      "$(cat "$work/.viewerpeak")" "$(elapsed "$start" "$end")"
    rm -rf "$work/viewer-$bytes" "$work/page.html"
  done
}

# ---- the bulletin as ANSI art and as a picture ----
# corvane-view --ans and --png on the example board's bulletin and on one of
# 1,000 lines, beside the ansilove tool drawing the same .ANS (-c 80): the
# median wall time of the runs, the three taken in turn and starting in turn,
# and the peak memory of one run of each against the picture's pixels (the
# library draws into an image of a byte a pixel).

# The example board over 1,000 generated users, its news text $2 lines long,
# in directory $1; prints the bulletin's path.
newsboard() {
  local dir=$1 lines=$2
  makeboard "$dir" 1000
  awk -v n="$lines" 'BEGIN { for (i = 1; i <= n; i++)
    printf "\003SNews %04d \003Tof the day, \003Oin three colours\r\n", i }' >"$dir/news.txt"
  runcorvane "$dir" corvane.dat
  echo "$dir/bulletin.txt"
}

# A bulletin of $2 lines in directory $1: the example board's with as many
# news lines as it takes; prints its path.
linesbulletin() {
  local dir=$1 lines=$2 bulletin fixed
  bulletin=$(newsboard "$dir" 0)
  fixed=$(wc -l <"$bulletin")
  newsboard "$dir" $((lines - fixed))
}

# The instructions that the command $@ executes, counted by callgrind.
instructionsof() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 |
    sed -n 's/.*Collected : *\([0-9]*\).*/\1/p'
}

# The width and height in a PNG's header.
pngsize() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%d %d\n", (($1 * 256 + $2) * 256 + $3) * 256 + $4,
                                                   (($5 * 256 + $6) * 256 + $7) * 256 + $8 }'
}

arttable() {
  echo "corvane-view --ans and --png beside ansilove -c 80 drawing the same .ANS: the median" \
       "wall time of $repeat runs of each, and the peak memory (/usr/bin/time -f %M) of one."
  echo
  echo "Instructions under callgrind, where valgrind is installed, steadier than the times on a busy machine."
  echo
  echo "| bulletin | lines | --ans | --png | ansilove | --png / ansilove | instructions, --png / ansilove | picture | peak, --ans | peak, --png | peak, ansilove | peak, --png, bytes a pixel |"
  echo "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|"
  local name bulletin art picture round i
  for name in example 1000; do
    if [ "$name" = example ]; then
      makeboard "$work/art-$name" 1000
      runcorvane "$work/art-$name" corvane.dat
      bulletin=$work/art-$name/bulletin.txt
    else
      bulletin=$(linesbulletin "$work/art-$name" "$name")
    fi
    art=$work/art-$name/bulletin.ans
    picture=$work/art-$name/bulletin.png
    "$viewer" --ans -o "$art" "$bulletin"
    local runs=(ans png tool) t_ans=() t_png=() t_tool=()
    for ((round = 0; round < repeat; round++)); do
      for ((i = 0; i < 3; i++)); do
        case ${runs[(round + i) % 3]} in
          ans) t_ans+=("$(timed "$viewer" --ans -o "$art.again" "$bulletin")") ;;
          png) t_png+=("$(timed "$viewer" --png -o "$picture" "$bulletin")") ;;
          tool) t_tool+=("$(timed ansilove -q -c 80 "$art" -o "$picture.theirs")") ;;
        esac
      done
    done
    cmp -s "$art" "$art.again" || { echo "--ans gave two files" >&2; exit 1; }
    local m_ans m_png m_tool p_ans p_png p_tool width height
    m_ans=$(printf '%s\n' "${t_ans[@]}" | median)
    m_png=$(printf '%s\n' "${t_png[@]}" | median)
    m_tool=$(printf '%s\n' "${t_tool[@]}" | median)
    p_ans=$(/usr/bin/time -f %M "$viewer" --ans -o "$art.again" "$bulletin" 2>&1)
    p_png=$(/usr/bin/time -f %M "$viewer" --png -o "$picture" "$bulletin" 2>&1)
    p_tool=$(/usr/bin/time -f %M ansilove -q -c 80 "$art" -o "$picture.theirs" 2>&1)
    read -r width height < <(pngsize "$picture")
    local instructions=-
    if command -v valgrind >/dev/null; then
      instructions=$(ratio "$(instructionsof "$viewer" --png -o "$picture" "$bulletin")" \
                           "$(instructionsof ansilove -q -c 80 "$art" -o "$picture.theirs")")
    fi
    printf '| %s | %s | %.4f s | %.4f s | %.4f s | %s | %s | %s x %s | %s KiB | %s KiB | %s KiB | %s |\n' \
      "$([ "$name" = example ] && echo "the example board's" || echo "generated")" \
      "$(grouped "$(wc -l <"$bulletin")")" "$m_ans" "$m_png" "$m_tool" "$(ratio "$m_png" "$m_tool")" \
      "$instructions" "$width" "$height" "$p_ans" "$p_png" "$p_tool" \
      "$(awk -v p="$p_png" -v w="$width" -v h="$height" 'BEGIN { printf "%.1f", p * 1024 / (w * h) }')"
    rm -rf "$work/art-$name"
  done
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
  local walks start t_ours t_dd
  walks=$(walkingcommands "$board/corvane.dat")
  start=$EPOCHREALTIME
  if ! (cd "$dir" && /usr/bin/time -f %M -o "$dir/.peak" "$corvane" >/dev/null); then
    echo "corvane failed on the huge board" >&2
    exit 1
  fi
  t_ours=$(elapsed "$start" "$EPOCHREALTIME")
  t_dd=$(timed ddpasses "$dir/data/userfile.dat" 1)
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

# ---- the board families ----

# The floor's options for each family's files: the user file's name, its
# record length, the records before user 1, and the companion read beside it.
declare -A familyfloor=(
  [vbbs]=""
  [wwiv]="--users user.lst --record 1024 --unused 1"
  [synchronet]="--users user/user.tab --record 1000"
  [remoteaccess]="--users USERS.BBS --record 1016 --companion USERSPB.BBS --companion-record 711"
  [renegade]="--users USERS.DAT --record 562 --unused 1"
  [mystic]="--users users.dat --record 1536"
)
families="vbbs wwiv synchronet remoteaccess renegade mystic"

# The commands every family keeps the fields of, each one walk.
boardscript='Board bench\r\ndata\\\r\nbulletin.txt\r\n(not used)\r\nnumusers\r\nsecsub 50\r\nbdaymonth\r\nbdaytoday 1\r\nstatestat\r\nmultimail 5 1234\r\n'

makefamilyboard() {  # directory, family, records
  local dir=$1 family=$2 records=$3
  mkdir -p "$dir/data/user"
  printf "$boardscript" >"$dir/corvane.dat"
  if [ "$family" = vbbs ]; then
    "$usergen" "$records" "$dir/data/userfile.dat"
  else
    "$boardgen" "$family" "$records" "$dir/data"
  fi
  cat "$dir"/data/* "$dir"/data/user/* >/dev/null 2>&1 || true
}

runfamily() { "$corvane" --board="$1" corvane.dat >/dev/null; }
timefamily() { (cd "$1" && timed runfamily "$2"); }

boardstable() {
  echo "Each family's user file (bench/boardgen.cpp, by the tests' writer of the layouts) under"
  echo "a script of the six walking commands whose fields every family keeps (numusers, secsub,"
  echo "bdaymonth, bdaytoday, statestat, multimail), corvane --board=FAMILY beside corvane-floor"
  echo "making the same reads (one pread of the family's record per user and walk, and of"
  echo "USERSPB.BBS's beside USERS.BBS). Median of the runs as in the time tables, the two taken"
  echo "in turn and changing places every round."
  echo
  echo "| records | family | record | Corvane | floor | Corvane / floor |"
  echo "|---:|---|---:|---:|---:|---:|"
  local records family
  for records in $sizes; do
    runs=$(runsfor "$records")
    for family in $families; do
      local dir=$work/board-$family-$records options plan
      makefamilyboard "$dir" "$family" "$records"
      (cd "$dir" && "$corvane" --board="$family" corvane.dat >/dev/null)
      plan="$(floorplan "$dir" corvane.dat) ${familyfloor[$family]}"
      local ours=() floors=() i
      for ((i = 0; i < runs; i++)); do
        if ((i % 2 == 0)); then
          ours+=("$(timefamily "$dir" "$family")")
          floors+=("$(timefloor "$dir" corvane.dat "$plan")")
        else
          floors+=("$(timefloor "$dir" corvane.dat "$plan")")
          ours+=("$(timefamily "$dir" "$family")")
        fi
      done
      local t_ours t_floor length
      t_ours=$(printf '%s\n' "${ours[@]}" | median)
      t_floor=$(printf '%s\n' "${floors[@]}" | median)
      length=$(echo "${familyfloor[$family]}" | awk '{ for (i = 1; i < NF; i++) if ($i == "--record") print $(i + 1) }')
      printf '| %s | %s | %s B | %.3f s | %.3f s | %s |\n' "$(grouped "$records")" "$family" \
        "${length:-1048}" "$t_ours" "$t_floor" "$(ratio "$t_ours" "$t_floor")"
      rm -rf "$dir"
    done
  done
  machine
}

if wanted huge; then
  hugerun
  exit 0
fi
first=true
section() {  # runs part $1 with function $2, a blank line between parts
  if wanted "$1"; then
    if ! $first; then echo; fi
    first=false
    "$2"
  fi
}
section times benchtable
section allocations allocations
section callgrind callgrindtable
section addfile addfiletable
section viewer viewertable
section check checktable
section art arttable
section boards boardstable
