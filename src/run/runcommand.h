// Running one script line: split at the first blank into a keyword and an
// argument, both with A-Z lowered, and hand the argument to the keyword's
// handler. A keyword that is not in the table does nothing.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "io/fatal.h"
#include "run/command.h"

namespace corvane {

struct CommandLine {
  std::string keyword;   // the bytes before the first blank
  std::string argument;  // the bytes after it, blanks kept; "" without one
};

CommandLine splitcommand(std::string_view line);

// The row of the table whose keyword is exactly this one, or nullptr.
const Command* findcommand(std::string_view keyword, std::span<const Command> table);

// Runs the line against the script's command table.
void runcommand(host::Host& host, std::string_view line, Where where = Where::current());

// Runs the line against the given table.
void runcommand(host::Host& host, std::string_view line, std::span<const Command> table,
                Where where = Where::current());

}  // namespace corvane
