// Test helpers for mdoc manual pages: escapes read, displays listed.
#include "support/manpage.h"

#include <sstream>
#include <utility>

namespace corvane::testing {

std::string manunescaped(std::string text) {
  const std::pair<std::string, std::string> escapes[] = {
      {"\\e", "\\"}, {"\\-", "-"}, {"\\(aq", "'"}, {"\\(dq", "\""}, {"\\&", ""}, {"\\ ", " "}};
  // The search goes on behind the inserted meaning. For \& that is empty, so the position stays
  // and a second \& directly after it is found too.
  for (const auto& [escape, meaning] : escapes)
    for (size_t at = 0; (at = text.find(escape, at)) != std::string::npos; at += meaning.size())
      text.replace(at, escape.size(), meaning);
  return text;
}

std::vector<ManDisplay> mandisplays(const std::string& page) {
  std::vector<ManDisplay> displays;
  std::istringstream lines(page);
  int number = 0;
  ManDisplay* literal = nullptr;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    // While a display is open this branch takes every line, so nothing is appended to the vector
    // and the pointer to its last element stays valid until .Ed clears it.
    if (literal != nullptr) {
      if (line == ".Ed") literal = nullptr;
      else if (!line.starts_with(".")) literal->text += line + "\n";
    } else if (line.starts_with(".Dl ")) {
      displays.push_back({number, line.substr(4) + "\n"});
    } else if (line.starts_with(".Bd -literal")) {
      displays.push_back({number, ""});
      literal = &displays.back();
    }
  }
  return displays;
}

}  // namespace corvane::testing
