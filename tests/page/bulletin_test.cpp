// The page writers on a real bulletin file: the lines go out in order with
// CR LF, and a line that fails leaves nothing of itself in the file.
#include <gtest/gtest.h>

#include <cstdlib>

#include "io/channel_numbers.h"
#include "io/closing.h"
#include "io/textfile.h"
#include "page/countsentence.h"
#include "page/frame.h"
#include "support/bulletinfile.h"
#include "support/files.h"

namespace corvane {
namespace {

using Bulletin = testing::BulletinFile;

std::string title(std::string_view name, int lines) {
  std::string text;
  for (int line = 1; line <= lines; ++line) text += titleline(name, line) + "\r\n";
  return text;
}

std::string footer() {
  return footerline(1) + "\r\n" + footerline(2) + "\r\n" + footerline(3) + "\r\n";
}

TEST_F(Bulletin, WholePageInOrder) {
  writetitle("The Board");
  writebodyline("\x03TThere are\x03S 12 \x03Tusers on this BBS");
  countsentence(2, "many", "one", "none");
  countsentence(1, "many", "one", "none");
  countsentence(0, "many", "one", "none");
  countsentence(0.5f, "many", "one", "none");
  countsentence(-1, "many", "one", "none");
  writebodyline("");
  writefooter();
  EXPECT_EQ(closeandread(), title("The Board", 7) +
                                bodyline("\x03TThere are\x03S 12 \x03Tusers on this BBS") + "\r\n" +
                                bodyline("many") + "\r\n" + bodyline("one") + "\r\n" +
                                bodyline("none") + "\r\n" + bodyline("") + "\r\n" + footer());
}

TEST_F(Bulletin, EmptyName) {
  writetitle("");
  writefooter();
  EXPECT_EQ(closeandread(), title("", 7) + footer());
}

TEST_F(Bulletin, NameOf71ColumnsStopsAfterThreeLines) {
  std::string name(71, 'n');
  int line = 0;
  try {
    // The request is on the line that __LINE__ reads.
    // clang-format off
    line = __LINE__; writetitle(name);
    // clang-format on
    ADD_FAILURE() << "the title was written";
  } catch (const FatalError& error) {
    EXPECT_EQ(error.number, kIllegalFunctionCall);
    EXPECT_EQ(static_cast<int>(error.where.line()), line);
  }
  EXPECT_EQ(closeandread(), title(name, 3));
}

TEST_F(Bulletin, WideBodyTextWritesNothingOfItself) {
  writebodyline("first");
  try {
    writebodyline(std::string(71, 'x'));
    ADD_FAILURE() << "the line was written";
  } catch (const FatalError& error) {
    EXPECT_EQ(error.number, kIllegalFunctionCall);
  }
  EXPECT_EQ(closeandread(), bodyline("first") + "\r\n");
}

}  // namespace
}  // namespace corvane
