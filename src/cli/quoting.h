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

// The most bytes of a text that a warning quotes: a longer text is cut
// there (no character cut in two) and its length told after it.
constexpr size_t kQuotedBound = 80;

// quoted(text), or for a text longer than kQuotedBound bytes its first
// bytes quoted and followed by "... (N bytes)".
std::string cutquoted(std::string_view text);

// Whether the text is UTF-8 that is not plain ASCII: it holds a well-formed
// sequence of two or more bytes, and every byte above 7F is part of one.
bool multibyteutf8(std::string_view text);

// shown(text) written into a buffer of `room` bytes without allocating
// memory (for a message made when memory has run out): as much as fits, no
// character cut in two. Returns the bytes written.
size_t writeshown(std::string_view text, char* buffer, size_t room);

// The text as one word that a shell reads back as exactly these bytes, for
// a command in a hint that the operator pastes: in single quotes, or in
// bash's $'...' with each byte that shown() escapes as \xNN when it holds
// such bytes, so that the hint itself stays safe to show.
std::string shellword(std::string_view text);

}  // namespace corvane
