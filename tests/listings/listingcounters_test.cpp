// The listing counters end to end: subscribers, regged and notregged on
// listings written byte by byte, each sentence in each of its cases, the
// heading lines skipped unread, and listings too short for their heading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "users/smallboard.h"

namespace corvane {
namespace {

using testing::SmallBoard;

std::string crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// A program entry with the status text at bytes 54 on.
std::string program(const std::string& name, const std::string& status) {
  std::string line = name;
  line.resize(53, ' ');
  return line + status;
}

const std::vector<std::string> kSubscriberHeading = {"Board - subscribers", "Updated 03-01-1996",
                                                     "", "Name    Level"};
const std::vector<std::string> kProgramHeading = {"Filename  Size  Status",
                                                  "--------  ----  ------"};

std::vector<std::string> withheading(const std::vector<std::string>& heading,
                                     const std::vector<std::string>& lines) {
  std::vector<std::string> all = heading;
  all.insert(all.end(), lines.begin(), lines.end());
  return all;
}

struct Case {
  const char* what;
  std::vector<std::string> lines;  // after the heading
  std::string text;                // ^C notation
};

void runcases(const char* command, const std::vector<std::string>& heading,
              const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmallBoard board;
    board.write("list.txt", crlf(withheading(heading, c.lines)));
    board.expectpage({std::string(command) + " List.TXT"}, {c.text});
  }
}

TEST(Subscribers, CountsLinesWhoseThirdByteIsNotABlank) {
  const std::string none = "^CTThere aren't any subscribers to this BBS!!";
  const std::string one = "^CTThere is ^CS1 ^CTsubscriber to this BBS.";
  runcases("subscribers", kSubscriberHeading,
           {
               {"exactly the four heading lines", {}, none},
               {"only lines with a blank third byte", {"   (a note)", "ab cd"}, none},
               {"an empty line counts", {""}, one},
               {"one name", {"Marcus Bell     100", "   (gift)"}, one},
               {"short lines and a blank first byte count",
                {"Jo", "", "  x", "ab c", " \x03S1", "Zeke"},
                "^CTThere are^CS 5 ^CTsubscribers to this BBS."},
           });
  // Heading lines are not looked at, whatever they hold.
  runcases("subscribers", {"Name1", "Name2", "Name3", "Name4"},
           {
               {"names in the heading", {"   (note)"}, none},
           });
}

// One listing serves both commands: every entry is counted by exactly one.
TEST(ReggedNotregged, SplitTheEntriesOfOneListing) {
  const std::vector<std::string> entries = {
      program("PKZ204G.EXE", "Registered"),
      program("LORD401.ZIP", "REG"),
      program("TW2002.ZIP", "Reg"),
      program("VBBS.ZIP", "reg"),
      "    (a note under an entry)",  // fourth byte blank: no entry
      program("TELIX.ZIP", "Unregistered"),
      program("QMODEM.ZIP", "re"),  // 55 bytes: only bytes 54-55
      program("THEDRAW.ZIP", "rEgX"),
      "",                              // an empty line is an entry
      "abc",                           // shorter than four bytes
      program("   WEIRD.ZIP", "reg"),  // fourth byte 'W'
      program("  X", "reg"),           // fourth byte blank
  };
  SmallBoard board;
  board.write("files.lst", crlf(withheading(kProgramHeading, entries)));
  board.expectpage({"regged files.lst", "notregged files.lst"},
                   {"^CTThere are^CS 6 ^CTregistered programs on this BBS.",
                    "^CTThere are^CS 4 ^CTunregistered programs on this BBS"});
}

// The fourth byte alone decides whether a line is an entry: each line is a
// listing of its own, so a rule that looks at another byte changes a count.
TEST(ReggedNotregged, FourthByteAloneMakesAnEntry) {
  const std::string regged = "^CTThere is^CS 1 ^CTregistered program on this BBS.";
  const std::string noregged = "^CTThere are ^CSNO ^CTregistered programs on this BBS!!";
  const std::string notregged = "^CTThere is^CS 1 ^CTunregistered program on this BBS";
  const std::string nonotregged = "^CTThere are ^CSNO ^CTunregistered programs on this BBS!!";
  struct LineCase {
    const char* what;
    std::string line;
    std::vector<std::string> texts;  // regged's sentence, then notregged's
  };
  const LineCase cases[] = {
      {"registered, only the fourth byte not blank", program("   W", "Reg"), {regged, nonotregged}},
      {"registered, every byte but the fourth",
       program("abc DEF.ZIP", "Reg"),
       {noregged, nonotregged}},
      {"unregistered, only the fourth byte not blank",
       program("   W", "Shr"),
       {noregged, notregged}},
      {"unregistered, every byte but the fourth",
       program("abc DEF.ZIP", "Shr"),
       {noregged, nonotregged}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.what);
    SmallBoard board;
    board.write("files.lst", crlf(withheading(kProgramHeading, {c.line})));
    board.expectpage({"regged files.lst", "notregged files.lst"}, c.texts);
  }
}

TEST(Regged, SentenceForEachCount) {
  runcases("regged", kProgramHeading,
           {
               {"no entries", {}, "^CTThere are ^CSNO ^CTregistered programs on this BBS!!"},
               {"none registered",
                {program("A.ZIP", "Unregistered"), ""},
                "^CTThere are ^CSNO ^CTregistered programs on this BBS!!"},
               {"one",
                {program("A.ZIP", "Registered"), program("B.ZIP", "Shareware")},
                "^CTThere is^CS 1 ^CTregistered program on this BBS."},
               {"two",
                {program("A.ZIP", "REG"), program("B.ZIP", "Reg")},
                "^CTThere are^CS 2 ^CTregistered programs on this BBS."},
           });
}

TEST(Notregged, SentenceForEachCount) {
  runcases("notregged", kProgramHeading,
           {
               {"no entries",
                {"    (note)"},
                "^CTThere are ^CSNO ^CTunregistered programs on this BBS!!"},
               {"all registered",
                {program("A.ZIP", "Registered")},
                "^CTThere are ^CSNO ^CTunregistered programs on this BBS!!"},
               {"an empty line after the heading",
                {""},
                "^CTThere is^CS 1 ^CTunregistered program on this BBS"},
               {"three",
                {program("A.ZIP", "re"), program("B.ZIP", "Shareware"), "xyz"},
                "^CTThere are^CS 3 ^CTunregistered programs on this BBS"},
           });
}

// The heading lines are read without an end test: a listing that ends
// within them stops the run, after the lines written before.
TEST(ListingCounters, TooFewHeadingLinesArePastTheEndOfFile) {
  struct Case {
    const char* command;
    std::string listing;
  };
  const Case cases[] = {
      {"subscribers", crlf({"one", "two", "three"})},
      {"subscribers", ""},
      {"regged", crlf({"only one heading line"})},
      {"notregged", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    SmallBoard board;
    board.write("list.txt", c.listing);
    testing::RunResult result = board.run({"blank", std::string(c.command) + " list.txt"});
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(testing::reportsfailure(result.out, "Input past end of file")) << result.out;
    EXPECT_EQ(board.read("bulletin.txt"),
              testing::titleblock(SmallBoard::kBoardName) + testing::bodyline(""));
  }
}

TEST(ListingCounters, MissingListingOrNoNameStopsTheRun) {
  struct Case {
    std::string command;
    const char* report;
  };
  const Case cases[] = {
      {"subscribers nosuch.lst", "File not found"},
      {"regged", "Bad file name or number"},
      {"notregged nodir\\files.lst", "Path not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    SmallBoard board;
    testing::RunResult result = board.run({c.command});
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(testing::reportsfailure(result.out, c.report)) << result.out;
  }
}

}  // namespace
}  // namespace corvane
