// The user counters run end to end on small boards: numusers, secsub,
// video, totalmin and totalcredits, each sentence byte for byte in each of
// its cases, the figures as single-precision counts and sums render them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "users/smallboard.h"

namespace corvane {
namespace {

using testing::SmallBoard;
using testing::TestUser;

// The commands of a case run in one process, in order. The texts are matched by body line, not by
// command: video alone writes four of them.
struct Case {
  const char* what;
  std::vector<TestUser> users;
  std::vector<std::string> commands;
  std::vector<std::string> texts;  // the body of the page, ^C notation
};

// Each case gets a fresh board in its own directory, so no file of one case reaches the next. No
// date is faked, so these tests run without the fake clock.
void runcases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmallBoard board;
    // An empty list still writes userfile.dat, with no bytes in it: the case is an empty file, not
    // an absent one.
    board.users(c.users);
    board.expectpage(c.commands, c.texts);
  }
}

// The figure is all records less those at exactly 0: levels -5, 10, 0 and 1 give 4 - 1 = 3. The
// sentence follows this difference, not the file's length, so two records with one at level 0 take
// the singular.
TEST(NumUsers, CountsRecordsLessTheSlotsAtLevelZero) {
  const std::string one = "^CTThere is only ^CS ONE ^CTuser on this BBS!!!!!!!!!!!!";
  runcases({
      {"empty user file", {}, {"numusers"}, {"^CTThere are^CS 0 ^CTusers on this BBS"}},
      {"two records, one at level 0", {{.seclevel = 10}, {.seclevel = 0}}, {"numusers"}, {one}},
      {"one record", {{.seclevel = 255}}, {"numusers"}, {one}},
      {"one record at level 0",
       {{.seclevel = 0}},
       {"numusers"},
       {"^CTThere are^CS 0 ^CTusers on this BBS"}},
      {"negative levels are users",
       {{.seclevel = -5}, {.seclevel = 10}, {.seclevel = 0}, {.seclevel = 1}},
       {"numusers"},
       {"^CTThere are^CS 3 ^CTusers on this BBS"}},
      // The count is a copy: running the command twice gives the same figure.
      {"twice",
       {{.seclevel = 0}, {.seclevel = 0}, {.seclevel = 7}, {.seclevel = 8}},
       {"numusers", "NumUsers extra words"},
       {"^CTThere are^CS 2 ^CTusers on this BBS", "^CTThere are^CS 2 ^CTusers on this BBS"}},
  });
}

// The file is 2 * 1048 + 1047 = 3143 bytes, one short of a third record. The tail's level bytes
// are both 'x', which is not 0, so rounding the count of records up would give 3.
TEST(NumUsers, TrailingPartRecordIsNotAUser) {
  SmallBoard board;
  board.write("userfile.dat",
              testing::userfile({{.seclevel = 10}, {.seclevel = 10}}) + std::string(1047, 'x'));
  board.expectpage({"numusers"}, {"^CTThere are^CS 2 ^CTusers on this BBS"});
}

// The threshold keeps its fraction: if 10.5 were cut to 10, levels 10, 11 and 12 would count 3
// instead of 2. Unlike numusers, a slot at level 0 counts here once the threshold is 0 or less.
TEST(SecSub, CountsLevelsAtOrAboveTheThreshold) {
  // With none or one the sentence is fixed text, the 1 right after its colour code; from two on,
  // the figure brings a leading blank.
  const std::string none = "^CTThere aren't any subscribers to this BBS!!";
  const std::string one = "^CTThere is ^CS1 ^CTsubscriber to this BBS.";
  runcases({
      {"empty user file", {}, {"secsub 10"}, {none}},
      {"none at the level", {{.seclevel = 10}, {.seclevel = 20}}, {"secsub 50"}, {none}},
      {"exactly one", {{.seclevel = 10}, {.seclevel = 50}, {.seclevel = 20}}, {"secsub 50"}, {one}},
      {"more than one",
       {{.seclevel = 50}, {.seclevel = 100}, {.seclevel = 49}, {.seclevel = 255}},
       {"secsub 50"},
       {"^CTThere are^CS 3 ^CTsubscribers to this BBS."}},
      {"threshold 10.5 counts from 11",
       {{.seclevel = 10}, {.seclevel = 11}, {.seclevel = 12}},
       {"secsub 10.5"},
       {"^CTThere are^CS 2 ^CTsubscribers to this BBS."}},
      {"threshold 10.5, one at 11", {{.seclevel = 10}, {.seclevel = 11}}, {"secsub 10.5"}, {one}},
      {"no argument is threshold 0",
       {{.seclevel = -1}, {.seclevel = 0}, {.seclevel = 5}},
       {"secsub"},
       {"^CTThere are^CS 2 ^CTsubscribers to this BBS."}},
      {"zero counts every level not negative",
       {{.seclevel = -1}, {.seclevel = 0}},
       {"secsub 0"},
       {one}},
      {"a negative threshold",
       {{.seclevel = -3}, {.seclevel = -4}, {.seclevel = -2}},
       {"SECSUB -3"},
       {"^CTThere are^CS 2 ^CTsubscribers to this BBS."}},
  });
}

