// The bytes a bulletin page should hold, built straight from the layout of
// the title block, body lines and footer, so that a run's output can be
// compared with them byte for byte. Texts are given with ^C written as \x03.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane::testing {

// The two empty lines and the five lines of the title, the board's name
// centred in its small box.
std::string titleblock(std::string_view bbsname);

// One framed body line holding the text.
std::string bodyline(std::string_view text);

// The two lines that close the frame and the empty line after them.
std::string footerblock();

// The whole page for a board name and its body texts.
std::string wholepage(std::string_view bbsname, const std::vector<std::string>& bodytexts);

}  // namespace corvane::testing
