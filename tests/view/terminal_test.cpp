// corvane-view on a real pseudo-terminal: the glyphs, the colours, 79 visible
// columns on every frame line, and the terminal's colour reset at the end.
#include <gtest/gtest.h>

#include "support/files.h"
#include "support/view/samplebulletin.h"
#include "support/view/viewhelpers.h"

namespace corvane::view::testing {
namespace {

const std::string kRed = "\x1b[0;91;40m";     // R: light red
const std::string kBrown = "\x1b[0;33;40m";   // O: brown
const std::string kCyan = "\x1b[0;96;40m";    // T: light cyan
const std::string kYellow = "\x1b[0;93;40m";  // S: yellow
const std::string kReset = "\x1b[0m";

RunResult showsample() {
  corvane::testing::TempDir dir;
  corvane::testing::writefile(dir.file("sample.bul"), representativebulletin());
  return runviewinterminal({dir.file("sample.bul")});
}

TEST(TerminalTest, FrameLinesAreSeventyNineColumnsOfGlyphs) {
  RunResult shown = showsample();
  ASSERT_EQ(shown.status, 0) << shown.out;
  std::vector<std::string> lines = outputlines(withoutsgr(shown.out));
  ASSERT_EQ(lines.size(), 22u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[21], "");
  for (size_t i = 2; i < 21; ++i) EXPECT_EQ(codepoints(lines[i]).size(), 79u) << i << lines[i];
  EXPECT_EQ(
      lines[2], " ┌" + [] {
        std::string bar;
        for (int i = 0; i < 76; ++i) bar += "─";
        return bar;
      }() + "╖");
  EXPECT_NE(lines[4].find("║  The Corvane Test BBS  │"), std::string::npos);
  EXPECT_TRUE(lines[20].starts_with(" ╘═")) << lines[20];
  EXPECT_TRUE(lines[20].ends_with("═╝")) << lines[20];
  EXPECT_EQ(shown.out.find('\x03'), std::string::npos);
}

TEST(TerminalTest, ColourCodesBecomeSgrColoursAndTheEndResetsThem) {
  RunResult shown = showsample();
  const std::string& out = shown.out;
  EXPECT_NE(out.find(kRed + "┌─"), std::string::npos);
  EXPECT_NE(out.find(kBrown + "╖" + kReset), std::string::npos);
  EXPECT_NE(out.find(kCyan + "There are" + kYellow + " 12 " + kCyan + "users on this BBS"),
            std::string::npos);
  EXPECT_NE(out.find(kBrown + "╘═"), std::string::npos);
  // Every line that sets a colour resets it before it ends, and the output
  // closes with the reset.
  for (const std::string& line : outputlines(out)) {
    if (line.find("\x1b[0;") != std::string::npos) {
      EXPECT_TRUE(line.ends_with(kReset)) << line;
    }
  }
  ASSERT_GE(out.size(), kReset.size());
  EXPECT_EQ(out.substr(out.size() - kReset.size()), kReset);
}

}  // namespace
}  // namespace corvane::view::testing
