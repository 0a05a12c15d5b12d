// What --atomic leaves behind and who takes it away: a run killed outright
// leaves its temporary files, beside a linked bulletin and a linked mail list
// too, and the next run removes them there and says what each was; only
// names made exactly as a run makes them are taken, never a look-alike of
// the operator's; a signal takes every temporary file with it, however
// many; and where a directory will not let a file go again (sticky, or
// append-only) no second name is made to stay there, and what cannot be
// removed is said.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "faults/faultboard.h"
#include "support/stracelog.h"

namespace corvane::testing {
namespace {

constexpr const char* kOldList = "the old mail list\r\n";

// The number of a process that has ended.
long endedprocess() {
  pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

// What the clearing says of a file that a run gone left.
std::string removedline(const std::string& path, const std::string& what, long pid) {
  return "corvane: removed " + path + ", " + what + " (process " + std::to_string(pid) +
         ") that ended before its files were put in place\n";
}

// A shell prefix that feeds the run's standard input from a FIFO that never
// delivers, and sends the signal once a name that matches the pattern is in
// the directory.
std::string signalwhenmade(const std::string& directory, const std::string& pattern,
                           const char* signal) {
  return "mkfifo stdin.fifo || exit 99;"
         "( exec 3>stdin.fifo; until ls -a " +
         quoted(directory) + " | grep -q '" + pattern + "'; do sleep 0.02; done; kill -" + signal +
         " $$; sleep 1 ) >/dev/null 2>&1 & exec <stdin.fifo;";
}

class Leftovers : public FaultBoard {};

// Each part of the name broken once: no leading dot, no target, the mark
// misspelt, the process id missing or not digits or too long, the count
// missing or not digits, a number with a leading zero or longer than a run
// writes one, the ending of a kept old file misspelt. Every one
// names a process that has ended, so only the rule keeps it. The two names
// made as a run makes them go, each told for what it is.
TEST_F(Leftovers, OnlyNamesMadeAsARunMakesThemAreTaken) {
  script("bulletin.txt", {"numusers"});
  const std::string pid = std::to_string(endedprocess());
  const std::string longpid = std::string(10 - pid.size(), '0') + pid;
  const std::vector<std::string> lookalikes = {
      "bulletin.txt.corvane-" + pid + "-0",
      "notes.corvane-" + pid + "-0",
      ".corvane-" + pid + "-0",
      ".bulletin.txt.corvan-" + pid + "-0",
      ".bulletin.txt.Corvane-" + pid + "-0",
      ".bulletin.txt-corvane-" + pid + "-0",
      ".bulletin.txt.corvane--0",
      ".bulletin.txt.corvane-" + pid + "x-0",
      ".bulletin.txt.corvane-" + longpid + "-0",
      ".bulletin.txt.corvane-0" + pid + "-0",
      ".bulletin.txt.corvane-" + pid + "-00",
      ".bulletin.txt.corvane-" + pid + "-01",
      ".bulletin.txt.corvane-" + pid + "-1234567890",
      ".bulletin.txt.corvane-" + pid + "-99999999999999999999.old",
      ".bulletin.txt.corvane-" + pid,
      ".bulletin.txt.corvane-" + pid + "-",
      ".bulletin.txt.corvane-" + pid + "-x",
      ".bulletin.txt.corvane-" + pid + "-0x",
      ".bulletin.txt.corvane-" + pid + "-0.ol",
      ".bulletin.txt.corvane-" + pid + "-0.old.bak",
  };
  for (const std::string& name : lookalikes) write(name, "the operator's own\r\n");
  const std::string temporary = ".bulletin.txt.corvane-" + pid + "-0";
  const std::string keptold = ".mm1.1.corvane-" + pid + "-3.old";
  write(temporary, "half a page");
  write(keptold, kOldList);
  RunResult result = run({}, {"--atomic"});
  expectsuccess(result);
  for (const std::string& name : lookalikes) {
    ASSERT_TRUE(exists(name)) << name << " was taken:\n" << result.err;
    EXPECT_EQ(read(name), "the operator's own\r\n") << name;
    EXPECT_EQ(result.err.find(host(name) + ","), std::string::npos) << name;
  }
  EXPECT_FALSE(exists(temporary));
  EXPECT_FALSE(exists(keptold));
  const std::string newone =
      removedline(host(temporary), "a new bulletin.txt of a run", std::stol(pid));
  const std::string oldone =
      removedline(host(keptold), "the old mm1.1 kept by a run", std::stol(pid));
  EXPECT_NE(result.err.find(newone), std::string::npos) << result.err;
  EXPECT_NE(result.err.find(oldone), std::string::npos) << result.err;
  EXPECT_EQ(result.err.size(), newone.size() + oldone.size()) << result.err;
}

// A run killed outright leaves its temporary files beside the files its
// names lead to: the page a symbolic link names and a mail list in another
// directory. The next run holds those directories and removes them.
TEST_F(Leftovers, NextRunClearsTheDirectoriesLinkedFilesLieIn) {
  makedirectory("www");
  makedirectory("lists");
  write("www/page.txt", kOldBulletin);
  write("lists/mm1.1", kOldList);
  ASSERT_EQ(::symlink("www/page.txt", host("bulletin.txt").c_str()), 0);
  ASSERT_EQ(::symlink("lists/mm1.1", host("mm1.1").c_str()), 0);
  script("bulletin.txt", {"numusers", "multimail 1 1234", "addfile KYBD:"});
  RunOptions killing;
  killing.shellprefix = signalwhenmade(host("lists"), "mm1.1.corvane-", "KILL");
  RunResult killed = run(killing, {"--atomic"});
  ASSERT_NE(killed.status, 99) << "no FIFO could be made";
  ASSERT_EQ(killed.status, 128 + SIGKILL) << killed.out << killed.err;
  std::remove(host("stdin.fifo").c_str());
  std::vector<std::string> left;
  for (const char* directory : {"www", "lists"})
    for (const std::string& name : directorynames(host(directory)))
      if (name.find(".corvane-") != std::string::npos) left.push_back(directory + ("/" + name));
  ASSERT_EQ(left.size(), 2u) << "the killed run left a temporary file in each directory";

  script("bulletin.txt", {"numusers", "multimail 1 1234"});
  RunResult next = run({}, {"--atomic"});
  expectsuccess(next);
  for (const std::string& name : left) {
    EXPECT_FALSE(exists(name)) << name;
    EXPECT_NE(next.err.find("removed " + host(name) + ", a new "), std::string::npos) << next.err;
  }
  EXPECT_EQ(read("www/page.txt"), goodbulletin());
  EXPECT_EQ(directorynames(host("www")), std::set<std::string>{"page.txt"});
  EXPECT_EQ(directorynames(host("lists")), std::set<std::string>{"mm1.1"});
}

// More temporary files than any fixed table would hold: a SIGTERM takes
// every one of them.
TEST_F(Leftovers, SignalTakesEveryTemporaryFileHoweverMany) {
  std::vector<std::string> commands = {"numusers"};
  for (int list = 1; list <= 40; ++list) commands.push_back("multimail " + std::to_string(list));
  commands.push_back("addfile KYBD:");
  script("bulletin.txt", commands);
  write("bulletin.txt", kOldBulletin);
  std::set<std::string> names = directorynames(temp.path());
  names.insert("stdin.fifo");
  RunOptions ending;
  ending.shellprefix = signalwhenmade(".", "mm1.40.corvane-", "TERM");
  RunResult result = run(ending, {"--atomic"});
  ASSERT_NE(result.status, 99) << "no FIFO could be made";
  EXPECT_EQ(result.status, 128 + SIGTERM) << result.out << result.err;
  EXPECT_EQ(read("bulletin.txt"), kOldBulletin);
  EXPECT_EQ(directorynames(temp.path()), names);
}

// A file of the run's own that the system will not let it take away (the
// removal failed by strace) is named on standard error, not left silently.
TEST_F(Leftovers, FileTheRunCannotRemoveIsNamed) {
  if (!stracecantrace())
    GTEST_SKIP() << "strace cannot trace here (not installed, or ptrace is refused)";
  script("bulletin.txt", {"numusers", "addfile missing.txt"});
  write("bulletin.txt", kOldBulletin);
  RunOptions failing;
  failing.wrapper = {"strace",    "-qq", "-o",
                     "/dev/null", "-e",  "inject=unlinkat:error=EPERM:when=1"};
  failing.env = {kNoLeakCheck};
  RunResult result = run(failing, {"--atomic"});
  expectfailure(result, "File not found");
  std::vector<std::string> left;
  for (const std::string& name : directorynames(temp.path()))
    if (name.find(".corvane-") != std::string::npos) left.push_back(name);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_NE(result.err.find("corvane: " + host(left[0]) +
                            ", a file of this run's, is left behind: it cannot be removed "
                            "(Operation not permitted)\n"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(read("bulletin.txt"), kOldBulletin);
}

// A directory where the run's second name of an old file could not be taken
// away again: the board's directory sticky and the bulletin another user's
// (the run as the user nobody), and one append-only. No second name is made
// to stay; the run fails as the rename over the old file fails, every file
// as it was, and a second name an earlier run left there is neither counted
// as another name of the bulletin nor taken silently.
class StuckNames : public Leftovers {
 protected:
  void TearDown() override {
    if (appendonly_) commandworks("chattr -a " + quoted(host("board")));
  }

  // The board in its own directory "board", the bulletin with a second name
  // that a run gone left there.
  void makeboard() {
    makedirectory("board");
    write("board/userfile.dat", read("userfile.dat"));
    write("board/corvane.dat",
          std::string(kBoardName) + "\r\n\r\nbulletin.txt\r\n(unused)\r\nnumusers\r\n");
    write("board/bulletin.txt", kOldBulletin);
    keptold_ = "board/.bulletin.txt.corvane-" + std::to_string(endedprocess()) + "-0.old";
    ASSERT_EQ(::link(host("board/bulletin.txt").c_str(), host(keptold_).c_str()), 0);
  }

  void expectnothingmade(const RunResult& result, const std::set<std::string>& names) {
    expectfailure(result, "Path/File access error");
    EXPECT_EQ(read("board/bulletin.txt"), kOldBulletin);
    EXPECT_EQ(directorynames(host("board")), names);
    EXPECT_EQ(result.err.find("hard link"), std::string::npos) << result.err;
    EXPECT_NE(
        result.err.find("cannot remove " + host(keptold_) + ", the old bulletin.txt kept by a run"),
        std::string::npos)
        << result.err;
  }

  std::string keptold_;
  bool appendonly_ = false;
};

TEST_F(StuckNames, StickyDirectoryAndAnotherUsersFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run corvane as the user nobody";
  if (!commandworks("setpriv --reuid=65534 --regid=65534 --clear-groups true"))
    GTEST_SKIP() << "setpriv cannot change to the user nobody here";
  makeboard();
  ASSERT_EQ(::chmod(host("board").c_str(), 01777), 0);
  ASSERT_EQ(::chmod(host("board/bulletin.txt").c_str(), 0666), 0);
  ASSERT_EQ(::chmod(host("board/userfile.dat").c_str(), 0666), 0);
  ASSERT_EQ(::chmod(temp.path().c_str(), 0755), 0);
  std::set<std::string> names = directorynames(host("board"));
  RunOptions asnobody;
  asnobody.cwd = host("board");
  asnobody.wrapper = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  for (int again = 0; again < 2; ++again) {
    SCOPED_TRACE(again);
    RunResult result = run(asnobody, {"--atomic"});
    expectnothingmade(result, names);
  }
}

// A sticky directory and another user's bulletin, met by two identities
// the kernel refuses there: the user nobody with root's directory and file,
// and root without CAP_FOWNER with nobody's. The bulletin stays as it was;
// every name of the run's own that is still in the directory afterwards is
// named on standard error with its reason, and a second run counts none of
// them as another name of the bulletin.
TEST_F(StuckNames, WhatStaysInAStickyDirectoryIsNamed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run corvane as another identity";
  if (!commandworks("setpriv --reuid=65534 --regid=65534 --clear-groups true") ||
      !commandworks("setpriv --bounding-set=-fowner true"))
    GTEST_SKIP() << "setpriv cannot change the user or the capabilities here";
  struct Identity {
    const char* name;
    std::vector<std::string> wrapper;
    uid_t owner;  // of the directory and the bulletin
  };
  const std::vector<Identity> identities = {
      {"nobody", {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"}, 0},
      {"root without CAP_FOWNER", {"setpriv", "--bounding-set=-fowner"}, 65534},
  };
  for (const Identity& identity : identities) {
    SCOPED_TRACE(identity.name);
    std::string board = std::string("board-") + (identity.owner == 0 ? "root" : "nobody");
    makedirectory(board);
    write(board + "/userfile.dat", read("userfile.dat"));
    write(board + "/corvane.dat",
          std::string(kBoardName) + "\r\n\r\nbulletin.txt\r\n(unused)\r\nnumusers\r\n");
    write(board + "/bulletin.txt", kOldBulletin);
    for (const char* name : {"", "/bulletin.txt", "/userfile.dat"})
      ASSERT_EQ(::chown(host(board + name).c_str(), identity.owner, identity.owner), 0);
    ASSERT_EQ(::chmod(host(board).c_str(), 01777), 0);
    ASSERT_EQ(::chmod(host(board + "/bulletin.txt").c_str(), 0666), 0);
    ASSERT_EQ(::chmod(host(board + "/userfile.dat").c_str(), 0666), 0);
    ASSERT_EQ(::chmod(temp.path().c_str(), 0755), 0);
    RunOptions as;
    as.cwd = host(board);
    as.wrapper = identity.wrapper;
    for (int again = 0; again < 2; ++again) {
      SCOPED_TRACE(again);
      RunResult result = run(as, {"--atomic"});
      EXPECT_NE(result.status, 0) << result.err;
      EXPECT_EQ(read(board + "/bulletin.txt"), kOldBulletin);
      EXPECT_EQ(result.err.find("hard link"), std::string::npos) << result.err;
      for (const std::string& name : directorynames(host(board))) {
        if (name.find(".corvane-") == std::string::npos) continue;
        std::string path = host(board + "/" + name);
        bool named = result.err.find(path +
                                     ", a file of this run's, is left behind: it cannot "
                                     "be removed (Operation not permitted)") != std::string::npos ||
                     result.err.find("cannot remove " + path) != std::string::npos;
        EXPECT_TRUE(named) << name << " is left unnamed:\n" << result.err;
      }
    }
  }
}

TEST_F(StuckNames, AppendOnlyDirectory) {
  makeboard();
  if (!commandworks("chattr +a " + quoted(host("board")) + " 2>/dev/null"))
    GTEST_SKIP() << "chattr +a is refused here (needs CAP_LINUX_IMMUTABLE and a file system "
                    "with the flag)";
  appendonly_ = true;
  std::set<std::string> names = directorynames(host("board"));
  RunOptions inboard;
  inboard.cwd = host("board");
  for (int again = 0; again < 2; ++again) {
    SCOPED_TRACE(again);
    RunResult result = run(inboard, {"--atomic"});
    expectnothingmade(result, names);
  }
}

}  // namespace
}  // namespace corvane::testing
