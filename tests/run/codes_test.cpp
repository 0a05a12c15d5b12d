// corvane --codes=SET on the example board: the page in each board's codes
// shows, glyph for glyph and colour for colour, what the VBBS page shows, as
// the tests' own reader of each board's codes sees it; the frame keeps its
// 79 columns; vbbs is today's page byte for byte; and a check with --codes
// tells what a check without it tells.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/boardscreen.h"
#include "support/exampleboard.h"
#include "support/files.h"
#include "support/process.h"

namespace corvane {
namespace {

const std::vector<std::string> kSets = {"ansi", "ctrl-a", "pipe", "heart", "avatar"};

class CodesRun : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::RunResult made = testing::makeexampleboard(dir_.path());
    ASSERT_EQ(made.status, 0) << made.err;
    options_.cwd = dir_.path();
    options_.unsetenv = {"NO87", "CORVANE_DRIVE_C"};
  }

  // The bulletin that a run with these options writes.
  std::string page(const std::vector<std::string>& args) {
    testing::RunResult run = testing::runcorvane(args, options_);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.err, "");
    return testing::readfile(dir_.file("bulletin.txt"));
  }

  testing::TempDir dir_;
  testing::RunOptions options_;
};

TEST_F(CodesRun, EachSetShowsTheVbbsPage) {
  const std::string vbbs = page({});
  EXPECT_EQ(page({"--codes=vbbs"}), vbbs);
  const testing::BoardScreen expected = testing::boardscreen(vbbs, "vbbs");
  ASSERT_EQ(expected.problem, "");
  ASSERT_GT(expected.lines.size(), 20u);
  for (const std::string& set : kSets) {
    const std::string written = page({"--codes", set});
    EXPECT_NE(written, vbbs) << set;
    EXPECT_EQ(written.find('\x03'), set == "heart" ? written.find("\x03"
                                                                  "0")
                                                   : std::string::npos)
        << set << ": a VBBS code left in the page";
    const testing::BoardScreen shown = testing::boardscreen(written, set);
    EXPECT_EQ(shown.problem, "") << set;
    EXPECT_TRUE(shown.lines == testing::asshownin(expected.lines, set)) << set;
    // Title lines 3-7, the body and footer lines 1-2: 79 columns each.
    for (size_t n = 2; n + 1 < shown.lines.size(); ++n)
      EXPECT_EQ(shown.lines[n].size(), 79u) << set << ", line " << n + 1;
  }
}

// The check's report without its count of the bytes a run writes, and that
// count.
struct Report {
  std::string lines;
  std::string bytes;
};

Report report(const std::string& out) {
  const std::string before = "a run writes ";
  size_t at = out.find(before);
  if (at == std::string::npos) return {out, ""};
  at += before.size();
  size_t end = out.find(' ', at);
  return {out.substr(0, at) + out.substr(end), out.substr(at, end - at)};
}

// The check of a run in codes tells what the check of a VBBS run tells, and
// counts the bytes that the run in codes writes: as many more as its page has.
TEST_F(CodesRun, TheCheckTellsWhatTheRunInCodesWrites) {
  const Report plain = report(testing::runcorvane({"--check"}, options_).out);
  const size_t vbbspage = page({}).size();
  for (const std::string& set : kSets) {
    std::remove(dir_.file("bulletin.txt").c_str());
    std::remove(dir_.file("data/mm1.5").c_str());
    testing::RunResult checked = testing::runcorvane({"--check", "--codes=" + set}, options_);
    EXPECT_EQ(checked.status, 0) << set;
    ASSERT_FALSE(testing::fileexists(dir_.file("bulletin.txt"))) << set;
    const Report coded = report(checked.out);
    EXPECT_EQ(coded.lines, plain.lines) << set;
    long more = static_cast<long>(page({"--codes=" + set}).size()) - static_cast<long>(vbbspage);
    EXPECT_EQ(std::stol(coded.bytes) - std::stol(plain.bytes), more) << set;
  }
}

TEST_F(CodesRun, AnUnknownSetIsAUsageError) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--codes=ANSI"},
       "corvane: --codes must be vbbs, ansi, ctrl-a, pipe, heart or avatar, not 'ANSI'\n"},
      {{"--co", "wwiv"},
       "corvane: --codes must be vbbs, ansi, ctrl-a, pipe, heart or avatar, not 'wwiv'\n"},
      {{"--codes"}, "corvane: option '--codes' requires an argument\n"},
  };
  for (const Case& c : cases) {
    testing::RunResult run = testing::runcorvane(c.args, options_);
    EXPECT_EQ(run.status, 2) << c.args[0];
    EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1), c.message);
  }
  EXPECT_FALSE(testing::fileexists(dir_.file("bulletin.txt")));
}

}  // namespace
}  // namespace corvane
