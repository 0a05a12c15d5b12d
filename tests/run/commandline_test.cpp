// corvane's command line read into what the run does: the options wherever
// they stand, the command tail of the operands exactly as given, and the
// usage errors; --help built from the command and option tables; and the
// program itself, which checks rather than runs when --check follows the
// script.
#include "run/commandline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/commandtable.h"
#include "run/warningnames.h"
#include "support/exampleboard.h"
#include "support/files.h"
#include "support/process.h"
#include "support/treesnapshot.h"

namespace corvane {
namespace {

// The switches that a command line set, as their short letters in one order.
std::string switches(const Invocation& line) {
  std::string set;
  if (line.help) set += 'h';
  if (line.version) set += 'V';
  if (line.check) set += 'c';
  if (line.strict) set += 's';
  if (line.atomic) set += 'a';
  if (!line.wait) set += 'n';
  return set;
}

TEST(CommandLineTest, OptionsMayComeAnywhereAndTheOperandsAreTheTail) {
  using Words = std::vector<std::string>;
  struct Case {
    Words args;
    std::string switches;
    Words directories, tail;
  } cases[] = {
      {{}, "", {}, {}},
      {{"board.dat"}, "", {}, {"board.dat"}},
      // Options after the script, or between its words, are options; the
      // operands keep their order and their blanks.
      {{"corvane.dat", "--check"}, "c", {}, {"corvane.dat"}},
      {{"my", "-a", "board.dat", "-n"}, "an", {}, {"my", "board.dat"}},
      {{"board.dat", "-V", "--", " x "}, "V", {}, {"board.dat", " x "}},
      {{"-", "-h"}, "h", {}, {"-"}},
      {{"", "-h"}, "h", {}, {""}},
      {{" -h"}, "", {}, {" -h"}},
      // After -- every argument is an operand, -- included.
      {{"--", "-x", "--"}, "", {}, {"-x", "--"}},
      {{"--"}, "", {}, {}},
      {{"s", "--", "--check"}, "", {}, {"s", "--check"}},
      // Letters together, the argument joined or apart, in order.
      {{"-hV"}, "hV", {}, {}},
      {{"-Ca", "-C", "b", "--directory=c", "--directory", "-d", "s"},
       "",
       {"a", "b", "c", "-d"},
       {"s"}},
      {{"-VCdir", "s"}, "V", {"dir"}, {"s"}},
      // A long option cut to a beginning of its own; the whole name still wins.
      {{"--chec"}, "c", {}, {}},
      {{"--c", "--a", "--n", "--h", "--v"}, "hVcan", {}, {}},
      {{"--s"}, "s", {}, {}},
      {{"--dir", "a", "--direc=b", "s", "--atomic"}, "a", {"a", "b"}, {"s"}},
      {{"--hel"}, "h", {}, {}},
      // --atomic with --check checks an atomic run.
      {{"--atomic", "--check"}, "ca", {}, {}},
  };
  for (const Case& c : cases) {
    Invocation line = parsecommandline(c.args);
    EXPECT_EQ(switches(line), c.switches) << ::testing::PrintToString(c.args);
    EXPECT_EQ(line.directories, c.directories) << ::testing::PrintToString(c.args);
    EXPECT_EQ(line.tail, c.tail) << ::testing::PrintToString(c.args);
  }
}

constexpr const char* kBadSeconds =
    "option '--wait' takes a whole number of seconds (at most 9 digits), not ";
constexpr const char* kEmptyScript =
    "an empty script name was given (without SCRIPT, corvane reads corvane.dat)";

// How long a run waits for another: without end, not at all (--no-wait,
// --wait=0), or the seconds of --wait; of the two options the last counts.
TEST(CommandLineTest, WaitIsTheLastOfNoWaitAndWait) {
  struct Case {
    std::vector<std::string> args;
    int wait;
  } cases[] = {
      {{}, host::kWaitForever},
      {{"--no-wait"}, 0},
      {{"--wait=30"}, 30},
      {{"-w", "0"}, 0},
      {{"-w5", "-n"}, 0},
      {{"-n", "--wait", "007"}, 7},
      {{"--wait=999999999"}, 999999999},
  };
  for (const Case& c : cases)
    EXPECT_EQ(parsecommandline(c.args).wait, c.wait) << ::testing::PrintToString(c.args);
}

// --codes wins; without it, the family's own set; a name that is no family
// keeps VBBS's codes.
TEST(CommandLineTest, ThePagesCodesAreGivenOrTheFamilys) {
  struct Case {
    std::vector<std::string> args;
    std::string family;
    CodeSet codes;
  } cases[] = {
      {{}, "vbbs", CodeSet::vbbs},
      {{}, "mystic", CodeSet::pipe},
      {{}, "synchronet", CodeSet::ctrla},
      {{}, "wwiv", CodeSet::heart},
      {{}, "remoteaccess", CodeSet::avatar},
      {{}, "renegade", CodeSet::pipe},
      {{}, "", CodeSet::vbbs},
      {{"--codes=ansi"}, "mystic", CodeSet::ansi},
      {{"--codes=vbbs"}, "wwiv", CodeSet::vbbs},
      {{"--co", "avatar", "s.dat"}, "vbbs", CodeSet::avatar},
      {{"--codes=pipe", "--codes=heart"}, "vbbs", CodeSet::heart},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pagecodes(parsecommandline(c.args), c.family), c.codes)
        << ::testing::PrintToString(c.args) << " " << c.family;
}

TEST(CommandLineTest, UsageErrorsSayWhatIsWrongInOneLine) {
  struct Case {
    std::vector<std::string> args;
    std::string problem;
  } cases[] = {
      {{"--quiet"}, "unrecognized option '--quiet'"},
      {{"--quiet=yes"}, "unrecognized option '--quiet=yes'"},
      {{"--checks"}, "unrecognized option '--checks'"},
      {{"--=x"}, "unrecognized option '--=x'"},
      {{"--\x1B[2J"}, "unrecognized option '--\\x1B[2J'"},
      {{"--\x1B[2J\x9B"}, "unrecognized option '--\\x1B[2J\\x9B'"},
      {{"-hq"}, "invalid option -- 'q'"},
      {{"-\x7F"}, "invalid option -- '\\x7F'"},
      {{"-C"}, "option requires an argument -- 'C'"},
      {{"s", "-C"}, "option requires an argument -- 'C'"},
      {{"--directory"}, "option '--directory' requires an argument"},
      {{"--dir"}, "option '--directory' requires an argument"},
      // An empty directory is given, not missing.
      {{"-C", ""}, "option '-C' was given an empty directory name"},
      {{"--directory="}, "option '--directory' was given an empty directory name"},
      {{"--dir", ""}, "option '--directory' was given an empty directory name"},
      {{"--help=all"}, "option '--help' doesn't allow an argument"},
      {{"--he=all"}, "option '--help' doesn't allow an argument"},
      // Options that cannot both be obeyed, in any order and spelling.
      {{"--check", "--strict"}, "--check and --strict cannot be used together"},
      {{"-sc"}, "--check and --strict cannot be used together"},
      {{"s.dat", "--stri", "-a", "--chec"}, "--check and --strict cannot be used together"},
      // --wait's seconds: a whole number of at most 9 digits.
      {{"--wait"}, "option '--wait' requires an argument"},
      {{"--wait="}, "option '--wait' requires an argument"},
      {{"--wait=x"}, kBadSeconds + std::string("'x'")},
      {{"-w", "-1"}, "option '-w' takes a whole number of seconds (at most 9 digits), not '-1'"},
      {{"--wa", "1.5"}, kBadSeconds + std::string("'1.5'")},
      {{"--wait=1234567890"}, kBadSeconds + std::string("'1234567890'")},
      // An empty script name is a name lost on the way, not corvane.dat.
      {{""}, kEmptyScript},
      {{"--", ""}, kEmptyScript},
      {{"-a", "", "--check"}, kEmptyScript},
      {{"board.dat", ""}, kEmptyScript},
      // A date that is no day, and a warning name that no warning has.
      {{"--date=2027-02-29"},
       "option '--date' was given '2027-02-29', which is no day of the calendar written "
       "YYYY-MM-DD (such as 2027-01-05)"},
      {{"-d", "tomorrow"},
       "option '-d' was given 'tomorrow', which is no day of the calendar written YYYY-MM-DD "
       "(such as 2027-01-05)"},
      {{"--date="}, "option '--date' requires an argument"},
      {{"--strict", "--tolerate=case_twin"},
       "option '--tolerate' was given 'case_twin', which names no warning; the names are: " +
           listedwarningnames()},
      {{"-t", "[case-twin]", "--check"},
       "option '-t' was given '[case-twin]', which names no warning; the names are: " +
           listedwarningnames()},
      {{"--tolerate=case-twin"},
       "--tolerate is used with --strict or --check, whose findings it changes"},
  };
  for (const Case& c : cases) {
    try {
      parsecommandline(c.args);
      ADD_FAILURE() << "no usage error for " << ::testing::PrintToString(c.args);
    } catch (const Failure& error) {
      EXPECT_EQ(error.status, kExitUsage);
      EXPECT_EQ(error.message, c.problem) << ::testing::PrintToString(c.args);
    }
  }
  EXPECT_EQ(usageerrortext("corvane", "invalid option -- 'q'"),
            "corvane: invalid option -- 'q'\nTry 'corvane --help' for more information.\n");
}

// The days of the calendar, and the texts that are none.
TEST(CommandLineTest, DatesAreDaysOfTheCalendarWrittenYYYYMMDD) {
  struct Case {
    const char* text;
    int year, month, day;  // 0 for no date
  } cases[] = {
      {"2027-01-05", 2027, 1, 5},
      {"2024-02-29", 2024, 2, 29},
      {"2000-02-29", 2000, 2, 29},
      {"0001-01-01", 1, 1, 1},
      {"9999-12-31", 9999, 12, 31},
      {"1996-03-14", 1996, 3, 14},
      {"2023-02-29", 0, 0, 0},
      {"1900-02-29", 0, 0, 0},
      {"2027-04-31", 0, 0, 0},
      {"2027-13-01", 0, 0, 0},
      {"2027-00-10", 0, 0, 0},
      {"2027-01-00", 0, 0, 0},
      {"0000-01-01", 0, 0, 0},
      {"2027-1-5", 0, 0, 0},
      {"27-01-05", 0, 0, 0},
      {"2027/01/05", 0, 0, 0},
      {"2027-01-05 ", 0, 0, 0},
      {" 2027-01-05", 0, 0, 0},
      {"+027-01-05", 0, 0, 0},
      {"2027-01-5x", 0, 0, 0},
      {"", 0, 0, 0},
      {"20270105", 0, 0, 0},
      {"2027-01-05T00", 0, 0, 0},
      {"\xD9\xA2"
       "027-01-05",
       0, 0, 0},
  };
  for (const Case& c : cases) {
    std::optional<host::Date> date = calendardate(c.text);
    if (c.year == 0) {
      EXPECT_FALSE(date) << c.text;
      continue;
    }
    ASSERT_TRUE(date) << c.text;
    EXPECT_EQ(date->year, c.year);
    EXPECT_EQ(date->month, c.month);
    EXPECT_EQ(date->day, c.day);
  }
  Invocation line = parsecommandline({"-d", "2027-03-14", "--date=2027-03-15", "-r"});
  ASSERT_TRUE(line.today);
  EXPECT_EQ(line.today->day, 15);  // the last one given
  EXPECT_TRUE(line.readonlyusers);
  EXPECT_FALSE(parsecommandline({}).today);
  EXPECT_FALSE(parsecommandline({}).readonlyusers);
  EXPECT_EQ(parsecommandline({"--strict", "-t", "case-twin", "--tol=part-record"}).tolerated,
            (std::vector<std::string>{"case-twin", "part-record"}));
}

TEST(CommandLineTest, HelpNamesEveryKeywordAndEveryOption) {
  std::string help = helptext();
  for (const Command& command : commandtable())
    EXPECT_NE(help.find(" " + std::string(command.keyword)), std::string::npos) << command.keyword;
  for (const OptionRow& row : optiontable()) {
    std::string spelled = row.shortname == '\0' ? "    --" + std::string(row.longname)
                                                : std::string("-") + row.shortname + ", --" +
                                                      std::string(row.longname);
    EXPECT_NE(help.find(spelled), std::string::npos) << spelled;
    EXPECT_NE(help.find(std::string(row.help)), std::string::npos) << spelled;
  }
  EXPECT_NE(help.find("-C, --directory DIR  change to"), std::string::npos) << help;
}

std::string tryhelp() { return "Try 'corvane --help' for more information.\n"; }

// The program in the example board: --check after the script, or cut short,
// checks exactly as --check before it does and writes nothing; contradictory
// options and an empty -C stop before anything is read or written; a -C
// directory is shown with its control bytes escaped.
TEST(CommandLineTest, TheProgramObeysOptionsAfterTheScript) {
  testing::TempDir dir;
  const std::string board = dir.file("board");
  testing::RunResult made = testing::makeexampleboard(board);
  ASSERT_EQ(made.status, 0) << made.err;
  testing::RunOptions inboard;
  inboard.cwd = board;
  inboard.unsetenv = {"NO87"};
  testing::RunResult checked = testing::runcorvane({"--check", "corvane.dat"}, inboard);
  ASSERT_EQ(checked.status, 0) << checked.out << checked.err;
  ASSERT_NE(checked.out.find("corvane.dat: nothing found"), std::string::npos) << checked.out;
  const testing::TreeSnapshot before = testing::snapshottree(board);

  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out, err;
  } cases[] = {
      {{"corvane.dat", "--check"}, 0, checked.out, ""},
      {{"corvane.dat", "--chec"}, 0, checked.out, ""},
      {{"-C", board, "corvane.dat", "-c"}, 0, checked.out, ""},
      {{"corvane.dat", "--check", "--strict"},
       2,
       "",
       "corvane: --check and --strict cannot be used together\n" + tryhelp()},
      {{"-C", "", "corvane.dat"},
       2,
       "",
       "corvane: option '-C' was given an empty directory name\n" + tryhelp()},
      {{"corvane.dat", "--c"}, 0, checked.out, ""},
      {{""}, 2, "", "corvane: " + std::string(kEmptyScript) + "\n" + tryhelp()},
      {{"--check", ""}, 2, "", "corvane: " + std::string(kEmptyScript) + "\n" + tryhelp()},
      {{"corvane.dat", "-C", "no\x1B[2Jwhere\xC2\x9B"},
       1,
       "",
       "corvane: cannot change to directory 'no\\x1B[2Jwhere\\xC2\\x9B': No such file or "
       "directory\n"},
  };
  for (const Case& c : cases) {
    testing::RunResult result = testing::runcorvane(c.args, inboard);
    EXPECT_EQ(result.status, c.status) << ::testing::PrintToString(c.args) << result.err;
    EXPECT_EQ(result.out, c.out) << ::testing::PrintToString(c.args);
    EXPECT_EQ(result.err, c.err) << ::testing::PrintToString(c.args);
    EXPECT_TRUE(testing::snapshottree(board) == before) << ::testing::PrintToString(c.args);
  }
}

}  // namespace
}  // namespace corvane
