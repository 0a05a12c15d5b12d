// Text inclusion on a real bulletin: each line of the file cut to 70 bytes
// and framed as a body line; blank's empty line; files that are empty or
// missing.
#include "listings/addfile.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "io/channel_numbers.h"
#include "io/closing.h"
#include "io/textfile.h"
#include "support/bulletinfile.h"
#include "support/fatalcheck.h"
#include "support/files.h"

namespace corvane {
namespace {

constexpr char kLeft[] =
    "\x03"
    "0 \x03R\xB3 \x03O\xBA ";
constexpr char kRight[] =
    " \x03R\xB3 \x03O\xBA\x03"
    "0\r\n";

std::string framed(std::string_view text, int blanks) {
  return kLeft + std::string(text) + std::string(blanks, ' ') + kRight;
}

class AddFile : public testing::BulletinFile {
 protected:
  std::string bulletin() { return closeandread(); }
  // addfile of a file holding the bytes.
  std::string included(std::string_view bytes) {
    testing::writefile(dir_.file("text.txt"), bytes);
    keyword::addfile(host::realhost(), "q:\\text.txt");
    return bulletin();
  }
};

TEST_F(AddFile, LinesCutTo70BytesAndFramed) {
  std::string hundred;
  for (int i = 0; i < 100; ++i) hundred += static_cast<char>('0' + i % 10);
  std::string coloured = "\x03S" + std::string(30, 'a') + "\x03T" + std::string(36, 'b');
  std::string splitcode = std::string(69, 'c') + "\x03S" + "rest";
  struct Case {
    std::string line;
    std::string framed;
  };
  const Case cases[] = {
      {hundred, framed(hundred.substr(0, 70), 0)},
      {std::string(70, 'x'), framed(std::string(70, 'x'), 0)},
      {std::string(71, 'y'), framed(std::string(70, 'y'), 0)},  // one byte past the cut
      // 70 bytes, two colour codes: 66 columns, 4 blanks.
      {coloured, framed(coloured, 4)},
      // The cut leaves a lone 03 byte, which still counts two columns less.
      {splitcode, framed(std::string(69, 'c') + "\x03", 2)},
      {"short", framed("short", 65)},
      {"\xC9\xCD\xBB", framed("\xC9\xCD\xBB", 67)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(included(c.line + "\r\n"), c.framed) << c.line;
    openoutput(host::realhost(), kBulletinChannel, "Q:\\BULLETIN.TXT");
  }
}

TEST_F(AddFile, EveryLineInOrderAndEmptyLinesLikeBlank) {
  keyword::blank(host::realhost());
  EXPECT_EQ(included("one\r\n\r\ntwo"),
            framed("", 70) + framed("one", 67) + framed("", 70) + framed("two", 67));
}

TEST_F(AddFile, EmptyFileAddsNothing) {
  EXPECT_EQ(included(""), "");
  openoutput(host::realhost(), kBulletinChannel, "Q:\\BULLETIN.TXT");
  EXPECT_EQ(included("\x1A"
                     "after the end"),
            "");
}

TEST_F(AddFile, MissingFileStopsTheRun) {
  EXPECT_EQ(testing::fatalnumber([] { keyword::addfile(host::realhost(), "q:\\missing.txt"); }),
            kFileNotFound);
  EXPECT_EQ(testing::fatalnumber([] { keyword::addfile(host::realhost(), ""); }),
            kBadFileNameOrNumber);
}

// The file is closed again: one addfile after another reuses the channel.
TEST_F(AddFile, TwiceInARow) {
  testing::writefile(dir_.file("text.txt"), "a\r\n");
  keyword::addfile(host::realhost(), "q:\\text.txt");
  keyword::addfile(host::realhost(), "q:\\text.txt");
  EXPECT_EQ(bulletin(), framed("a", 69) + framed("a", 69));
}

}  // namespace
}  // namespace corvane
