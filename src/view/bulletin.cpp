// Painting a bulletin: lines, colour codes and glyphs, byte by byte.
#include "view/bulletin.h"

#include <array>

#include "io/cp437.h"

namespace corvane::view {

namespace {

constexpr unsigned char kColourCode = 0x03;

// The table is built once, on the first call; the reference returned stays valid for later calls.
const std::string& glyphof(unsigned char byte) {
  static const std::array<std::string, 256> glyphs = [] {
    std::array<std::string, 256> table;
    for (int b = 0; b < 256; ++b) appendglyph(table[b], static_cast<unsigned char>(b));
    return table;
  }();
  return glyphs[byte];
}

}  // namespace

Painter::Painter(const Palette& palette, GlyphSink& sink)
    : palette_(palette), sink_(sink), colour_(palette.defaultcolour()) {
  if (palette.codes() != CodeSet::vbbs) reader_.emplace(palette.codes());
}

void Painter::feed(std::string_view bytes) {
  for (char c : bytes) take(static_cast<unsigned char>(c));
}

void Painter::take(unsigned char byte) {
  linestarted_ = true;
  if (reader_) reader_->take(byte, *this);
  else text(byte);
}

// A CR before a code is no line end: it shows in the colour before.
void Painter::colour(int pccolour) {
  if (pending_ == Pending::cr) showglyph('\r');
  pending_ = Pending::nothing;
  colour_ = Colour::pc(pccolour);
}

// A byte of the text; for VBBS's codes, also the bytes of a code.
void Painter::text(unsigned char byte) {
  Pending before = pending_;
  pending_ = Pending::nothing;
  if (byte == '\n' && before != Pending::nothing) {
    endline();  // a CR before it, and a 03 before that, belong to the line end
    return;
  }
  if (before == Pending::cr) showglyph('\r');
  if (before == Pending::code && byte == '\r') {
    pending_ = Pending::codecr;
    return;
  }
  if (before == Pending::code) {
    colour_ = palette_.colourof(byte);
    return;
  }
  if (before == Pending::codecr) colour_ = palette_.colourof('\r');
  if (byte == '\n') endline();
  else if (byte == '\r') pending_ = Pending::cr;
  else if (byte == kColourCode && !reader_) pending_ = Pending::code;
  else showglyph(byte);
}

void Painter::finish() {
  if (reader_) reader_->finish(*this);
  if (pending_ == Pending::cr) showglyph('\r');
  if (pending_ == Pending::codecr) colour_ = palette_.colourof('\r');
  pending_ = Pending::nothing;
  if (linestarted_) endline();
}

void Painter::endline() {
  sink_.lineend();
  linestarted_ = false;
}

void Painter::showglyph(unsigned char byte) { sink_.glyph(colour_, byte); }

void Utf8GlyphSink::glyph(const Colour& colour, unsigned char byte) {
  glyphs(colour, glyphof(byte));
}

}  // namespace corvane::view
