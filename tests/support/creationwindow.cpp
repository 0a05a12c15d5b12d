// The look into a program's creation window, as a shell wrapper around it.
#include "support/creationwindow.h"

#include <utility>

#include "support/stracelog.h"

namespace corvane::testing {

namespace {

// $1 the directory, $2 the mark, $3 the call, $4 the file for the finding,
// then the program and its arguments. The looker starts first and polls for
// up to five seconds; the held call gives it one second at least.
constexpr const char* kWrapper = R"(dir=$1 mark=$2 call=$3 seen=$4; shift 4
setpriv --reuid=65534 --regid=65534 --clear-groups sh -c '
  i=0
  while [ $i -lt 1000 ]; do
    for f in "$1"/.*"$2"*; do
      [ -e "$f" ] || continue
      if (: <"$f") 2>/dev/null; then echo opened; else echo refused; fi
      exit 0
    done
    i=$((i + 1))
    sleep 0.005
  done
  echo none' sh "$dir" "$mark" >"$seen" &
looker=$!
strace -qq -o /dev/null -e inject="$call":delay_enter=1000000 "$@"
status=$?
wait $looker
exit $status
)";

}  // namespace

std::string creationwindowunavailable() {
  if (!stracecantrace()) return "strace cannot trace here (not installed, or ptrace is refused)";
  if (!commandworks("setpriv --reuid=65534 --regid=65534 --clear-groups true"))
    return "setpriv cannot run a process as the user nobody here";
  return "";
}

CreationWindow::CreationWindow(std::string call, std::string directory, std::string mark)
    : call_(std::move(call)), directory_(std::move(directory)), mark_(std::move(mark)) {}

RunOptions CreationWindow::around(RunOptions options) const {
  options.wrapper = {"/bin/sh",  "-c",  kWrapper, "sh",
                     directory_, mark_, call_,    scratch_.file("seen")};
  options.env.push_back(kNoLeakCheck);
  return options;
}

std::string CreationWindow::seen() const {
  std::string path = scratch_.file("seen");
  std::string text = fileexists(path) ? readfile(path) : "";
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace corvane::testing
