// corvane-view --png run as a process: 80 columns of 16-pixel lines, each
// glyph in its colour, pixel for pixel what the ansilove tool draws from the
// --ans output, at font widths 8 and 9; never to a terminal; refused when
// taller than PNG readers take.
#include "view/picture.h"

#include <gtest/gtest.h>

#include "support/exampleboard.h"
#include "support/files.h"
#include "support/process.h"
#include "support/view/pngpicture.h"
#include "support/view/samplebulletin.h"
#include "support/view/viewhelpers.h"

namespace corvane::view::testing {
namespace {

using corvane::testing::commandworks;
using corvane::testing::readfile;
using corvane::testing::TempDir;
using corvane::testing::writefile;

// The rows ansilove draws for a bulletin of lines under 80 columns: up to
// its last line that shows anything.
uint32_t drawnrows(const std::string& bulletin) {
  // Only trailing empty lines are dropped. An empty line between shown ones keeps its row, and a
  // bulletin that shows nothing gives 0.
  std::vector<std::string> lines = shownbytes(bulletin);
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return static_cast<uint32_t>(lines.size());
}

// Each test gets its own fixture object and so its own directory. The skip in SetUp keeps the test
// body from running at all in a build without PNG support, so the tests need no check of their own
// for it.
class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!candrawpictures()) GTEST_SKIP() << "this build has no PNG support (no libansilove)";
  }

  // The bulletins: the example board's, the sample, and every code and glyph.
  std::vector<std::string> bulletins() {
    std::string board = dir.file("board");
    // The checks here are EXPECT because ASSERT returns without a value and does not compile in a
    // function that returns one. After a failure the paths are still returned, and the caller goes
    // on with them.
    EXPECT_EQ(corvane::testing::makeexampleboard(board).status, 0);
    RunOptions inboard;
    inboard.cwd = board;
    // Run without arguments inside the example board, the program leaves the bulletin.txt that is
    // returned below.
    EXPECT_EQ(corvane::testing::runcorvane({}, inboard).status, 0);
    std::string everyglyph;
    for (int code : {'0', 'R', 'O', 'T', 'S', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'q'}) {
      everyglyph += std::string("\x03") + static_cast<char>(code);
      // Starting at 0x20 leaves out the control bytes. Among them 0x03 would be read as the start
      // of a colour code, and CR or LF would break the line.
      for (int byte = 0x20; byte < 0x100; ++byte) {
        everyglyph += static_cast<char>(byte);
        // Breaks follow bytes 0x40, 0x80 and 0xC0, so each code fills four lines of 33, 64, 64 and
        // 63 glyphs, all under the 80 columns that drawnrows() relies on.
        if (byte % 64 == 0) everyglyph += "\r\n";
      }
      everyglyph += "\x03\r\n";
    }
    writefile(dir.file("sample.bul"), representativebulletin());
    writefile(dir.file("everyglyph.bul"), everyglyph);
    return {board + "/bulletin.txt", dir.file("sample.bul"), dir.file("everyglyph.bul")};
  }

  TempDir dir;
};

TEST_F(PictureTest, EightyColumnsOfSixteenPixelLinesAtEitherFontWidth) {
  for (const std::string& bulletin : bulletins()) {
    for (int width : {8, 9}) {
      // Every round writes the same p.png, so the size has to be read before the next run replaces
      // it.
      RunResult result = runview(
          {"--png", "--font-width", std::to_string(width), bulletin, "-o", dir.file("p.png")});
      ASSERT_EQ(result.status, 0) << result.err;
      EXPECT_EQ(result.err, "");
      // The width depends on the font alone, 640 or 720 pixels, however short the lines are. The
      // height follows the rows that show something.
      EXPECT_EQ(pngsize(readfile(dir.file("p.png"))),
                (PictureSize{80u * width, 16 * drawnrows(readfile(bulletin))}))
          << bulletin << " " << width;
    }
  }
  // To a pipe, the same picture.
  RunResult piped = runview({"--png", dir.file("sample.bul")});
  EXPECT_EQ(piped.status, 0);
  // Neither run names a font width, so both use the default and the bytes can be compared.
  runview({"--png", dir.file("sample.bul"), "-o", dir.file("p.png")});
  // Comparing inside EXPECT_TRUE keeps a failure from printing two binary pictures.
  EXPECT_TRUE(piped.out == readfile(dir.file("p.png")));
}

