// A bulletin as it shows on screen: its bytes split into lines, and each line
// into runs of glyphs of one colour. Every byte that is neither part of a
// colour code nor of a line end becomes exactly one code-page-437 glyph;
// control bytes show as their glyphs and never act on the screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "view/colour.h"
#include "view/palette.h"

namespace corvane::view {

// Glyphs of one colour, as UTF-8.
struct Run {
  Colour colour;
  std::string glyphs;
};

using ScreenLine = std::vector<Run>;

// The lines of a bulletin. A line ends at LF; a CR just before it belongs to
// the line end. A lone CR is an ordinary byte. Bytes after the last LF make a
// last line of their own.
std::vector<std::string_view> bulletinlines(std::string_view bytes);

// The bulletin as the screen shows it. A colour code is byte 03 and the byte
// after it on the same line; its colour stays in force into later lines, as
// on the board's screen. A 03 that ends a line shows as nothing. Text before
// the first code has the palette's default colour.
std::vector<ScreenLine> screenlines(std::string_view bytes, const Palette& palette);

}  // namespace corvane::view
