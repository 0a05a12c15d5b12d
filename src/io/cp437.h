// Code page 437: the glyph that each byte shows on a PC screen, as UTF-8.
#pragma once

#include <string>

namespace corvane {

// The Unicode code point of the glyph of a byte (0x00 shows as a blank).
char32_t cp437glyph(unsigned char byte);

// Appends the glyph of a byte to a UTF-8 text.
void appendglyph(std::string& utf8, unsigned char byte);

}  // namespace corvane
