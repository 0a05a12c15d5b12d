// Splitting a bulletin into lines and colour runs.
#include "view/bulletin.h"

#include "io/cp437.h"

namespace corvane::view {

namespace {

constexpr char kColourCode = '\x03';

// Adds one glyph in the given colour, joining it to the last run when the
// colour is the same.
void addglyph(ScreenLine& line, const Colour& colour, unsigned char byte) {
  if (line.empty() || !(line.back().colour == colour)) line.push_back(Run{colour, {}});
  appendglyph(line.back().glyphs, byte);
}

ScreenLine paintline(std::string_view bytes, const Palette& palette, Colour& colour) {
  ScreenLine line;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != kColourCode) {
      addglyph(line, colour, static_cast<unsigned char>(bytes[i]));
      continue;
    }
    if (i + 1 == bytes.size()) break;
    ++i;
    colour = palette.colourof(static_cast<unsigned char>(bytes[i]));
  }
  return line;
}

}  // namespace

std::vector<std::string_view> bulletinlines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    size_t end = bytes.find('\n');
    if (end == std::string_view::npos) {
      lines.push_back(bytes);
      break;
    }
    std::string_view line = bytes.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

std::vector<ScreenLine> screenlines(std::string_view bytes, const Palette& palette) {
  std::vector<ScreenLine> screen;
  Colour colour = palette.defaultcolour();
  for (std::string_view line : bulletinlines(bytes)) {
    screen.push_back(paintline(line, palette, colour));
  }
  return screen;
}

}  // namespace corvane::view
