// Making and reading the names of --atomic's files.
#include "io/temporaryname.h"

#include <cstdlib>

namespace corvane {

namespace {

// Builds and reads back a dotted name that carries a target, a process id and a count, so that the
// reader can recover the first two from the text alone.
constexpr std::string_view kMark = ".corvane-";
constexpr std::string_view kKeptOld = ".old";

bool alldigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// A number as a run writes it: digits with no leading zero (0 alone), and no
// more than 9 of them, which holds any process id and count of attempts.
bool writtennumber(std::string_view text) {
  return alldigits(text) && text.size() <= 9 && (text.size() == 1 || text[0] != '0');
}

}  // namespace

std::string temporaryname(std::string_view target, long pid, int count) {
  return "." + std::string(target) + std::string(kMark) + std::to_string(pid) + "-" +
         std::to_string(count);
}

std::string keptoldname(std::string_view temporary) {
  return std::string(temporary) + std::string(kKeptOld);
}

std::optional<TemporaryName> parsetemporaryname(std::string_view name) {
  TemporaryName parsed;
  if (name.ends_with(kKeptOld)) {
    parsed.kind = TemporaryKind::keptold;
    name.remove_suffix(kKeptOld.size());
  }
  size_t mark = name.rfind(kMark);
  if (name.size() < 2 || name[0] != '.' || mark == std::string_view::npos || mark < 2)
    return std::nullopt;
  std::string_view numbers = name.substr(mark + kMark.size());
  size_t dash = numbers.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  std::string_view pid = numbers.substr(0, dash), count = numbers.substr(dash + 1);
  if (!writtennumber(pid) || !writtennumber(count)) return std::nullopt;
  parsed.target = name.substr(1, mark - 1);
  parsed.pid = std::strtol(std::string(pid).c_str(), nullptr, 10);
  return parsed;
}

}  // namespace corvane
