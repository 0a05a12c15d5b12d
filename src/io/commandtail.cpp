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

void setcommandline(int argc, const char* const* argv) {
  std::string& joined = joinedarguments();
  joined.clear();
  for (int i = 1; i < argc; ++i) {
    if (i > 1) joined += ' ';
    joined += argv[i];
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
