// The skipped line's argument is looked up whole, and by its first word when
// it holds more than one ("include news.txt here").
#include "run/skippedfiles.h"

#include <string>

#include "cli/quoting.h"
#include "io/trim.h"
#include "run/commandtable.h"
#include "run/commandwarnings.h"
#include "run/nameexplain.h"
#include "run/runcommand.h"

namespace corvane {

namespace {

// The host path of the existing regular file the text names, or "".
std::string existingfile(host::Host& host, std::string_view name) {
  if (name.empty()) return "";
  NameExplanation explained = explainname(host, name);
  if (explained.fullpatherror != 0 || !explained.exists || explained.isdirectory ||
      explained.isdevice)
    return "";
  return explained.hostpath;
}

}  // namespace

std::optional<Warning> skippedfilewarning(host::Host& host, std::string_view line) {
  if (line.find('\n') != std::string_view::npos || plainnote(line)) return {};
  CommandLine split = splitcommand(line);
  if (findcommand(split.keyword, commandtable()) != nullptr) return {};
  // The argument as written, its case kept.
  std::string_view argument =
      trimblanks(line.substr(std::min(line.size(), split.keyword.size() + 1)));
  std::string_view name = argument;
  std::string hostpath = existingfile(host, name);
  if (hostpath.empty() && name.find(' ') != std::string_view::npos) {
    name = name.substr(0, name.find(' '));
    hostpath = existingfile(host, name);
  }
  if (hostpath.empty()) return {};
  return Warning{WarningName::skippedfile,
                 cutquoted(split.keyword) + " is no keyword and the line is skipped, so " +
                     cutquoted(name) + " (" + shown(hostpath) +
                     "), which exists, is not read; addfile shows a text, and regged, "
                     "notregged and subscribers count the lines of a listing"};
}

}  // namespace corvane
