// The tests' own reading of a page as each board shows it, written from the
// boards' code descriptions apart from Corvane's tables: the page split at
// CR LF, each line a row of glyphs with the PC colour each shows in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane::testing {

struct ShownGlyph {
  unsigned char byte;
  int colour;  // PC colour 0-15
  bool operator==(const ShownGlyph&) const = default;
};

using ShownLine = std::vector<ShownGlyph>;

struct BoardScreen {
  std::vector<ShownLine> lines;
  std::string problem;  // "" when every code was one the set has
};

// SET is a --codes name: vbbs (VBBS's codes in the colours a caller saw:
// 0 light grey, R light red, O brown, T light cyan, S yellow), ansi, ctrl-a,
// pipe, heart (WWIV's default colours) or avatar.
BoardScreen boardscreen(std::string_view page, std::string_view set);

// A VBBS page's screen as a board of SET shows the same page in its codes:
// the same, but on WWIV, whose default colours have no steady red, where the
// page's light red shows as magenta.
std::vector<ShownLine> asshownin(std::vector<ShownLine> vbbs, std::string_view set);

}  // namespace corvane::testing
