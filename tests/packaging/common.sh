# Shared by the packaging tests (sourced): a scratch directory removed at the
# end, skipping with a reason, failing with a message, and the install files
# of the build directory kept as they were (cpack and a test install rewrite
# them, and the uninstall target of a real install reads them).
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

# Builds the package with cpack into the scratch directory; sets deb to its path.
buildpackage() {
  need cpack dpkg-deb dpkg-shlibdeps
  keepinstallfiles
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/package" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log" >&2; fail "cpack -G DEB failed"; }
  deb=$(ls "$scratch"/package/*.deb)
}
