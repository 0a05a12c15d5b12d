// The three forms in which the viewer writes a bulletin: for a terminal (UTF-8
// glyphs and SGR colour sequences), as plain UTF-8 text, and as a standalone
// web page. Each screen line becomes one output line ending in LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "view/bulletin.h"
#include "view/palette.h"

namespace corvane::view {

// Glyphs with an SGR sequence wherever the colour changes; every coloured
// line ends with the colour reset before its LF, and so does the whole output.
std::string renderterminal(const std::vector<ScreenLine>& screen);

// The glyphs alone.
std::string renderplain(const std::vector<ScreenLine>& screen);

// A page whose one <pre> holds the glyphs in coloured spans (the frame's
// box-drawing glyphs hidden from screen readers), with inline CSS on a black
// background. The title is plain text; it is escaped here.
std::string renderhtml(const std::vector<ScreenLine>& screen, const Palette& palette,
                       std::string_view title);

}  // namespace corvane::view
