// Terminal and plain-text rendering.
#include "view/render.h"

namespace corvane::view {

namespace {

constexpr char kResetColour[] = "\x1b[0m";

}  // namespace

void TerminalWriter::glyphs(const Colour& colour, std::string_view utf8) {
  // At the start of a line colour_ still holds the last line's colour, which the reset has since
  // cancelled, so even an equal colour needs its sequence again.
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

}  // namespace corvane::view
