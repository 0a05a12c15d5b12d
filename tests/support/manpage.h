// Test helpers for mdoc manual pages: a display's text as the page shows it,
// and every display of a page (.Dl lines and the lines of .Bd -literal).
#pragma once

#include <string>
#include <vector>

namespace corvane::testing {

// A page's text with the escapes it uses read (\e, \-, \(aq, \(dq, \&, \ ).
std::string manunescaped(std::string text);

struct ManDisplay {
  int line;          // of the .Dl, or of the .Bd -literal
  std::string text;  // its lines as written, each ended by a line feed
};

// The .Dl lines and .Bd -literal displays of a page, in order; a display's
// macro lines (a comment, say) are left out.
std::vector<ManDisplay> mandisplays(const std::string& page);

}  // namespace corvane::testing
