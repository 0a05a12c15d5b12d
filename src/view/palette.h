// The colour map of the viewer: the colour codes a bulletin is written in,
// and for VBBS's codes which colour each code character stands for. The
// default palette covers the codes that the page uses and the digits that
// operators put into their own texts; a palette file changes it. The other
// sets' codes stand for PC colours of their own.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "page/colourcodes.h"
#include "view/colour.h"

namespace corvane::view {

class Palette {
 public:
  // The default palette (see palette.cpp for the table).
  Palette();

  // The colour of a code character: its own, or the default colour (that of
  // code 0) when the palette does not know the code.
  Colour colourof(unsigned char code) const;
  // The colour of text before the first colour code and of unknown codes.
  Colour defaultcolour() const { return colourof('0'); }
  bool knows(unsigned char code) const { return colours_[code].has_value(); }

  void set(unsigned char code, const Colour& colour) { colours_[code] = colour; }

  // The set of codes the bulletin is written in (vbbs by default).
  CodeSet codes() const { return codes_; }
  void setcodes(CodeSet set) { codes_ = set; }

 private:
  std::array<std::optional<Colour>, 256> colours_;
  CodeSet codes_ = CodeSet::vbbs;
};

// Applies the lines of a palette file to a palette. Each line is CODE=COLOUR:
// CODE one character, COLOUR as parsecolour() reads it, blanks around either
// ignored; empty lines and lines starting with # (other than a #=... entry)
// are comments, and so is the rest of a line from a # that follows a blank
// after the colour; CR LF and LF line ends alike. Throws PaletteError on the
// first line that is none of these.
void applypalettefile(Palette& palette, std::string_view text);

struct PaletteError {
  int line;             // 1-based line number in the file
  std::string message;  // what is wrong, without the file name
};

}  // namespace corvane::view
