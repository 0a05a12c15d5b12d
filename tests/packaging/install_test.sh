#!/usr/bin/env bash
# cmake --install --strip into a temporary prefix, then the uninstall target:
# everything lands below the prefix (and DESTDIR), the programs are stripped,
# the pages are compressed, and the uninstall leaves the prefix as it found
# it: empty when it was empty, with another program's files and directories
# kept when they were there before; the example units name the corvane of
# the install's prefix, and systemd accepts them.
#   install_test.sh BUILD_DIR
source "$(dirname "$0")/common.sh" "$1"
keepinstallfiles

# Every path below DIR, one a line, DIR itself left out.
listing() { (cd "$1" && find . -mindepth 1 | sort); }

installinto() {  # DESTDIR PREFIX
  logged "$scratch/install.log" "cmake --install failed" \
    env DESTDIR="$1" cmake --install "$build" --prefix "$2" --strip
}

uninstallfrom() {  # DESTDIR
  logged "$scratch/uninstall.log" "the uninstall target failed" \
    env DESTDIR="$1" cmake --build "$build" --target uninstall
}

# 1. An empty prefix, no DESTDIR.
prefix=$scratch/prefix
mkdir "$prefix"
installinto "" "$prefix"
for path in bin/corvane bin/corvane-users bin/corvane-view share/man/man1/corvane.1.gz \
    share/man/man5/corvane-script.5.gz share/bash-completion/completions/corvane-view \
    share/doc/corvane/copyright share/doc/corvane/examples/board/corvane.dat; do
  [ -f "$prefix/$path" ] || fail "the install lacks $path"
done
gzip -t "$prefix"/share/man/man1/corvane.1.gz || fail "corvane.1.gz is not gzip"
for program in corvane-users corvane-view; do
  [ "$(readlink "$prefix/share/bash-completion/completions/$program")" = corvane ] ||
    fail "the completion of $program is not a link to that of corvane"
done
expectstripped "$prefix"/bin/corvane "$prefix"/bin/corvane-users "$prefix"/bin/corvane-view
[ "$("$prefix/bin/corvane" --version)" = "$("$build/src/corvane" --version)" ] || fail "the installed corvane"
expectnamedpaths "" "$prefix" "$prefix/share/doc/corvane/README" \
  "$prefix/share/doc/corvane/examples/README"
grep -qx "ExecStart=$prefix/bin/corvane --atomic" \
  "$prefix/share/doc/corvane/examples/systemd/corvane.service" ||
  fail "the installed example service does not run $prefix/bin/corvane"
uninstallfrom ""
[ -z "$(listing "$prefix")" ] || { listing "$prefix"; fail "the uninstall left the above in the prefix"; }

# 2. DESTDIR: nothing outside DESTDIR/PREFIX, and what was there before stays.
dest=$scratch/dest
mkdir -p "$dest/opt/corvane/bin" "$dest/opt/corvane/share/man/man1"
echo other >"$dest/opt/corvane/bin/other-program"
before=$(listing "$dest")
installinto "$dest" /opt/corvane
outside=$(listing "$dest" | grep -v -e '^\./opt$' -e '^\./opt/corvane$' -e '^\./opt/corvane/' || true)
[ -z "$outside" ] || fail "the install wrote outside the prefix: $outside"
if DESTDIR="" cmake --build "$build" --target uninstall >"$scratch/refused.log" 2>&1; then
  fail "the uninstall ran without the DESTDIR of the install"
fi
[ -f "$dest/opt/corvane/bin/corvane" ] || fail "a refused uninstall removed files"
uninstallfrom "$dest"
[ "$(listing "$dest")" = "$before" ] ||
  fail "after the uninstall, DESTDIR holds $(listing "$dest") instead of $before"
# 3. The prefix of the install, not of the configure, in the example units:
# below DESTDIR, they run /usr/local/bin/corvane, and systemd accepts them.
root=$scratch/root
installinto "$root" /usr/local
expectunits "$root" "$root/usr/local/share/doc/corvane/examples" /usr/local/bin \
  "$root/usr/local/share/man"
echo "install and uninstall: checked"
