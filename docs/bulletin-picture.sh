#!/bin/sh
# Makes the README's picture of a bulletin: corvane-view --png, the
# bulletin's ANSI art drawn by libansilove in the IBM VGA font.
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

"$viewer" --png -o "$picture" "$bulletin"
echo "wrote $picture"
