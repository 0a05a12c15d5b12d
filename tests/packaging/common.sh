# Shared by the packaging tests (sourced): a scratch directory removed at the
# end, skipping with a reason, failing with a message, a command run with its
# output kept in a log, the check that programs are stripped, and the install
# files of the build directory kept as they were (cpack and a test install
# rewrite them, and the uninstall target of a real install reads them).
#   source common.sh BUILD_DIR
set -euo pipefail

build=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/corvane-packaging-XXXXXX")
kept=$scratch/kept-install-files
mkdir "$kept"
installfiles=(install_manifest.txt install_directories.txt install_destdir.txt)

restoreinstallfiles() {
  local name
  for name in "${installfiles[@]}"; do
    rm -f "$build/$name"
    if [ -e "$kept/$name" ]; then cp -p "$kept/$name" "$build/$name"; fi
  done
}

keepinstallfiles() {
  local name
  for name in "${installfiles[@]}"; do
    if [ -e "$build/$name" ]; then cp -p "$build/$name" "$kept/$name"; fi
  done
  trap 'restoreinstallfiles; rm -rf "$scratch"' EXIT
}
trap 'rm -rf "$scratch"' EXIT

# Exit status 77 is a skip for ctest (SKIP_RETURN_CODE); the reason is shown.
skip() {
  echo "SKIPPED: $*"
  exit 77
}

need() {
  local program
  for program in "$@"; do
    command -v "$program" >/dev/null || skip "$program is not installed"
  done
}

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# Runs COMMAND with its output into LOG; when it fails, shows the end of the
# log, where the error stands, and fails with MESSAGE.
#   logged LOG MESSAGE COMMAND...
logged() {
  local log=$1 message=$2
  shift 2
  "$@" >"$log" 2>&1 || { tail -n 40 "$log" >&2; fail "$message"; }
}

# Fails when a program keeps its symbol table or debugging sections; without
# readelf it says that nothing is checked.
#   expectstripped PROGRAM...
expectstripped() {
  if ! command -v readelf >/dev/null; then
    echo "note: readelf is not installed; the programs are not checked for symbols"
    return
  fi
  local program sections
  for program in "$@"; do
    sections=$(readelf -S "$program") || fail "readelf cannot read $program"
    if grep -q -E '\.symtab|\.debug_' <<<"$sections"; then fail "$program is not stripped"; fi
  done
}

# Fails unless each program is a position-independent executable whose
# symbols are all bound at start-up (BIND_NOW) behind read-only relocations,
# calling the stack protector's check and fortified functions (the __*_chk
# entries of glibc); without readelf it says that nothing is checked.
#   expecthardened PROGRAM...
expecthardened() {
  if ! command -v readelf >/dev/null; then
    echo "note: readelf is not installed; the programs are not checked for hardening"
    return
  fi
  local program header dynamic segments symbols
  for program in "$@"; do
    header=$(readelf -h "$program") && dynamic=$(readelf -d "$program") &&
      segments=$(readelf -l "$program") && symbols=$(readelf --dyn-syms -W "$program") ||
      fail "readelf cannot read $program"
    grep -q 'Type: *DYN' <<<"$header" || fail "$program is not position-independent"
    grep -q -E 'FLAGS.*BIND_NOW' <<<"$dynamic" || fail "$program lacks BIND_NOW"
    grep -q GNU_RELRO <<<"$segments" || fail "$program lacks read-only relocations"
    grep -q ' __stack_chk_fail' <<<"$symbols" || fail "$program has no stack protector"
    grep -q -E ' __[a-z0-9_]+_chk(@|$)' <<<"$symbols" || fail "$program calls no fortified function"
  done
}

