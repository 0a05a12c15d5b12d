// corvane-users as a process: make writes the fields at their offsets and
// zero bytes elsewhere, dump prints a table that makes the same file again,
// and a bad table line is reported with its number.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>

#include "support/buildkind.h"
#include "support/files.h"
#include "support/process.h"
#include "support/stracelog.h"

namespace corvane {
namespace {

using namespace std::string_view_literals;

constexpr char kHeader[] =
    "name | state | birthmonth | birthday | seclevel | timeonline | videomode | credits\n";

testing::RunResult users(const std::vector<std::string>& args) {
  return testing::runprogram(CORVANE_USERS_EXE, args);
}

class UsersTool : public ::testing::Test {
 protected:
  // make of the table; the user file's bytes ("" when make failed).
  std::string make(std::string_view table, testing::RunResult* result = nullptr) {
    testing::writefile(dir_.file("table.txt"), table);
    std::filesystem::remove(dir_.file("userfile.dat"));
    testing::RunResult run = users({"make", dir_.file("table.txt"), dir_.file("userfile.dat")});
    if (result != nullptr) *result = run;
    EXPECT_EQ(run.status, result == nullptr ? 0 : run.status) << run.err;
    if (!testing::fileexists(dir_.file("userfile.dat"))) return "";
    return testing::readfile(dir_.file("userfile.dat"));
  }
  std::string dump(std::string_view userfile) {
    testing::writefile(dir_.file("dumped.dat"), userfile);
    testing::RunResult run = users({"dump", dir_.file("dumped.dat")});
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
  }

