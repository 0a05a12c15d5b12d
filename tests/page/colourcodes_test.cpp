// The colour-code sets: each board's codes for a few telling colours, the
// sets by name and by family, and a line built in VBBS codes put into each
// set with its frame's columns unchanged.
#include "page/colourcodes.h"

#include <gtest/gtest.h>

#include <string>

#include "page/frame.h"
#include "support/boardscreen.h"

namespace corvane {
namespace {

TEST(ColourCodes, EachBoardsCodeOfTellingColours) {
  using namespace std::string_literals;
  struct Case {
    CodeSet set;
    int colour;
    std::string code;
  } cases[] = {
      {CodeSet::ansi, 7, "\x1b[0;37m"},
      {CodeSet::ansi, 12, "\x1b[0;1;31m"},  // light red: bold red
      {CodeSet::ansi, 6, "\x1b[0;33m"},     // brown: SGR's yellow
      {CodeSet::ansi, 9, "\x1b[0;1;34m"},
      {CodeSet::ctrla, 7, "\x01N\x01W"},
      {CodeSet::ctrla, 12, "\x01N\x01H\x01R"},
      {CodeSet::ctrla, 1,
       "\x01N\x01"
       "B"},
      {CodeSet::ctrla, 14, "\x01N\x01H\x01Y"},
      {CodeSet::pipe, 0, "|00"},
      {CodeSet::pipe, 7, "|07"},
      {CodeSet::pipe, 15, "|15"},
      {CodeSet::heart, 7,
       "\x03"
       "0"},
      {CodeSet::heart, 11,
       "\x03"
       "1"},
      {CodeSet::heart, 14,
       "\x03"
       "2"},
      {CodeSet::heart, 6,
       "\x03"
       "8"},
      {CodeSet::heart, 12,
       "\x03"
       "3"},  // magenta: WWIV's only red, 6, blinks
      {CodeSet::heart, 15,
       "\x03"
       "0"},  // not 4, white on blue
      {CodeSet::avatar, 0, "\x16\x01\x00"s},
      {CodeSet::avatar, 13, "\x16\x01\x0d"},
      {CodeSet::avatar, 15, "\x16\x01\x0f"},
      {CodeSet::vbbs, 12, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(colourcode(c.set, c.colour), c.code) << codesetname(c.set) << " " << c.colour;
}

// WWIV's default colours 4 (white on blue) and 6 (blinking light red) are no
// colour on black: no PC colour takes their digits, so nothing of the page
// blinks or shows a background on a WWIV board.
TEST(ColourCodes, NoHeartCodeBlinksOrHasABackground) {
  for (int colour = 0; colour < kPcColours; ++colour) {
    std::string_view code = colourcode(CodeSet::heart, colour);
    ASSERT_EQ(code.size(), 2u) << colour;
    EXPECT_EQ(code[0], '\x03') << colour;
    EXPECT_TRUE(code[1] >= '0' && code[1] <= '9') << colour;
    EXPECT_NE(code[1], '4') << colour;
    EXPECT_NE(code[1], '6') << colour;
  }
}

TEST(ColourCodes, SetsByNameAndByFamily) {
  for (const char* name : {"vbbs", "ansi", "ctrl-a", "pipe", "heart", "avatar"}) {
    ASSERT_TRUE(codesetnamed(name)) << name;
    EXPECT_EQ(codesetname(*codesetnamed(name)), name);
  }
  for (const char* name : {"", "ANSI", "ctrla", "wwiv", "pipes"})
    EXPECT_FALSE(codesetnamed(name)) << name;
  EXPECT_EQ(codesetlist(), "vbbs, ansi, ctrl-a, pipe, heart or avatar");
  struct Case {
    const char* family;
    CodeSet set;
  } families[] = {
      {"vbbs", CodeSet::vbbs},        {"wwiv", CodeSet::heart},
      {"synchronet", CodeSet::ctrla}, {"remoteaccess", CodeSet::avatar},
      {"renegade", CodeSet::pipe},    {"mystic", CodeSet::pipe},
  };
  for (const Case& c : families) EXPECT_EQ(familycodes(c.family), c.set) << c.family;
  EXPECT_FALSE(familycodes("proboard"));
}

TEST(ColourCodes, ALineInCodesKeepsItsBytesAndShowsItsColours) {
  struct Case {
    std::string line;
    CodeSet set;
    std::string written;
  } cases[] = {
      {"\x03Tab\x03Sc", CodeSet::pipe, "|11ab|14c"},
      {"\x03Tab\x03Sc", CodeSet::vbbs, "\x03Tab\x03Sc"},
      // A digit code in the colour VBBS shows it in; an unknown code plain.
      {"\x03"
       "5a\x03qb",
       CodeSet::pipe, "|10a|07b"},
      // On WWIV too a text's 03 codes are VBBS's, written anew: 1 is yellow.
      {"\x03"
       "1a",
       CodeSet::heart,
       "\x03"
       "2a"},
      // A 03 that ends the line is left out; 03 03 is a code.
      {"a\x03", CodeSet::pipe, "a"},
      {"\x03\x03x", CodeSet::pipe, "|07x"},
      // Every other byte stays, other boards' codes among them.
      {"|07\x01Hx\xCD", CodeSet::heart, "|07\x01Hx\xCD"},
      {"\x03R\xB3", CodeSet::ctrla, "\x01N\x01H\x01R\xB3"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(incodes(c.line, c.set), c.written) << codesetname(c.set) << ": " << c.line;
}

// Each frame line in each set, read as its board reads it, is 79 glyphs, the
// same glyphs in the same colours as the VBBS line (on WWIV, light red shows
// as magenta); the board name and the body text hold codes of their own.
TEST(ColourCodes, TheFrameKeepsItsColumnsInEverySet) {
  std::vector<std::string> lines;
  for (int n = 3; n <= kTitleLines; ++n) lines.push_back(titleline("\x03SMy \x03TBoard", n));
  lines.push_back(bodyline("\x03TThere are\x03S 12 \x03Tusers"));
  lines.push_back(bodyline(""));
  for (int n = 1; n < kFooterLines; ++n) lines.push_back(footerline(n));
  for (const char* name : {"ansi", "ctrl-a", "pipe", "heart", "avatar"}) {
    for (const std::string& line : lines) {
      testing::BoardScreen vbbs = testing::boardscreen(line + "\r\n", "vbbs");
      testing::BoardScreen coded =
          testing::boardscreen(incodes(line, *codesetnamed(name)) + "\r\n", name);
      ASSERT_EQ(coded.problem, "") << name;
      ASSERT_EQ(coded.lines.size(), 1u);
      EXPECT_EQ(coded.lines[0].size(), 79u) << name << ": " << line;
      EXPECT_TRUE(coded.lines == testing::asshownin(vbbs.lines, name)) << name << ": " << line;
    }
  }
}

}  // namespace
}  // namespace corvane
