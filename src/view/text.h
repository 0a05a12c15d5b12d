// Texts that come from the command line or from a file name, made fit for
// the places the viewer writes them: a web page's title, which must be
// printable UTF-8, and the text fields of a SAUCE record, which hold
// code-page-437 characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane::view {

// The code point of the UTF-8 sequence at the start of a non-empty text and
// the bytes it takes; a byte that starts no well-formed sequence (a stray
// continuation byte, a cut or overlong sequence, a surrogate, a point beyond
// U+10FFFF) is one byte with `wellformed` false.
struct Utf8Point {
  char32_t point = 0;
  size_t length = 1;
  bool wellformed = false;
};
Utf8Point firstpoint(std::string_view text);

// The text as printable UTF-8: each byte that is not well-formed UTF-8 and
// each control character (C0, DEL and C1) becomes U+FFFD.
std::string printableutf8(std::string_view text);

// The text in code page 437: each printable character that the code page
// has as its byte, anything else (a control character, a character the code
// page lacks, a byte that is not well-formed UTF-8) as '?', counted in
// `replaced`.
std::string cp437text(std::string_view utf8, size_t& replaced);

}  // namespace corvane::view
