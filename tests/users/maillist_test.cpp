// The mail-list export end to end: the file's name from bbspath and the list
// number, its heading with the (faked) date, one line per listed user, the
// address cut as the argument gives it, and the names the file rules refuse.
#include "users/maillist.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <set>
#include <string>
#include <vector>

#include "users/smallboard.h"

namespace corvane {
namespace {

using testing::SmallBoard;
using testing::TestUser;

constexpr char kHeading[] = "All Users - Updated 02-29-2024\r\n";

// Seven records: record 1 (the sysop) and record 7 at level 10 among
// records at 0, negative and positive levels.
std::vector<TestUser> sevenusers() {
  return {{.seclevel = 255}, {.seclevel = 0}, {.seclevel = 20}, {.seclevel = -1},
          {.seclevel = 1},   {.seclevel = 0}, {.seclevel = 10}};
}

TEST(MultiMail, ListsRecordsFromTwoAboveLevelZero) {
  SKIP_WITHOUT_FAKE_CLOCK();
  struct Case {
    const char* what;
    std::string command;
    std::string file;
    std::string address;
  };
  const Case cases[] = {
      {"list 5, address 1234", "multimail 5 1234", "mm1.5", "1234"},
      {"the address is lowered", "MultiMail 5 Node.BBS", "mm1.5", "node.bbs"},
      {"no blank: an empty address", "multimail 5", "mm1.5", ""},
      {"a blank and nothing after it", "multimail 5 ", "mm1.5", ""},
      {"two blanks keep one in the address", "multimail 5  1234", "mm1.5", " 1234"},
      {"a leading blank: list 0, the address loses a character", "multimail  5 1234", "mm1.0",
       " 1234"},
      {"four digits are cut to three", "multimail 1234 99", "mm1.123", "99"},
      {"the list number as numvalue reads it", "multimail 07x 1", "mm1.7", "1"},
      {"blanks after the address go", "multimail 2 4:20/5   ", "mm1.2", "4:20/5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmallBoard board;
    board.fakedate("2024-02-29");
    board.users(sevenusers());
    // Nothing goes on the page.
    board.expectpage({c.command}, {});
    std::string at = "@" + c.address + " /1 VirtualNET\r\n";
    EXPECT_EQ(board.read(c.file), kHeading + ("3" + at) + ("5" + at) + ("7" + at));
    EXPECT_EQ(testing::directorynames(board.dir.path()),
              (std::set<std::string>{"bulletin.txt", "corvane.dat", "userfile.dat", c.file}));
  }
}

TEST(MultiMail, FewRecordsGiveTheHeadingOnly) {
  SKIP_WITHOUT_FAKE_CLOCK();
  for (const std::vector<TestUser>& users :
       {std::vector<TestUser>{},
        {{.seclevel = 100}},
        {{.seclevel = 100}, {.seclevel = 0}, {.seclevel = -5}}}) {
    SCOPED_TRACE(users.size());
    SmallBoard board;
    board.fakedate("2024-02-29");
    board.users(users);
    board.expectpage({"multimail 5 1234"}, {});
    EXPECT_EQ(board.read("mm1.5"), kHeading);
  }
}

// The file goes where bbspath says, next to the user file, and replaces an
// older one.
TEST(MultiMail, WritesIntoTheDataDirectoryAndReplacesTheOldList) {
  SKIP_WITHOUT_FAKE_CLOCK();
  SmallBoard board;
  board.fakedate("1999-12-31");
  ASSERT_EQ(mkdir(board.dir.file("data").c_str(), 0755), 0);
  board.write("data/userfile.dat", testing::userfile({{.seclevel = 1}, {.seclevel = 2}}));
  board.write("data/mm1.5", std::string(2000, 'x'));
  board.write("corvane.dat", std::string(SmallBoard::kBoardName) +
                                 "\r\ndata\\\r\nbulletin.txt\r\n\r\nmultimail 5 1234\r\n");
  testing::RunOptions options;
  options.cwd = board.dir.path();
  options.unsetenv = {"NO87", "CORVANE_DRIVE_C"};
  testing::fakeclock(options, "1999-12-31 12:00:00");
  testing::RunResult result = testing::runcorvane({}, options);
  EXPECT_EQ(result.status, 0) << result.out;
  EXPECT_EQ(board.read("data/mm1.5"), "All Users - Updated 12-31-1999\r\n2@1234 /1 VirtualNET\r\n");
}

// A list number whose text the file rules refuse stops the run before any
// file is written: 1.5 names mm1.1.5 and 0.5 names mm1..5.
TEST(MultiMail, ListNumberWithAPointIsABadFileName) {
  for (const char* command : {"multimail 1.5 1234", "multimail .5 1234", "multimail 2.25"}) {
    SCOPED_TRACE(command);
    SmallBoard board;
    board.users(sevenusers());
    testing::RunResult result = board.run({"blank", command, "blank"});
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(testing::reportsfailure(result.out, "Bad file name")) << result.out;
    // The page stops at the line before; no footer, no mail list.
    EXPECT_EQ(board.read("bulletin.txt"),
              testing::titleblock(SmallBoard::kBoardName) + testing::bodyline(""));
    EXPECT_EQ(testing::directorynames(board.dir.path()),
              (std::set<std::string>{"bulletin.txt", "corvane.dat", "userfile.dat"}));
  }
}

TEST(MultiMailArgument, SplitIntoListNumberAndAddress) {
  struct Case {
    std::string_view argument;
    float listnumber;
    std::string_view address;
  };
  const Case cases[] = {
      {"5 1234", 5, "1234"},
      {"5", 5, ""},
      {"", 0, ""},
      {" ", 0, ""},
      {"5  1234", 5, " 1234"},
      {" 5 1234", 0, " 1234"},
      {"  5 1234", 0, " 1234"},
      {"12 a b c ", 12, "a b c"},
      {"-3 x", -3, "x"},
      {"16777217 x", 16777216, "x"},  // stored as a single
  };
  for (const Case& c : cases) {
    MailListArgument split = splitmaillist(c.argument);
    EXPECT_EQ(split.listnumber, c.listnumber) << "[" << c.argument << "]";
    EXPECT_EQ(split.address, c.address) << "[" << c.argument << "]";
  }
  EXPECT_EQ(maillistname("C:\\VBBS\\", 5), "C:\\VBBS\\mm1.5");
  EXPECT_EQ(maillistname("", -3), "mm1.-3");
  EXPECT_EQ(maillistname("", 0.5f), "mm1..5");
  EXPECT_EQ(maillistname("", 1e7f), "mm1.1E+07");
}

}  // namespace
}  // namespace corvane
