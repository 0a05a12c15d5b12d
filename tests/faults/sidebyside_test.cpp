// Runs side by side on one board: a later run waits for the one that holds
// the board's directories, or with --no-wait stops at once having written
// nothing, and a run killed outright holds nothing afterwards. The run that
// holds them is a real one: it failed at an interactive console and sits at
// its key prompt on a pseudo-terminal until a key is typed.
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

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

  PtyOptions inboard() const {
    PtyOptions options;
    options.cwd = temp.path();
    options.env = {"CORVANE_DRIVE_C=" + temp.path()};
    return options;
  }

  // A run of the board that fails on a missing listing and then holds its
  // directories at the key prompt.
  std::unique_ptr<PtySession> holder() const {
    otherscript("hold.dat", "held.txt", {"blank", "addfile missing.txt"});
    auto session = std::make_unique<PtySession>(corvanepath(), std::vector<std::string>{"hold.dat"},
                                                inboard());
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
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("another run is using " + temp.path()), std::string::npos)
      << result.err;
  EXPECT_TRUE(allreports(result.out).empty()) << result.out;
  EXPECT_EQ(result.out.find("Corvane file written to disk"), std::string::npos);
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
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("another run is using " + temp.path()), std::string::npos)
      << result.err;
  EXPECT_EQ(read("bulletin.txt"), kOldBulletin);
  letgo(*held);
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

}  // namespace
}  // namespace corvane::testing
