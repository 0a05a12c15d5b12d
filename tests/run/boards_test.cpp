// corvane --board=FAMILY end to end: for each family, users written by hand
// from its layout (tests/support/boardfiles) give byte for byte the page,
// the mail list and the console lines that plain corvane gives for a
// userfile.dat holding the model records they stand for; the fields a family
// does not keep write no line and are told; --check agrees; the board's
// directory changes by the mail list alone.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "support/boardfiles.h"
#include "support/fakeclock.h"
#include "support/files.h"
#include "support/modelfile.h"
#include "support/process.h"
#include "support/treesnapshot.h"

// The cases name only the fields that matter to each; the rest keep their
// defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace corvane {
namespace {

using testing::BoardUser;
using testing::RunOptions;
using testing::RunResult;
using testing::TempDir;
using testing::Terminal;

// Numbers that a family can hold but a 32-bit field cannot are expected at these two ends:
// 3000000000 minutes become kMost, and a result below the range becomes kLeast.
constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
constexpr int32_t kLeast = std::numeric_limits<int32_t>::min();

using testing::Model;

// One user twice: as the family's file stores it, and as the record that plain corvane must be
// given to produce the same page. A model's values stand in the order name, state, birth month,
// birth day, level, minutes, video mode, credits.
struct Case {
  BoardUser user;
  Model model;
};

// The call inside is qualified with testing:: to reach the function that takes models and builds
// the bytes. Like usersof, this keeps the order of the cases, so both files list the same users in
// the same places.
std::string modelfile(const std::vector<Case>& cases) {
  std::vector<Model> models;
  for (const Case& each : cases) models.push_back(each.model);
  return testing::modelfile(models);
}

std::vector<BoardUser> usersof(const std::vector<Case>& cases) {
  std::vector<BoardUser> users;
  for (const Case& each : cases) users.push_back(each.user);
  return users;
}

// Each entry is a whole script line. To leave one out, script must be given exactly this text:
// "secsub 10" and not "secsub".
const std::vector<std::string> kCommands = {
    "numusers",     "secsub 10", "secsub 255",  "video",     "totalmin",
    "totalcredits", "bdaymonth", "bdaytoday 1", "statestat", "multimail 5 1234"};

// The header and the commands, CR LF, leaving out those named.
std::string script(const std::vector<std::string>& leftout) {
  std::string text = "Board Test BBS\r\ndata\\\r\nbulletin.txt\r\n(not used)\r\n";
  for (const std::string& command : kCommands)
    if (std::find(leftout.begin(), leftout.end(), command) == leftout.end())
      text += command + "\r\n";
  return text;
}

// A run on a fixed day, 29 February (every birthday rule meets it), when
// the clock can be faked.
RunResult runon(const std::string& directory, const std::vector<std::string>& args,
                std::vector<std::string> env = {}) {
  RunOptions options;
  options.cwd = directory;
  // This replaces the whole list, so it comes before fakeclock is handed the options.
  options.env = std::move(env);
  // Where the clock cannot be faked, the runs use the real day. The tests still hold, since they
  // compare runs with each other and not with a fixed date, but the 29 February rules may then go
  // untried.
  if (testing::clockcanbefaked()) testing::fakeclock(options, "2024-02-29 12:00:00");
  return testing::runcorvane(args, options);
}

// A family's board: its files under the names given (in another case than
// the family's own, to be found), the commands it cannot write.
struct Board {
  // The lists missing and fields go in pairs, as "video" with "videomode" for Mystic. The number
  // of fields is also the number of warnings expected, so a command added to one list needs its
  // field in the other.
  std::string family;
  std::vector<std::pair<std::string, std::string>> files;  // name under data/, bytes
  std::vector<std::string> missing;                        // the commands that write nothing
  std::vector<std::string> fields;                         // the fields they tell
};

using testing::familycodes;

// Two boards are set up side by side, one with a userfile.dat made from the models, one with the
// family's own files, and their output must be equal. It returns void because the ASSERT macros
// need that; a failed one leaves this function only.
void expectsameasvbbs(const Board& board, const std::vector<Case>& cases) {
  SCOPED_TRACE(board.family);
  TempDir vbbs("cvboard"), family("cvboard");
  testing::makedirectory(vbbs.file("data"));
  testing::makedirectory(family.file("data"));
  testing::writefile(vbbs.file("data/userfile.dat"), modelfile(cases));
  // The VBBS script omits the commands the family cannot serve, while the family's script keeps
  // them all. Equal pages then prove that those commands write nothing, not even an empty line.
  testing::writefile(vbbs.file("corvane.dat"), script(board.missing));
  testing::writefile(family.file("corvane.dat"), script({}));
  for (const auto& [name, bytes] : board.files) {
    std::string path = family.file("data/" + name);
    // This creates the directory above the file, one level only, which is enough for
    // User/USER.tab.
    if (name.find('/') != std::string::npos)
      testing::makedirectory(path.substr(0, path.rfind('/')));
    testing::writefile(path, bytes);
    ::chmod(path.c_str(), 0444);  // read, never written
  }
  // Taken after the files are written and made read-only, so the later comparison sees only what
  // the runs changed.
  const testing::TreeSnapshot before = testing::snapshottree(family.file("data"));

  // The plain run is told the family's colour codes, while the family's run gets no --codes and
  // must choose them by itself.
  RunResult plain = runon(vbbs.path(), {"--codes=" + familycodes(board.family)});
  RunResult read = runon(family.path(), {"--board=" + board.family});
  ASSERT_EQ(plain.status, 0) << plain.err;
  ASSERT_EQ(read.status, 0) << read.err;
  // The scripts differ in length, yet the console output must not: the skipped lines are told on
  // stderr alone.
  EXPECT_EQ(read.out, plain.out);
  EXPECT_EQ(testing::readfile(family.file("bulletin.txt")),
            testing::readfile(vbbs.file("bulletin.txt")));
  EXPECT_EQ(testing::readfile(family.file("data/mm1.5")),
            testing::readfile(vbbs.file("data/mm1.5")));

  // The fields not kept are told, each once, naming the family and the field.
  size_t told = 0;
  // Stepping one past each match keeps the same warning from being found again. Comparing the
  // total with the number of fields rules out both repeated warnings and unrelated ones.
  for (size_t at = 0; (at = read.err.find("warning:", at)) != std::string::npos; ++at) ++told;
  EXPECT_EQ(told, board.fields.size()) << read.err;
  for (const std::string& field : board.fields) {
    EXPECT_NE(read.err.find("a " + board.family + " board's"), std::string::npos) << read.err;
    EXPECT_NE(read.err.find("(" + field + "), so the line writes nothing"), std::string::npos)
        << read.err;
  }

  // Nothing in the board's directory changed but the mail list written.
  testing::TreeSnapshot after = testing::snapshottree(family.file("data"));
  // The erase does two jobs: its result proves that the mail list was created, and removing it
  // lets the rest be compared with the state before the run.
  EXPECT_TRUE(after.erase("mm1.5"));
  EXPECT_EQ(after, before);

  // The check reads the same records and tells the same fields.
  RunResult check = runon(family.path(), {"--check", "--board=" + board.family});
  // A single field not kept is enough to turn the check's status to 1, although the run itself
  // ended with 0.
  EXPECT_EQ(check.status, board.fields.empty() ? 0 : 1) << check.out;
  // Deleted and nameless users count as records too, so the number is that of all the cases. A
  // family's record 0, which belongs to no user, must not be added to it.
  EXPECT_NE(check.out.find("reads the user file's " + std::to_string(cases.size()) + " record"),
            std::string::npos)
      << check.out;
  EXPECT_NE(check.out.find("can be read (opened for reading only)"), std::string::npos)
      << check.out;
  for (const std::string& field : board.fields)
    EXPECT_NE(check.out.find("(" + field + "), so the line writes nothing"), std::string::npos);

  // The environment chooses the family as --board does.
  RunResult byenvironment = runon(family.path(), {"--check"}, {"CORVANE_BOARD=" + board.family});
  // No --board is given here. The two reports have to match in full, not just name the same
  // family.
  EXPECT_EQ(byenvironment.out, check.out);
}

Terminal ansi() { return {.ansi = true}; }
Terminal colour() { return {.ansi = true, .colour = true}; }

TEST(Boards, WwivIsReadAsTheModel) {
  // A time that is not a number must come out as 0 minutes and not upset the totals.
  const float nan = std::nanf("");
  // With the seconds flag the time is divided by 60 and rounded down: 3599.9 gives 59, and -61
  // gives -2 where cutting off the fraction would give -1; 1e20 stops at kMost. Deleted and
  // inactive users get level 0. Impossible dates, such as 30 February, 31 April or month 13, leave
  // no birthday. Colour counts only together with ANSI: both give video mode 2, ANSI alone 1,
  // colour alone 0. The 99 credits are expected as 0, since they are not read.
  std::vector<Case> cases = {
      {{.name = "SYSOP",
        .state = "VA",
        .birthyear = 1972,
        .birthmonth = 2,
        .birthday = 29,
        .level = 255,
        .minutes = 120,
        .terminal = colour(),
        .credits = 99},
       {"SYSOP", "VA", 2, 29, 255, 120, 2, 0}},
      {{.name = "DELETED GUY",
        .state = "tx",
        .birthyear = 1980,
        .birthmonth = 2,
        .birthday = 10,
        .level = 50,
        .deleted = true,
        .minutes = 3599.9,
        .seconds = true,
        .terminal = ansi()},
       {"DELETED GUY", "tx", 2, 10, 0, 59, 1, 0}},
      {{.name = "", .level = 10, .inactive = true, .minutes = nan, .seconds = true},
       {"", "", 0, 0, 0, 0, 0, 0}},
      {{.name = "COLOUR NO ANSI",
        .state = "CA",
        .birthyear = 1990,
        .birthmonth = 2,
        .birthday = 30,
        .level = 200,
        .minutes = 1e20,
        .seconds = true,
        .terminal = {.colour = true}},
       {"COLOUR NO ANSI", "CA", 0, 0, 200, kMost, 0, 0}},
      {{.name = "NEGATIVE",
        .state = "NY",
        .birthyear = 1970,
        .birthmonth = 13,
        .birthday = 5,
        .level = 20,
        .minutes = -61,
        .seconds = true,
        .terminal = colour()},
       {"NEGATIVE", "NY", 0, 0, 20, -2, 2, 0}},
      {{.name = "APRIL", .birthyear = 1999, .birthmonth = 4, .birthday = 31, .level = 0},
       {"APRIL", "", 0, 0, 0, 0, 0, 0}},
  };
  // The file is in capitals here, while the family's own name for it is user.lst.
  expectsameasvbbs(
      {"wwiv", {{"USER.LST", testing::wwivfile(usersof(cases))}}, {"totalcredits"}, {"credits"}},
      cases);
}

TEST(Boards, SynchronetIsReadAsTheModel) {
  // Numbers kept as text are held to their range: 99999999999 credits give kMost, level 99999
  // gives 32767, and "-5" stays -5. A birth date needs eight digits that form a real day, so
  // "02/29/72", "2024022" and "19720230" give none. The state is taken from two letters ending the
  // location, after a comma or a space: "Ft. Worth tx" gives tx, while "Rome, Italy" and "Paris,
  // 75" give nothing. The long alias is cut after its first 40 bytes.
  std::vector<Case> cases = {
      {{.name = "Sysop",
        .location = "Winchester, VA",
        .birthyear = 1972,
        .birthmonth = 2,
        .birthday = 29,
        .level = 90,
        .minutes = 120,
        .terminal = colour(),
        .credits = 1000},
       {"Sysop", "VA", 2, 29, 90, 120, 2, 1000}},
      {{.name = "Deleted",
        .location = "Winchester,VA",
        .level = 50,
        .deleted = true,
        .minutestext = "3000000000",
        .terminal = {.ansi = true, .rip = true},
        .creditstext = "99999999999"},
       {"Deleted", "VA", 0, 0, 0, kMost, 3, kMost}},
      {{.name = "",
        .location = "Ft. Worth tx",
        .birthtext = "02/29/72",
        .level = 10,
        .inactive = true,
        .minutes = 7,
        .terminal = ansi()},
       {"", "tx", 0, 0, 0, 7, 1, 0}},
      {{.name = "An alias that runs well past forty bytes of the model",
        .location = "Salt Lake City",
        .birthtext = "19720230",
        .level = 99999,
        .terminal = {.colour = true}},
       {"An alias that runs well past forty bytes", "", 0, 0, 32767, 0, 0, 0}},
      {{.name = "Rome",
        .location = "Rome, Italy",
        .birthyear = 1999,
        .birthmonth = 12,
        .birthday = 31,
        .level = 20,
        .creditstext = "-5"},
       {"Rome", "", 12, 31, 20, 0, 0, -5}},
      {{.name = "Paris", .location = "Paris, 75", .birthtext = "2024022", .level = 255},
       {"Paris", "", 0, 0, 255, 0, 0, 0}},
  };
  // Both the directory and the file differ in case from user/user.tab, so each step of the path
  // has to be matched without regard to case.
  expectsameasvbbs(
      {"synchronet", {{"User/USER.tab", testing::synchronetfile(usersof(cases))}}, {}, {}}, cases);
}

// RemoteAccess with ProBoard's file and without it: the state falls back to
// the location, and the minutes are not kept.
std::vector<Case> remoteaccesscases(bool proboard) {
  // Picks the state expected with ProBoard's file or without it. Entries that give a plain string
  // expect the same state both ways.
  auto state = [&](const char* withfile, const char* without) {
    return proboard ? withfile : without;
  };
  auto minutes = [&](int32_t value) { return proboard ? value : 0; };
  // "  tx " loses its spaces and "ont" is accepted, but "USA1" and "Virginia" are not, so those
  // users fall back to the location: "Ft. Worth tx" gives tx, "Rome, Italy" nothing. "02-03-671"
  // still gives 3 February in spite of its extra digit, while "2-29-00" is refused for its
  // one-digit month. ANSI alone gives video mode 2 here, unlike in the other families, and so does
  // Avatar. Level 40000 stops at 32767, and 4294967295 minutes at kMost.
  return {
      {{.name = "Jeff Sysop",
        .padding = "xyz",
        .location = "Winchester, VA",
        .state = "VA",
        .birthtext = "02-03-671",
        .level = 10,
        .minutes = 3,
        .terminal = ansi()},
       {"Jeff Sysop", "VA", 2, 3, 10, minutes(3), 2, 0}},
      {{.name = "Deleted",
        .location = "Salt Lake City",
        .state = "  tx ",
        .birthyear = 2000,
        .birthmonth = 2,
        .birthday = 29,
        .level = 100,
        .deleted = true,
        .minutes = 5,
        .terminal = {.avatar = true},
        .credits = 500},
       {"Deleted", state("tx", ""), 2, 29, 0, minutes(5), 2, 0}},
      {{.name = "",
        .location = "Ft. Worth tx",
        .state = "USA1",
        .birthtext = "2-29-00",
        .level = 40000,
        .minutes = 4294967295.0},
       {"", "tx", 0, 0, 32767, minutes(kMost), 0, 0}},
      {{.name = "Blah",
        .location = "Rome, Italy",
        .state = "Virginia",
        .birthtext = "13-01-99",
        .level = 20,
        .terminal = {.ansi = true, .avatar = true}},
       {"Blah", "", 0, 0, 20, 0, 2, 0}},
      {{.name = "Ontario", .state = "ont", .birthtext = "02-30-99", .level = 255},
       {"Ontario", state("ont", ""), 0, 0, 255, 0, 0, 0}},
  };
}

TEST(Boards, RemoteAccessWithProBoardsFileIsReadAsTheModel) {
  std::vector<Case> cases = remoteaccesscases(true);
  // Both files are made from this one list, so a user's record stands at the same place in each.
  std::vector<BoardUser> users = usersof(cases);
  expectsameasvbbs({"remoteaccess",
                    {{"users.bbs", testing::remoteaccessfile(users)},
                     {"UsersPB.bbs", testing::proboardfile(users)}},
                    {"totalcredits"},
                    {"credits"}},
                   cases);
}

TEST(Boards, RemoteAccessAloneKeepsNoMinutes) {
  // The same users as in the test before, but with the models changed: the minutes are 0 and a
  // state comes from the location alone.
  std::vector<Case> cases = remoteaccesscases(false);
  expectsameasvbbs({"remoteaccess",
                    {{"USERS.BBS", testing::remoteaccessfile(usersof(cases))}},
                    {"totalmin", "totalcredits"},
                    {"timeonline", "credits"}},
                   cases);
}

TEST(Boards, RenegadeIsReadAsTheModel) {
  // Credits are the credit less the debit, held to 32 bits: 10 less 3 gives 7, kLeast less 1 stays
  // kLeast, and kMost less -1 stays kMost. A deleted user drops to level 0, but one locked out
  // keeps his 30. Avatar alone gives video mode 2, yet with ANSI it gives 1, and VT100 also gives
  // 1. The four raw birth numbers must all end as no birthday. The minutes may be negative: -5 is
  // passed on as it is.
  std::vector<Case> cases = {
      {{.name = "RENEGADE SYSOP",
        .location = "Renegade BBS",
        .rawbirth = true,
        .birthnumber = 1,
        .level = 255,
        .minutes = 8,
        .terminal = colour(),
        .credits = 10,
        .debit = 3},
       {"RENEGADE SYSOP", "", 0, 0, 255, 8, 2, 7}},
      {{.name = "Deleted",
        .padding = "junk",
        .location = "Winchester, VA",
        .birthyear = 1972,
        .birthmonth = 2,
        .birthday = 29,
        .level = 50,
        .deleted = true,
        .minutes = -5,
        .terminal = {.ansi = true, .rip = true}},
       {"Deleted", "VA", 2, 29, 0, -5, 3, 0}},
      {{.name = "Locked",
        .location = "Ft. Worth tx",
        .birthyear = 1955,
        .birthmonth = 2,
        .birthday = 28,
        .level = 30,
        .lockedout = true,
        .terminal = ansi(),
        .credits = kLeast,
        .debit = 1},
       {"Locked", "tx", 2, 28, 30, 0, 1, kLeast}},
      {{.name = "Avatar",
        .rawbirth = true,
        .birthnumber = -2145916799,
        .level = 10,
        .terminal = {.avatar = true},
        .credits = kMost,
        .debit = -1},
       {"Avatar", "", 0, 0, 10, 0, 2, kMost}},
      {{.name = "VT",
        .location = "Rome, Italy",
        .rawbirth = true,
        .birthnumber = -1869054590,
        .level = 10,
        .terminal = {.vt100 = true}},
       {"VT", "", 0, 0, 10, 0, 1, 0}},
      {{.name = "Avatar ANSI",
        .location = "Winchester,VA",
        .level = 10,
        .terminal = {.ansi = true, .avatar = true}},
       {"Avatar ANSI", "VA", 0, 0, 10, 0, 1, 0}},
      {{.name = "", .rawbirth = true, .birthnumber = 0, .level = 0}, {"", "", 0, 0, 0, 0, 0, 0}},
  };
  expectsameasvbbs({"renegade", {{"users.DAT", testing::renegadefile(usersof(cases))}}, {}, {}},
                   cases);
}

TEST(Boards, MysticIsReadAsTheModel) {
  // The padding, such as "wn" after "sysop", must not show up in the name. Level -3 passes
  // unchanged, and a locked user keeps his level while a deleted one gets 0. A birth date in 1900
  // is still valid, but the raw number -5 gives none.
  std::vector<Case> cases = {
      {{.name = "sysop",
        .padding = "wn",
        .location = "Winchester, VA",
        .birthyear = 2025,
        .birthmonth = 5,
        .birthday = 17,
        .level = 255},
       {"sysop", "VA", 5, 17, 255, 0, 0, 0}},
      {{.name = "dumi",
        .padding = "own",
        .location = "Winchester,VA",
        .birthyear = 1972,
        .birthmonth = 2,
        .birthday = 29,
        .level = 20,
        .deleted = true},
       {"dumi", "VA", 2, 29, 0, 0, 0, 0}},
      {{.name = "locked", .location = "Ft. Worth tx", .level = 10, .lockedout = true},
       {"locked", "tx", 0, 0, 10, 0, 0, 0}},
      {{.name = "negative",
        .location = "Paris, 75",
        .rawbirth = true,
        .birthnumber = -5,
        .level = -3},
       {"negative", "", 0, 0, -3, 0, 0, 0}},
      {{.name = "old", .birthyear = 1900, .birthmonth = 2, .birthday = 15, .level = 10},
       {"old", "", 2, 15, 10, 0, 0, 0}},
      {{.name = "", .level = 0}, {"", "", 0, 0, 0, 0, 0, 0}},
  };
  // Mystic leaves out the most of the families tested: three commands write nothing, so three
  // warnings are expected.
  expectsameasvbbs({"mystic",
                    {{"USERS.dat", testing::mysticfile(usersof(cases))}},
                    {"video", "totalmin", "totalcredits"},
                    {"videomode", "timeonline", "credits"}},
                   cases);
}

}  // namespace
}  // namespace corvane
