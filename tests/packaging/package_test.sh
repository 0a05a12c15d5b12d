#!/usr/bin/env bash
# The Debian package as cpack builds it: its control fields, that it holds the
# three programs (stripped), the manual pages, the completion, the
# documentation with the example board and the copyright file; that lintian
# finds no error in it, and in a hardened build no hardening tag; that the
# programs of a hardened build bind every symbol at start-up and carry the
# stack protector and the fortified functions (readelf); and that, unpacked,
# the programs run, the pages render (their footer naming the version), the
# completion is one file with links, bash-completion finds it, the READMEs
# name only what the package holds and their first commands run, the
# example units run /usr/bin/corvane and systemd accepts them, and the
# crontab lines compile the example board (the one for C:\ names a copy
# whose script names its files so).
#   package_test.sh BUILD_DIR SOURCE_DIR [hardened|plain]
source "$(dirname "$0")/common.sh" "$1"
source=$2
hardening=${3:-hardened}

buildpackage
version=$("$build/src/corvane" --version | sed -n '1s/^corvane //p')

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = corvane ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version $(field Version), corvane --version says $version"
[ "$(field Section)" = utils ] || fail "Section is $(field Section)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is $(field Architecture)"
field Maintainer | grep -q '^[^<]\+ <[^@]\+@[^>]\+>$' || fail "Maintainer is '$(field Maintainer)'"
field Depends | grep -q 'libc6' || fail "Depends (from dpkg-shlibdeps) lacks libc6: $(field Depends)"
# corvane-view loads libansilove only when it draws a picture, where the
# build found the library; dpkg-shlibdeps cannot see that, the package
# recommends it, and does not depend on it.
pictures=false
if grep -q '^Ansilove_LIBRARY:FILEPATH=/' "$build/CMakeCache.txt"; then pictures=true; fi
if $pictures; then
  field Recommends | grep -q 'libansilove1 (>= ' ||
    fail "Recommends lacks libansilove1: $(field Recommends)"
fi
if field Depends | grep -q libansilove; then fail "Depends names libansilove: $(field Depends)"; fi
[ "$(field Description | wc -l)" -gt 3 ] || fail "the description has no long text"

dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's|^\./||' >"$scratch/contents"
doc=usr/share/doc/corvane
for path in usr/bin/corvane usr/bin/corvane-users usr/bin/corvane-view \
    usr/share/man/man1/corvane.1.gz usr/share/man/man1/corvane-users.1.gz \
    usr/share/man/man1/corvane-view.1.gz usr/share/man/man5/corvane-script.5.gz \
    usr/share/bash-completion/completions/corvane \
    usr/share/bash-completion/completions/corvane-users \
    usr/share/bash-completion/completions/corvane-view \
    $doc/copyright $doc/changelog.gz $doc/README $doc/examples/README \
    $doc/examples/board/corvane.dat $doc/examples/board/users.txt $doc/examples/board/news.txt \
    $doc/examples/board/data/subs.lst $doc/examples/board/data/files.lst \
    $doc/examples/cron/corvane.crontab \
    $doc/examples/systemd/corvane.service $doc/examples/systemd/corvane.timer \
    $doc/examples/systemd/corvane-failure@.service; do
  grep -qx "$path" "$scratch/contents" || fail "the package lacks $path"
done
if grep -v '^usr/' "$scratch/contents"; then fail "the package puts files outside /usr"; fi

# lintian: no error; warnings and notes are listed for the reader.
if command -v lintian >/dev/null; then
  lintian --display-info "$deb" >"$scratch/lintian.log" 2>&1 || true
  grep -v '^running with root privileges' "$scratch/lintian.log" || true
  if grep -q '^E:' "$scratch/lintian.log"; then fail "lintian reports errors"; fi
  if [ "$hardening" = hardened ] && grep -q '^[EWIPX]: .*hardening-' "$scratch/lintian.log"; then
    fail "lintian reports missing hardening"
  fi
else
  echo "note: lintian is not installed; the package is not checked by it"
fi

root=$scratch/root
dpkg-deb -x "$deb" "$root"
bin=$root/usr/bin

[ "$("$bin/corvane" --version | head -n 1)" = "corvane $version" ] || fail "the packaged corvane --version"
"$bin/corvane-users" --help >/dev/null || fail "the packaged corvane-users --help"
"$bin/corvane-view" --version >/dev/null || fail "the packaged corvane-view --version"
if $pictures; then
  printf '\003Rx\r\n' >"$scratch/b.bul"
  "$bin/corvane-view" --png "$scratch/b.bul" -o "$scratch/b.png" || fail "the packaged corvane-view --png"
  [ "$(head -c 4 "$scratch/b.png" | tail -c 3)" = PNG ] || fail "the packaged corvane-view --png wrote no PNG"
fi
expectstripped "$bin"/corvane "$bin"/corvane-users "$bin"/corvane-view
if [ "$hardening" = hardened ]; then
  expecthardened "$bin"/corvane "$bin"/corvane-users "$bin"/corvane-view
else
  echo "note: a build with the sanitizers; the programs are not checked for hardening"
fi

