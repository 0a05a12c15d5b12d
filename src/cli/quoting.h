// Script and command-line text inside a message: control bytes shown as
// \xNN, so that what reaches the terminal is what the operator can read.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

// The text with each control byte (below 32, and 127) as \xNN.
std::string shown(std::string_view text);

// shown(text) between single quotes.
std::string quoted(std::string_view text);

}  // namespace corvane