  testing::TempDir dir_;
};

// The record as the host lays it out, built byte by byte.
std::string record(std::string_view name, std::string_view state, std::string_view numbers) {
  std::string bytes(1048, '\0');
  bytes.replace(0, 40, std::string(name) + std::string(40 - name.size(), ' '));
  bytes.replace(152, 3, std::string(state) + std::string(3 - state.size(), ' '));
  bytes.replace(337, 4, numbers.substr(0, 4));   // birthmonth, birthday
  bytes.replace(373, 2, numbers.substr(4, 2));   // seclevel
  bytes.replace(389, 6, numbers.substr(6, 6));   // timeonline, videomode
  bytes.replace(852, 4, numbers.substr(12, 4));  // credits
  return bytes;
}

TEST_F(UsersTool, MakeWritesTheFieldsAtTheirOffsets) {
  std::string table = std::string("# a comment\n\n   # another\n") + kHeader +
                      "Sam Sysop | NY | 7 | 4 | 255 | 15230 | 3 | 5000\r\n"
                      "  \\x20Lead\\x7Cbar\\x5C  |N Y|12|31|-1|-2147483648|0|2147483647\n"
                      "\\x23hash | | 0 | 0 | 0 | 0 | -32768 | -1\n"
                      "# a comment between rows\n"
                      "\x8E"
                      "bel \xC4 | \\x00\\x00\\x00 | 1 | 1 | 32767 | 0 | 1 | 0";
  std::string expected =
      record("Sam Sysop", "NY",
             "\x07\x00\x04\x00\xFF\x00\x7E\x3B\x00\x00\x03\x00\x88\x13\x00\x00"sv) +
      record(" Lead|bar\\", "N Y",
             "\x0C\x00\x1F\x00\xFF\xFF\x00\x00\x00\x80\x00\x00\xFF\xFF\xFF\x7F"sv) +
      record("#hash", "", "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x80\xFF\xFF\xFF\xFF"sv) +
      record(
          "\x8E"
          "bel \xC4",
          "\0\0\0"sv, "\x01\x00\x01\x00\xFF\x7F\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00"sv);
  EXPECT_EQ(make(table), expected);
  EXPECT_EQ(make(kHeader), "");
}

TEST_F(UsersTool, DumpOfMakeMakesTheSameFile) {
  std::string table = std::string(kHeader) +
                      "Sam Sysop | NY | 7 | 4 | 255 | 15230 | 3 | 5000\n"
                      "\\x20Lead\\x7Cbar\\x5C | ny\\x00 | 13 | 0 | -1 | -2147483648 | 9 | -20\n"
                      "\\x23\\x01\\xFF | # | 2 | 29 | 0 | 1 | 2 | 2147483647\n";
  std::string userfile = make(table);
  std::string dumped = dump(userfile);
  EXPECT_NE(dumped.find("Sam Sysop "), std::string::npos) << dumped;
  EXPECT_EQ(make(dumped), userfile);
  EXPECT_EQ(dump(make(dumped)), dumped);
}

// Any bytes in the fields Corvane reads come back through dump and make.
TEST_F(UsersTool, ArbitraryFieldBytesSurviveTheRoundTrip) {
  std::mt19937 random(1048);
  std::string userfile;
  for (int n = 0; n < 20; ++n) {
    std::string bytes(1048, '\0');
    for (auto [offset, width] :
         {std::pair{0, 40}, {152, 3}, {337, 4}, {373, 2}, {389, 6}, {852, 4}})
      for (int i = 0; i < width; ++i) bytes[offset + i] = static_cast<char>(random() % 256);
    if (n % 4 == 0) bytes.replace(30, 10, std::string(10, ' '));  // a blank-padded name
    userfile += bytes;
  }
  EXPECT_EQ(make(dump(userfile)), userfile);
}

TEST_F(UsersTool, DumpNamesAPartRecordAndSkipsIt) {
  std::string dumped = dump(record("Only", "ME", std::string(16, '\0')) + "xyz");
  EXPECT_NE(dumped.find("3 bytes after the last whole record"), std::string::npos) << dumped;
  EXPECT_EQ(make(dumped), record("Only", "ME", std::string(16, '\0')));
}

TEST_F(UsersTool, BadLinesAreReportedWithTheirNumber) {
  struct Case {
    std::string table;
    std::string message;  // after "TABLE:"
  };
  const std::string ok = "Sam | NY | 7 | 4 | 255 | 15230 | 3 | 5000\n";
  const Case cases[] = {
      {"# only comments\n", "1: no header line"},
      {"name | state\n", "1: the header line must read: name | state | birthmonth"},
      {std::string("# c\n") + kHeader + ok + "Sam | NY | 7 | 4 | 255 | 15230 | 3\n",
       "4: the line has 7 columns; 8 are needed"},
      {std::string(kHeader) + ok + ok + "A|B|1|2|3|4|5|6|7\n", "4: the line has 9 columns"},
      {std::string(kHeader) + "A | NY | 40000 | 4 | 255 | 0 | 3 | 0\n",
       "2: birthmonth 40000 is out of range -32768..32767"},
      {std::string(kHeader) + "A | NY | 1 | 4 | 255 | 2147483648 | 3 | 0\n",
       "2: timeonline 2147483648 is out of range -2147483648..2147483647"},
      {std::string(kHeader) + "A | NY | 1 | 4 | 255 | 99999999999999999999 | 3 | 0\n",
       "2: timeonline 99999999999999999999 is out of range"},
      {std::string(kHeader) + "A | NY | 1 | x | 255 | 0 | 3 | 0\n",
       "2: birthday: \"x\" is not a whole number"},
      {std::string(kHeader) + "A | NY | 1 | 1.5 | 255 | 0 | 3 | 0\n",
       "2: birthday: \"1.5\" is not a whole number"},
      {std::string(kHeader) + "A | NY | 1 |  | 255 | 0 | 3 | 0\n",
       "2: birthday: \"\" is not a whole number"},
      {std::string(kHeader) + std::string(41, 'n') + " | NY | 1 | 1 | 255 | 0 | 3 | 0\n",
       "2: name is 41 bytes long; at most 40 fit"},
      {std::string(kHeader) + "A | NEWY | 1 | 1 | 255 | 0 | 3 | 0\n",
       "2: state is 4 bytes long; at most 3 fit"},
      {std::string(kHeader) + "A\\q | NY | 1 | 1 | 255 | 0 | 3 | 0\n",
       "2: name: a backslash must begin an escape"},
      {std::string(kHeader) + "A\\x4 | NY | 1 | 1 | 255 | 0 | 3 | 0\n",
       "2: name: a backslash must begin an escape"},
  };
  for (const Case& c : cases) {
    testing::RunResult result;
    EXPECT_EQ(make(c.table, &result), "") << c.message;  // nothing written
    EXPECT_EQ(result.status, 1) << c.message;
    std::string prefix = "corvane-users: " + dir_.file("table.txt") + ":" + c.message;
    EXPECT_EQ(result.err.substr(0, prefix.size()), prefix) << result.err;
  }
}

TEST_F(UsersTool, CommandLine) {
  testing::RunResult help = users({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("name | state | birthmonth"), std::string::npos);
  EXPECT_NE(help.out.find("corvane-users make TABLE USERFILE"), std::string::npos);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"make", "x"}, {"dump"}, {"frob", "a", "b"}}) {
    testing::RunResult result = users(args);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("\nTry 'corvane-users --help' for more information.\n"),
              std::string::npos)
        << result.err;
  }
  testing::RunResult missing = users({"dump", dir_.file("nothere.dat")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err,
            "corvane-users: " + dir_.file("nothere.dat") + ": No such file or directory\n");
  testing::writefile(dir_.file("table.txt"), kHeader);
  testing::RunResult unwritable = users({"make", dir_.file("table.txt"), dir_.file("no/dir.dat")});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_EQ(unwritable.err,
            "corvane-users: " + dir_.file("no/dir.dat") + ": No such file or directory\n");
}

