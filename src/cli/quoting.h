// Script, file and command-line text inside a message: every byte that could
// act on a terminal, or that is no part of a character, shown as \xNN, so
// that what reaches the terminal is what the operator can read.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

// The text with each control byte (below 32, and 127), each C1 control
// written in UTF-8 (C2 80 to C2 9F, both bytes) and each byte that is not
// part of a well-formed UTF-8 sequence as \xNN. Printable ASCII and the
// other UTF-8 characters pass unchanged.
std::string shown(std::string_view text);

// shown(text) between single quotes.
std::string quoted(std::string_view text);

}  // namespace corvane
