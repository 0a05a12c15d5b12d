// A bulletin's whole screen held in memory, for the viewer's tests: the
// painted glyphs collected into lines of coloured runs, and a held screen
// rendered in each of the viewer's forms.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "view/bulletin.h"
#include "view/palette.h"
#include "view/render.h"

namespace corvane::view {

// Glyphs of one colour, as UTF-8.
struct Run {
  Colour colour;
  std::string glyphs;
};

using ScreenLine = std::vector<Run>;

// The lines of a bulletin, as the painter splits them.
std::vector<std::string_view> bulletinlines(std::string_view bytes);

// A whole bulletin as the screen shows it; neighbouring glyphs of one colour
// on a line are one run.
std::vector<ScreenLine> screenlines(std::string_view bytes, const Palette& palette);

// Hands a held screen to a writer, then ends it.
void replay(const std::vector<ScreenLine>& screen, FormWriter& writer);

// A whole screen in one form.
std::string renderterminal(const std::vector<ScreenLine>& screen);
std::string renderplain(const std::vector<ScreenLine>& screen);
std::string renderhtml(const std::vector<ScreenLine>& screen, const Palette& palette,
                       std::string_view title);

}  // namespace corvane::view