// Every failed read and write is one line naming the file, and status 1.
TEST_F(UsersTool, ReadAndWriteFailuresAreReported) {
  std::string table = std::string(kHeader) + "Sam | NY | 7 | 4 | 255 | 15230 | 3 | 5000\n";
  testing::writefile(dir_.file("user.dat"), make(table));
  testing::writefile(dir_.file("table.txt"),
                     table + table.substr(sizeof kHeader - 1) + table.substr(sizeof kHeader - 1));
  testing::writefile(dir_.file("longest.txt"), "#" + std::string(65535, 'x') + "\n" + kHeader);
  testing::writefile(dir_.file("toolong.txt"), "#" + std::string(65536, 'x') + "\n" + kHeader);
  testing::RunOptions tofull;
  tofull.shellprefix = "exec >/dev/full;";
  testing::RunOptions sizelimit;  // a file-size limit within the second of three records
  sizelimit.wrapper = {"prlimit", "--fsize=2000"};
  struct Case {
    std::vector<std::string> args;
    testing::RunOptions options;
    std::string message;  // after "corvane-users: "; "" for a success
  } cases[] = {
      {{"dump", dir_.path()}, {}, dir_.path() + ": Is a directory"},
      {{"dump", dir_.file("user.dat")}, tofull, "standard output: No space left on device"},
      {{"make", dir_.path(), dir_.file("out.dat")}, {}, dir_.path() + ": Is a directory"},
      {{"make", dir_.file("table.txt"), "/dev/full"}, {}, "/dev/full: No space left on device"},
      {{"make", dir_.file("table.txt"), dir_.file("out.dat")},
       sizelimit,
       dir_.file("out.dat") + ": File too large"},
      {{"make", dir_.file("longest.txt"), dir_.file("out.dat")}, {}, ""},
      {{"make", dir_.file("toolong.txt"), dir_.file("out.dat")},
       {},
       dir_.file("toolong.txt") +
           ":1: the line is longer than 65536 bytes; this is no users table"},
      {{"make", "/dev/zero", dir_.file("out.dat")},
       {},
       "/dev/zero:1: the line is longer than 65536 bytes; this is no users table"},
  };
  for (const Case& c : cases) {
    testing::RunResult result = testing::runprogram(CORVANE_USERS_EXE, c.args, c.options);
    EXPECT_EQ(result.status, c.message.empty() ? 0 : 1) << c.message;
    EXPECT_EQ(result.err, c.message.empty() ? "" : "corvane-users: " + c.message + "\n");
    if (!c.message.empty()) {
      EXPECT_EQ(result.out, "");
    }
  }
}

TEST_F(UsersTool, ReadErrorPartWayThroughTheTable) {
  if (!testing::stracecantrace())
    GTEST_SKIP() << "strace cannot trace here (not installed, or ptrace is refused)";
  std::string table = kHeader;
  while (table.size() < 200000) table += "Sam Sysop | NY | 7 | 4 | 255 | 15230 | 3 | 5000\n";
  testing::writefile(dir_.file("table.txt"), table);
  std::vector<std::string> args = {"make", dir_.file("table.txt"), dir_.file("out.dat")};
  testing::RunOptions traced;
  traced.wrapper = {"strace", "-qq", "-o", dir_.file("calls.txt"), "-e", "trace=openat,read"};
  traced.env = {testing::kNoLeakCheck};
  ASSERT_EQ(testing::runprogram(CORVANE_USERS_EXE, args, traced).status, 0);
  // The table's second read, one that comes part-way through it.
  testing::CallLog log(testing::readfile(dir_.file("calls.txt")));
  testing::CallNumber call = log.on("read", dir_.file("table.txt"), 2);
  ASSERT_GT(call.number, 0) << "no second read of the table in the traced run";
  std::filesystem::remove(dir_.file("out.dat"));
  testing::RunOptions injected = traced;
  injected.wrapper = {"strace", "-qq",
                      "-o",     "/dev/null",
                      "-e",     "inject=read:error=EIO:when=" + std::to_string(call.number)};
  testing::RunResult result = testing::runprogram(CORVANE_USERS_EXE, args, injected);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "corvane-users: " + dir_.file("table.txt") + ": Input/output error\n");
  EXPECT_FALSE(testing::fileexists(dir_.file("out.dat")));
}

// Endless input under a memory limit: a one-line error and status 1, never
// an abort, at every limit from below the least the program starts under.
TEST_F(UsersTool, EndlessInputUnderAMemoryLimitIsAnError) {
  if (corvane::testing::kSanitizedBuild || corvane::testing::undermemcheck())
    GTEST_SKIP() << "the sanitizers and memcheck need more address space";
  int started = 0;
  for (int megabytes : {4, 5, 6, 7, 8, 10, 12, 16, 32, 64}) {
    testing::RunOptions limited;
    limited.wrapper = {"prlimit", "--as=" + std::to_string(megabytes << 20)};
    testing::RunResult result =
        testing::runprogram(CORVANE_USERS_EXE, {"dump", "/dev/zero"}, limited);
    if (result.status == 127 &&
        result.err.find("error while loading shared libraries") != std::string::npos)
      continue;  // too little to start at all
    ++started;
    EXPECT_EQ(result.status, 1) << megabytes << " MB: " << result.err;
    EXPECT_TRUE(result.err.starts_with("corvane-users: ")) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
  }
  EXPECT_GE(started, 3);
}

}  // namespace
}  // namespace corvane
