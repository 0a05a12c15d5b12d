// The state of a user whose family keeps a location ("City, ST") rather
// than a state: the text's last word, where blanks and commas part the
// words, when it is exactly two letters; otherwise no state.
#pragma once

#include <string_view>

namespace corvane {

// The state as stored (its case kept), or "" for none.
std::string_view locationstate(std::string_view location);

// True when the text is 2 or 3 ASCII letters and nothing else.
bool isstateword(std::string_view text);

}  // namespace corvane
