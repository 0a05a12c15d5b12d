// The fault matrix, devices and handles: /dev/full as the bulletin (a
// character device, "Device I/O error"), a FIFO without reader as the
// bulletin (ENXIO, "Device unavailable") and as the user file (no seek,
// "Bad record number"), a running executable as the bulletin or the user
// file (ETXTBSY, "Permission denied"), and the descriptor limit lowered in
// the child, which reaches each open of the run in turn.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "faults/faultboard.h"
#include "support/expectedpage.h"
#include "support/pty.h"
#include "support/reportline.h"
#include "support/runningprogram.h"

namespace corvane::testing {
namespace {

class Devices : public FaultBoard {
 protected:
  void SetUp() override { write("bulletin.txt", kOldBulletin); }
};

TEST_F(Devices, FailingCharacterDeviceAsTheBulletinIsDeviceIOError) {
  ASSERT_EQ(::symlink("/dev/full", host("full").c_str()), 0);
  script("full", {"blank"});
  expectfailure(run(), "Device I/O error");  // ENOSPC on a character device
  EXPECT_EQ(read("bulletin.txt"), kOldBulletin);
}

TEST_F(Devices, FifoWithoutReaderAsTheBulletinIsDeviceUnavailable) {
  ASSERT_EQ(::mkfifo(host("fifo").c_str(), 0644), 0);
  script("fifo", {"blank"});
  RunOptions bounded;
  bounded.timeoutseconds = 20;                        // the open must not wait for a reader
  expectfailure(run(bounded), "Device unavailable");  // ENXIO
}

TEST_F(Devices, FifoAsTheUserFileCannotBePositioned) {
  ASSERT_EQ(::unlink(host("userfile.dat").c_str()), 0);
  ASSERT_EQ(::mkfifo(host("userfile.dat").c_str(), 0644), 0);
  script("bulletin.txt", {"blank"});
  RunOptions bounded;
  bounded.timeoutseconds = 20;
  // Its length is 0, so only the greeting reads a record: ESPIPE.
  expectfailure(run(bounded), "Bad record number");
  EXPECT_EQ(read("bulletin.txt"), pagestart(1) + footerblock());
}

// A text from a file that is not regular may have no end: its lines count
// their NUL bytes toward their limit and at most 1 MiB of it is read, then
// the run stops, saying why; the page keeps the lines before. A regular file
// of NUL bytes is still one empty line.
TEST_F(Devices, EndlessTextsStopAtTheirBound) {
  ASSERT_EQ(::symlink("/dev/zero", host("zero").c_str()), 0);
  ASSERT_EQ(::symlink("/dev/urandom", host("random").c_str()), 0);
  write("nuls.txt", std::string(40000, '\0'));
  struct Case {
    const char* what;
    const char* included;
    std::string shellprefix;  // what standard input is
    bool stops;
  } cases[] = {
      {"NUL bytes without end", "zero", "", true},
      {"random bytes without end", "random", "", true},
      {"lines without end on standard input", "KYBD:",
       "mkfifo endless.fifo || exit 99; yes \"$(printf 'news\\r')\" > endless.fifo & "
       "exec < endless.fifo;",
       true},
      {"a regular file of NUL bytes", "nuls.txt", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    script("bulletin.txt", {"blank", std::string("addfile ") + c.included});
    RunOptions options;
    options.shellprefix = c.shellprefix;
    options.stdinnull = c.shellprefix.empty();
    RunResult result = run(options);
    std::remove(host("endless.fifo").c_str());
    ASSERT_NE(result.status, 99) << "no FIFO could be made";
    std::string page = read("bulletin.txt");
    if (!c.stops) {
      expectsuccess(result);
      EXPECT_EQ(page, pagestart(2) + footerblock());
      continue;
    }
    expectfailure(result, "Illegal function call");
    EXPECT_NE(result.err.find("hint: the file is not a regular one and seems to have no end"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(page.substr(0, pagestart(1).size()), pagestart(1));
    // At most 1 MiB read, a line of it at least its two bytes of line end,
    // a body line of it at most 70 bytes beyond an empty one's.
    const size_t lines = (size_t{1} << 20) / 2 + 1;
    EXPECT_LE(page.size(), pagestart(1).size() + lines * (bodyline("").size() + 70));
  }
}

// /dev/tty in a run without a controlling terminal (cron, a service; here
// setsid): "Device unavailable", and the run and the check both say that
// the missing terminal is why, not a DOS device name. Given a terminal, the
// same board writes its page to it and ends normally.
TEST_F(Devices, TheTerminalInARunWithoutOneIsToldAsTheCause) {
  if (!commandworks("command -v setsid"))
    GTEST_SKIP() << "setsid (util-linux) is needed to run without a controlling terminal";
  ASSERT_EQ(::symlink("/dev/tty", host("tty").c_str()), 0);
  const std::string cause =
      "the run has no controlling terminal, as under cron, a service or setsid, and /dev/tty "
      "stands for that terminal";
  struct Case {
    const char* what;
    std::string bulletin;
    std::vector<std::string> commands;
    std::string line;    // of the stop
    std::string driven;  // CORVANE_DRIVE_D, "" for none
  } cases[] = {
      {"the bulletin, through a link", "tty", {"blank"}, "3", ""},
      {"the bulletin, on a drive", "D:\\tty", {"blank"}, "3", "/dev"},
      {"an included text", "bulletin.txt", {"addfile tty"}, "5", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    script(c.bulletin, c.commands);
    RunOptions detached;
    detached.wrapper = {"setsid", "--wait"};
    if (!c.driven.empty()) detached.env.push_back("CORVANE_DRIVE_D=" + c.driven);
    RunResult result = run(detached);
    expectfailure(result, "Device unavailable");
    EXPECT_NE(result.err.find("corvane.dat:" + c.line + ": hint: " + cause +
                              ": name a file instead (SCRN: writes standard output, KYBD: reads "
                              "standard input)\n"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(result.err.find("DOS device name"), std::string::npos) << result.err;
    EXPECT_EQ(read("bulletin.txt"), c.bulletin == "bulletin.txt" ? pagestart() : kOldBulletin);

    RunResult check = run(detached, {"--check"});
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.out.find("corvane.dat:" + c.line + ": a run stops here: Device unavailable (" +
                             cause + ")\n"),
              std::string::npos)
        << check.out;
  }

  script("tty", {"blank"});
  PtyOptions options;
  options.cwd = temp.path();
  options.env = {"CORVANE_DRIVE_C=" + temp.path()};
  PtySession session(corvanepath(), {}, options);
  EXPECT_EQ(session.wait(), 0) << session.output();
  EXPECT_NE(session.output().find(kBoardName), std::string::npos) << session.output();
}

using RunningExecutable = Devices;

TEST_F(RunningExecutable, AsTheBulletinOrTheUserFileIsPermissionDenied) {
  for (const char* running : {"busy.exe", "userfile.dat"}) {
    SCOPED_TRACE(running);
    RunningProgram busy(host(running));
    ASSERT_TRUE(busy.started());
    // Asked of the kernel, not of corvane: a corvane that wrote the file
    // would otherwise read as a skip.
    if (!busy.refuseswriting())
      GTEST_SKIP() << "a running executable can be written here (this kernel, or memcheck, "
                      "which loads a program without the kernel executing it)";
    script(std::string(running) == "busy.exe" ? "busy.exe" : "bulletin.txt", {"blank"});
    expectfailure(run(), "Permission denied");  // ETXTBSY
    EXPECT_EQ(read("bulletin.txt"), kOldBulletin);
  }
}

// With the soft limit raised one descriptor at a time, the run fails at each
// of its opens in turn: the script (reading: "File not found"), the user file
// (a record file: "Path/File access error"), the bulletin (writing: "Too many
// files"), then the first command's own file, and at last it runs through.
TEST_F(Devices, DescriptorLimitReachesEachOpenInTurn) {
  if (std::getenv("CORVANE_UNDER_VALGRIND") != nullptr)
    GTEST_SKIP() << "under memcheck the program runs with the descriptor limit raised again "
                    "and descriptors of memcheck's own";
  struct Command {
    const char* line;
    const char* message;
  } commands[] = {
      {"addfile list.txt", "File not found"},
      {"statestat", "Path/File access error"},
      {"multimail 5 1234", "Too many files"},
  };
  for (const Command& command : commands) {
    SCOPED_TRACE(command.line);
    script("bulletin.txt", {command.line});
    std::vector<std::string> seen;  // each new outcome's text
    std::string last;               // the last outcome with its location
    for (int limit = 4; limit <= 24 && last != "normal end"; ++limit) {
      write("bulletin.txt", kOldBulletin);
      RunOptions limited;
      limited.shellprefix = "ulimit -S -n " + std::to_string(limit) + " || exit 99;";
      RunResult result = run(limited);
      // At the lowest limits (they depend on what the child inherits) the
      // loader has no descriptor left for the libraries.
      if (seen.empty() &&
          result.err.find("error while loading shared libraries") != std::string::npos)
        continue;
      ASSERT_TRUE(result.status == 0 || result.status == 1) << limit << ": " << result.err;
      std::string outcome = "normal end", located = outcome;
      if (result.status != 0) {
        std::vector<Report> reports = endreports(result.out);
        ASSERT_FALSE(reports.empty()) << limit << ": " << result.out;
        outcome = reports.back().text;
        located = outcome + " at " + reports.back().location;
        expectfailure(result, outcome);
      }
      if (located == last) continue;
      last = located;
      seen.push_back(outcome);
      // Before the bulletin is open, the old one stays; after, it holds the title.
      std::string bulletin = read("bulletin.txt");
      if (seen.size() <= 3) {
        EXPECT_EQ(bulletin, kOldBulletin) << outcome;
      } else if (seen.size() == 4) {
        EXPECT_EQ(bulletin, pagestart(0)) << outcome;
      }
    }
    std::vector<std::string> expected = {"File not found", "Path/File access error",
                                         "Too many files", command.message, "normal end"};
    EXPECT_EQ(seen, expected);
  }
}

}  // namespace
}  // namespace corvane::testing
