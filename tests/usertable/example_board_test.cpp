// The example board runs: its user file made from its users table, corvane
// run in a copy of the board, the bulletin framed from title to footer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/exampleboard.h"
#include "support/files.h"
#include "support/process.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

TEST(ExampleBoard, RunsFromTitleToFooter) {
  testing::TempDir dir;
  testing::RunResult made = testing::makeexampleboard(dir.path());
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(fs::file_size(dir.file("data/userfile.dat")) % 1048, 0u);

  testing::RunOptions options;
  options.cwd = dir.path();
  options.unsetenv = {"NO87"};
  testing::RunResult run = testing::runcorvane({}, options);
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("Corvane file written to disk, Dana Whitaker....\r\n"), std::string::npos)
      << run.out;

  std::string bulletin = testing::readfile(dir.file("bulletin.txt"));
  EXPECT_NE(bulletin.find("\x03O\xBA  The Lighthouse BBS  \x03R\xB3"), std::string::npos);
  EXPECT_NE(bulletin.find("NEWS FROM THE LIGHTHOUSE"), std::string::npos);
  // Ends with the footer: the bottom edge, then an empty line.
  std::string bottom =
      "\x03"
      "0 \x03O\xD4" +
      std::string(76, '\xCD') +
      "\xBC\x03"
      "0\r\n\r\n";
  ASSERT_GE(bulletin.size(), bottom.size());
  EXPECT_EQ(bulletin.substr(bulletin.size() - bottom.size()), bottom);
}

}  // namespace
}  // namespace corvane
