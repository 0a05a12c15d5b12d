// Terminal and plain-text rendering, and the replay of a held screen through
// a writer.
#include "view/render.h"

namespace corvane::view {

namespace {

constexpr char kResetColour[] = "\x1b[0m";

}  // namespace

void TerminalWriter::glyphs(const Colour& colour, std::string_view utf8) {
  if (!coloured_ || !(colour_ == colour)) out_ += sgrsequence(colour);
  coloured_ = true;
  colour_ = colour;
  out_ += utf8;
}

void TerminalWriter::lineend() {
  if (coloured_) out_ += kResetColour;
  coloured_ = false;
  out_ += '\n';
}

void TerminalWriter::end() { out_ += kResetColour; }

void replay(const std::vector<ScreenLine>& screen, FormWriter& writer) {
  for (const ScreenLine& line : screen) {
    for (const Run& run : line) writer.glyphs(run.colour, run.glyphs);
    writer.lineend();
  }
  writer.end();
}

std::string renderterminal(const std::vector<ScreenLine>& screen) {
  std::string out;
  TerminalWriter writer(out);
  replay(screen, writer);
  return out;
}

std::string renderplain(const std::vector<ScreenLine>& screen) {
  std::string out;
  PlainWriter writer(out);
  replay(screen, writer);
  return out;
}

}  // namespace corvane::view
