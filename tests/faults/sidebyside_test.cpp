// Runs side by side on one board: a later run waits for the one that holds
// the board's directories, or with --no-wait stops at once having written
// nothing, and a run killed outright holds nothing afterwards. The run that
// holds them is a real one: it failed at an interactive console and sits at
// its key prompt on a pseudo-terminal until a key is typed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "cli/failure.h"
#include "faults/faultboard.h"
#include "support/pty.h"
#include "support/reportline.h"
#include "users/smallboard.h"

namespace corvane::testing {
namespace {

constexpr const char* kKeyPrompt = "Hit any key to return to system";
constexpr const char* kWaiting = "corvane: waiting for another run in ";

class SideBySide : public FaultBoard {
 protected:
  void SetUp() override {
    script("bulletin.txt", {"numusers", "statestat", "multimail 1 1234"});
    write("bulletin.txt", kOldBulletin);
  }

  // A script of its own in the board's directory.
  void otherscript(const std::string& name, const std::string& bulletin,
                   const std::vector<std::string>& commands) const {
    std::string text = std::string(kBoardName) + "\r\n\r\n" + bulletin + "\r\n(unused)\r\n";
    for (const std::string& command : commands) text += command + "\r\n";
    write(name, text);
  }

  // The board's drive, and a working directory in it ("" for the board's).
  PtyOptions inboard(const std::string& directory = "") const {
    PtyOptions options;
    options.cwd = directory.empty() ? temp.path() : host(directory);
    options.env = {"CORVANE_DRIVE_C=" + temp.path()};
    return options;
  }

  // A run that fails on a missing listing and then holds its locks at the
  // key prompt: from the directory (the board's when ""), writing the
  // bulletin, its user file in bbspath.
  std::unique_ptr<PtySession> holder(const std::string& directory = "",
                                     const std::string& bulletin = "held.txt",
                                     const std::string& bbspath = "") const {
    std::string text = std::string(kBoardName) + "\r\n" + bbspath + "\r\n" + bulletin +
                       "\r\n(unused)\r\nblank\r\naddfile missing.txt\r\n";
    write(directory.empty() ? "hold.dat" : directory + "/hold.dat", text);
    auto session = std::make_unique<PtySession>(corvanepath(), std::vector<std::string>{"hold.dat"},
                                                inboard(directory));
    EXPECT_TRUE(session->waitfor(kKeyPrompt)) << session->output();
    // The prompt discards what was typed before it with its mode change.
    EXPECT_TRUE(session->waitformode([](const termios& mode) { return !iscooked(mode); }));
    return session;
  }

