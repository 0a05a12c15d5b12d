// The user files that real boards wrote (../shared/realdata, never part of
// the project), each copied under its family's name and read with --board:
// the page's figures, and nothing personal, are asserted.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/process.h"

namespace corvane {
namespace {

using testing::RunOptions;
using testing::RunResult;
using testing::TempDir;

// Runs the program on copies of user files kept outside the source tree, then checks the page, the
// mail list and the standard error it leaves. Each test passes one RealBoard to expectfigures,
// which does the copying, the run and the comparisons in a fresh directory, so the tests share no
// state.
std::string realdata() { return std::string(CORVANE_SOURCE_DIR) + "/../shared/realdata"; }

// The first four lines are the header, the rest one command each. The data path in line two must
// agree with the directory expectfigures creates, and bulletin.txt with the page it reads back.
constexpr char kScript[] =
    "Real Board\r\ndata\\\r\nbulletin.txt\r\n(not used)\r\nnumusers\r\nsecsub 20\r\nvideo\r\n"
    "totalmin\r\ntotalcredits\r\nstatestat\r\nmultimail 5 1234\r\n";

struct RealBoard {
  std::string family;
  // The second name decides what the program finds, so its case can differ from the source's: one
  // test stores USERS.BBS as users.bbs.
  std::vector<std::pair<std::string, std::string>> files;  // realdata path, name under data/
  std::vector<std::string> lines;  // what the page says, each a body line's text
  int maillines;                   // users from record 2 above level 0
  // Fields for which the run must report that a command writes nothing; an empty list means
  // standard error must be empty.
  std::vector<std::string> notkept;
};

// The body line's text between its frame's colour codes.
bool haspageline(const std::string& page, const std::string& text) {
  // Anchoring on the frame's left edge means the text must begin the body line. What follows it is
  // not compared, so an expected text may be just the start of a line.
  return page.find("\x03O\xBA " + text) != std::string::npos;
}

// The skip and the fatal assertion below return from this function only, so it must return void
// and a caller should have nothing left to do after it.
void expectfigures(const RealBoard& board) {
  SCOPED_TRACE(board.family);
  // Looks for every source before anything is created, so a single absent file skips the whole
  // test instead of failing it halfway.
  for (const auto& [from, name] : board.files)
    if (!std::filesystem::exists(realdata() + "/" + from))
      GTEST_SKIP() << realdata() << "/" << from
                   << " is absent: the real boards' files are not part of the project";
  TempDir dir("cvreal");
  testing::makedirectory(dir.file("data"));
  testing::writefile(dir.file("corvane.dat"), kScript);
  for (const auto& [from, name] : board.files)
    testing::writefile(dir.file("data/" + name), testing::readfile(realdata() + "/" + from));
  RunOptions options;
  options.cwd = dir.path();
  // The page in VBBS's codes, which the lines are written in.
  RunResult result = testing::runcorvane({"--board=" + board.family, "--codes=vbbs"}, options);
  ASSERT_EQ(result.status, 0);  // the output holds a user's name: not shown
  const std::string page = testing::readfile(dir.file("bulletin.txt"));
  // The line goes into the failure message, but the page does not, as it may hold personal data.
  for (const std::string& line : board.lines) EXPECT_TRUE(haspageline(page, line)) << line;
  const std::string list = testing::readfile(dir.file("data/mm1.5"));
  // The list has one line more than its users: 6 users need 7 line ends, and a board with none
  // still needs 1.
  EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), board.maillines + 1);
  for (const std::string& field : board.notkept)
    EXPECT_NE(result.err.find("(" + field + "), so the line writes nothing"), std::string::npos);
  // Together with the search above, this makes any further message a failure: three fields not
  // kept allow exactly three lines. The cast matches the signed type std::count returns.
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'),
            static_cast<long>(board.notkept.size()));
}

constexpr char kProBoard[] = "ra2-proboard/k5jat__ProBoard-2.16__BBS_MSGBASE_";

// With both files present the online time is known, 24 minutes in all, and only the credits are
// reported as not kept.
TEST(RealBoards, ProBoardsRemoteAccessRecordsWithUsersPb) {
  expectfigures({"remoteaccess",
                 {{std::string(kProBoard) + "USERS.BBS", "USERS.BBS"},
                  {std::string(kProBoard) + "USERSPB.BBS", "USERSPB.BBS"}},
                 {"\x03TThere are\x03S 7 \x03Tusers on this BBS",
                  "\x03TThere aren't any subscribers to this BBS!!",
                  "\x03S 7 \x03Tuser(s) use Enhanced ANSI on this BBS",
                  "\x03TThe total time online for all users is\x03S 24 \x03Tminute(s)",
                  "\x03TPeople from only \x03S1 \x03Tstate call this BBS."},
                 6,
                 {"credits"}});
}

// The same user file without its companion: still 7 users, but the state count is 2 instead of 1,
// and timeonline joins the fields not kept.
TEST(RealBoards, ProBoardsRemoteAccessRecordsAlone) {
  expectfigures({"remoteaccess",
                 {{std::string(kProBoard) + "USERS.BBS", "users.bbs"}},
                 {"\x03TThere are\x03S 7 \x03Tusers on this BBS",
                  "\x03S 7 \x03Tuser(s) use Enhanced ANSI on this BBS",
                  "\x03TPeople from\x03S 2 \x03Tstates call this BBS."},
                 6,
                 {"timeonline", "credits"}});
}

// No field is reported here, so the 0 credits are a real total and not a missing one. The single
// user leaves no one from record 2 on, hence 0 mail lines.
TEST(RealBoards, RenegadesTemplateAndOneUser) {
  expectfigures({"renegade",
                 {{"renegade/leewoodridge__RenegadeBBS__RENEGADE_DATA_USERS.DAT", "USERS.DAT"}},
                 {"\x03TThere is only \x03S ONE \x03Tuser on this BBS!!!!!!!!!!!!",
                  "\x03TThere is \x03S1 \x03Tsubscriber to this BBS.",
                  "\x03S 1 \x03Tuser(s) use Enhanced ANSI on this BBS",
                  "\x03TThe total time online for all users is\x03S 8 \x03Tminute(s)",
                  "\x03TThe total amount of credits for all users is\x03S 0\x03T",
                  "\x03TPeople from only \x03S1 \x03Tstate call this BBS."},
                 0,
                 {}});
}

// Three users give 2 mail lines, since record 1 is not counted. Video, time and credits have no
// expected page line because their commands write nothing.
TEST(RealBoards, MysticOfThreeUsers) {
  expectfigures({"mystic",
                 {{"mystic/N0TM3-1__eclipse-bbs__data_users.dat", "users.dat"}},
                 {"\x03TThere are\x03S 3 \x03Tusers on this BBS",
                  "\x03TThere are\x03S 2 \x03Tsubscribers to this BBS.",
                  "\x03TPeople from only \x03S1 \x03Tstate call this BBS."},
                 2,
                 {"videomode", "timeonline", "credits"}});
}

// Covers the singular wording for Mystic, with the same three fields reported as for the larger
// file.
TEST(RealBoards, MysticOfOneUser) {
  expectfigures({"mystic",
                 {{"mystic/deadbeatz__mystic_a45__mystic_a45_data_users.dat", "users.dat"}},
                 {"\x03TThere is only \x03S ONE \x03Tuser on this BBS!!!!!!!!!!!!",
                  "\x03TPeople from only \x03S1 \x03Tstate call this BBS."},
                 0,
                 {"videomode", "timeonline", "credits"}});
}

}  // namespace
}  // namespace corvane
