// The state census: codes made from state fields, the sentence in each case
// through the executable, the scratch file taken over, written a record per
// new code and deleted, and the cost of one read per user.
#include "users/statecensus.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "io/channel_numbers.h"
#include "io/closing.h"
#include "io/textfile.h"
#include "support/faults.h"
#include "support/iotest.h"
#include "users/smallboard.h"
#include "users/userfile.h"

namespace corvane {
namespace {

using namespace std::string_view_literals;
using testing::Call;
using testing::SmallBoard;
using testing::TestUser;

TestUser from(std::string_view state) {
  TestUser user;
  user.state = std::string(state);
  return user;
}

TEST(StateCode, LettersOfTheFieldUpToItsTrimmedLength) {
  struct Case {
    std::string_view field;
    std::string_view code;
  };
  const Case cases[] = {
      {"NY "sv, "NY"},  {"NY\0"sv, "NY"},   {"ny\0"sv, "ny"},
      {"NYC"sv, "NY"},  {" NY"sv, "N"},  // length 2 once trimmed: positions 1-2 are blank and N
      {"  Y"sv, ""},                     // length 1: position 1 is a blank
      {"\tNY"sv, "NY"},                  // a tab is not trimmed: length 3, the tab is no letter
      {"N Y"sv, "NY"},                   // the blank between is not a letter
      {"123"sv, ""},    {"   "sv, ""},      {"\0\0\0"sv, ""},
      {"[`]"sv, "[`"},  // 5B to 60 hex lie between Z and a
      {"@{z"sv, "z"},   // 40 and 7B hex lie outside
      {"A\0B"sv, "AB"}, {"\xC1Zq"sv, "Zq"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(statecode(c.field), c.code)
        << "field " << ::testing::PrintToString(std::string(c.field));
  }
}

TEST(StateStat, SentenceForEachCount) {
  const std::string nobody = "^CTNobody calls this BBS!!!!!!!!!!!!!!!!!!!!!!!!!!!!";
  const std::string one = "^CTPeople from only ^CS1 ^CTstate call this BBS.";
  struct Case {
    const char* what;
    std::vector<TestUser> users;
    std::string text;
  };
  TestUser unused = from("VT ");
  unused.seclevel = 0;
  const Case cases[] = {
      {"empty user file", {}, nobody},
      {"NY, ny and NY with a blank",
       {from("NY\0"sv), from("ny\0"sv), from("NY ")},
       "^CTPeople from^CS 2 ^CTstates call this BBS."},
      {"blank-N-Y is N, as is N", {from(" NY"), from("N  ")}, one},
      {"three digits are the empty code", {from("123"), from("456"), from("   ")}, one},
      {"the empty code counts like any other",
       {from("123"), from("ME ")},
       "^CTPeople from^CS 2 ^CTstates call this BBS."},
      {"every record, level 0 too",
       {from("ME "), unused, from("NH "), from("ME ")},
       "^CTPeople from^CS 3 ^CTstates call this BBS."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmallBoard board;
    board.users(c.users);
    board.expectpage({"statestat", "STATESTAT"}, {c.text, c.text});
    EXPECT_FALSE(board.exists("bbsdata.tmp"));
  }
}

// An old scratch file with other content is taken over and then deleted;
// its records beyond the codes written are never looked at.
TEST(StateStat, StaleScratchFileChangesNothingAndGoes) {
  SmallBoard board;
  board.users({from("ME "), from("NH "), from("ME ")});
  board.write("bbsdata.tmp", "NHMEVTNY" + std::string(3000, 'Q'));
  board.expectpage({"statestat"}, {"^CTPeople from^CS 2 ^CTstates call this BBS."});
  EXPECT_FALSE(board.exists("bbsdata.tmp"));
  // Its name in another case is the same file on this host.
  board.write("BBSDATA.TMP", "ME");
  board.expectpage({"statestat"}, {"^CTPeople from^CS 2 ^CTstates call this BBS."});
  EXPECT_FALSE(board.exists("BBSDATA.TMP"));
}

// The scratch file cannot be deleted (the run's user may write the file but
// not its directory): the run stops there and leaves the file behind, its
// first records holding the codes in the order found, blank-padded, and the
// old records after them untouched.
TEST(StateStat, FailureLeavesTheScratchFileAsWritten) {
  if (!testing::commandworks("setpriv --reuid=65534 --regid=65534 --clear-groups true"))
    GTEST_SKIP() << "setpriv cannot run a child as another user here";
  SmallBoard board;
  board.users({from("ME "), from("N  "), from("ME "), from("123"), from("NY ")});
  board.write("bbsdata.tmp", std::string(12, 'Q'));
  board.write("corvane.dat",
              std::string(SmallBoard::kBoardName) + "\r\n\r\nbulletin.txt\r\n\r\nstatestat\r\n");
  board.write("bulletin.txt", "");
  for (const char* name : {"bbsdata.tmp", "userfile.dat", "bulletin.txt", "corvane.dat"})
    ASSERT_EQ(chmod(board.dir.file(name).c_str(), 0666), 0);
  ASSERT_EQ(chmod(board.dir.path().c_str(), 0755), 0);

  testing::RunOptions options;
  options.cwd = board.dir.path();
  options.unsetenv = {"NO87", "CORVANE_DRIVE_C"};
  options.wrapper = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  testing::RunResult result = testing::runcorvane({}, options);
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(testing::reportsfailure(result.out, "Path/File access error")) << result.out;
  EXPECT_EQ(board.read("bbsdata.tmp"), "MEN   NYQQQQ");
  // The sentence was never written: the page stops after the title block.
  EXPECT_EQ(board.read("bulletin.txt"), testing::titleblock(SmallBoard::kBoardName));
}

// In process: the census reads each user record once and the scratch file
// never, and writes one scratch record per new code, for every one of the
// 3,423 codes there can be.
class StateStatCost : public testing::IoTest {};

TEST_F(StateStatCost, OneReadPerUserOneWritePerCode) {
  std::vector<std::string> codes = {""};
  for (int first = 65; first <= 122; ++first) {
    codes.push_back(std::string(1, static_cast<char>(first)));
    for (int second = 65; second <= 122; ++second)
      codes.push_back({static_cast<char>(first), static_cast<char>(second)});
  }
  ASSERT_EQ(codes.size(), 3423u);
  std::vector<TestUser> users;
  for (int round = 0; round < 2; ++round) {
    for (const std::string& code : codes) users.push_back(from(code.empty() ? "999" : code));
  }
  testing::writefile(host("userfile.dat"), testing::userfile(users));
  openuserfile(seam(), "");
  openoutput(seam(), kBulletinChannel, "bulletin.txt");

  testing::CallCounter calls(seam());
  keyword::statestat(seam());
  EXPECT_EQ(calls.count(Call::read), 2 * 3423);
  EXPECT_EQ(calls.count(Call::write), 3423);
  closefile(kBulletinChannel);
  EXPECT_EQ(testing::readfile(host("bulletin.txt")),
            testing::bodyline(testing::coded("^CTPeople from^CS 3423 ^CTstates call this BBS.")));
  EXPECT_FALSE(testing::fileexists(host("bbsdata.tmp")));
}

// With no users the scratch file is still made and deleted.
TEST_F(StateStatCost, EmptyUserFileStillMakesAndDeletesTheScratchFile) {
  openuserfile(seam(), "");
  openoutput(seam(), kBulletinChannel, "bulletin.txt");
  testing::CallCounter calls(seam());
  keyword::statestat(seam());
  EXPECT_EQ(calls.count(Call::read), 0);
  EXPECT_EQ(calls.count(Call::write), 0);
  EXPECT_EQ(calls.count(Call::unlink), 1);
  closefile(kBulletinChannel);
  const std::string nobody = "^CTNobody calls this BBS!!!!!!!!!!!!!!!!!!!!!!!!!!!!";
  EXPECT_EQ(testing::readfile(host("bulletin.txt")), testing::bodyline(testing::coded(nobody)));
  EXPECT_FALSE(testing::fileexists(host("bbsdata.tmp")));
}

}  // namespace
}  // namespace corvane
