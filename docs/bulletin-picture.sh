#!/bin/sh
# Makes the README's picture of a bulletin: corvane-view's web page of it,
# photographed by headless chromium (Debian's chromium and fonts-dejavu-core).
#
#   docs/bulletin-picture.sh VIEWER BULLETIN [PICTURE]
#
# VIEWER is the corvane-view executable; BULLETIN a file, or - for standard
# input; PICTURE defaults to docs/bulletin.png beside this script.
set -eu

if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  echo "usage: $0 VIEWER BULLETIN [PICTURE]" >&2
  exit 2
fi
viewer=$1
bulletin=$2
picture=${3:-$(dirname "$0")/bulletin.png}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat -- "$bulletin" >"$work/bulletin"
"$viewer" --html --title "Bulletin" -o "$work/page.html" "$work/bulletin"

# 80 columns of 16 px DejaVu Sans Mono (9.63 px each) and about 18.7 px a
# line, inside the page's 16 px padding.
lines=$("$viewer" --plain "$work/bulletin" | wc -l)
width=804
height=$((lines * 187 / 10 + 34))

set -- --headless --disable-gpu --disable-quic --no-first-run \
  --disable-background-networking --disable-component-update --disable-sync \
  --user-data-dir="$work/profile" --hide-scrollbars --force-device-scale-factor=2
if [ "$(id -u)" = 0 ]; then
  set -- "$@" --no-sandbox
fi
chromium "$@" --window-size="$width,$height" --screenshot="$work/page.png" \
  "file://$work/page.html" >"$work/chromium.log" 2>&1 || {
  cat "$work/chromium.log" >&2
  exit 1
}
cp "$work/page.png" "$picture"
echo "wrote $picture (${width}x${height})"
