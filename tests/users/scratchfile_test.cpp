// The census's scratch file is never a way to write another file: a
// bbsdata.tmp that is a symbolic link, a hard link, or the bulletin itself
// is refused at its open, before a byte is written, and nothing is deleted.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "faults/faultboard.h"

namespace corvane::testing {
namespace {

enum class Link { symbolic, hard };

class ScratchFileLinks : public FaultBoard {
 protected:
  void SetUp() override {
    makedirectory("elsewhere");
    write("elsewhere/victim", "a file outside the board, mode 0666\r\n");
    script("bulletin.txt", {"blank", "statestat", "blank"});
  }

  void link(Link kind, const std::string& target) const {
    std::string name = host("bbsdata.tmp");
    int made = kind == Link::symbolic ? ::symlink(target.c_str(), name.c_str())
                                      : ::link(host(target).c_str(), name.c_str());
    ASSERT_EQ(made, 0) << "cannot link bbsdata.tmp to " << target;
  }
};

TEST_F(ScratchFileLinks, LinkIsRefusedAndEveryFileKeepsItsBytes) {
  struct Case {
    const char* what;
    Link kind;
    std::string target;  // symbolic: the link's text; hard: the board's name
    const char* report;
  };
  const Case cases[] = {
      {"a symbolic link to the user file", Link::symbolic, "userfile.dat",
       "Path/File access error"},
      {"a symbolic link to the script", Link::symbolic, "corvane.dat", "Path/File access error"},
      {"a symbolic link out of the board", Link::symbolic, "elsewhere/victim",
       "Path/File access error"},
      {"a dangling symbolic link", Link::symbolic, "elsewhere/none", "Path/File access error"},
      {"a hard link to the user file", Link::hard, "userfile.dat", "File already open"},
      {"a hard link to the script", Link::hard, "corvane.dat", "File already open"},
      {"a hard link out of the board", Link::hard, "elsewhere/victim", "Path/File access error"},
  };
  const std::string userfile = read("userfile.dat");
  const std::string scripttext = read("corvane.dat");
  const std::string victim = read("elsewhere/victim");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::unlink(host("bbsdata.tmp").c_str());
    ::unlink(host("bulletin.txt").c_str());
    link(c.kind, c.target);
    RunResult result = run();
    expectfailure(result, c.report);
    EXPECT_EQ(read("userfile.dat"), userfile);
    EXPECT_EQ(read("corvane.dat"), scripttext);
    EXPECT_EQ(read("elsewhere/victim"), victim);
    EXPECT_FALSE(exists("elsewhere/none"));
    EXPECT_EQ(read("bulletin.txt"), pagestart(1));  // the line before statestat, no more
    struct stat st;
    ASSERT_EQ(::lstat(host("bbsdata.tmp").c_str(), &st), 0) << "the link was deleted";
    EXPECT_EQ(S_ISLNK(st.st_mode), c.kind == Link::symbolic);
  }
}

// The bulletin named bbsdata.tmp is open on its channel when the census
// comes to it: the page keeps what was written before, and stays.
TEST_F(ScratchFileLinks, BulletinOfTheSameNameIsAlreadyOpen) {
  script("BBSDATA.TMP", {"blank", "statestat", "blank"});
  RunResult result = run();
  expectfailure(result, "File already open");
  EXPECT_EQ(read("BBSDATA.TMP"), pagestart(1));
}

// An ordinary old scratch file, its only name, is still taken over.
TEST_F(ScratchFileLinks, PlainOldScratchFileIsTakenOver) {
  write("bbsdata.tmp", "NYCA");
  RunResult result = run();
  expectsuccess(result);
  EXPECT_EQ(read("bulletin.txt"), goodbulletin());
  EXPECT_FALSE(exists("bbsdata.tmp"));
}

}  // namespace
}  // namespace corvane::testing