# Builds the package with cpack into the scratch directory; sets deb to its path.
buildpackage() {
  need cpack dpkg-deb dpkg-shlibdeps
  keepinstallfiles
  logged "$scratch/cpack.log" "cpack -G DEB failed" \
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/package"
  deb=$(ls "$scratch"/package/*.deb)
}

# The example systemd units as an install left them below ROOT (ROOT is
# DESTDIR, or the unpacked package), whose corvane lies in BINDIR (a path as
# the units name it, below ROOT): the service runs that corvane, and names in
# OnFailure= the shipped failure unit, whose command mails what systemctl
# status says (tried with stand-ins for systemctl and mail); and, where
# systemd-analyze is installed, systemd accepts the three units beside the
# machine's own units (the targets they refer to), with the install's pages.
#   expectunits ROOT EXAMPLES_DIR BINDIR MANPATH
expectunits() {
  local root=$1 examples=$2 bindir=$3 manpath=$4
  local service=$examples/systemd/corvane.service
  local failure=$examples/systemd/corvane-failure@.service
  grep -qx "ExecStart=$bindir/corvane --atomic" "$service" ||
    fail "the example service does not run $bindir/corvane: $(grep ExecStart= "$service")"
  grep -qx 'OnFailure=corvane-failure@%n.service' "$service" ||
    fail "the example service names no failure unit in OnFailure="
  [ -f "$failure" ] || fail "the install lacks the failure unit $failure"

  local stand=$scratch/standins command
  mkdir -p "$stand"
  printf '#!/bin/sh\necho "status $*"\n' >"$stand/systemctl"
  printf '#!/bin/sh\n{ echo "to $*"; cat; } >"$MAILED"\n' >"$stand/mail"
  chmod +x "$stand/systemctl" "$stand/mail"
  command=$(sed -n 's/^ExecStart=//p' "$failure")
  command=${command//%i/corvane.service}
  command=${command//%H/board}
  command=${command#/bin/sh -c \'}
  MAILED=$stand/mailed PATH=$stand:$PATH sh -c "${command%\'}" ||
    fail "the failure unit's command failed: $command"
  [ "$(cat "$stand/mailed")" = "to -s corvane.service failed on board root
status status --full --no-pager --lines=30 corvane.service" ] ||
    fail "the failure unit mailed: $(cat "$stand/mailed")"

  if ! command -v systemd-analyze >/dev/null || [ ! -d /usr/lib/systemd/system ]; then
    echo "note: systemd-analyze is not installed; the example units are not verified"
    return
  fi
  local units=$root/etc/systemd/system
  mkdir -p "$units" "$root/usr/lib/systemd" "$root/bin"
  cp -R /usr/lib/systemd/system "$root/usr/lib/systemd/"
  cp -L /bin/sh "$root/bin/sh"  # the failure unit's shell
  cp "$service" "$examples/systemd/corvane.timer" "$failure" "$units"/
  logged "$scratch/verify.log" "systemd-analyze verify rejects the example units" \
    env MANPATH="$manpath" systemd-analyze verify --root="$root" \
    "$units"/corvane.service "$units"/corvane.timer "$units"/corvane-failure@.service
}

# The READMEs of an install below ROOT (ROOT is DESTDIR, or the unpacked
# package; "" for neither) under PREFIX name only what it holds: every path
# below PREFIX that they name exists (each names at least one), every
# corvane manual page they name is installed, and each crontab line they
# show is one of the shipped crontab (an entry, or one offered commented out).
#   expectnamedpaths ROOT PREFIX README...
expectnamedpaths() {
  local root=$1 prefix=$2 readme path page shipped line
  shift 2
  shipped=$(sed 's/^#\([0-9*]\)/\1/' "$root$prefix/share/doc/corvane/examples/cron/corvane.crontab")
  for readme in "$@"; do
    [ -f "$root$readme" ] || fail "the install lacks $readme"
    local named=0
    while IFS= read -r path; do
      path=${path%.}
      [ -e "$root$path" ] || fail "$readme names $path, which the install lacks"
      named=$((named + 1))
    done < <(grep -o "$prefix/[^ ,;:)'\"]*" "$root$readme")
    [ "$named" -gt 0 ] || fail "$readme names no path below $prefix"
    while IFS= read -r page; do
      local name=${page%(*} section=${page#*(}
      section=${section%)}
      [ -f "$root$prefix/share/man/man$section/$name.$section.gz" ] ||
        fail "$readme names $page, which the install lacks"
    done < <(grep -o 'corvane[a-z-]*([0-9])' "$root$readme")
    while IFS= read -r line; do
      grep -qxF "$line" <<<"$shipped" || fail "$readme shows a crontab line not shipped: $line"
    done < <(sed -n 's/^ *\(\([0-9*][^ ]* \+\)\{5\}\(corvane\|[A-Z_]*=\).*\)$/\1/p' "$root$readme")
  done
}
