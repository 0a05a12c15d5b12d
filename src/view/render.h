// The three forms in which the viewer writes a bulletin: for a terminal (UTF-8
// glyphs and SGR colour sequences), as plain UTF-8 text, and as a standalone
// web page. Each screen line becomes one output line ending in LF. Each form
// is a writer that takes the painted glyphs as they come and appends its
// bytes to a text that the caller empties as it goes.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "view/bulletin.h"
#include "view/palette.h"

namespace corvane::view {

// A writer of one form; end() appends what follows the last line.
class FormWriter : public Utf8GlyphSink {
 public:
  explicit FormWriter(std::string& out) : out_(out) {}
  virtual void end() {}

 protected:
  std::string& out_;
};

// Glyphs with an SGR sequence wherever the colour changes; every coloured
// line ends with the colour reset before its LF, and so does the whole output.
class TerminalWriter : public FormWriter {
 public:
  using FormWriter::FormWriter;
  void glyphs(const Colour& colour, std::string_view utf8) override;
  void lineend() override;
  void end() override;

 private:
  bool coloured_ = false;  // the line has glyphs, the last in colour_
  Colour colour_;
};

// The glyphs alone.
class PlainWriter : public FormWriter {
 public:
  using FormWriter::FormWriter;
  void glyphs(const Colour&, std::string_view utf8) override { out_ += utf8; }
  void lineend() override { out_ += '\n'; }
};

// One CSS class per colour that the page shows, numbered in the order of
// their CSS values; a first pass over the bulletin finds them.
using ColourClasses = std::map<std::string, int>;

class ColourCollector : public Utf8GlyphSink {
 public:
  void glyphs(const Colour& colour, std::string_view) override;
  void lineend() override {}
  ColourClasses classes() const;

 private:
  std::vector<Colour> seen_;  // each colour once
};

// A colour that the first pass did not find: the bulletin changed between
// the passes.
struct UnknownColour {};

// A page whose one <pre> holds the glyphs in coloured spans (the frame's
// box-drawing glyphs hidden from screen readers), with inline CSS on a black
// background. The head, written at once, needs the colours of the whole page;
// glyphs() throws UnknownColour for a colour not among them.
// The title is plain text, of any bytes; it is escaped here, and whatever is
// not printable UTF-8 in it shows as U+FFFD.

class HtmlWriter : public FormWriter {
 public:
  HtmlWriter(std::string& out, ColourClasses classes, const Palette& palette,
             std::string_view title);
  void glyphs(const Colour& colour, std::string_view utf8) override;
  void lineend() override;
  void end() override;

 private:
  void closerun();

  ColourClasses classes_;
  bool inrun_ = false;   // a span of colour_ is open
  bool hidden_ = false;  // an aria-hidden span is open inside it
  Colour colour_;
};

}  // namespace corvane::view
