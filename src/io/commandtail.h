// The command tail: the program's arguments, joined by single blanks, leading
// blanks skipped, cut at a CR or NUL, letters raised to upper case.
#pragma once

#include <string>

namespace corvane {

// Records the arguments that commandtail() reads; called once at start-up.
void setcommandline(int argc, const char* const* argv);

std::string commandtail();

}  // namespace corvane