TEST_F(PictureTest, PixelForPixelWhatAnsiloveDrawsFromTheAnsiArt) {
  if (!commandworks("command -v ansilove")) GTEST_SKIP() << "the ansilove tool is not installed";
  if (!candecodepng()) GTEST_SKIP() << "the tests were built without libpng";
  // One entry is an #rrggbb colour and the other a colour number, so both ways of naming a colour
  // go through --ans and --png.
  writefile(dir.file("board.pal"), "T=#ff8000\nS=13\n");
  for (const std::string& bulletin : bulletins()) {
    for (const char* width : {"8", "9"}) {
      for (bool palette : {false, true}) {
        std::vector<std::string> options = {"--font-width", width};
        if (palette) options.push_back("--palette=" + dir.file("board.pal"));
        // Both runs start from the same width and palette options, so a difference in the pictures
        // can come only from the way they are drawn.
        std::vector<std::string> ans = options, png = options;
        ans.insert(ans.end(), {"--ans", bulletin, "-o", dir.file("art.ans")});
        png.insert(png.end(), {"--png", bulletin, "-o", dir.file("mine.png")});
        ASSERT_EQ(runview(ans).status, 0);
        ASSERT_EQ(runview(png).status, 0);
        // The font width is passed to ansilove too, since its picture is drawn from art.ans in a
        // separate process. The paths stand in single quotes for the shell, so they must not
        // contain one.
        ASSERT_TRUE(commandworks("ansilove -q -c 80 -b " + std::string(width) + " '" +
                                 dir.file("art.ans") + "' -o '" + dir.file("theirs.png") + "'"));
        std::optional<Pixels> mine = decodepng(readfile(dir.file("mine.png")));
        std::optional<Pixels> theirs = decodepng(readfile(dir.file("theirs.png")));
        // Both pictures must have decoded before they are dereferenced below.
        ASSERT_TRUE(mine && theirs);
        // The sizes are compared on their own, so that a wrong width or height is reported as such
        // and not just as differing pixels.
        EXPECT_EQ(mine->size, theirs->size) << bulletin << " " << width;
        EXPECT_TRUE(mine->rgb == theirs->rgb) << bulletin << " at width " << width;
      }
    }
  }
}

// The colour of every pixel of one cell of the picture.
std::vector<uint32_t> cellpixels(const Pixels& pixels, int column, int row, int width) {
  // Column and row count from 0. Nothing here checks them against the picture, so the caller must
  // have checked its size first.
  std::vector<uint32_t> cell;
  // Pixels are stored row by row. Column 2 at width 9 covers x 18 to 26, and row 0 covers y 0 to
  // 15, which gives 144 values.
  for (int y = row * 16; y < row * 16 + 16; ++y)
    for (int x = column * width; x < column * width + width; ++x)
      cell.push_back(pixels.rgb[static_cast<size_t>(y) * pixels.size.width + x]);
  return cell;
}