  static void letgo(PtySession& session) {
    session.type("x");
    EXPECT_EQ(session.wait(), 1) << session.output();
  }
};

size_t occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST_F(SideBySide, NoWaitStopsAtOnceHavingWrittenNothing) {
  std::unique_ptr<PtySession> held = holder();
  RunResult result = run({}, {"--no-wait"});
  EXPECT_EQ(result.status, kExitBusy);
  EXPECT_NE(result.err.find("another run is using " + temp.path()), std::string::npos)
      << result.err;
  EXPECT_EQ(result.out, "");  // not even the banner
  EXPECT_EQ(read("bulletin.txt"), kOldBulletin);
  EXPECT_FALSE(exists("mm1.1"));
  EXPECT_FALSE(exists("bbsdata.tmp"));
  letgo(*held);
}

TEST_F(SideBySide, LaterRunWaitsSayingSoOnceThenWritesItsBulletin) {
  std::unique_ptr<PtySession> held = holder();
  PtySession waiting(corvanepath(), {}, inboard());
  ASSERT_TRUE(waiting.waitfor(kWaiting)) << waiting.output();
  EXPECT_TRUE(waiting.stillrunningafter(300));
  EXPECT_EQ(read("bulletin.txt"), kOldBulletin);
  letgo(*held);
  EXPECT_EQ(waiting.wait(), 0) << waiting.output();
  EXPECT_EQ(occurrences(waiting.output(), kWaiting), 1u);
  EXPECT_EQ(read("bulletin.txt"), goodbulletin());
  EXPECT_TRUE(exists("mm1.1"));
}

// The lock of the bulletin's directory is taken with the working directory's:
// a run from elsewhere that writes into the held board waits for it too.
TEST_F(SideBySide, RunFromAnotherDirectoryWaitsForTheBulletinsDirectory) {
  makedirectory("elsewhere");
  writefile(host("elsewhere/corvane.dat"),
            std::string(kBoardName) + "\r\nC:\\\r\nC:\\bulletin.txt\r\n(unused)\r\nnumusers\r\n");
  std::unique_ptr<PtySession> held = holder();
  RunOptions fromelsewhere;
  fromelsewhere.cwd = host("elsewhere");
  RunResult result = run(fromelsewhere, {"--no-wait"});
  EXPECT_EQ(result.status, kExitBusy);
  EXPECT_NE(result.err.find("another run is using " + temp.path()), std::string::npos)
      << result.err;
  EXPECT_EQ(read("bulletin.txt"), kOldBulletin);
  letgo(*held);
}

// --wait=SECONDS waits as a run does, saying so with its bound, and gives up
// after that long with the status of --no-wait, having written nothing;
// --strict --no-wait finds the board held and runs nothing, with that status
// too. The other run is a real one that holds the board throughout.
TEST_F(SideBySide, BusyIsNotFailedAndAWaitOfSomeSecondsGivesUp) {
  std::unique_ptr<PtySession> held = holder();
  const std::string using_ = "another run is using " + temp.path();
  struct Case {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"--wait=1"},
       std::string(kWaiting) + temp.path() + ", at most 1 second ...\n" +
           "corvane: another run is still using " + temp.path() +
           " after 1 second; stopped without writing anything (--wait=1)\n"},
      {{"-w", "2", "--atomic"},
       std::string(kWaiting) + temp.path() + ", at most 2 seconds ...\n" +
           "corvane: another run is still using " + temp.path() +
           " after 2 seconds; stopped without writing anything (--wait=2)\n"},
      // Of --no-wait and --wait, the last counts; --wait=0 is --no-wait.
      {{"--wait=5", "--no-wait"},
       "corvane: " + using_ + "; stopped without writing anything (--no-wait)\n"},
      {{"--wait=0"}, "corvane: " + using_ + "; stopped without writing anything (--no-wait)\n"},
      {{"--strict", "--no-wait"},
       "corvane: corvane.dat:4: a run stops here: another run holds " + temp.path() +
           " now; a run with --no-wait stops here without writing anything\n"
           "corvane: corvane.dat: another run holds the board; a run with --no-wait would stop; "
           "nothing was run (--strict)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    RunResult result = run({}, c.args);
    EXPECT_EQ(result.status, kExitBusy);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(read("bulletin.txt"), kOldBulletin);
    EXPECT_FALSE(exists("mm1.1"));
  }
  // The check foretells the bounded wait, which it cannot see the end of.
  RunResult checked = run({}, {"--check", "--wait=3"});
  EXPECT_EQ(checked.status, 0) << checked.out;
  EXPECT_NE(checked.out.find("another run holds " + temp.path() +
                             " now: a run would wait at most 3 seconds for it to end, and then "
                             "stop without writing anything"),
            std::string::npos)
      << checked.out;
  letgo(*held);
}

// A wait of some seconds that the other run's end cuts short: the run then
// writes its bulletin as usual.
TEST_F(SideBySide, AWaitOfSomeSecondsEndsWhenTheOtherRunEnds) {
  std::unique_ptr<PtySession> held = holder();
  PtySession waiting(corvanepath(), {"--wait=60"}, inboard());
  ASSERT_TRUE(waiting.waitfor(kWaiting)) << waiting.output();
  EXPECT_TRUE(waiting.stillrunningafter(300));
  letgo(*held);
  EXPECT_EQ(waiting.wait(), 0) << waiting.output();
  EXPECT_NE(waiting.output().find(", at most 60 seconds ..."), std::string::npos)
      << waiting.output();
  EXPECT_EQ(read("bulletin.txt"), goodbulletin());
}

// Only the working directory is shared, for the census's scratch file: the
// runs write their pages and lists in directories of their own.
TEST_F(SideBySide, WorkingDirectoryAloneKeepsRunsApart) {
  makedirectory("held");
  makedirectory("own");
  write("own/userfile.dat", read("userfile.dat"));
  std::unique_ptr<PtySession> held = holder("", "held\\page.txt", "held\\");
  write("own.dat",
        std::string(kBoardName) + "\r\nown\\\r\nown\\page.txt\r\n(unused)\r\nstatestat\r\n");
  RunResult result = run({}, {"--no-wait", "own.dat"});
  EXPECT_EQ(result.status, kExitBusy);
  EXPECT_EQ(result.err, "corvane: another run is using " + temp.path() +
                            "; stopped without writing anything (--no-wait)\n");
  EXPECT_EQ(result.out, "");
  EXPECT_FALSE(exists("own/page.txt"));
  letgo(*held);
}

// Two names of one bulletin, from two boards, are one lock: a symbolic link
// (its directory is the link's target's) or a hard link (the same file).
TEST_F(SideBySide, TwoNamesOfOneBulletinAreOneLock) {
  struct Case {
    const char* what;
    bool symbolic;
  } cases[] = {{"a symbolic link", true}, {"a hard link", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    removetree(host("shared"));
    removetree(host("a"));
    removetree(host("b"));
    for (const char* directory : {"shared", "a", "b"}) makedirectory(directory);
    write("shared/page.txt", kOldBulletin);
    for (const char* board : {"a", "b"}) {
      std::string name = host(std::string(board) + "/page.txt");
      int made = c.symbolic ? ::symlink("../shared/page.txt", name.c_str())
                            : ::link(host("shared/page.txt").c_str(), name.c_str());
      ASSERT_EQ(made, 0) << name;
      write(std::string(board) + "/userfile.dat", read("userfile.dat"));
      write(std::string(board) + "/corvane.dat",
            std::string(kBoardName) + "\r\n\r\npage.txt\r\n(unused)\r\nnumusers\r\n");
    }
    std::unique_ptr<PtySession> held = holder("a", "page.txt");
    const std::string page = read("shared/page.txt");
    RunOptions fromb;
    fromb.cwd = host("b");
    RunResult stopped = run(fromb, {"--no-wait"});
    EXPECT_EQ(stopped.status, kExitBusy);
    EXPECT_NE(stopped.err.find("another run is using "), std::string::npos) << stopped.err;
    EXPECT_EQ(stopped.out, "");
    EXPECT_EQ(read("shared/page.txt"), page);

    PtySession waiting(corvanepath(), {}, inboard("b"));
    ASSERT_TRUE(waiting.waitfor(kWaiting)) << waiting.output();
    EXPECT_EQ(read("shared/page.txt"), page);
    letgo(*held);
    EXPECT_EQ(waiting.wait(), 0) << waiting.output();
    EXPECT_EQ(read("shared/page.txt"), goodbulletin({"numusers"}));
  }
}

// Whether a run waits, blocked, for the lock of the file of that inode.
bool blockedon(ino_t inode) {
  std::string locks = readfile("/proc/locks");
  std::string mark = ":" + std::to_string(inode) + " ";
  size_t at = 0;
  for (size_t end; (end = locks.find('\n', at)) != std::string::npos; at = end + 1) {
    std::string line = locks.substr(at, end - at);
    if (line.find("->") != std::string::npos && line.find(mark) != std::string::npos) return true;
  }
  return false;
}

// A run that waits for one lock and then for another says once that it waits.
TEST_F(SideBySide, WaitingIsToldOnceWhileTwoRunsHoldWhatItNeeds) {
  makedirectory("one");
  makedirectory("two");
  std::unique_ptr<PtySession> first = holder("one");
  std::unique_ptr<PtySession> second = holder("two");
  struct stat one {
  }, two{};
  ASSERT_EQ(::stat(host("one").c_str(), &one), 0);
  ASSERT_EQ(::stat(host("two").c_str(), &two), 0);
  ASSERT_EQ(one.st_dev, two.st_dev);
  // The locks are taken in the order of their inodes: the run meets the
  // lower one first.
  if (one.st_ino > two.st_ino) std::swap(first, second);
  ino_t later = std::max(one.st_ino, two.st_ino);
  write("one/corvane.dat",
        std::string(kBoardName) + "\r\n\r\nC:\\two\\page.txt\r\n(unused)\r\nnumusers\r\n");
  write("one/userfile.dat", read("userfile.dat"));
  PtySession waiting(corvanepath(), {}, inboard("one"));
  ASSERT_TRUE(waiting.waitfor(kWaiting)) << waiting.output();
  letgo(*first);
  for (int tries = 0; !blockedon(later) && tries < 2000; ++tries) ::usleep(5000);
  ASSERT_TRUE(blockedon(later)) << "the run never came to wait for the second lock";
  letgo(*second);
  EXPECT_EQ(waiting.wait(), 0) << waiting.output();
  EXPECT_EQ(occurrences(waiting.output(), kWaiting), 1u) << waiting.output();
}

TEST_F(SideBySide, KilledRunHoldsNothing) {
  std::unique_ptr<PtySession> held = holder();
  held->signal(SIGKILL);
  EXPECT_EQ(held->wait(), 128 + SIGKILL);
  RunResult result = run({}, {"--no-wait"});
  expectsuccess(result);
  EXPECT_EQ(result.err.find(kWaiting), std::string::npos) << result.err;
  EXPECT_EQ(read("bulletin.txt"), goodbulletin());
}

// Two runs started together in one directory, each with a census over a user
// file long enough that they overlap: the shared scratch file is the one's
// and then the other's, and both pages come out whole. A run without the new
// options writes to standard output exactly what it writes alone.
TEST_F(SideBySide, TwoRunsStartedTogetherBothEndWithTheirBulletins) {
  std::vector<TestUser> users(30000);
  for (size_t i = 0; i < users.size(); ++i) users[i].state = i % 2 ? "NY " : "CA ";
  users[0].name = "Sysop";
  write("userfile.dat", userfile(users));
  const std::vector<std::string> commands = {"statestat", "numusers", "statestat"};
  otherscript("a.dat", "a.txt", commands);
  otherscript("b.dat", "b.txt", commands);
  std::string corvane = testing::quoted(corvanepath());
  RunOptions options;
  options.cwd = temp.path();
  options.env = {"CORVANE_DRIVE_C=" + temp.path()};
  RunResult both =
      runprogram("/bin/sh",
                 {"-c", corvane + " a.dat > a.out 2> a.err & " + corvane +
                            " b.dat > b.out 2> b.err; b=$?; wait $!; a=$?; echo $a $b"},
                 options);
  EXPECT_EQ(both.out, "0 0\n") << read("a.out") << read("b.out");
  std::string good = goodbulletin(commands);
  EXPECT_EQ(read("a.txt"), good);
  EXPECT_EQ(read("b.txt"), good);
  RunResult alone = runprogram(corvanepath(), {"a.dat"}, options);
  EXPECT_EQ(read("a.out"), alone.out);
  EXPECT_EQ(read("b.out"), alone.out);
  EXPECT_FALSE(exists("bbsdata.tmp"));
}

// A lock another process holds, as a run would hold it: an exclusive flock
// on the directory or file, until it is let go.
class HeldLock {
 public:
  explicit HeldLock(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    EXPECT_GE(fd_, 0) << path;
    EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0) << path;
  }
  ~HeldLock() { letgo(); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;
  void letgo() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// What a run writes beside a link is locked where the file really is: the
// directory a linked bulletin lies in, and a mail list's own file. With
// --no-wait the run stops when another process holds one; the bulletin's
// before it writes anything, the mail list's before a byte of the list.
TEST_F(SideBySide, NoWaitStopsAtWhatALinkLeadsToHeldElsewhere) {
  makedirectory("real");
  makedirectory("lists");
  std::remove(host("bulletin.txt").c_str());
  write("real/page.txt", kOldBulletin);
  write("lists/mm1.1", "the old mail list\r\n");
  ASSERT_EQ(::symlink("real/page.txt", host("bulletin.txt").c_str()), 0);
  ASSERT_EQ(::symlink("lists/mm1.1", host("mm1.1").c_str()), 0);
  {
    HeldLock held(host("real"));
    RunResult result = run({}, {"--no-wait"});
    EXPECT_EQ(result.status, kExitBusy);
    EXPECT_EQ(result.err, "corvane: another run is using " + host("real") +
                              "; stopped without writing anything (--no-wait)\n");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(read("real/page.txt"), kOldBulletin);
  }
  for (const char* option : {"--no-wait", "--wait=1"}) {
    SCOPED_TRACE(option);
    HeldLock held(host("lists/mm1.1"));
    RunResult result = run({}, {option});
    expectfailure(result, "Permission denied");
    EXPECT_NE(result.err.find("corvane: another run is using " + host("lists/mm1.1") +
                              "; stopped before writing 'mm1.1' (" + option + ")\n"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(read("lists/mm1.1"), "the old mail list\r\n");
  }
  HeldLock held(host("lists/mm1.1"));
  PtySession waiting(corvanepath(), {}, inboard());
  ASSERT_TRUE(waiting.waitfor(kWaiting + host("lists/mm1.1"))) << waiting.output();
  EXPECT_EQ(read("lists/mm1.1"), "the old mail list\r\n");
  held.letgo();
  EXPECT_EQ(waiting.wait(), 0) << waiting.output();
  EXPECT_EQ(read("real/page.txt"), goodbulletin());
  EXPECT_NE(read("lists/mm1.1"), "the old mail list\r\n");
}

// Two boards whose mail lists are one file by links (symbolic, and hard),
// run together again and again: the list is always the whole list of one
// of them, never lines of both.
TEST_F(SideBySide, BoardsWithLinkedMailListsTakeTurns) {
  struct Board {
    const char* name;
    int users;
    const char* address;
    std::string list;  // what it writes alone
  } boards[] = {{"a", 20000, "1111", ""}, {"b", 15000, "2222", ""}};
  makedirectory("shared");
  for (Board& board : boards) {
    makedirectory(board.name);
    std::vector<TestUser> users(static_cast<size_t>(board.users));
    users[0].name = "Sysop";
    write(std::string(board.name) + "/userfile.dat", userfile(users));
    write(std::string(board.name) + "/corvane.dat",
          std::string(kBoardName) + "\r\n\r\npage.txt\r\n(unused)\r\nmultimail 5 " + board.address +
              "\r\n");
  }
  const std::string corvane = testing::quoted(corvanepath());
  const std::string together = "(cd a && exec " + corvane + " >/dev/null) & (cd b && exec " +
                               corvane + " >/dev/null); b=$?; wait $!; echo $? $b";
  RunOptions options;
  options.cwd = temp.path();
  options.env = {"CORVANE_DRIVE_C=" + temp.path()};
  for (bool symbolic : {true, false}) {
    SCOPED_TRACE(symbolic ? "a symbolic link" : "a hard link");
    write("shared/mm1.5", "");
    for (Board& board : boards) {
      std::string name = host(std::string(board.name) + "/mm1.5");
      std::remove(name.c_str());
      ASSERT_EQ(symbolic ? ::symlink("../shared/mm1.5", name.c_str())
                         : ::link(host("shared/mm1.5").c_str(), name.c_str()),
                0);
      RunOptions alone = options;
      alone.cwd = host(board.name);
      ASSERT_EQ(runcorvane({}, alone).status, 0);
      board.list = read("shared/mm1.5");
    }
    ASSERT_NE(boards[0].list, boards[1].list);
    for (int round = 0; round < 20; ++round) {
      RunResult both = runprogram("/bin/sh", {"-c", together}, options);
      ASSERT_EQ(both.out, "0 0\n") << both.err;
      std::string list = read("shared/mm1.5");
      ASSERT_TRUE(list == boards[0].list || list == boards[1].list)
          << "round " << round << ": " << list.size() << " bytes, neither board's list";
    }
  }
}

// Two boards whose mail lists lead crosswise into each other's directory:
// each holds its own for its whole run and then writes into the other's.
// Waiting for the other's directory there would make each wait for the
// other without end; each list is written whole, and both runs end.
TEST_F(SideBySide, BoardsWhoseMailListsLeadIntoEachOthersDirectoryBothEnd) {
  const std::vector<std::string> boards = {"a", "b"};
  std::vector<std::string> alone;
  RunOptions options;
  options.cwd = temp.path();
  options.env = {"CORVANE_DRIVE_C=" + temp.path()};
  for (const std::string& board : boards) {
    makedirectory(board);
    std::vector<TestUser> users(5000);
    users[0].name = "Sysop";
    write(board + "/userfile.dat", userfile(users));
    // Walks before the list, so that both runs hold their boards when they reach it.
    write(board + "/corvane.dat", std::string(kBoardName) +
                                      "\r\n\r\npage.txt\r\n(unused)\r\nnumusers\r\nvideo\r\n"
                                      "multimail 5 " +
                                      (board == "a" ? "1111" : "2222") + "\r\n");
    RunOptions here = options;
    here.cwd = host(board);
    ASSERT_EQ(runcorvane({}, here).status, 0);
    alone.push_back(read(board + "/mm1.5"));
  }
  for (size_t at = 0; at < boards.size(); ++at) {
    std::string other = boards[1 - at], name = host(boards[at] + "/mm1.5");
    std::remove(name.c_str());
    write(other + "/list-of-" + boards[at], "");
    ASSERT_EQ(::symlink(("../" + other + "/list-of-" + boards[at]).c_str(), name.c_str()), 0);
  }
  const std::string corvane = "timeout 60 " + testing::quoted(corvanepath());
  const std::string together = "(cd a && exec " + corvane + " >/dev/null) & (cd b && exec " +
                               corvane + " >/dev/null); b=$?; wait $!; echo $? $b";
  for (int round = 0; round < 5; ++round) {
    RunResult both = runprogram("/bin/sh", {"-c", together}, options);
    ASSERT_EQ(both.out, "0 0\n") << "round " << round << " (124: stopped after 60 s)\n" << both.err;
    EXPECT_EQ(read("b/list-of-a"), alone[0]);
    EXPECT_EQ(read("a/list-of-b"), alone[1]);
  }
}

}  // namespace
}  // namespace corvane::testing
