// The bulletin as ANSI art: the bytes for each way a bulletin sets its
// colours and ends its lines, and the rows the art takes at 80 columns.
#include "view/ansiart.h"

#include <gtest/gtest.h>

namespace corvane::view {
namespace {

struct Art {
  std::string bytes;
  uint64_t lines, rows, substituted;
};

Art artof(std::string_view bulletin, const Palette& palette = Palette()) {
  Art art;
  AnsiArtWriter writer(art.bytes);
  Painter painter(palette, writer);
  painter.feed(bulletin);
  painter.finish();
  writer.end();
  art.lines = writer.lines();
  art.rows = writer.rows();
  art.substituted = writer.substituted();
  return art;
}

const std::string kReset = "\x1b[0m";

TEST(AnsiArtTest, ColourChangesBecomeSgrAndLinesEndInCrLfBetweenTwoResets) {
  struct Case {
    std::string bulletin;
    std::string art;  // between the two resets
  } cases[] = {
      {"", ""},
      // Bright colours by bold, always on black; a sequence only at a change.
      {"\x03Ra\x03Rb\x03Oc\r\n\r\n\x03"
       "0d\r\n",
       "\x1b[0;1;31;40mab\x1b[0;33;40mc\r\n\r\n\x1b[0;37;40md\r\n"},
      // Text before any code is in code 0's colour; an unknown code too.
      {"a\x03Sb\x03qc\r\n", "\x1b[0;37;40ma\x1b[0;1;33;40mb\x1b[0;37;40mc\r\n"},
      // A colour stays into the next line; a 03 at a line's end, before its
      // CR or its LF, changes nothing.
      {"\x03Ta\x03\r\nb\x03\nc\r\n", "\x1b[0;1;36;40ma\r\nb\r\nc\r\n"},
      // LF line ends and a last line without one end in CR LF all the same.
      {"a\nb", "\x1b[0;37;40ma\r\nb\r\n"},
      // Codes alone make an empty line.
      {"\x03R\x03O\r\n", "\r\n"},
      // Glyphs stay code-page-437 bytes; other control bytes are copied.
      // (Code 8 is blue.)
      {"\x03"
       "8\xC9\xCD\xBB\xFE\x07\r\n",
       "\x1b[0;34;40m\xC9\xCD\xBB\xFE\x07\r\n"},
      // ESC and SUB, which readers act on, become the triangles.
      {"a\x1b[2Jb\x1a\r\n", "\x1b[0;37;40ma\x11[2Jb\x10\r\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(artof(c.bulletin).bytes, kReset + c.art + kReset) << c.bulletin;
  EXPECT_EQ(artof("a\x1b\x1a\x1b").substituted, 3u);
  EXPECT_EQ(artof("\x1b[0m\x03"
                  "1\r\n")
                .lines,
            1u);
}

TEST(AnsiArtTest, ATwentyFourBitColourIsWrittenAsTheNearestPcColour) {
  Palette palette;
  palette.set('T', Colour::rgb(0xFF, 0x80, 0x00));  // brown, 6, is nearest
  palette.set('S', Colour::rgb(0xF0, 0xF0, 0xF0));  // white, 15
  palette.set('1', Colour::rgb(0x50, 0x50, 0x50));  // dark grey, 8
  EXPECT_EQ(artof("\x03Ta\x03Sb\x03"
                  "1c\r\n",
                  palette)
                .bytes,
            kReset + "\x1b[0;33;40ma\x1b[0;1;37;40mb\x1b[0;1;30;40mc\r\n" + kReset);
}

TEST(AnsiArtTest, RowsAreTheLinesWrappedAfterTheEightiethColumn) {
  struct Case {
    std::string bulletin;
    uint64_t lines, rows;
  } cases[] = {
      {"", 0, 0},
      {"\r\n\r\n", 2, 2},
      {std::string(79, 'a') + "\r\n", 1, 1},
      {std::string(80, 'a') + "\r\n", 1, 2},
      {std::string(160, 'a') + "\r\nb", 2, 4},
      {std::string(10, '\t') + "\r\n", 1, 2},  // a tab takes up to eight columns
      {"\x03R" + std::string(40, '\x03') + "\r\n", 1, 1},
  };
  for (const Case& c : cases) {
    Art art = artof(c.bulletin);
    EXPECT_EQ(art.lines, c.lines) << c.bulletin.size();
    EXPECT_EQ(art.rows, c.rows) << c.bulletin.size();
  }
}

}  // namespace
}  // namespace corvane::view
