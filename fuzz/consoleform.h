// The form of what a run writes to standard output: the banner first, and
// at the end either the greeting of a normal end or one or more report lines
// (CR LF, a text of the message table, " in module CORVANE  at address ",
// XXXX:XXXX, CR LF) with nothing after them.
#pragma once

#include <string>
#include <vector>

namespace corvane::fuzz {

struct ConsoleForm {
  bool banner = false;    // the output starts with the banner
  bool greeting = false;  // it ends with the greeting
  std::vector<std::string> reports;  // the error texts at its end, last first
};

ConsoleForm consoleform(const std::string& output);

}  // namespace corvane::fuzz
