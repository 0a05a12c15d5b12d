// The command tail, rebuilt from the arguments as DOS would have kept it.
#include "io/commandtail.h"

#include "io/ascii.h"

namespace corvane {

namespace {

std::string& joinedarguments() {
  static std::string arguments;
  return arguments;
}

}  // namespace

void setcommandline(const std::vector<std::string>& arguments) {
  std::string& joined = joinedarguments();
  joined.clear();
  for (const std::string& argument : arguments) {
    if (&argument != &arguments.front()) joined += ' ';
    joined += argument;
  }
}

std::string commandtail() {
  const std::string& source = joinedarguments();
  size_t start = source.find_first_not_of(' ');
  std::string tail;
  if (start == std::string::npos) return tail;
  for (size_t i = start; i < source.size(); ++i) {
    char c = source[i];
    if (c == '\r' || c == '\0') break;
    tail += asciiupper(c);
  }
  return tail;
}

}  // namespace corvane
