// The command tail: the program's arguments, joined by single blanks, leading
// blanks skipped, cut at a CR or NUL, letters raised to upper case; and the
// same text as typed, its letters as they were.
#pragma once

#include <string>
#include <vector>

namespace corvane {

// Records the arguments (those after the program's name) that commandtail()
// reads; called once at start-up.
void setcommandline(const std::vector<std::string>& arguments);

std::string commandtail();

// The command tail with its letters as typed: the script's name that a run
// looks up and shows (an entry spelt as typed wins over one in upper case).
std::string typedcommandtail();

}  // namespace corvane