// A full block has one colour over its whole cell, so every pixel can be compared with a single
// value, the ninth column at width 9 included. The literal is split before the 8 because a hex
// escape takes in all hex digits that follow it.
TEST_F(PictureTest, EachGlyphIsDrawnInItsCodesColourOnBlack) {
  if (!candecodepng()) GTEST_SKIP() << "the tests were built without libpng";
  // Full blocks in light red, yellow, the palette's orange (brown, the
  // nearest PC colour), blue (code 8), then a blank.
  writefile(dir.file("b.bul"),
            "\x03R\xDB\x03S\xDB\x03T\xDB\x03"
            "8\xDB \r\n");
  writefile(dir.file("orange.pal"), "T=#ff8000\n");
  struct Cell {
    int column;
    uint32_t colour;
  } cells[] = {{0, 0xFF5555}, {1, 0xFFFF55}, {2, 0xAA5500}, {3, 0x0000AA}, {4, 0x000000}};
  for (int width : {8, 9}) {
    RunResult result = runview({"--png", "--palette", dir.file("orange.pal"), "--font-width",
                                std::to_string(width), dir.file("b.bul"), "-o", dir.file("b.png")});
    ASSERT_EQ(result.status, 0) << result.err;
    std::optional<Pixels> pixels = decodepng(readfile(dir.file("b.png")));
    ASSERT_TRUE(pixels);
    // cellpixels() indexes without a bounds check, so a wrong size has to end the test here.
    ASSERT_EQ(pixels->size, (PictureSize{80u * width, 16}));
    for (const Cell& cell : cells)
      EXPECT_EQ(cellpixels(*pixels, cell.column, 0, width),
                std::vector<uint32_t>(16 * width, cell.colour))
          << "column " << cell.column << " at width " << width;
    // The replaced colour is only a warning: the status checked above is 0 and the picture is
    // written.
    EXPECT_EQ(result.err, "corvane-view: warning: " + dir.file("orange.pal") +
                              ": ANSI art has only the 16 PC colours; written as the nearest: "
                              "T=#ff8000 as 6 (brown)\n");
  }
}

TEST_F(PictureTest, NeverToATerminalButToAFileFromOne) {
  writefile(dir.file("b.bul"), representativebulletin());
  RunResult toterminal = runviewinterminal({"--png", dir.file("b.bul")});
  EXPECT_EQ(toterminal.status, 2);
  // Both output streams end up on the terminal, so the error text is found in out. The terminal
  // turns each LF into CR LF.
  EXPECT_EQ(toterminal.out,
            "corvane-view: --png writes a picture, not text for the terminal; name its file with "
            "-o\r\nTry 'corvane-view --help' for more information.\r\n");
  RunResult tofile = runviewinterminal({"--png", dir.file("b.bul"), "-o", dir.file("b.png")});
  EXPECT_EQ(tofile.status, 0) << tofile.out;
  EXPECT_EQ(tofile.out, "");
  EXPECT_TRUE(pngsize(readfile(dir.file("b.png"))));
}

TEST_F(PictureTest, ABulletinTallerThanPngReadersTakeIsRefused) {
  std::string lines;
  // The <= makes one line more than the limit, the smallest bulletin that must be refused.
  for (uint64_t i = 0; i <= kMostPictureRows; ++i) lines += "\x03Tx\r\n";
  writefile(dir.file("tall.bul"), lines);
  std::string message = ": too long for a picture: more than 62500 rows of 80 columns\n";
  RunResult tall = runview({"--png", dir.file("tall.bul"), "-o", dir.file("tall.png")});
  EXPECT_EQ(tall.status, 1);
  EXPECT_EQ(tall.err, "corvane-view: " + dir.file("tall.bul") + message);
  EXPECT_FALSE(corvane::testing::fileexists(dir.file("tall.png")));
  // With the input as the only name left, neither a picture nor a temporary file stayed behind.
  EXPECT_EQ(corvane::testing::directorynames(dir.path()), (std::set<std::string>{"tall.bul"}));
  // Endless input stops at the same bound.
  RunResult endless = runview({"--png", "-", "-o", "/dev/null"}, [] {
    RunOptions options;
    // The shell redirects its own standard input before the viewer starts. The zeros never end and
    // hold no line break, so the run can finish only if the bound is checked while reading.
    options.shellprefix = "exec </dev/zero;";
    return options;
  }());
  EXPECT_EQ(endless.status, 1);
  EXPECT_EQ(endless.err, "corvane-view: standard input" + message);
}

}  // namespace
}  // namespace corvane::view::testing
