// Test bulletins built line by line after the page's own line tables: the
// title block with the board's name in a small box, framed body lines and the
// footer, each line ending in CR LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane::view::testing {

// The whole page for a board name and its body texts (^C written as \x03).
std::string samplebulletin(std::string_view bbsname, const std::vector<std::string>& bodytexts);

// The page that the fixture file sample.bul holds.
std::string representativebulletin();

// The fixture's path in the source tree.
std::string samplefixturepath();

}  // namespace corvane::view::testing
