// The command tail: the program's arguments, joined by single blanks, leading
// blanks skipped, cut at a CR or NUL, letters raised to upper case.
#pragma once

#include <string>
#include <vector>

namespace corvane {

// Records the arguments (those after the program's name) that commandtail()
// reads; called once at start-up.
void setcommandline(const std::vector<std::string>& arguments);

std::string commandtail();

}  // namespace corvane