TEST(Video, FourLinesOneCountPerTerminalType) {
  // The arguments stand in the order of video modes 0 to 3, each with the blank that a figure has
  // in its sign position.
  auto lines = [](const char* ascii, const char* ansi, const char* enhanced, const char* vga) {
    return std::vector<std::string>{
        std::string("^CS") + ascii + " ^CTuser(s) use ASCII on this BBS",
        std::string("^CS") + ansi + " ^CTuser(s) use ANSI on this BBS",
        std::string("^CS") + enhanced + " ^CTuser(s) use Enhanced ANSI on this BBS",
        std::string("^CS") + vga + " ^CTuser(s) use VGA Graphics on this BBS",
    };
  };
  // Of the ten modes in the second case seven are counted: one 0, two 1s, one 2 and three 3s. The
  // others, 4, -1 and 256, fall in no line; 256 has a low byte of 0, so reading one byte of the
  // field would make ASCII 2.
  runcases({
      {"empty user file", {}, {"video"}, lines(" 0", " 0", " 0", " 0")},
      {"other modes are not counted",
       {{.videomode = 3},
        {.videomode = 1},
        {.videomode = 4},
        {.videomode = 3},
        {.videomode = 0},
        {.videomode = -1},
        {.videomode = 1},
        {.videomode = 3},
        {.videomode = 2},
        {.videomode = 256}},
       {"video"},
       lines(" 1", " 2", " 1", " 3")},
  });
  // Slots at level 0 are counted too.
  TestUser unused{.seclevel = 0, .videomode = 2};
  runcases({{"level 0 counts", {unused}, {"video"}, lines(" 0", " 0", " 1", " 0")}});
}

// Figures show at most seven digits: 9999999 is still written out, while from 10^7 the exponent
// form takes over, so 20000001 reads 2E+07.
TEST(TotalMin, SumsMinutesAsASingle) {
  // The figure brings its own sign position, a blank or a minus, so nothing is put between it and
  // the colour code.
  auto sentence = [](const char* figure) {
    return std::string("^CTThe total time online for all users is^CS") + figure + " ^CTminute(s)";
  };
  TestUser unused{.seclevel = 0, .timeonline = 40};
  runcases({
      {"empty user file", {}, {"totalmin"}, {sentence(" 0")}},
      {"a small sum, level 0 included",
       {{.timeonline = 100}, {.timeonline = 250}, unused},
       {"totalmin"},
       {sentence(" 390")}},
      {"one record of 20000001", {{.timeonline = 20000001}}, {"totalmin"}, {sentence(" 2E+07")}},
      {"a sum of 20000001",
       {{.timeonline = 10000001}, {.timeonline = 10000000}},
       {"totalmin"},
       {sentence(" 2E+07")}},
      // 16777216 + 1 stores 16777216 again, so the last 1 is lost.
      {"past 2^24",
       {{.timeonline = 16777216}, {.timeonline = 1}, {.timeonline = 1}},
       {"totalmin"},
       {sentence(" 1.677722E+07")}},
      {"seven digits",
       {{.timeonline = 9999998}, {.timeonline = 1}},
       {"totalmin"},
       {sentence(" 9999999")}},
      {"negative minutes", {{.timeonline = -7}, {.timeonline = 2}}, {"totalmin"}, {sentence("-5")}},
  });
}

TEST(TotalCredits, SumsCreditsAndEndsOnTheColourCode) {
  auto sentence = [](const char* figure) {
    return std::string("^CTThe total amount of credits for all users is^CS") + figure + "^CT";
  };
  // In the last case INT32_MIN is -2^31, which a single holds exactly, and adding 2147483647 must
  // leave -1. Were that second value rounded to a single before the addition, it would become
  // 2147483648 and the total 0.
  runcases({
      {"empty user file", {}, {"totalcredits"}, {sentence(" 0")}},
      {"positive", {{.credits = 9999}, {.credits = 1}}, {"totalcredits"}, {sentence(" 10000")}},
      {"negative credits lower the total",
       {{.credits = 100}, {.credits = -25}},
       {"totalcredits"},
       {sentence(" 75")}},
      {"a negative total",
       {{.credits = 40}, {.credits = -100}},
       {"totalcredits"},
       {sentence("-60")}},
      {"back to zero", {{.credits = -3}, {.credits = 3}}, {"totalcredits"}, {sentence(" 0")}},
      {"the 32-bit extremes",
       {{.credits = INT32_MIN}, {.credits = INT32_MAX}},
       {"totalcredits"},
       {sentence("-1")}},
  });
}

}  // namespace
}  // namespace corvane
