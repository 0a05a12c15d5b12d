// The bulletin as ANSI art (.ANS), for the viewers and archives of the BBS
// world: the bulletin's own code-page-437 bytes, each change of colour an SGR
// sequence of the sixteen PC colours (8-15 bright, by bold) on black, every
// line ending in CR LF, and the whole between two resets (ESC [0m). A 24-bit
// colour is written as the nearest PC colour.
//
// Two bytes would act in every reader instead of showing as a glyph, and
// break the art: ESC, which would start a sequence of its own, and SUB (1A),
// which ends the art. They are written as the glyphs most like theirs, the
// triangles 11 and 10 (their own are arrows), and counted.
#pragma once

#include <cstdint>
#include <string>

#include "view/bulletin.h"

namespace corvane::view {

class AnsiArtWriter : public GlyphSink {
 public:
  // Appends to `out` (which the caller may empty as it goes): the first
  // reset at once, the rest as the glyphs come.
  explicit AnsiArtWriter(std::string& out);
  void glyph(const Colour& colour, unsigned char byte) override;
  void lineend() override;
  // Appends the last reset.
  void end();

  uint64_t lines() const { return lines_; }
  // The rows the art fills in a reader 80 columns wide, which goes on to the
  // next row after the 80th column (a tab taking up to eight): at most this.
  uint64_t rows() const;
  // The ESC and SUB bytes written as look-alikes.
  uint64_t substituted() const { return substituted_; }

 private:
  std::string& out_;
  bool coloured_ = false;  // an SGR sequence has set pc_
  Colour colour_;
  int pc_ = 0;
  uint64_t lines_ = 0;
  uint64_t rows_ = 0;     // of the lines ended
  uint64_t columns_ = 0;  // of the line going on
  bool linestarted_ = false;
  uint64_t substituted_ = 0;
};

}  // namespace corvane::view
