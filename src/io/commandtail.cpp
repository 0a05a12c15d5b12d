// The command tail, rebuilt from the arguments as DOS would have kept it.
#include "io/commandtail.h"

#include "io/ascii.h"

namespace corvane {

namespace {

std::string& joinedarguments() {
  static std::string arguments;
  return arguments;
}

// The joined arguments from their first non-blank to a CR or NUL, their
// letters raised or as typed.
std::string tailof(bool raised) {
  const std::string& source = joinedarguments();
  size_t start = source.find_first_not_of(' ');
  std::string tail;
  if (start == std::string::npos) return tail;
  for (size_t i = start; i < source.size(); ++i) {
    char c = source[i];
    if (c == '\r' || c == '\0') break;
    tail += raised ? asciiupper(c) : c;
  }
  return tail;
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

std::string commandtail() { return tailof(true); }

std::string typedcommandtail() { return tailof(false); }

}  // namespace corvane
