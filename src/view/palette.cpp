// The default palette and the reading of palette files.
#include "view/palette.h"

#include <vector>

#include "cli/quoting.h"
#include "io/trim.h"

namespace corvane::view {

namespace {

std::vector<std::string_view> splitlines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

bool iscomment(std::string_view line) {
  if (line.empty()) return true;
  if (line[0] != '#') return false;
  return trimwhitespace(line.substr(1)).substr(0, 1) != "=";
}

std::string doublequoted(std::string_view text) { return "\"" + shown(text) + "\""; }

// The colour's text without a comment after it: a # that follows a blank
// starts one, so that #rrggbb, which starts the text, stays a colour.
std::string_view withoutcomment(std::string_view colourtext) {
  for (size_t i = 1; i < colourtext.size(); ++i) {
    bool blankbefore = colourtext[i - 1] == ' ' || colourtext[i - 1] == '\t';
    if (colourtext[i] == '#' && blankbefore) return trimwhitespace(colourtext.substr(0, i));
  }
  return colourtext;
}

// Reads one CODE=COLOUR line into the palette.
void applyentry(Palette& palette, std::string_view line, int number) {
  size_t equals = line.find('=', 1);
  if (equals == std::string_view::npos)
    throw PaletteError{number, "expected CODE=COLOUR, found " + doublequoted(line)};
  std::string_view code = trimwhitespace(line.substr(0, equals));
  std::string_view colourtext = withoutcomment(trimwhitespace(line.substr(equals + 1)));
  if (code.size() != 1)
    throw PaletteError{number, "the code must be one character, found " + doublequoted(code)};
  std::optional<Colour> colour = parsecolour(colourtext);
  if (!colour)
    throw PaletteError{number, "unknown colour " + doublequoted(colourtext) +
                                   " (a number 0-15, a colour name or #rrggbb)"};
  palette.set(static_cast<unsigned char>(code[0]), *colour);
}

}  // namespace

// The default colours are those that VBBS's codes show on callers' screens.
Palette::Palette() {
  for (int code = 0; code < 256; ++code) {
    int colour = vbbscolour(static_cast<unsigned char>(code));
    if (colour >= 0) set(static_cast<unsigned char>(code), Colour::pc(colour));
  }
}

Colour Palette::colourof(unsigned char code) const {
  if (colours_[code]) return *colours_[code];
  return *colours_['0'];
}

void applypalettefile(Palette& palette, std::string_view text) {
  int number = 0;
  for (std::string_view rawline : splitlines(text)) {
    ++number;
    std::string_view line = trimwhitespace(rawline);
    if (iscomment(line)) continue;
    applyentry(palette, line, number);
  }
}

}  // namespace corvane::view
