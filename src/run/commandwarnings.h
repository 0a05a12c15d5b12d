// The warnings of one command line, found from its text alone: a skipped
// line that was probably meant as a command (a keyword typed apart, a near
// spelling, a tab or punctuation after it), and an argument that does not
// read as it looks (no number, junk after the number, a mail list without
// its number or its address).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "run/warningnames.h"

namespace corvane {

// The line's warnings, each naming the keyword or the argument concerned
// (quoted whole up to a bound, see cutquoted).
std::vector<Warning> commandwarnings(std::string_view line);

// Whether a line that is no command is plainly no attempt at one: blank, a
// comment mark first, or a first word without a letter.
bool plainnote(std::string_view line);

}  // namespace corvane
