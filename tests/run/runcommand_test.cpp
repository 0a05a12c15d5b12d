// Splitting script lines and dispatching them: which handler runs, and with
// what argument, for the ways a line can be written.
#include "run/runcommand.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "run/commandtable.h"
#include "support/fatalcheck.h"

namespace corvane {
namespace {

// What the test handlers saw: one entry per call.
std::vector<std::string>& calls() {
  static std::vector<std::string> seen;
  return seen;
}

void nonehandler(host::Host&) { calls().push_back("numusers"); }
void texthandler(host::Host&, std::string_view argument) {
  calls().push_back("addfile[" + std::string(argument) + "]");
}
void numberhandler(host::Host&, float argument) {
  calls().push_back("bdaytoday[" + std::to_string(argument) + "]");
}

constexpr Command kTestTable[] = {
    {"numusers", nonehandler},
    {"addfile", texthandler},
    {"bdaytoday", numberhandler},
};

std::vector<std::string> run(const std::vector<std::string>& lines) {
  calls().clear();
  for (const std::string& line : lines) runcommand(host::realhost(), line, kTestTable);
  return calls();
}

TEST(RunCommand, SplittingRules) {
  struct Case {
    std::vector<std::string> lines;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {{"numusers", "NUMUSERS", "NumUsers", "numusers "},
       {"numusers", "numusers", "numusers", "numusers"}},
      {{"numusers and further words"}, {"numusers"}},
      {{"numusers\t", "\tnumusers", " numusers", "", " ", "num users", "numuser", "numusersx"}, {}},
      {{"addfile news.txt", "ADDFILE News.TXT"}, {"addfile[news.txt]", "addfile[news.txt]"}},
      {{"addfile  news.txt"}, {"addfile[ news.txt]"}},
      {{"addfile news.txt  "}, {"addfile[news.txt  ]"}},
      {{"addfile", "addfile "}, {"addfile[]", "addfile[]"}},
      {{"addfile a b\tC"}, {"addfile[a b\tc]"}},
      // Only A-Z are lowered: bytes from 80 hex up stay as they are.
      {{"addfile \x8E\xC4Z.TXT"}, {"addfile[\x8E\xC4z.txt]"}},
      {{"bdaytoday 1", "bdaytoday 10.5", "bdaytoday -2"},
       {"bdaytoday[1.000000]", "bdaytoday[10.500000]", "bdaytoday[-2.000000]"}},
      // Nothing carries over from the line before.
      {{"bdaytoday 7", "bdaytoday", "bdaytoday 7", "bdaytoday "},
       {"bdaytoday[7.000000]", "bdaytoday[0.000000]", "bdaytoday[7.000000]",
        "bdaytoday[0.000000]"}},
      {{"bdaytoday yes", "bdaytoday 1 2", "bdaytoday &H10"},
       {"bdaytoday[0.000000]", "bdaytoday[12.000000]", "bdaytoday[16.000000]"}},
      // Stored as a single: 16777217 becomes 16777216.
      {{"bdaytoday 16777217"}, {"bdaytoday[16777216.000000]"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.lines), c.calls) << c.lines.front();
  }
}

TEST(RunCommand, NumericArgumentThatCannotBeStoredStopsTheRun) {
  struct Case {
    std::string line;
    int error;
  };
  const Case cases[] = {
      {"bdaytoday 1e39", kOverflow},  // within the double range, not the single's
      {"bdaytoday 1e400", kOverflow},
      {"bdaytoday 40000%", kTypeMismatch},
  };
  for (const Case& c : cases) {
    calls().clear();
    EXPECT_EQ(testing::fatalnumber([&] { runcommand(host::realhost(), c.line, kTestTable); }),
              c.error)
        << c.line;
    EXPECT_TRUE(calls().empty()) << c.line;
  }
}

TEST(RunCommand, SplitKeepsTheArgumentAsWritten) {
  CommandLine split = splitcommand("AddFile  Two  Blanks ");
  EXPECT_EQ(split.keyword, "addfile");
  EXPECT_EQ(split.argument, " two  blanks ");
  split = splitcommand(" leading");
  EXPECT_EQ(split.keyword, "");
  EXPECT_EQ(split.argument, "leading");
}

// Rows are added by several hands: every keyword lower case and only once.
TEST(RunCommand, TableKeywordsAreLowerCaseAndUnique) {
  std::set<std::string_view> seen;
  for (const Command& command : commandtable()) {
    EXPECT_TRUE(seen.insert(command.keyword).second) << command.keyword;
    for (char c : command.keyword) EXPECT_TRUE(c >= 'a' && c <= 'z') << command.keyword;
  }
  EXPECT_TRUE(seen.count("blank"));
  EXPECT_TRUE(seen.count("addfile"));
}

// The help is read from the rows: each says what it does, and names an
// argument exactly when its handler takes one.
TEST(RunCommand, TableRowsDescribeTheirArgument) {
  for (const Command& command : commandtable()) {
    EXPECT_FALSE(command.help.effect.empty()) << command.keyword;
    bool takesargument = command.argument != ArgumentKind::kNone;
    EXPECT_EQ(!command.help.argument.empty(), takesargument) << command.keyword;
  }
}

}  // namespace
}  // namespace corvane
