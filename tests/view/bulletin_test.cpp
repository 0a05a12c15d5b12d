// A bulletin taken apart into lines and colour runs.
#include "view/bulletin.h"

#include <gtest/gtest.h>

#include "support/view/screen.h"

namespace corvane::view {
namespace {

TEST(BulletinLinesTest, EndAtLfWithOrWithoutCrAndKeepAMissingLastEnd) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"\r\n\r\n", {"", ""}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"a\rb\r\n", {"a\rb"}},
      {"a\r\r\n", {"a\r"}},
      {"a\r", {"a\r"}},
      {std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}},
  };
  for (const Case& c : cases) {
    std::vector<std::string_view> lines = bulletinlines(c.bytes);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()), c.lines) << c.bytes;
  }
}

// The line's runs as "colour:glyphs" pieces, colours by PC number.
std::vector<std::string> runsof(const ScreenLine& line) {
  std::vector<std::string> pieces;
  for (const Run& run : line)
    pieces.push_back(std::to_string(run.colour.pcnumber) + ":" + run.glyphs);
  return pieces;
}

TEST(ScreenLinesTest, ColourCodesChangeTheColourAndTakeNoGlyph) {
  Palette palette;
  struct Case {
    std::string bytes;
    std::vector<std::vector<std::string>> lines;
  } cases[] = {
      // Text before any code is in the default colour.
      {"ab\x03Rcd\x03"
       "0e",
       {{"7:ab", "12:cd", "7:e"}}},
      // A colour stays in force into the next line.
      {"\x03Sx\r\ny\r\n", {{"14:x"}, {"14:y"}}},
      // A 03 that ends a line shows as nothing and changes nothing.
      {"\x03Tab\x03\r\ncd", {{"11:ab"}, {"11:cd"}}},
      // An unknown code shows in the default colour.
      {"\x03Sa\x03qb", {{"14:a", "7:b"}}},
      // 03 03 is a code whose character is 03; the next byte shows.
      {"\x03S\x03\x03x", {{"7:x"}}},
      // Codes only: an empty line.
      {"\x03R\x03O\r\n", {{}}},
      // Box bytes become their glyphs; control bytes show as glyphs too.
      {"\xC9\xCD\xBB\x1b\x07\x7F", {{"7:╔═╗←•⌂"}}},
  };
  for (const Case& c : cases) {
    std::vector<ScreenLine> screen = screenlines(c.bytes, palette);
    std::vector<std::vector<std::string>> lines;
    for (const ScreenLine& line : screen) lines.push_back(runsof(line));
    EXPECT_EQ(lines, c.lines) << c.bytes;
  }
}

// What a painter hands on, as text: "colour:glyphs" for each piece, "|" for
// each line end.
class Recorder : public Utf8GlyphSink {
 public:
  void glyphs(const Colour& colour, std::string_view utf8) override {
    text += std::to_string(colour.pcnumber) + ":" + std::string(utf8) + " ";
  }
  void lineend() override { text += "|"; }
  std::string text;
};

std::string painted(const std::vector<std::string_view>& pieces) {
  Palette palette;
  palette.set('\r', Colour::pc(5));
  palette.set('\x03', Colour::pc(9));
  Recorder recorder;
  Painter painter(palette, recorder);
  for (std::string_view piece : pieces) painter.feed(piece);
  painter.finish();
  return recorder.text;
}

// Every run of three bytes out of 03, CR, LF, a code letter and a plain
// letter, so that each way a code or a line end can straddle a cut occurs.
TEST(PainterTest, WhereThePiecesAreCutChangesNothing) {
  const std::string alphabet = "\x03\r\nRa";
  std::string bytes;
  for (char a : alphabet)
    for (char b : alphabet)
      for (char c : alphabet) bytes += {a, b, c};
  std::string_view all = bytes;
  for (size_t tail = 0; tail <= 3; ++tail) {  // and each way of ending
    std::string_view whole = all.substr(0, all.size() - tail);
    std::string expected = painted({whole});
    for (size_t cut = 0; cut <= whole.size(); ++cut)
      ASSERT_EQ(painted({whole.substr(0, cut), whole.substr(cut)}), expected) << "cut at " << cut;
    std::vector<std::string_view> single;
    for (size_t i = 0; i < whole.size(); ++i) single.push_back(whole.substr(i, 1));
    EXPECT_EQ(painted(single), expected);
  }
}

}  // namespace
}  // namespace corvane::view
