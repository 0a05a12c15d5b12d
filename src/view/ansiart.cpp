// ANSI art: SGR sequences for the PC colours, and the bytes as they are.
#include "view/ansiart.h"

#include <array>

namespace corvane::view {

namespace {

constexpr char kReset[] = "\x1b[0m";
constexpr char kLineEnd[] = "\r\n";
constexpr uint64_t kColumns = 80;
constexpr uint64_t kTabColumns = 8;

// The SGR colour digit of the eight PC base colours, in PC order.
constexpr char kAnsiDigit[8] = {'0', '4', '2', '6', '1', '5', '3', '7'};

// ESC [0;3Nm on black, with bold (1) for the bright half.
const std::string& sgrofpc(int number) {
  static const std::array<std::string, 16> sequences = [] {
    std::array<std::string, 16> table;
    for (int n = 0; n < 16; ++n)
      table[n] = std::string("\x1b[0;") + (n >= 8 ? "1;" : "") + "3" + kAnsiDigit[n & 7] + ";40m";
    return table;
  }();
  return sequences[number];
}

// The byte itself, or the look-alike of one that a reader acts on.
struct Substitute {
  unsigned char byte;
  char written;
};

constexpr Substitute kSubstitutes[] = {{0x1B, '\x11'}, {0x1A, '\x10'}};

}  // namespace

AnsiArtWriter::AnsiArtWriter(std::string& out) : out_(out) { out_ += kReset; }

void AnsiArtWriter::glyph(const Colour& colour, unsigned char byte) {
  if (!coloured_ || !(colour == colour_)) {
    int pc = nearestpc(colour);
    if (!coloured_ || pc != pc_) out_ += sgrofpc(pc);
    coloured_ = true;
    colour_ = colour;
    pc_ = pc;
  }
  char written = static_cast<char>(byte);
  for (const Substitute& substitute : kSubstitutes) {
    if (byte != substitute.byte) continue;
    written = substitute.written;
    ++substituted_;
  }
  out_ += written;
  columns_ += byte == '\t' ? kTabColumns : 1;
  linestarted_ = true;
}

void AnsiArtWriter::lineend() {
  out_ += kLineEnd;
  ++lines_;
  rows_ += columns_ / kColumns + 1;
  columns_ = 0;
  linestarted_ = false;
}

void AnsiArtWriter::end() { out_ += kReset; }

uint64_t AnsiArtWriter::rows() const {
  return rows_ + (linestarted_ ? columns_ / kColumns + 1 : 0);
}

}  // namespace corvane::view
