// Helpers for the viewer's tests: running corvane-view as a process or in a
// pseudo-terminal, and taking its output apart again.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/process.h"

namespace corvane::view::testing {

using corvane::testing::RunOptions;
using corvane::testing::RunResult;

// corvane-view with these arguments, standard streams as pipes.
RunResult runview(const std::vector<std::string>& args, const RunOptions& options = {});

// corvane-view with standard input, output and error on a new pseudo-terminal
// of 80 x 25; everything the terminal received, once the program has ended.
RunResult runviewinterminal(const std::vector<std::string>& args);

// The text with every SGR sequence (ESC [ ... m) left out.
std::string withoutsgr(std::string_view text);

// The Unicode code points of a UTF-8 text.
std::u32string codepoints(std::string_view utf8);

// The text split at LF; a CR before the LF goes too. No last empty piece.
std::vector<std::string> outputlines(std::string_view text);

// The bytes that a bulletin shows, line by line: split at LF (a CR just
// before it going too), colour codes (03 and the byte after it) left out,
// each NUL shown as a blank (as its glyph is).
std::vector<std::string> shownbytes(std::string_view bulletin);

// Maps UTF-8 glyphs back to code-page-437 bytes; a code point that is no
// glyph of the code page becomes '?'.
std::string glyphbytes(std::string_view utf8);

}  // namespace corvane::view::testing
