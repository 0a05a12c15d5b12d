// The companions started with standard output closed: the file they open
// must not take its number, or what they print would be aimed at that file.
#include <gtest/gtest.h>

#include <string>

#include "support/files.h"
#include "support/process.h"

namespace corvane {
namespace {

TEST(CompanionStandardStreams, ClosedStandardOutputTakesNoFileOfTheirs) {
  testing::TempDir dir;
  const std::string userfile = dir.file("userfile.dat");
  const std::string bulletin = dir.file("bulletin.txt");
  testing::RunResult made = testing::runprogram(
      CORVANE_USERS_EXE,
      {"make", std::string(CORVANE_SOURCE_DIR) + "/examples/board/users.txt", userfile});
  ASSERT_EQ(made.status, 0) << made.err;
  testing::writefile(bulletin,
                     "\x03"
                     "ATitle\r\n");
  const std::string userbytes = testing::readfile(userfile);

  struct Case {
    const char* program;
    std::vector<std::string> args;
  } cases[] = {
      {CORVANE_USERS_EXE, {"dump", userfile}},
      {CORVANE_VIEW_EXE, {"--plain", bulletin}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    testing::RunOptions options;
    options.shellprefix = "exec >&-;";
    testing::RunResult result = testing::runprogram(c.program, c.args, options);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
  }
  EXPECT_TRUE(testing::readfile(userfile) == userbytes) << "the user file was written";
  EXPECT_EQ(testing::readfile(bulletin),
            "\x03"
            "ATitle\r\n");
}

}  // namespace
}  // namespace corvane
