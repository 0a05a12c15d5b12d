// The framed page's lines: the visible width of a line with colour codes,
// the centring, and the title, body and footer byte for byte.
#include "page/frame.h"

#include <gtest/gtest.h>

#include <string>

#include "support/fatalcheck.h"

namespace corvane {
namespace {

// The pieces of a line as the page's tables name them.
const std::string C0 =
    "\x03"
    "0";
// Split in two like C0, where a single literal would let the hex escape take in the 0, itself a
// hex digit, and give one byte instead of two.
const std::string CR =
    "\x03"
    "R";
const std::string CO =
    "\x03"
    "O";
// Parentheses pick the count-and-byte constructor; braces would make a two-character string. The
// count must not be negative, since it converts to an unsigned size.
std::string times(int count, char byte) { return std::string(count, byte); }
std::string blanks(int count) { return times(count, ' '); }

using testing::fatalnumber;

// The width is the byte count less 2 for each 03, whether or not a letter follows: "ab\x03" is 3 -
// 2 = 1, and three bare 03 bytes give 3 - 6 = -3.
TEST(VisibleLength, ColourCodesTakeNoColumn) {
  struct Case {
    std::string text;
    float length;
  } cases[] = {
      {"", 0},
      {"abc", 3},
      {"\x03T", 0},
      {"\x03Tab\x03S", 2},
      {"ab\x03", 1},
      {"\x03\x03\x03", -3},
      {"\x03SCorv\x03Tanes", 8},
      {std::string(32767, 'x'), 32767},
  };
  for (const Case& c : cases) EXPECT_EQ(visiblelength(c.text), c.length) << c.text;
}

// With d = width less visible width, floor(d / 2) blanks go before and the rest after: "abc" in 6
// has d = 3, so 1 and 2.
TEST(CenterField, FloorBeforeCeilingAfter) {
  struct Case {
    std::string text;
    float width;
    std::string field;
  } cases[] = {
      {"ab", 6, "  ab  "},
      {"abc", 6, " abc  "},
      {"", 4, "    "},
      {"", 5, "     "},
      {"abcdef", 6, "abcdef"},
      {"abcde", 6, "abcde "},
      {"\x03Tab", 6, "  \x03Tab  "},
      {"\x03\x03", 2, "  \x03\x03  "},  // visible width -2
  };
  for (const Case& c : cases) {
    EXPECT_EQ(centerfield(c.text, c.width), c.field) << c.text;
    // Blanks count one column each, so the padded field measures exactly the width even when the
    // text's own width is negative.
    EXPECT_EQ(visiblelength(centerfield(c.text, c.width)), c.width) << c.text;
  }
}

TEST(CenterField, WiderTextIsAnIllegalRequest) {
  EXPECT_EQ(fatalnumber([] { centerfield("abcdefg", 6); }), kIllegalFunctionCall);  // d = -1
  EXPECT_EQ(fatalnumber([] { centerfield("abcdefgh", 6); }), kIllegalFunctionCall);
}

// The title block for a name of visible width w, piece by piece.
std::string titlebox4(int w) { return CO + "\xC9" + times(w + 4, '\xCD') + "\xB8"; }
// Two blanks on each side of the name account for the w + 4 columns between the corners of the
// lines above and below.
std::string titlebox5(const std::string& name) { return CO + "\xBA  " + name + "  " + CR + "\xB3"; }
std::string titlebox6(int w) { return CO + "\xD3" + CR + times(w + 4, '\xC4') + "\xD9"; }
// The field must fill 76 columns: with the blank and the two borders the line comes to 79.
std::string inner(const std::string& field) {
  return C0 + " " + CR + "\xB3" + field + CO + "\xBA" + C0;
}

TEST(Title, SevenLinesByteExact) {
  std::string name = "The Board";  // 9 columns: d = 76 - 15 = 61, 30 before, 31 after
  EXPECT_EQ(titleline(name, 1), "");
  EXPECT_EQ(titleline(name, 2), "");
  EXPECT_EQ(titleline(name, 3), C0 + " " + CR + "\xDA" + times(76, '\xC4') + CO + "\xB7" + C0);
  EXPECT_EQ(titleline(name, 4), inner(blanks(30) + titlebox4(9) + blanks(31)));
  EXPECT_EQ(titleline(name, 5), inner(blanks(30) + titlebox5(name) + blanks(31)));
  EXPECT_EQ(titleline(name, 6), inner(blanks(30) + titlebox6(9) + blanks(31)));
  EXPECT_EQ(titleline(name, 7),
            C0 + " " + CR + "\xB3 " + CO + "\xC9" + times(72, '\xCD') + "\xB8 " + CO + "\xBA" + C0);
}

// The box is w + 6 columns wide, which leaves 70 - w to share out: for "x" 69, so 34 before and 35
// after.
TEST(Title, BoxFollowsTheNamesVisibleWidth) {
  struct Case {
    std::string name;
    int width;
    int before;
    int after;
  } cases[] = {
      {"", 0, 35, 35},
      {"\x03SCorv\x03Tanes", 8, 31, 31},  // 12 bytes, 8 columns
      {"x", 1, 34, 35},
      {std::string(69, 'n'), 69, 0, 1},
      {std::string(70, 'n'), 70, 0, 0},
      {"\x03\x03\x03", -3, 36, 37},  // w + 4 = 1
  };
  for (const Case& c : cases) {
    EXPECT_EQ(titleline(c.name, 4), inner(blanks(c.before) + titlebox4(c.width) + blanks(c.after)))
        << c.name;
    EXPECT_EQ(titleline(c.name, 5), inner(blanks(c.before) + titlebox5(c.name) + blanks(c.after)))
        << c.name;
    EXPECT_EQ(titleline(c.name, 6), inner(blanks(c.before) + titlebox6(c.width) + blanks(c.after)))
        << c.name;
  }
}

TEST(Title, NameWiderThan70IsAnIllegalRequestFromLine4) {
  // Static, so that the lambdas below can name them without a capture.
  static const std::string wide(71, 'n');
  static const std::string mostlycodes(5, '\x03');  // w + 4 = -1
  for (int line = 1; line <= 3; ++line) EXPECT_NO_THROW(titleline(wide, line));
  EXPECT_EQ(fatalnumber([] { titleline(wide, 4); }), kIllegalFunctionCall);
  EXPECT_EQ(fatalnumber([] { titleline(wide, 5); }), kIllegalFunctionCall);
  EXPECT_EQ(fatalnumber([] { titleline(wide, 6); }), kIllegalFunctionCall);
  EXPECT_EQ(fatalnumber([] { titleline(mostlycodes, 4); }), kIllegalFunctionCall);
  EXPECT_EQ(fatalnumber([] { titleline(mostlycodes, 6); }), kIllegalFunctionCall);
}

std::string framedbody(const std::string& text, int padding) {
  return C0 + " " + CR + "\xB3 " + CO + "\xBA " + text + blanks(padding) + " " + CR + "\xB3 " + CO +
         "\xBA" + C0;
}

TEST(Body, TextPaddedTo70Columns) {
  struct Case {
    std::string text;
    int padding;
  } cases[] = {
      {"", 70},
      {"abc", 67},
      {"abc\x03", 68},  // a lone 03 at the end counts -2
      {"\x03TThere are\x03S 12 \x03Tusers on this BBS", 70 - 30},
      {std::string(70, 'x'), 0},
      {std::string(74, '\x03'), 144},  // never cut nor inspected
  };
  for (const Case& c : cases) EXPECT_EQ(bodyline(c.text), framedbody(c.text, c.padding)) << c.text;
}

TEST(Body, WiderThan70IsAnIllegalRequest) {
  EXPECT_EQ(fatalnumber([] { bodyline(std::string(71, 'x')); }), kIllegalFunctionCall);
  // The colour code adds two bytes and no column, so the width is still 71.
  EXPECT_EQ(fatalnumber([] { bodyline(std::string(71, 'x') + "\x03T"); }), kIllegalFunctionCall);
}

TEST(Footer, ThreeLinesByteExact) {
  EXPECT_EQ(footerline(1), C0 + " " + CR + "\xB3 " + CO + "\xD3" + CR + times(72, '\xC4') +
                               "\xD9 " + CO + "\xBA" + C0);
  EXPECT_EQ(footerline(2), C0 + " " + CO + "\xD4" + times(76, '\xCD') + "\xBC" + C0);
  EXPECT_EQ(footerline(3), "");
}

TEST(Frame, EveryFrameLineIs79Columns) {
  for (const std::string& name :
       {std::string(), std::string("x"), std::string("\x03SCorv\x03Tanes"), std::string(69, 'n'),
        std::string(70, 'n'), std::string("\x03\x03\x03")}) {
    for (int line = 3; line <= 7; ++line)
      EXPECT_EQ(visiblelength(titleline(name, line)), 79) << line;
  }
  for (const std::string& text : {std::string(), std::string("abc\x03"), std::string(70, 'x')}) {
    EXPECT_EQ(visiblelength(bodyline(text)), 79) << text;
  }
  EXPECT_EQ(visiblelength(footerline(1)), 79);
  EXPECT_EQ(visiblelength(footerline(2)), 79);
}

}  // namespace
}  // namespace corvane