if command -v man >/dev/null; then
  for page in "$root"/usr/share/man/man*/*.gz; do
    MANWIDTH=80 man -l "$page" >"$scratch/page.txt" 2>"$scratch/page.err" || fail "man -l $page"
    [ ! -s "$scratch/page.err" ] || { cat "$scratch/page.err"; fail "man -l $page complains"; }
    grep -q '^NAME' "$scratch/page.txt" || fail "$page renders without its NAME section"
    footer=$(grep -v '^ *$' "$scratch/page.txt" | tail -n 1)
    [[ $footer == "Corvane $version "*" Corvane $version" ]] ||
      fail "$page's footer does not name Corvane $version: $footer"
  done
else
  echo "note: man is not installed; the pages are not rendered"
fi

# One completion script, the companions' names links to it; bash-completion's
# loader finds it by each program's name.
completions=$root/usr/share/bash-completion/completions
[ -f "$completions/corvane" ] && [ ! -L "$completions/corvane" ] ||
  fail "the completion of corvane is not a file"
for program in corvane-users corvane-view; do
  [ "$(readlink "$completions/$program")" = corvane ] ||
    fail "the completion of $program is not a link to that of corvane"
done
if [ -f /usr/share/bash-completion/bash_completion ]; then
  for program in corvane corvane-users corvane-view; do
    # shellcheck disable=SC2016  # $1 is the inner script's own argument
    logged "$scratch/complete.txt" "bash-completion does not load the completion of $program" \
      env XDG_DATA_DIRS="$root/usr/share" bash -c '
        source /usr/share/bash-completion/bash_completion
        __load_completion "$1" && complete -p "$1"' _ "$program"
  done
fi

# The operator's README and the examples' one name what the package holds,
# and the README's first commands, on the example board, run.
expectnamedpaths "$root" /usr /$doc/README /$doc/examples/README
sed -n '/^Try it/,/^Every night/s/^    //p' "$root/$doc/README" >"$scratch/try.sh"
grep -q '^corvane && corvane-view bulletin.txt$' "$scratch/try.sh" || fail "the README's try-out is lost"
sed -i -e "s|/tmp/board|$scratch/try|g" -e "s| /$doc| $root/$doc|g" "$scratch/try.sh"
logged "$scratch/try.log" "the README's first commands fail" env PATH="$bin:$PATH" bash -e "$scratch/try.sh"
grep -q 'Lighthouse' "$scratch/try.log" || fail "the README's first commands showed no bulletin"

# The example units, with the packaged corvane and manual pages.
examples=$root/$doc/examples
expectunits "$root" "$examples" /usr/bin "$root/usr/share/man"

# The crontab line, run by hand on a copy of the example board: silent when
# the run succeeds, the explanation of the stop when it fails.
board=$scratch/board
cp -R "$examples/board" "$board"
"$bin/corvane-users" make "$board/users.txt" "$board/data/userfile.dat"
line=$(grep -v '^#' "$examples/cron/corvane.crontab" | sed 's/^\([^ ]* *\)\{5\}//')
line=${line//\/srv\/vbbs/$board}
output=$(cd / && PATH=$bin:$PATH sh -c "$line" 2>&1) || fail "the crontab line failed"
[ -z "$output" ] || fail "the crontab line wrote on a good run: $output"
[ -s "$board/bulletin.txt" ] || fail "the crontab line wrote no bulletin"
cmp -s <(tr -d '\r' <"$board/data/mm1.5" | tail -n +2) <(tail -n +2 "$source/examples/board/expected-mm1.5.txt") ||
  fail "the packaged example board's mail list differs from the expected one"
cp "$board/bulletin.txt" "$board/good-bulletin.txt"
rm "$board/news.txt"
output=$(cd / && PATH=$bin:$PATH sh -c "$line" 2>&1) && fail "the crontab line hid the failure's status"
echo "$output" | grep -q "corvane.dat:5: running 'addfile news.txt': File not found" ||
  fail "the crontab line hid the failure: $output"
cmp -s "$board/bulletin.txt" "$board/good-bulletin.txt" || fail "a failed run replaced the good page"
# The crontab's line for a board whose script names C:\ paths (shipped
# commented out), on a copy of the example board whose script names every
# file so, at dos/c/vbbs: it needs its drive mapping, and with it the run is
# silent and writes the page.
dosboard=$scratch/dos/c/vbbs
mkdir -p "$scratch/dos/c"
cp -R "$examples/board" "$dosboard"
"$bin/corvane-users" make "$dosboard/users.txt" "$dosboard/data/USERFILE.DAT"
sed -i -e 's/data\\/C:\\VBBS\\DATA\\/' -e 's/^bulletin\.txt/C:\\VBBS\\BULLETIN.TXT/' \
  -e 's/news\.txt/C:\\VBBS\\NEWS.TXT/' "$dosboard/corvane.dat"
grep -q 'C:\\VBBS\\NEWS.TXT' "$dosboard/corvane.dat" || fail "the script was not rewritten"
dosline=$(sed -n 's/^#\(\([^ ]* *\)\{5\}CORVANE_DRIVE_C=\)/\1/p' "$examples/cron/corvane.crontab" |
  sed 's/^\([^ ]* *\)\{5\}//')
[ -n "$dosline" ] || fail "the crontab has no line for a board with C:\\ names"
dosline=${dosline//\/srv\/dos\/c/$scratch/dos/c}
output=$(cd / && PATH=$bin:$PATH sh -c "${line//$board/$dosboard}" 2>&1) &&
  fail "a board with C:\\ names ran without its drive mapped"
output=$(cd / && PATH=$bin:$PATH sh -c "$dosline" 2>&1) || fail "the C: crontab line failed: $output"
[ -z "$output" ] || fail "the C: crontab line wrote on a good run: $output"
[ -n "$(find "$dosboard" -maxdepth 1 -iname bulletin.txt -size +0)" ] ||
  fail "the C: crontab line wrote no bulletin"
echo "package $(basename "$deb"): checked"
