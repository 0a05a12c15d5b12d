// The end of a run, through the io probe with the real start-up and ending:
// the exit status, the report as the last bytes on standard output, every
// file written out and closed, failures inside the ending reported with the
// ending going on, and the echo of NO87.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/iotest.h"
#include "support/namespaces.h"
#include "support/probe.h"

namespace corvane {
namespace {

using testing::readfile;
using testing::reports;
using testing::RunOptions;
using testing::RunResult;
using Texts = std::vector<std::string>;

// Runs each probe in the fixture's temporary directory, so that the plain file names in the
// operations and the paths from host() mean the same files.
class Ending : public testing::IoTest {
 protected:
  // The options are taken by value: setting cwd here leaves the caller's copy as it was, and a
  // caller may pass the same options to several probes.
  RunResult probe(const std::vector<std::string>& operations, RunOptions options = {}) {
    options.cwd = temp.path();
    return testing::runprobe(operations, options);
  }
};

// The operations are one flat list, each name followed by its own arguments. None of them closes a
// file, so the footer can reach the disk only through the ending.
TEST_F(Ending, NormalEndWritesNothingAndExitsWithZero) {
  RunResult run = probe({"openoutput", "2", "bulletin.txt", "writeline", "2", "footer",
                         "openrecord", "9", "userfile.dat", "1048"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(readfile(host("bulletin.txt")), "footer\r\n");  // closed by the ending
}

// The failing openinput comes last on purpose: by then two text files hold a written line and a
// record file is open, so the ending after the error has all three to deal with. Nothing creates
// corvane.dat in the directory, hence "File not found".
TEST_F(Ending, MissingScriptReportIsTheLastOutputAndEveryFileIsWrittenOut) {
  std::vector<std::string> operations = {
      "openoutput", "2",         "bulletin.txt", "writeline",    "2",          "title block",
      "openrecord", "9",         "userfile.dat", "1048",         "openoutput", "11",
      "mm1.5",      "writeline", "11",           "pending line", "openinput",  "1",
      "corvane.dat"};
  RunResult run = probe(operations);
  EXPECT_EQ(run.status, 1);
  std::string_view before;
  EXPECT_EQ(testing::texts(testing::endreports(run.out, &before)), Texts{"File not found"})
      << run.out;
  EXPECT_EQ(before, "") << run.out;  // the report is all it writes
  EXPECT_EQ(run.err, "");            // never on standard error
  EXPECT_EQ(readfile(host("bulletin.txt")), "title block\r\n");
  EXPECT_EQ(readfile(host("mm1.5")), "pending line\r\n");
  EXPECT_EQ(readfile(host("userfile.dat")), "");  // created, empty, and it stays

  // The second run starts with the files that the first one left. Comparing the whole output, not
  // just the report's text, covers the location too.
  RunResult again = probe(operations);
  EXPECT_EQ(again.out, run.out);  // the same request shows the same location
}

TEST_F(Ending, NumberWithoutARowIsUnprintable) {
  RunResult run = probe({"fail", "1"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(reports(run.out), Texts{"Unprintable error"});
}

// The write to the full disk is not what fails: the line is held until the close, and only then is
// there no room for it. The status is therefore 1 although each operation went through.
TEST_F(Ending, FailingCloseAfterANormalEndIsTheOnlyReport) {
  if (!testing::privatemountsavailable())
    GTEST_SKIP() << "unshare -rm with a tmpfs mount is refused on this machine";
  makedirectory("disk");
  // The && matters: without the mount, the filling would go to the disk that holds the temporary
  // directory.
  std::string commands =
      testing::mounttmpfs(host("disk"), "size=64k") + " && " + testing::fillup(host("disk"));
  RunResult run = probe({"openoutput", "2", "disk\\bulletin.txt", "writeline", "2", "pending",
                         "openoutput", "3", "list.txt", "writeline", "3", "kept"},
                        testing::inprivatemounts(commands));
  ASSERT_NE(run.status, 99) << run.err;
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(reports(run.out), Texts{"Disk full"});
  EXPECT_EQ(readfile(host("list.txt")), "kept\r\n");  // the ending went on with it
}

TEST_F(Ending, FailingClosesAfterAFatalErrorAreFurtherReports) {
  if (!testing::privatemountsavailable())
    GTEST_SKIP() << "unshare -rm with a tmpfs mount is refused on this machine";
  makedirectory("disk");
  std::string commands =
      testing::mounttmpfs(host("disk"), "size=64k") + " && " + testing::fillup(host("disk"));
  RunResult run = probe({"openoutput", "2",  "disk\\bulletin.txt", "writeline", "2",  "pending",
                         "openoutput", "3",  "list.txt",           "writeline", "3",  "kept",
                         "openoutput", "11", "disk\\mm1.5",        "writeline", "11", "pending too",
                         "openinput",  "1",  "missing.dat"},
                        testing::inprivatemounts(commands));
  ASSERT_NE(run.status, 99) << run.err;
  EXPECT_EQ(run.status, 1);
  // The fatal error comes first, then one report for each close that fails: files 2 and 11 lie on
  // the full disk, while file 3, between them, closes without a report.
  EXPECT_EQ(reports(run.out), (Texts{"File not found", "Disk full", "Disk full"}));
  EXPECT_EQ(readfile(host("list.txt")), "kept\r\n");
}

// The last case removes NO87 explicitly, since the tests' own environment may have it set.
// Trailing blanks belong to the value and are echoed before the CR LF.
TEST_F(Ending, NonEmptyNo87IsEchoedAtStartUp) {
  struct Case {
    std::vector<std::string> env;
    std::vector<std::string> unset;
    std::string start;
  } cases[] = {
      {{"NO87=1"}, {}, "1\r\n"},
      {{"NO87=No coprocessor  "}, {}, "No coprocessor  \r\n"},
      {{"NO87="}, {}, ""},
      {{}, {"NO87"}, ""},
  };
  for (const Case& c : cases) {
    RunOptions options;
    options.env = c.env;
    options.unsetenv = c.unset;
    RunResult run = probe({"writeconsoleline", "banner"}, options);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, c.start + "banner\r\n");
    RunResult failed = probe({"openinput", "1", "missing.dat"}, options);
    // The echo comes first in a failing run too. For "1\r\n" the first 3 bytes are compared; where
    // no echo is due the comparison is of two empty strings, and the next line alone checks the
    // output.
    EXPECT_EQ(failed.out.substr(0, c.start.size()), c.start);
    EXPECT_EQ(reports(failed.out), Texts{"File not found"});
  }
}

}  // namespace
}  // namespace corvane
