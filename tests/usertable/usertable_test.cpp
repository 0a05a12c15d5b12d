// corvane-users as a process: make writes the fields at their offsets and
// zero bytes elsewhere, dump prints a table that makes the same file again,
// a bad table line is reported with its number and an odd value warned of,
// what reaches standard error is escaped, and memory stays flat both ways.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>

#include "support/buildkind.h"
#include "support/files.h"
#include "support/process.h"
#include "support/stracelog.h"

namespace corvane {
namespace {

using namespace std::string_view_literals;

// An array, not a pointer, so that sizeof kHeader - 1 is the length of the text without its ending
// null; ReadAndWriteFailuresAreReported cuts the header off a table that way. The newline is part
// of it, so rows can be appended directly.
constexpr char kHeader[] =
    "name | state | birthmonth | birthday | seclevel | timeonline | videomode | credits\n";

// Runs with the default options. Tests that need a wrapper, a redirection or another environment
// call testing::runprogram themselves.
testing::RunResult users(const std::vector<std::string>& args) {
  return testing::runprogram(CORVANE_USERS_EXE, args);
}

// GoogleTest builds a new fixture for each test, so no test sees the files of another. Within one
// test the helpers reuse fixed names: make overwrites table.txt and userfile.dat, dump overwrites
// dumped.dat. A test that needs a user file or a table of its own must write it under another
// name, or after its last call to make.
class UsersTool : public ::testing::Test {
 protected:
  // make of the table; the user file's bytes ("" when make failed).
  std::string make(std::string_view table, testing::RunResult* result = nullptr) {
    testing::writefile(dir_.file("table.txt"), table);
    // A user file left by an earlier call would be read below as the result of this one if make
    // failed, and it would also turn a fresh creation into a replacement.
    std::filesystem::remove(dir_.file("userfile.dat"));
    testing::RunResult run = users({"make", dir_.file("table.txt"), dir_.file("userfile.dat")});
    if (result != nullptr) *result = run;
    // With no result pointer the status must be 0. With one, the status is compared with itself,
    // which passes for any value, and the caller checks it.
    EXPECT_EQ(run.status, result == nullptr ? 0 : run.status) << run.err;
    // A missing file and an empty one both come back as "", so a test that must tell them apart
    // has to look at the status too.
    if (!testing::fileexists(dir_.file("userfile.dat"))) return "";
    return testing::readfile(dir_.file("userfile.dat"));
  }
  // Takes the bytes of a user file, not a path, and gives back what the program printed, so
  // make(dump(bytes)) and dump(make(table)) nest directly. A nonzero status fails the test here.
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
  // The fields are laid over a record of zeros, so whatever make leaves in the gaps between them
  // is compared with zero. The numbers argument holds 16 bytes in the order of the columns, low
  // byte first: 15230 is 0x3B7E and is given as 7E 3B 00 00.
  std::string bytes(1048, '\0');
  // Padding is blanks, not zeros. The name must be at most 40 bytes and the state below at most 3:
  // the subtraction is unsigned, so a longer one would wrap to a huge count and the string could
  // not be built.
  bytes.replace(0, 40, std::string(name) + std::string(40 - name.size(), ' '));
  bytes.replace(152, 3, std::string(state) + std::string(3 - state.size(), ' '));
  bytes.replace(337, 4, numbers.substr(0, 4));   // birthmonth, birthday
  bytes.replace(373, 2, numbers.substr(4, 2));   // seclevel
  bytes.replace(389, 6, numbers.substr(6, 6));   // timeonline, videomode
  bytes.replace(852, 4, numbers.substr(12, 4));  // credits
  return bytes;
}

TEST_F(UsersTool, MakeWritesTheFieldsAtTheirOffsets) {
  // The rows mix what the reader must accept: comments and a blank line before the header, a
  // comment between rows, a CR LF ending, cells with and without blanks around them, and a last
  // line with no newline. \x20 keeps a leading blank that trimming would take, \x7C is a bar that
  // does not end the cell, and \x23 starts a name with # without making the line a comment. The
  // literal is split after \x8E because the b and e of "bel" are hex digits and would join the
  // escape.
  std::string table = std::string("# a comment\n\n   # another\n") + kHeader +
                      "Sam Sysop | NY | 7 | 4 | 255 | 15230 | 3 | 5000\r\n"
                      "  \\x20Lead\\x7Cbar\\x5C  |N Y|12|31|-1|-2147483648|0|2147483647\n"
                      "\\x23hash | | 0 | 0 | 0 | 0 | -32768 | -1\n"
                      "# a comment between rows\n"
                      "\x8E"
                      "bel \xC4 | \\x00\\x00\\x00 | 1 | 1 | 32767 | 0 | 1 | 0";
  // The sv suffix keeps the full length of literals that hold zero bytes; a plain C string would
  // end at the first one. The second row shows the signs: -1 becomes FF FF, -2147483648 becomes 00
  // 00 00 80 and 2147483647 becomes FF FF FF 7F.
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
  // Security levels such as -1 and 32767 draw warnings, yet make must still exit with 0, which the
  // helper checks because no result is passed.
  EXPECT_EQ(make(table), expected);
  // A table with a header and no rows is valid: status 0 and no records.
  EXPECT_EQ(make(kHeader), "");
}

TEST_F(UsersTool, DumpOfMakeMakesTheSameFile) {
  // The values are those a dump could easily lose: a leading blank, a bar, a backslash, a zero
  // byte at the end of the state, a name that starts with #, bytes 01 and FF, and a month and a
  // day outside the calendar.
  std::string table = std::string(kHeader) +
                      "Sam Sysop | NY | 7 | 4 | 255 | 15230 | 3 | 5000\n"
                      "\\x20Lead\\x7Cbar\\x5C | ny\\x00 | 13 | 0 | -1 | -2147483648 | 9 | -20\n"
                      "\\x23\\x01\\xFF | # | 2 | 29 | 0 | 1 | 2 | 2147483647\n";
  std::string userfile = make(table);
  std::string dumped = dump(userfile);
  // Plain text must be printed as itself; a dump that escaped every byte would pass the round trip
  // but be no use to read.
  EXPECT_NE(dumped.find("Sam Sysop "), std::string::npos) << dumped;
  EXPECT_EQ(make(dumped), userfile);
  // Dumping the rebuilt file must give the same text again, so the printed form is stable and not
  // merely equivalent.
  EXPECT_EQ(dump(make(dumped)), dumped);
}

// Any bytes in the fields Corvane reads come back through dump and make.
TEST_F(UsersTool, ArbitraryFieldBytesSurviveTheRoundTrip) {
  // A fixed seed gives the same bytes in every run, so a failure can be repeated.
  std::mt19937 random(1048);
  std::string userfile;
  for (int n = 0; n < 20; ++n) {
    std::string bytes(1048, '\0');
    // Only the 59 bytes of the known fields are random. The rest stay zero, since make without an
    // old file writes zeros there and anything else could not come back.
    for (auto [offset, width] :
         {std::pair{0, 40}, {152, 3}, {337, 4}, {373, 2}, {389, 6}, {852, 4}})
      for (int i = 0; i < width; ++i) bytes[offset + i] = static_cast<char>(random() % 256);
    // Random bytes seldom end in a run of blanks, so records 0, 4, 8, 12 and 16 get one, to test
    // that padding dropped in the table is put back.
    if (n % 4 == 0) bytes.replace(30, 10, std::string(10, ' '));  // a blank-padded name
    userfile += bytes;
  }
  EXPECT_EQ(make(dump(userfile)), userfile);
}

TEST_F(UsersTool, DumpNamesAPartRecordAndSkipsIt) {
  // One whole record and 3 bytes, 1051 in all. The dump still succeeds, and the note about the
  // rest is looked for on standard output, within the table itself.
  std::string dumped = dump(record("Only", "ME", std::string(16, '\0')) + "xyz");
  EXPECT_NE(dumped.find("3 bytes after the last whole record"), std::string::npos) << dumped;
  // The note must be something make reads past: the dumped text gives back the one whole record
  // and nothing of the 3 bytes.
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
    // Only the start of the message is compared, so several cases give just enough of it to tell
    // one error from another.
    std::string prefix = "corvane-users: " + dir_.file("table.txt") + ":" + c.message;
    EXPECT_EQ(result.err.substr(0, prefix.size()), prefix) << result.err;
  }
}

TEST_F(UsersTool, CommandLine) {
  testing::RunResult help = users({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("name | state | birthmonth"), std::string::npos);
  EXPECT_NE(help.out.find("corvane-users make [--new] [--utf8] [--board=FAMILY] TABLE USERFILE"),
            std::string::npos);
  // Wrong usage exits with 2, while a file that cannot be read or written exits with 1. The cases
  // are no command at all, too few arguments for make and for dump, and an unknown command.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"make", "x"}, {"dump"}, {"frob", "a", "b"}}) {
    testing::RunResult result = users(args);
    EXPECT_EQ(result.status, 2);
    // The newline at the front of the searched text requires the hint to stand on a line of its
    // own after the error.
    EXPECT_NE(result.err.find("\nTry 'corvane-users --help' for more information.\n"),
              std::string::npos)
        << result.err;
  }
  testing::RunResult missing = users({"dump", dir_.file("nothere.dat")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err,
            "corvane-users: " + dir_.file("nothere.dat") + ": No such file or directory\n");
  // The table is valid, so the failure below can only come from the target, whose directory does
  // not exist.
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
  // Written after the call to make above, which leaves its own one-row table under this name.
  // Cutting the header from the two copies gives three rows, or 3144 bytes of records.
  testing::writefile(dir_.file("table.txt"),
                     table + table.substr(sizeof kHeader - 1) + table.substr(sizeof kHeader - 1));
  // With its # this comment line is 65536 bytes long without the newline, the longest one
  // accepted. The line in toolong.txt is one byte longer.
  testing::writefile(dir_.file("longest.txt"), "#" + std::string(65535, 'x') + "\n" + kHeader);
  testing::writefile(dir_.file("toolong.txt"), "#" + std::string(65536, 'x') + "\n" + kHeader);
  testing::RunOptions tofull;
  tofull.shellprefix = "exec >/dev/full;";
  testing::RunOptions sizelimit;  // a file-size limit within the second of three records
  // A write beyond the limit raises SIGXFSZ, which by default ends a process, besides failing with
  // EFBIG. The expected message and status 1 therefore also show that the signal did not end the
  // run.
  sizelimit.wrapper = {"prlimit", "--fsize=2000"};
  // The order matters for out.dat. The size-limit case must find no such file, because with an old
  // one the message would go on to say that it was left as it was. The longest.txt case succeeds
  // and creates it, so it comes later.
  struct Case {
    std::vector<std::string> args;
    testing::RunOptions options;
    std::string message;  // after "corvane-users: "; "" for a success
  } cases[] = {
      {{"dump", dir_.path()}, {}, dir_.path() + ": Is a directory"},
      {{"dump", dir_.file("user.dat")}, tofull, "standard output: No space left on device"},
      // A device could give records for ever: only a regular file is dumped.
      {{"dump", "/dev/zero"},
       {},
       "/dev/zero: not a regular file; a user file is a file of 1048-byte records"},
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
    // A failed run must print nothing on standard output, so a caller cannot take part of a result
    // for a whole one.
    if (!c.message.empty()) {
      EXPECT_EQ(result.out, "");
    }
  }
}

TEST_F(UsersTool, ReadErrorPartWayThroughTheTable) {
  if (!testing::stracecantrace())
    GTEST_SKIP() << "strace cannot trace here (not installed, or ptrace is refused)";
  // Large enough that the program needs more than one read; the assertion on the call number below
  // checks that it did.
  std::string table = kHeader;
  while (table.size() < 200000) table += "Sam Sysop | NY | 7 | 4 | 255 | 15230 | 3 | 5000\n";
  testing::writefile(dir_.file("table.txt"), table);
  std::vector<std::string> args = {"make", dir_.file("table.txt"), dir_.file("out.dat")};
  testing::RunOptions traced;
  // openat is traced along with read so that the log can tie a descriptor to the table's path.
  traced.wrapper = {"strace", "-qq", "-o", dir_.file("calls.txt"), "-e", "trace=openat,read"};
  traced.env = {testing::kNoLeakCheck};
  ASSERT_EQ(testing::runprogram(CORVANE_USERS_EXE, args, traced).status, 0);
  // The table's second read, one that comes part-way through it.
  testing::CallLog log(testing::readfile(dir_.file("calls.txt")));
  // strace counts the reads of the whole process, including those made while it starts. The log
  // turns the second read of this file into its number in that count, which the injection needs.
  testing::CallNumber call = log.on("read", dir_.file("table.txt"), 2);
  ASSERT_GT(call.number, 0) << "no second read of the table in the traced run";
  // The traced run left this file. It has to go so that its absence at the end proves something,
  // and so that the second run makes the same calls as the first: with an old file present make
  // would read that too, and the number could point at another read.
  std::filesystem::remove(dir_.file("out.dat"));
  testing::RunOptions injected = traced;
  // Without -o strace would write its log to standard error, which is compared exactly below. The
  // when value makes a single read fail, and the others run as usual.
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
  // Counts the limits under which the program really ran. If it failed to load under all of them,
  // the loop would check nothing and still pass.
  int started = 0;
  for (int megabytes : {4, 5, 6, 7, 8, 10, 12, 16, 32, 64}) {
    testing::RunOptions limited;
    // The limit is on address space, in bytes: 4 << 20 is 4194304.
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

// A value that its field holds but no board would is told with the table's
// line and written as given; one that the field cannot hold stays an error
// (BadLinesAreReportedWithTheirNumber).
TEST_F(UsersTool, OddValuesAreWarnedOfAndWrittenAsGiven) {
  // Each row has at most one odd value, since standard error is compared whole. The first three
  // lie on the edges that must stay silent: all zeros with negative credits, the highest values
  // allowed, and 29 February, which is accepted because the table holds no year.
  struct Case {
    const char* row;  // name | state | then the six numbers
    std::string err;  // after "corvane-users: TABLE:2: warning: ", "" for none
  } cases[] = {
      {"0 | 0 | 0 | 0 | 0 | -25", ""},
      {"12 | 31 | 255 | 2147483647 | 3 | 0", ""},
      {"2 | 29 | 10 | 0 | 1 | 0", ""},
      {"13 | 4 | 10 | 0 | 1 | 0", "birthmonth 13 is not a month (1 to 12, or 0 for none)"},
      {"-1 | 4 | 10 | 0 | 1 | 0", "birthmonth -1 is not a month (1 to 12, or 0 for none)"},
      {"1 | 32 | 10 | 0 | 1 | 0", "birthday 32 is not a day of the month (1 to 31, or 0 for none)"},
      {"4 | 31 | 10 | 0 | 1 | 0", "birthday 31 never comes in month 4, which has 30 days"},
      {"2 | 30 | 10 | 0 | 1 | 0", "birthday 30 never comes in month 2, which has 29 days"},
      {"1 | 1 | 256 | 0 | 1 | 0", "seclevel 256 is not a security level (0 to 255)"},
      {"1 | 1 | -1 | 0 | 1 | 0", "seclevel -1 is not a security level (0 to 255)"},
      {"1 | 1 | 10 | -5 | 1 | 0", "timeonline -5 is not a number of minutes online (0 or more)"},
      {"1 | 1 | 10 | 0 | 4 | 0", "videomode 4 is not a video mode (0 to 3)"},
  };
  const std::string prefix = "corvane-users: " + dir_.file("table.txt") + ":2: warning: ";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    testing::RunResult result;
    std::string row = std::string("Odd | NY | ") + c.row + "\n";
    std::string userfile = make(kHeader + row, &result);
    EXPECT_EQ(result.status, 0);
    // The row follows the one-line header, hence the 2 in the prefix.
    EXPECT_EQ(result.err, c.err.empty() ? "" : prefix + c.err + "; it is written as given\n");
    // Written as given, each number at its field's offset.
    ASSERT_EQ(userfile.size(), 1048u);
    std::istringstream numbers(c.row);
    // The offsets are in the order of the columns, so each pass takes the next cell of the row for
    // the next field.
    for (auto [offset, width] :
         {std::pair{337, 2}, {339, 2}, {373, 2}, {389, 4}, {393, 2}, {852, 4}}) {
      std::string cell;
      std::getline(numbers, cell, '|');
      uint32_t stored = 0;
      // Reads the field from its highest byte down, as the low byte is stored first. For seclevel
      // 256 the bytes are 00 01: stored becomes 1, then 1 << 8 | 0, which is 256. The cast to
      // unsigned char keeps a byte of 80 or more from filling the upper bits with its sign.
      for (int i = width - 1; i >= 0; --i)
        stored = stored << 8 | static_cast<unsigned char>(userfile[offset + i]);
      int64_t value = std::stoll(cell);
      // The expected value is cut to the width of the field, so negative numbers compare as their
      // stored bits: -1 in two bytes is 65535.
      EXPECT_EQ(stored, static_cast<uint32_t>(value) & (width == 2 ? 0xFFFFu : 0xFFFFFFFFu))
          << offset;
    }
  }
  // Month 13 and day 32 on 150 lines: the first 100 warnings, then a count.
  std::string table = kHeader;
  // Two odd values on each of 75 rows make 150 warnings. The first 100 are shown and one line
  // tells of the other 50, which makes the 101 lines counted below. The limit is on what is told,
  // not on what is written: all 75 records are there.
  for (int i = 0; i < 75; ++i) table += "A | NY | 13 | 32 | 10 | 0 | 1 | 0\n";
  testing::RunResult many;
  EXPECT_EQ(make(table, &many).size(), 75u * 1048);
  EXPECT_EQ(many.status, 0);
  EXPECT_EQ(std::count(many.err.begin(), many.err.end(), '\n'), 101) << many.err;
  EXPECT_TRUE(many.err.ends_with("corvane-users: " + dir_.file("table.txt") +
                                 ": 50 more warnings like these are not shown\n"))
      << many.err;
}

// Bytes of the table, of a name or of the command line reach standard error
// escaped: no control byte of theirs acts on the operator's terminal.
TEST_F(UsersTool, ControlBytesReachStandardErrorEscaped) {
  // No file of this name is created, so the error has to print the name, with its escape byte
  // shown as the four characters \x1B.
  const std::string escape = dir_.file("t\x1B[2J.txt");
  testing::writefile(dir_.file("table.txt"),
                     std::string(kHeader) + "A | NY | \x1B[31m | 4 | 255 | 0 | 3 | 0\n");
  testing::writefile(dir_.file("odd.txt"),
                     std::string(kHeader) + "A | NY | 1 | 4 | 9\x07 | 0 | 3 | 0\n");
  // The bytes come in by different ways: a path to read, a cell of the table, and a path to write.
  // The literal with \x01 is split because the d of "dir" is a hex digit and would join the
  // escape.
  struct Case {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"dump", escape}, dir_.file("t\\x1B[2J.txt") + ": No such file or directory"},
      {{"make", escape, dir_.file("out.dat")},
       dir_.file("t\\x1B[2J.txt") + ": No such file or directory"},
      {{"make", dir_.file("table.txt"), dir_.file("out.dat")},
       dir_.file("table.txt") + ":2: birthmonth: \"\\x1B[31m\" is not a whole number"},
      {{"make", dir_.file("odd.txt"), dir_.file("out.dat")},
       dir_.file("odd.txt") + ":2: seclevel: \"9\\x07\" is not a whole number"},
      {{"make", dir_.file("table.txt"),
        dir_.file("no\x01"
                  "dir/out.dat")},
       dir_.file("no\\x01dir/out.dat") + ": No such file or directory"},
  };
  for (const Case& c : cases) {
    testing::RunResult result = users(c.args);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "corvane-users: " + c.err + "\n");
  }
  // The command word is escaped in the same way, but as wrong usage it exits with 2.
  testing::RunResult unknown = users({"frob\x07", "x"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_TRUE(unknown.err.starts_with("corvane-users: unknown command 'frob\\x07'")) << unknown.err;
}

// A million records both ways in a few megabytes of address space: make
// writes a record as its line is read (over an old file, as it reads the old
// record), and dump reads a record at a time.
TEST_F(UsersTool, MemoryStaysFlatOnAMillionRecords) {
  if (corvane::testing::kSanitizedBuild || corvane::testing::undermemcheck())
    GTEST_SKIP() << "the sanitizers and memcheck need more address space";
  constexpr int kRecords = 1000000;
  std::string table = kHeader;
  // Each row is 16 bytes with its newline, so the text is built without growing again.
  table.reserve(table.size() + kRecords * 16);
  for (int i = 0; i < kRecords; ++i) table += "a|b|1|2|3|4|3|6\n";
  testing::writefile(dir_.file("table.txt"), table);
  table = std::string();
  testing::RunOptions limited;  // a thousandth of the user file
  // 16 << 20 is 16,777,216 bytes of address space for the program and its data, against a user
  // file of 1,048,000,000 bytes. A run that held the whole file, or the table of about 16 million
  // bytes beside its own code, would fail. The limit binds the child process, not this test.
  limited.wrapper = {"prlimit", "--as=" + std::to_string(16 << 20)};
  testing::RunResult made = testing::runprogram(
      CORVANE_USERS_EXE, {"make", dir_.file("table.txt"), dir_.file("userfile.dat")}, limited);
  EXPECT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(std::filesystem::file_size(dir_.file("userfile.dat")), 1048ull * kRecords);
  std::filesystem::remove(dir_.file("table.txt"));
  // Sends the dump straight to a file, which is the input of the next make.
  limited.shellprefix = "exec >" + dir_.file("dumped.txt") + ";";
  testing::RunResult dumped =
      testing::runprogram(CORVANE_USERS_EXE, {"dump", dir_.file("userfile.dat")}, limited);
  EXPECT_EQ(dumped.status, 0) << dumped.err;
  // The dumped table over the same file: each old record read as its line is.
  limited.shellprefix.clear();
  // The redirection had to be cleared first: the shell would otherwise empty dumped.txt, the table
  // this run reads, before the program started.
  testing::RunResult kept = testing::runprogram(
      CORVANE_USERS_EXE, {"make", dir_.file("dumped.txt"), dir_.file("userfile.dat")}, limited);
  EXPECT_EQ(kept.status, 0) << kept.err;
  EXPECT_EQ(std::filesystem::file_size(dir_.file("userfile.dat")), 1048ull * kRecords);
  std::filesystem::remove(dir_.file("userfile.dat"));
  std::string text = testing::readfile(dir_.file("dumped.txt"));
  // One line for each record and six that are not records.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kRecords + 6);
  // A dumped row starts with the number of its record and pads its cells to the width of the
  // headings. The run above has already shown that make accepts this form.
  EXPECT_TRUE(
      text.ends_with("\n1000000 | a    | b     | 1          | 2        | 3        | 4          | "
                     "3         | 6\n"))
      << text.substr(text.size() - 200);
}

}  // namespace
}  // namespace corvane
