// The example board's whole bulletin and mail list, byte for byte, against
// the expected files written out by hand beside it (see the note there), with
// the clock faked to 14 March 1996 so that the birthdays are fixed.
#include "support/exampleboard.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <filesystem>
#include <string>

#include "support/files.h"
#include "support/process.h"
#include "users/smallboard.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

const fs::path kBoard = testing::exampleboardsource();

// One line of the notation in code page 437: the glyphs turned back into
// their bytes, then each ^C into the byte 03.
std::string cp437line(const std::string& utf8) {
  iconv_t convert = iconv_open("CP437", "UTF-8");
  if (convert == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no CP437 in iconv");
  std::string in = utf8;
  std::string out(in.size(), '\0');
  char* from = in.data();
  char* to = out.data();
  size_t left = in.size();
  size_t room = out.size();
  size_t done = iconv(convert, &from, &left, &to, &room);
  iconv_close(convert);
  if (done == static_cast<size_t>(-1)) throw std::runtime_error("not CP437: " + utf8);
  out.resize(out.size() - room);
  return testing::coded(out);
}

// Every line of the notation file as bytes, each ended with CR LF.
std::string expectedbytes(const fs::path& notation) {
  std::string text = testing::readfile(notation.string());
  std::string bytes;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    bytes += cp437line(text.substr(start, end - start)) + "\r\n";
  EXPECT_EQ(start, text.size()) << "the last line has no line end";
  return bytes;
}

TEST(ExampleBulletin, MatchesTheExpectedFilesByteForByte) {
  SKIP_WITHOUT_FAKE_CLOCK();
  testing::TempDir dir;
  testing::RunResult made = testing::makeexampleboard(dir.path());
  ASSERT_EQ(made.status, 0) << made.err;

  testing::RunOptions options;
  options.cwd = dir.path();
  options.unsetenv = {"NO87", "CORVANE_DRIVE_C"};
  testing::fakeclock(options, "1996-03-14 12:00:00");
  testing::RunResult run = testing::runcorvane({}, options);
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("Corvane file written to disk, Dana Whitaker....\r\n"), std::string::npos)
      << run.out;

  EXPECT_EQ(testing::readfile(dir.file("bulletin.txt")),
            expectedbytes(kBoard / "expected-bulletin.txt"));
  EXPECT_EQ(testing::readfile(dir.file("data/mm1.5")),
            expectedbytes(kBoard / "expected-mm1.5.txt"));
  EXPECT_FALSE(fs::exists(dir.file("bbsdata.tmp")));
}

}  // namespace
}  // namespace corvane
