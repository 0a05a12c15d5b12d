// Building the page's lines: the title block, body lines and footer, byte
// for byte, with colour codes ^C0 (plain), ^CR and ^CO (the frame's colours).
// Each line is written as its pieces, left to right.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "page/frame.h"

namespace corvane {

namespace {

// Adjacent literals are joined only after escapes are read, so the 0 stays a character of its own
// instead of becoming a third hex digit.
constexpr std::string_view kPlain =
    "\x03"
    "0";
constexpr std::string_view kColourR =
    "\x03"
    "R";
constexpr std::string_view kColourO =
    "\x03"
    "O";
constexpr std::string_view kBlank = " ";

// Must agree with the fixed 76 in titleline and footerline, or the title box's lines would miss
// the outer right edge.
constexpr float kTitleField = 76;
constexpr float kBodyField = 70;

// Box characters of code page 437.
constexpr std::string_view kLightVertical = "\xB3";         // │
constexpr std::string_view kDoubleDownSingleLeft = "\xB7";  // ╖
constexpr std::string_view kSingleDownDoubleLeft = "\xB8";  // ╕
constexpr std::string_view kDoubleVertical = "\xBA";        // ║
constexpr std::string_view kDoubleUpLeft = "\xBC";          // ╝
constexpr std::string_view kLightHorizontal = "\xC4";       // ─
constexpr std::string_view kDoubleDownRight = "\xC9";       // ╔
constexpr std::string_view kDoubleHorizontal = "\xCD";      // ═
constexpr std::string_view kDoubleUpSingleRight = "\xD3";   // ╙
constexpr std::string_view kSingleUpDoubleRight = "\xD4";   // ╘
constexpr std::string_view kLightUpLeft = "\xD9";           // ┘
constexpr std::string_view kLightDownRight = "\xDA";        // ┌

// Pieces may be views of temporary strings, such as what repeated returns. Those live until the
// end of the full expression that calls joined, so the bytes are copied here and no view may be
// kept.
std::string joined(std::initializer_list<std::string_view> pieces) {
  std::string line;
  for (std::string_view piece : pieces) line += piece;
  return line;
}

// count copies of the one-byte piece; a negative count is an illegal request.
std::string repeated(float count, std::string_view byte, Where where) {
  // This stops names and texts that are too wide; it must precede the cast, which is undefined for
  // a negative float.
  if (count < 0) fatal(kIllegalFunctionCall, where);
  return std::string(static_cast<size_t>(count), byte[0]);
}

// For fixed widths: it has no check and no place to report, so the count must not be negative.
std::string repeated(int count, std::string_view byte) { return std::string(count, byte[0]); }

// The start of every framed line: plain, a blank, the outer left edge.
std::string framestart() { return joined({kPlain, kBlank, kColourR, kLightVertical}); }

// The end of a line inside the outer frame: its right edge, then plain.
std::string frameend() { return joined({kColourO, kDoubleVertical, kPlain}); }

std::string titlebox(std::string_view bbsname, int line, Where where) {
  float boxwidth = visiblelength(bbsname) + 4;
  std::string box;
  if (line == 4) {
    box = joined({kColourO, kDoubleDownRight, repeated(boxwidth, kDoubleHorizontal, where),
                  kSingleDownDoubleLeft});
  } else if (line == 5) {
    // The name goes in with its own colour codes, hence the fresh code before the right edge; the
    // left one's colour holds until the name changes it.
    box = joined({kColourO, kDoubleVertical, "  ", bbsname, "  ", kColourR, kLightVertical});
  } else {
    box = joined({kColourO, kDoubleUpSingleRight, kColourR,
                  repeated(boxwidth, kLightHorizontal, where), kLightUpLeft});
  }
  return centerfield(box, kTitleField, where);
}

}  // namespace

// A code is the byte 03 and the one after it, so 03 R a b is 4 bytes but 2 columns.
float visiblelength(std::string_view text) {
  float length = static_cast<float>(text.size());
  return length - 2 * static_cast<float>(std::count(text.begin(), text.end(), '\x03'));
}

std::string centerfield(std::string_view text, float width, Where where) {
  // The floor makes any overwide text negative, even by one column: 77 in 76 gives -1.
  float half = std::floor((width - visiblelength(text)) / 2);
  // The left run is the one that refuses a text that is too wide: at half = -1 the right run would
  // still ask for 1 blank.
  std::string field =
      joined({repeated(half, kBlank, where), text, repeated(half + 2, kBlank, where)});
  float excess = visiblelength(field) - width;
  // The excess is 2 when the room is even and 1 when it is odd, never more than the right-hand
  // blanks, so bytes and columns agree here and the text stays whole.
  if (excess > 0) field.resize(field.size() - static_cast<size_t>(excess));
  return field;
}

std::string titleline(std::string_view bbsname, int line, Where where) {
  if (line <= 2) return "";
  if (line == 3) {
    return joined({kPlain, kBlank, kColourR, kLightDownRight, repeated(76, kLightHorizontal),
                   kColourO, kDoubleDownSingleLeft, kPlain});
  }
  if (line == 7) {
    // A blank, a corner, 72 and again a corner and a blank fill the 76 columns between the outer
    // edges.
    return joined({framestart(), kBlank, kColourO, kDoubleDownRight,
                   repeated(72, kDoubleHorizontal), kSingleDownDoubleLeft, kBlank, frameend()});
  }
  return joined({framestart(), titlebox(bbsname, line, where), frameend()});
}

// Inside the outer edges stand 3 columns, the 70 of the text field and 3 more. Text without a
// colour code of its own takes the colour of the box's left edge.
std::string bodyline(std::string_view text, Where where) {
  return joined({framestart(), kBlank, kColourO, kDoubleVertical, kBlank, text,
                 repeated(kBodyField - visiblelength(text), kBlank, where), kBlank, kColourR,
                 kLightVertical, kBlank, frameend()});
}

std::string footerline(int line) {
  if (line == 1) {
    return joined({framestart(), kBlank, kColourO, kDoubleUpSingleRight, kColourR,
                   repeated(72, kLightHorizontal), kLightUpLeft, kBlank, frameend()});
  }
  if (line == 2) {
    return joined({kPlain, kBlank, kColourO, kSingleUpDoubleRight, repeated(76, kDoubleHorizontal),
                   kDoubleUpLeft, kPlain});
  }
  return "";
}

}  // namespace corvane
