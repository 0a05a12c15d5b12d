// The main function of each of the three programs: the common start, then
// the program's body; a Failure that escapes it becomes its message on
// standard error and its exit status, and so does running out of memory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"

namespace corvane {

// A program's body takes the host it reaches the system through (the real
// system's, given by programmain) and the arguments after the program's
// name, and gives the exit status; it throws Failure.
using ProgramBody = int (*)(host::Host& host, const std::vector<std::string>& args);

struct Program {
  std::string_view name;
  ProgramBody body;
  // Called instead of the body when not even the start can have memory;
  // without it, that is one line on standard error and status 1.
  ProgramBody outofmemory = nullptr;
};

int programmain(const Program& program, int argc, char** argv);

}  // namespace corvane
