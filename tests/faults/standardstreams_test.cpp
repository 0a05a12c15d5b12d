// Closed standard descriptors: a run started with standard output, or
// standard input and standard error, closed must not hand their numbers to
// the files it opens. The user file, the script and the listing keep their
// bytes, and the bulletin and the mail list are what a normal run writes.
#include <gtest/gtest.h>

#include <string>

#include "faults/faultboard.h"

namespace corvane::testing {
namespace {

class StandardStreams : public FaultBoard {};

TEST_F(StandardStreams, ClosedDescriptorsTakeNoFileOfTheRun) {
  const std::vector<std::string> commands = {"numusers", "statestat", "subscribers list.txt",
                                             "multimail 5 1234", "blank"};
  // The user file in a directory of its own, as on the example board: the
  // walk to it takes the lowest free numbers for the directories on the way.
  makedirectory("data");
  write("data/userfile.dat", read("userfile.dat"));
  script("bulletin.txt", commands, "data\\");
  const std::string userfile = read("data/userfile.dat");
  const std::string scripttext = read("corvane.dat");
  const std::string listing = read("list.txt");
  const std::string bulletin = goodbulletin();
  RunResult normal = run();
  expectsuccess(normal);
  const std::string maillist = read("data/mm1.5");

  struct Case {
    const char* closing;  // the shell's redirections before corvane starts
    bool stdoutopen;
    bool stderropen;
  } cases[] = {
      {"exec >&-;", false, true},
      {"exec <&- 2>&-;", true, false},
      {"exec <&- >&- 2>&-;", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.closing);
    write("bulletin.txt", kOldBulletin);
    write("data/mm1.5", "");
    RunOptions options;
    options.shellprefix = c.closing;
    RunResult result = run(options);
    EXPECT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_EQ(result.out, c.stdoutopen ? normal.out : "");
    if (c.stderropen) {
      EXPECT_EQ(result.err, "");
    }
    EXPECT_TRUE(read("data/userfile.dat") == userfile) << "the user file was written";
    EXPECT_EQ(read("corvane.dat"), scripttext);
    EXPECT_EQ(read("list.txt"), listing);
    EXPECT_EQ(read("bulletin.txt"), bulletin);
    EXPECT_EQ(read("data/mm1.5"), maillist);
    EXPECT_FALSE(exists("bbsdata.tmp"));
  }
}

}  // namespace
}  // namespace corvane::testing
