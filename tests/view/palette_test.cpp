// The colour map: colour forms, the default palette and palette files.
#include "view/palette.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/files.h"

namespace corvane::view {
namespace {

TEST(ColourTest, ReadsNumbersNamesAndHexAndRefusesTheRest) {
  struct Case {
    // Case, blanks and hyphens do not matter in a name, but a number has to be written plainly:
    // 007 and 1 2 are refused. Hex needs exactly six digits after the #.
    const char* text;
    std::optional<Colour> expected;
  } cases[] = {
      {"0", Colour::pc(0)},
      {"12", Colour::pc(12)},
      {"15", Colour::pc(15)},
      {"lightred", Colour::pc(12)},
      {"Light Red", Colour::pc(12)},
      {"light-red", Colour::pc(12)},
      {"YELLOW", Colour::pc(14)},
      {"grey", Colour::pc(7)},
      {"darkgray", Colour::pc(8)},
      {"brown", Colour::pc(6)},
      {"#FF8000", Colour::rgb(255, 128, 0)},
      {"#0a0B0c", Colour::rgb(10, 11, 12)},
      {"16", std::nullopt},
      {"007", std::nullopt},
      {"-1", std::nullopt},
      {"1 2", std::nullopt},
      {"#12345", std::nullopt},
      {"#12345g", std::nullopt},
      {"#1234567", std::nullopt},
      {"pink", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parsecolour(c.text), c.expected) << c.text;
}

TEST(ColourTest, TerminalAndWebFormsFollowTheVgaColours) {
  struct Case {
    Colour colour;
    // The leading 0 resets earlier attributes and 40 sets a black ground. PC numbers have blue as
    // 1 and red as 4 where SGR has them the other way round, so colour 1 gives 34 and colour 4
    // gives 31. From 8 up the bright codes 90 to 97 are used: 12 is bright 4, hence 91.
    const char* sgr;
    const char* css;
  } cases[] = {
      {Colour::pc(0), "\x1b[0;30;40m", "#000000"},
      {Colour::pc(1), "\x1b[0;34;40m", "#0000aa"},
      {Colour::pc(4), "\x1b[0;31;40m", "#aa0000"},
      {Colour::pc(6), "\x1b[0;33;40m", "#aa5500"},
      {Colour::pc(7), "\x1b[0;37;40m", "#aaaaaa"},
      {Colour::pc(8), "\x1b[0;90;40m", "#555555"},
      {Colour::pc(11), "\x1b[0;96;40m", "#55ffff"},
      {Colour::pc(12), "\x1b[0;91;40m", "#ff5555"},
      {Colour::pc(14), "\x1b[0;93;40m", "#ffff55"},
      {Colour::pc(15), "\x1b[0;97;40m", "#ffffff"},
      {Colour::rgb(255, 128, 0), "\x1b[0;38;2;255;128;0;40m", "#ff8000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sgrsequence(c.colour), c.sgr) << c.css;
    EXPECT_EQ(csscolour(c.colour), c.css);
  }
}

TEST(PaletteTest, DefaultCoversPageCodesAndDigitsAndFallsBackToCodeZero) {
  Palette palette;
  for (char code : std::string("0ROTS123456789")) EXPECT_TRUE(palette.knows(code)) << code;
  EXPECT_EQ(palette.defaultcolour(), Colour::pc(7));
  EXPECT_EQ(palette.colourof('R'), Colour::pc(12));
  EXPECT_EQ(palette.colourof('S'), Colour::pc(14));
  // Codes are case-sensitive: R is known and r is not. The unsigned type makes '\xFF' 255 even
  // where char is signed.
  for (unsigned char code : {'r', 'X', '\0', '\x03', '\xFF'}) {
    EXPECT_FALSE(palette.knows(code));
    EXPECT_EQ(palette.colourof(code), Colour::pc(7));
  }
}

TEST(PaletteTest, FileEntriesOverrideAndAddWithCommentsAndEitherLineEnd) {
  Palette palette;
  // The first character is the code even when it is # or =, so #=green and ==red are entries,
  // while the opening # line is a comment. The last line has no line end and still counts.
  applypalettefile(palette,
                   "# frame colours of my board\r\n"
                   "R=4\r\n"
                   "\r\n"
                   "  O = light blue  \n"
                   "\tT=#102030\n"
                   "x=white\n"
                   "#=green\n"
                   "==red\n"
                   "0=darkgray");
  EXPECT_EQ(palette.colourof('R'), Colour::pc(4));
  EXPECT_EQ(palette.colourof('O'), Colour::pc(9));
  EXPECT_EQ(palette.colourof('T'), Colour::rgb(0x10, 0x20, 0x30));
  EXPECT_EQ(palette.colourof('x'), Colour::pc(15));
  EXPECT_EQ(palette.colourof('#'), Colour::pc(2));
  EXPECT_EQ(palette.colourof('='), Colour::pc(4));
  EXPECT_EQ(palette.colourof('S'), Colour::pc(14));  // untouched
  EXPECT_EQ(palette.colourof('q'), Colour::pc(8));   // unknown: the new code 0 colour
}

TEST(PaletteTest, BadLineIsNamedByNumberWithWhatIsWrong) {
  struct Case {
    const char* file;
    int line;
    // Only the start of the message is compared, so a case can leave out the list of accepted
    // forms. A blank cannot be a code: blanks at the line's ends are dropped first, which is why
    // the third case is quoted as =4.
    const char* message;
  } cases[] = {
      {"R=4\nO 6\n", 2, "expected CODE=COLOUR, found \"O 6\""},
      {"# ok\n\nRO=4\n", 3, "the code must be one character, found \"RO\""},
      {" =4\n", 1, "expected CODE=COLOUR, found \"=4\""},
      {"T=pink\r\n", 1, "unknown colour \"pink\" (a number 0-15, a colour name or #rrggbb)"},
      {"T=16\n", 1, "unknown colour \"16\""},
      {"S=\n", 1, "unknown colour \"\""},
  };
  for (const Case& c : cases) {
    Palette palette;
    try {
      applypalettefile(palette, c.file);
      // Reached only if nothing was thrown; without it an accepted bad line would pass unnoticed.
      ADD_FAILURE() << "accepted: " << c.file;
    } catch (const PaletteError& error) {
      EXPECT_EQ(error.line, c.line) << c.file;
      EXPECT_EQ(error.message.substr(0, std::string(c.message).size()), c.message) << c.file;
    }
  }
}

TEST(ColourTest, NearestPcColourOfTwentyFourBitColours) {
  struct Case {
    // Equal distances go to the lower number. #FF8000 is off from brown, #AA5500, by 85, 43 and 0,
    // and from light red, #FF5555, by 0, 43 and 85, so with the channels weighted alike the two
    // tie and 6 wins over 12.
    Colour colour;
    int nearest;
  } cases[] = {
      {Colour::pc(12), 12},
      {Colour::rgb(0, 0, 0), 0},
      {Colour::rgb(0xFF, 0x80, 0x00), 6},
      {Colour::rgb(0xFF, 0x60, 0x60), 12},
      {Colour::rgb(0x10, 0x20, 0x30), 0},
      {Colour::rgb(0x00, 0x00, 0xC0), 1},
      {Colour::rgb(0x80, 0x80, 0x80), 7},  // 42 from light grey, 43 from dark grey
      {Colour::rgb(0x7F, 0x7F, 0x7F), 8},  // 43 and 42
      {Colour::rgb(0xFF, 0xFF, 0xFF), 15},
      {Colour::rgb(0x00, 0x00, 0x55), 0},  // as near black as blue: the lower number
  };
  for (const Case& c : cases) EXPECT_EQ(nearestpc(c.colour), c.nearest) << csscolour(c.colour);
  EXPECT_EQ(pcname(12), "lightred");
  EXPECT_EQ(pcname(7), "lightgray");
}

TEST(PaletteTest, ACommentMayFollowTheColourAfterABlank) {
  Palette palette;
  applypalettefile(palette,
                   "R=4            # a PC colour number\n"
                   "O=light blue\t# a name\n"
                   "T=#ff8000      # or #rrggbb\n");
  EXPECT_EQ(palette.colourof('R'), Colour::pc(4));
  EXPECT_EQ(palette.colourof('O'), Colour::pc(9));
  EXPECT_EQ(palette.colourof('T'), Colour::rgb(0xFF, 0x80, 0x00));
  Palette other;
  // With no blank before it, the second # belongs to the colour text, so the line is refused
  // instead of being read as #102030 and a comment.
  EXPECT_THROW(applypalettefile(other, "S=#102030#x\n"), PaletteError);
  EXPECT_THROW(applypalettefile(other, "S=red#frame\n"), PaletteError);
}

// The README's example palette, as an operator pastes it.
TEST(PaletteTest, TheReadmesExampleReadsAsItIsPasted) {
  std::istringstream readme(corvane::testing::readfile(CORVANE_SOURCE_DIR "/README.md"));
  std::string example;
  bool inexample = false;
  for (std::string line; std::getline(readme, line);) {
    // The example is found by this exact line and ends at the first line not indented by four
    // blanks, an empty one included, so a gap inside the README's example would cut it short here.
    if (line == "    # my board's colours") inexample = true;
    if (inexample && !line.starts_with("    ")) break;
    if (inexample) example += line.substr(4) + "\n";
  }
  ASSERT_FALSE(example.empty()) << "the README has no example palette";
  Palette palette;
  applypalettefile(palette, example);
  // R is 12 by default, so 4 shows that the example's own entry was applied.
  EXPECT_EQ(palette.colourof('R'), Colour::pc(4));
  EXPECT_EQ(palette.colourof('O'), Colour::pc(9));
  EXPECT_EQ(palette.colourof('T'), Colour::rgb(0xFF, 0x80, 0x00));
}

}  // namespace
}  // namespace corvane::view
