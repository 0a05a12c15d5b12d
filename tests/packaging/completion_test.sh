#!/usr/bin/env bash
# The bash completion, sourced into bash and called as bash calls it (with
# COMP_WORDS and COMP_CWORD): options where options stand, file names where a
# file is taken, nothing where a free text is. Once on its own, once with
# bash-completion loaded (then _filedir completes the names).
#   completion_test.sh SOURCE_DIR
source "$(dirname "$0")/common.sh" "$1"
need bash
script=$1/completion/corvane

mkdir "$scratch/files"
cd "$scratch/files"
mkdir data
touch corvane.dat news.txt 'my board.dat' data/subs.lst

# Each case, fields split by ;: the expected replies, sorted and joined by |;
# the function; the words of the command line, the last one being completed.
cases=(
  "--|--atomic|--board|--check|--codes|--date|--directory|--help|--no-wait|--ro-users|--strict|--tolerate|--version|--wait;_corvane;corvane --"
  "case-twin;_corvane;corvane --strict --tolerate case"
  "empty-twin|empty-user-file;_corvane;corvane --strict -t emp"
  ";_corvane;corvane --date ''"
  ";_corvane;corvane --wait ''"
  ";_corvane;corvane -w ''"
  ";_corvane;corvane --wa = ''"
  "--wait;_corvane;corvane --wa"
  "remoteaccess|renegade;_corvane;corvane --board r"
  "mystic;_corvane;corvane --board = m"
  "--check|--codes;_corvane;corvane --c"
  "pipe;_corvane;corvane --codes p"
  "ansi|avatar;_corvane;corvane --co = a"
  "--codes=heart;_corvane;corvane -c --codes=h"
  "data;_corvane;corvane -C ''"
  "data;_corvane;corvane --directory = d"
  "data;_corvane;corvane --dir ''"
  "--check;_corvane;corvane corvane.dat --chec"
  ";_corvane;corvane -- --"
  "corvane.dat;_corvane;corvane -C data c"
  "corvane.dat|data|my board.dat|news.txt;_corvane;corvane ''"
  "my board.dat;_corvane;corvane my"
  "data/subs.lst;_corvane;corvane data/s"
  "--help|--version|-V|-h|dump|make;_corvane_users;corvane-users ''"
  "news.txt;_corvane_users;corvane-users make n"
  "data;_corvane_users;corvane-users make news.txt d"
  ";_corvane_users;corvane-users make a b ''"
  "corvane.dat;_corvane_users;corvane-users dump c"
  "--board|--help|--new|--utf8|--version;_corvane_users;corvane-users make a b --"
  "mystic;_corvane_users;corvane-users dump --board m"
  "remoteaccess|renegade;_corvane_users;corvane-users --board = r"
  "corvane.dat;_corvane_users;corvane-users dump --board mystic c"
  "corvane.dat;_corvane_users;corvane-users dump --board = wwiv c"
  "data;_corvane_users;corvane-users make --board = wwiv news.txt d"
  "data;_corvane_users;corvane-users make -- news.txt d"
  "corvane.dat;_corvane_users;corvane-users --help dump c"
  "--palette|--plain|--png;_corvane_view;corvane-view --p"
  "--ans|--author;_corvane_view;corvane-view --a"
  "8|9;_corvane_view;corvane-view --png --font-width ''"
  "9;_corvane_view;corvane-view --ans --font-width = 9"
  ";_corvane_view;corvane-view --ans --author ''"
  ";_corvane_view;corvane-view --ans --group ''"
  "--help|--html;_corvane_view;corvane-view --h"
  "news.txt;_corvane_view;corvane-view --palette ne"
  "news.txt;_corvane_view;corvane-view -o ne"
  "news.txt;_corvane_view;corvane-view --palette = ne"
  "--output=news.txt;_corvane_view;corvane-view --output=ne"
  ";_corvane_view;corvane-view --title ''"
  "my board.dat;_corvane_view;corvane-view --html m"
  "news.txt;_corvane_view;corvane-view --pal ne"
  "news.txt;_corvane_view;corvane-view --out = ne"
  "--pal=news.txt;_corvane_view;corvane-view --pal=ne"
  ";_corvane_view;corvane-view --ti ''"
  ";_corvane_view;corvane-view -- --p"
  "--codes;_corvane_view;corvane-view --c"
  "ctrl-a;_corvane_view;corvane-view --codes = c"
  "ansi|avatar|ctrl-a|heart|pipe|vbbs;_corvane_view;corvane-view --codes ''"
)

run() {  # PRELUDE
  local case expected function words
  for case in "${cases[@]}"; do
    IFS=';' read -r expected function words <<<"$case"
    actual=$(bash -c "$1"'
      source "$0"
      eval "COMP_WORDS=($2)"
      COMP_CWORD=$(( ${#COMP_WORDS[@]} - 1 ))
      "$1"
      printf "%s\n" "${COMPREPLY[@]}" | sort | paste -sd "|"' "$script" "$function" "$words")
    [ "$actual" = "$expected" ] || fail "$function [$words]: expected '$expected', got '$actual' ($2)"
  done
}

run ":" "without bash-completion"
if [ -f /usr/share/bash-completion/bash_completion ]; then
  run "source /usr/share/bash-completion/bash_completion" "with bash-completion"
else
  echo "note: bash-completion is not installed; checked without it only"
fi
echo "completion: ${#cases[@]} cases checked"
