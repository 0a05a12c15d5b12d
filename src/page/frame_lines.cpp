// Building the page's lines: the title block, body lines and footer, byte
// for byte, with colour codes ^C0 (plain), ^CR and ^CO (the frame's colours).
#include "page/frame.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

// The literal is in two parts because a hex escape takes in every hex digit that follows it:
// "\x030" would be one oversized escape, not the byte 03 and a 0.
constexpr std::string_view kPlain = "\x03" "0";
constexpr std::string_view kColourR = "\x03" "R";
constexpr std::string_view kColourO = "\x03" "O";

// Columns between the outer edges: a blank, an edge, these 76 and an edge make the 79 of a line.
constexpr float kTitleField = 76;
// The body box spends 6 of the 76 columns on its two edges and the blank on each side of both.
constexpr float kBodyField = 70;

// Box characters of code page 437.
constexpr char kLightVertical = '\xB3';         // │
constexpr char kDoubleDownSingleLeft = '\xB7';  // ╖
constexpr char kSingleDownDoubleLeft = '\xB8';  // ╕
constexpr char kDoubleVertical = '\xBA';        // ║
constexpr char kDoubleUpLeft = '\xBC';          // ╝
constexpr char kLightHorizontal = '\xC4';       // ─
constexpr char kDoubleDownRight = '\xC9';       // ╔
constexpr char kDoubleHorizontal = '\xCD';      // ═
constexpr char kDoubleUpSingleRight = '\xD3';   // ╙
constexpr char kSingleUpDoubleRight = '\xD4';   // ╘
constexpr char kLightUpLeft = '\xD9';           // ┘
constexpr char kLightDownRight = '\xDA';        // ┌

// count copies of the byte; a negative count is an illegal request.
std::string repeated(float count, char byte, Where where) {
  // Tested before the cast, since converting a negative float to size_t is undefined.
  if (count < 0) fatal(kIllegalFunctionCall, where);
  return std::string(static_cast<size_t>(count), byte);
}

// The start of every framed line: plain, a blank, the outer left edge.
std::string framestart() {
  std::string line(kPlain);
  line += ' ';
  line += kColourR;
  line += kLightVertical;
  return line;
}

// The end of a line inside the outer frame: its right edge, then plain.
void frameend(std::string& line) {
  line += kColourO;
  line += kDoubleVertical;
  line += kPlain;
}

std::string titlebox(std::string_view bbsname, int line, Where where) {
  float boxwidth = visiblelength(bbsname) + 4;
  std::string box;
  if (line == 4) {
    box += kColourO;
    box += kDoubleDownRight;
    box += repeated(boxwidth, kDoubleHorizontal, where);
    box += kSingleDownDoubleLeft;
  } else if (line == 5) {
    box += kColourO;
    box += kDoubleVertical;
    box += "  ";
    box += bbsname;
    box += "  ";
    box += kColourR;
    box += kLightVertical;
  } else {
    box += kColourO;
    box += kDoubleUpSingleRight;
    box += kColourR;
    box += repeated(boxwidth, kLightHorizontal, where);
    box += kLightUpLeft;
  }
  // The three lines are equally wide and so get the same left margin, which keeps the box's edges
  // in one column.
  return centerfield(box, kTitleField, where);
}

}  // namespace

float visiblelength(std::string_view text) {
  float length = static_cast<float>(text.size());
  return length - 2 * static_cast<float>(std::count(text.begin(), text.end(), '\x03'));
}

std::string centerfield(std::string_view text, float width, Where where) {
  // Rounded down, not toward zero: a text one column too wide gives floor(-0.5) = -1, which
  // repeated refuses, where 0 would let the cut below take a byte of the text.
  float half = std::floor((width - visiblelength(text)) / 2);
  std::string field = repeated(half, ' ', where);
  field += text;
  // Two extra blanks cover the column that an odd remainder loses to the floor. For 15 columns in
  // 76, 30 + 15 + 32 makes 77, and the cut takes one blank off the end.
  field += repeated(half + 2, ' ', where);
  float excess = visiblelength(field) - width;
  if (excess > 0) field.resize(field.size() - static_cast<size_t>(excess));
  return field;
}

std::string titleline(std::string_view bbsname, int line, Where where) {
  if (line <= 2) return "";
  std::string text;
  if (line == 3) {
    text = kPlain;
    text += ' ';
    text += kColourR;
    text += kLightDownRight;
    text += std::string(76, kLightHorizontal);
    text += kColourO;
    text += kDoubleDownSingleLeft;
    text += kPlain;
    return text;
  }
  text = framestart();
  if (line == 7) {
    text += ' ';
    text += kColourO;
    text += kDoubleDownRight;
    // The 72 span the body's 70 columns and the blank on either side, so the corners stand above
    // the edges that bodyline draws.
    text += std::string(72, kDoubleHorizontal);
    text += kSingleDownDoubleLeft;
    text += ' ';
  } else {
    text += titlebox(bbsname, line, where);
  }
  frameend(text);
  return text;
}

std::string bodyline(std::string_view text, Where where) {
  std::string line = framestart();
  line += ' ';
  line += kColourO;
  line += kDoubleVertical;
  line += ' ';
  line += text;
  // Counted in visible columns, so colour codes in the text don't shift the right edge: 65 columns
  // get 5 blanks, while 71 would need -1 and raise the error.
  line += repeated(kBodyField - visiblelength(text), ' ', where);
  line += ' ';
  // The text may have switched colours, so the edge sets its own.
  line += kColourR;
  line += kLightVertical;
  line += ' ';
  frameend(line);
  return line;
}

std::string footerline(int line) {
  std::string text;
  if (line == 1) {
    text = framestart();
    text += ' ';
    text += kColourO;
    text += kDoubleUpSingleRight;
    text += kColourR;
    text += std::string(72, kLightHorizontal);
    text += kLightUpLeft;
    text += ' ';
    frameend(text);
  } else if (line == 2) {
    text = kPlain;
    text += ' ';
    text += kColourO;
    text += kSingleUpDoubleRight;
    text += std::string(76, kDoubleHorizontal);
    text += kDoubleUpLeft;
    text += kPlain;
  }
  return text;
}

}  // namespace corvane
