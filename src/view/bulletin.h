// A bulletin as it shows on screen: its bytes split into lines, and each line
// into glyphs of a colour. Every byte that is neither part of a colour code
// nor of a line end becomes exactly one code-page-437 glyph; control bytes
// show as their glyphs and never act on the screen.
//
// A line ends at LF; a CR just before it belongs to the line end. A lone CR
// is an ordinary byte. Bytes after the last LF make a last line of their own.
// A colour code is byte 03 and the byte after it on the same line; its colour
// stays in force into later lines, as on the board's screen. A 03 that ends a
// line shows as nothing. Text before the first code has the palette's
// default colour. A bulletin in another set's codes is read by that set's
// reader (page/codereader.h), its codes' colours being PC colours.
#pragma once

#include <optional>
#include <string_view>

#include "page/codereader.h"
#include "view/colour.h"
#include "view/palette.h"

namespace corvane::view {

// What the painting of a bulletin hands on, in screen order.
class GlyphSink {
 public:
  virtual ~GlyphSink() = default;
  // One glyph in its colour: the bulletin's own byte, a code-page-437 glyph.
  virtual void glyph(const Colour& colour, unsigned char byte) = 0;
  virtual void lineend() = 0;
};

// A sink that takes the glyphs as UTF-8, as the screen forms write them.
class Utf8GlyphSink : public GlyphSink {
 public:
  void glyph(const Colour& colour, unsigned char byte) final;
  // One or more glyphs of one colour, as UTF-8.
  virtual void glyphs(const Colour& colour, std::string_view utf8) = 0;
};

// Paints a bulletin as its bytes arrive, in pieces of any size; what it hands
// on does not depend on where the pieces are cut.
class Painter : private CodeSink {
 public:
  Painter(const Palette& palette, GlyphSink& sink);
  void feed(std::string_view bytes);
  // After the last piece: ends a last line that has no LF.
  void finish();

 private:
  // What the bytes before left open.
  enum class Pending { nothing, cr, code, codecr };
  void take(unsigned char byte);
  void text(unsigned char byte) override;
  void colour(int pccolour) override;
  void endline();
  void showglyph(unsigned char byte);

  const Palette& palette_;
  GlyphSink& sink_;
  std::optional<CodeReader> reader_;  // for a set other than vbbs
  Colour colour_;
  Pending pending_ = Pending::nothing;
  bool linestarted_ = false;
};

}  // namespace corvane::view
