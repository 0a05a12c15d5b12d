// What goes wrong between a script and a board family's files: a part
// record left over, the family's file missing, an unknown family, --strict
// and a field not kept, and the other way round, a VBBS run pointed at
// another family's board (its file beside a missing userfile.dat, or under
// that name).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/boardfiles.h"
#include "support/files.h"
#include "support/process.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace corvane {
namespace {

using testing::BoardUser;
using testing::RunOptions;
using testing::RunResult;
using testing::TempDir;

constexpr char kScript[] =
    "Board Test BBS\r\ndata\\\r\nbulletin.txt\r\n(not used)\r\nnumusers\r\ntotalmin\r\n";

// The tests below depend on there being exactly two users: the page must count 2, and the part
// record test works out its file size from two records.
std::vector<BoardUser> twousers() {
  return {{.name = "One", .location = "Winchester, VA", .level = 10},
          {.name = "Two", .location = "Ft. Worth tx", .level = 20}};
}

// GoogleTest builds a new fixture for each test, so no test sees another's files. Within one test
// the directory lives on, so a loop over several boards has to clear data/ itself when a file left
// by one case would change the next.
class BoardMistakes : public ::testing::Test {
 protected:
  BoardMistakes() {
    testing::makedirectory(dir_.file("data"));
    testing::writefile(dir_.file("corvane.dat"), kScript);
  }
  // The name may hold a slash, as in user/user.tab, but put makes no directory: the caller creates
  // data/user first.
  void put(const std::string& name, const std::string& bytes) {
    testing::writefile(dir_.file("data/" + name), bytes);
  }
  RunResult run(const std::vector<std::string>& args) {
    RunOptions options;
    options.cwd = dir_.path();
    return testing::runcorvane(args, options);
  }
  // This has a page to read only after a run that got as far as writing one; tests of refused runs
  // ask hasfile instead.
  std::string bulletin() { return testing::readfile(dir_.file("bulletin.txt")); }
  bool hasfile(const std::string& name) { return testing::fileexists(dir_.file(name)); }

  // As a member it is constructed before the constructor's body runs, so the body can already
  // write into it.
  TempDir dir_{"cvboard"};
};

// The part record costs a line on stderr but not the run: the status stays 0 and the two whole
// records are counted.
TEST_F(BoardMistakes, APartRecordIsNotReadAndIsTold) {
  put("users.dat", testing::mysticfile(twousers()) + std::string(100, 'x'));
  RunResult result = run({"--board=mystic", "--codes=vbbs"});
  ASSERT_EQ(result.status, 0) << result.err;
  // S and T are not hexadecimal digits, so each \x03 escape ends before them and the page is
  // searched for byte 3 followed by the letter.
  EXPECT_NE(bulletin().find("There are\x03S 2 \x03Tusers"), std::string::npos);
  // Two records of 1536 bytes make 3072, and the 100 bytes of 'x' added above bring the file to
  // 3172.
  EXPECT_NE(result.err.find("is 3172 bytes, not a whole number of 1536-byte records: after 2 "
                            "records, 100 bytes are left over and not read"),
            std::string::npos)
      << result.err;
}

TEST_F(BoardMistakes, RecordZeroAloneIsNoUser) {
  // With no users the file is record 0 alone, 562 bytes. Ten zero bytes more give 572, which is
  // more than record 0 but still short of a first user's record at 1124.
  put("USERS.DAT", testing::renegadefile({}) + std::string(10, '\0'));
  RunResult result = run({"--board=renegade", "--codes=vbbs"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_NE(bulletin().find("There are\x03S 0 \x03Tusers"), std::string::npos);
  EXPECT_NE(result.err.find("572 bytes, less than two records of 562 bytes"), std::string::npos)
      << result.err;
}

// Record 0 alone, exactly: no user, told as an empty VBBS file is, and the
// greeting names the zero bytes a userfile.dat gives past its end.
TEST_F(BoardMistakes, ExactlyRecordZeroIsToldAndGreetsAsAnEmptyUserFile) {
  // One text serves both families, since each starts its file with a record that belongs to no
  // user.
  const std::string told =
      "holds only its record 0, which is no user's, so the page counts no users";
  const std::pair<std::string, std::string> boards[] = {{"renegade", testing::renegadefile({})},
                                                        {"wwiv", testing::wwivfile({})}};
  for (const auto& [family, bytes] : boards) {
    SCOPED_TRACE(family);
    // Without this the first family's users.dat would still lie beside the second one's user.lst,
    // and the run could speak of both.
    testing::removetree(dir_.file("data"));
    testing::makedirectory(dir_.file("data"));
    put(family == "wwiv" ? "user.lst" : "users.dat", bytes);
    RunResult result = run({"--board=" + family});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.err.find(told), std::string::npos) << result.err;
    // The 40 zero bytes are built with a count because a string literal would end at its first
    // zero when turned into a std::string. The search goes by length, so zeros inside the output
    // do not stop it.
    EXPECT_NE(result.out.find("written to disk, " + std::string(40, '\0') + "...."),
              std::string::npos);
    // The same finding leaves a run at status 0 but gives the check status 1, and the check
    // reports it on stdout where the run uses stderr.
    RunResult check = run({"--check", "--board=" + family});
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.out.find(told), std::string::npos) << check.out;
  }
}

TEST_F(BoardMistakes, AMissingFamilyFileStopsTheRunAndCreatesNothing) {
  RunResult result = run({"--board=wwiv"});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.out.find("File not found"), std::string::npos) << result.out;
  // An empty set means that not even an empty user.lst was made. This differs from plain corvane,
  // whose check says that a missing userfile.dat is created empty.
  EXPECT_EQ(testing::directorynames(dir_.file("data")), std::set<std::string>{});
  EXPECT_FALSE(hasfile("bulletin.txt"));
}

TEST_F(BoardMistakes, AnUnknownFamilyIsAUsageError) {
  RunResult given = run({"--board=pcboard"});
  EXPECT_EQ(given.status, 2);
  EXPECT_NE(given.err.find("--board names no board family 'pcboard'"), std::string::npos)
      << given.err;
  // The second half goes through the environment, which run cannot set. "Mystic" differs from the
  // accepted "mystic" only in its capital, so the test also holds that family names are matched by
  // case, and that the message names the variable and not the option.
  RunOptions options;
  options.cwd = dir_.path();
  options.env = {"CORVANE_BOARD=Mystic"};
  RunResult environment = testing::runcorvane({}, options);
  EXPECT_EQ(environment.status, 2);
  EXPECT_NE(environment.err.find("CORVANE_BOARD names no board family 'Mystic'"), std::string::npos)
      << environment.err;
  // Had the bad name been ignored, a plain run would have followed and created this file.
  EXPECT_FALSE(hasfile("data/userfile.dat"));
}

TEST_F(BoardMistakes, StrictRefusesAFieldNotKept) {
  put("users.dat", testing::mysticfile(twousers()));
  // The same script on the same two users ends with status 0 when --strict is not given, as the
  // part record test shows. Here the line for totalmin becomes a refusal, and no page is left
  // behind.
  RunResult result = run({"--strict", "--board=mystic"});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("totalmin: a mystic board's users.dat keeps no minutes online "
                            "(timeonline), so the line writes nothing"),
            std::string::npos)
      << result.err;
  EXPECT_FALSE(hasfile("bulletin.txt"));
}

// A VBBS run whose data directory is another family's: the file is named
// with the option that reads it, Mystic's and Renegade's one name told
// apart by their records.
TEST_F(BoardMistakes, AnotherFamilysFileBesideAMissingUserFileIsNamed) {
  // The file is a path under data/, spelled as it lies on disk, since the message must repeat that
  // spelling.
  struct Board {
    std::string file;
    std::string bytes;
    std::string family;
  };
  const std::vector<BoardUser> users = twousers();
  // The first two entries differ in name only by case, so only their bytes can lead to the right
  // family.
  const Board boards[] = {
      {"USERS.DAT", testing::mysticfile(users), "mystic"},
      {"users.dat", testing::renegadefile(users), "renegade"},
      {"User.Lst", testing::wwivfile(users), "wwiv"},
      {"Users.Bbs", testing::remoteaccessfile(users), "remoteaccess"},
      {"user/user.tab", testing::synchronetfile(users), "synchronet"},
  };
  for (const Board& board : boards) {
    SCOPED_TRACE(board.family);
    testing::removetree(dir_.file("data"));
    testing::makedirectory(dir_.file("data"));
    // Synchronet's file lies one directory deeper, and put would not create that directory.
    if (board.file.find('/') != std::string::npos) testing::makedirectory(dir_.file("data/user"));
    put(board.file, board.bytes);
    RunResult result = run({"--check"});
    EXPECT_EQ(result.status, 1);
    // The newline at the end of the expected text matters: it proves that the line stops after one
    // --board suggestion, so no second family is named for the same file.
    EXPECT_NE(result.out.find("is missing, so it is created empty and the page counts no users; "
                              "the directory holds a " +
                              board.family + " board's " + dir_.file("data/" + board.file) +
                              ": run with --board=" + board.family + "\n"),
              std::string::npos)
        << result.out;
  }
}

// Another family's file under the name userfile.dat, told by its signs.
TEST_F(BoardMistakes, AnotherFamilysFileNamedUserfileDatIsTold) {
  // The sign is the part of the message that tells by what evidence the file was recognised. It is
  // checked apart from the family so that a right guess for a wrong reason still fails.
  struct Board {
    std::string bytes;
    std::string family;
    std::string sign;
  };
  const std::vector<BoardUser> users = twousers();
  const Board boards[] = {
      {testing::wwivfile(users), "wwiv", "WWIV's unused record 0"},
      {testing::renegadefile(users), "renegade", "Renegade's new users' template"},
      {testing::remoteaccessfile(users), "remoteaccess", "USERSIDX.BBS beside it"},
      {testing::mysticfile(users), "mystic", "Mystic 1.12's password record"},
      {testing::synchronetfile(users), "synchronet", "lines are numbered from 1"},
  };
  for (const Board& board : boards) {
    SCOPED_TRACE(board.family);
    testing::removetree(dir_.file("data"));
    testing::makedirectory(dir_.file("data"));
    put("userfile.dat", board.bytes);
    // RemoteAccess is the one family here recognised by a second file and not by the user file's
    // own bytes, so its index has to be written too.
    if (board.family == "remoteaccess") put("USERSIDX.BBS", testing::usersindexfile(users));
    RunResult result = run({"--check"});
    EXPECT_EQ(result.status, 1);
    const std::string told = "is a " + board.family + " board's ";
    EXPECT_NE(result.out.find(told), std::string::npos) << result.out;
    EXPECT_NE(result.out.find(board.sign), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("run with --board=" + board.family), std::string::npos);
  }
  // Without its index, a RemoteAccess file is only a file of odd size.
  testing::removetree(dir_.file("data"));
  testing::makedirectory(dir_.file("data"));
  // The same bytes as in the loop, now without USERSIDX.BBS beside them: no family may be
  // suggested, and what remains is the complaint about the size against VBBS's 1048-byte records.
  put("userfile.dat", testing::remoteaccessfile(users));
  RunResult result = run({"--check"});
  EXPECT_EQ(result.out.find("--board="), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("not a whole number of 1048-byte records"), std::string::npos);
}

// A family's user file that cannot be opened is named by its own name in
// the explanation of the run and in the check's report, ProBoard's
// USERSPB.BBS where it is the one that failed. {dir} is the board's
// directory, drive C:.
TEST_F(BoardMistakes, AFailedOpenNamesTheFamilysOwnFile) {
  struct Case {
    std::string board;
    std::string bbspathnote;             // the check's note on line 2
    std::vector<std::string> filenotes;  // the check's notes on the files opened
    std::string error;
    std::vector<std::string> explained;  // the explanation's lines
  };
  // This note ends every line that shows a DOS path, because each run below maps drive C: through
  // the environment.
  const std::string c = " (C: is CORVANE_DRIVE_C={dir})";
  // The DOS path is expected in capitals whatever the script or the family writes, while the name
  // after "no entry" keeps the family's own spelling, as in USER.LST against 'user.lst'.
  const std::string missing = "DOS path C:\\DATA\\";
  // Synchronet's error is "Path not found" because the directory user is already absent, where the
  // others lack only the file. The case with the companion must stay last: it leaves USERS.BBS in
  // data/, and the earlier remoteaccess case needs that file to be missing.
  const Case cases[] = {
      {"wwiv",
       "'data\\user.lst', in {dir}/data",
       {"user file: " + missing + "USER.LST -> no entry 'user.lst' in {dir}/data" + c},
       "File not found",
       {"opening the user file (bbspath 'data\\' + user.lst): File not found",
        missing + "USER.LST -> no entry 'user.lst' in {dir}/data" + c}},
      {"synchronet",
       "'data\\user\\user.tab'",
       {"user file: " + missing + "USER\\USER.TAB -> no entry 'user' in {dir}/data" + c},
       "Path not found",
       {"opening the user file (bbspath 'data\\' + user\\user.tab): Path not found",
        missing + "USER\\USER.TAB -> no entry 'user' in {dir}/data" + c}},
      {"remoteaccess",
       "'data\\USERS.BBS', in {dir}/data",
       {"user file: " + missing + "USERS.BBS -> no entry 'USERS.BBS' in {dir}/data" + c},
       "File not found",
       {"opening the user file (bbspath 'data\\' + USERS.BBS): File not found",
        missing + "USERS.BBS -> no entry 'USERS.BBS' in {dir}/data" + c}},
      {"renegade",
       "'data\\USERS.DAT', in {dir}/data",
       {"user file: " + missing + "USERS.DAT -> no entry 'USERS.DAT' in {dir}/data" + c},
       "File not found",
       {"opening the user file (bbspath 'data\\' + USERS.DAT): File not found",
        missing + "USERS.DAT -> no entry 'USERS.DAT' in {dir}/data" + c}},
      {"mystic",
       "'data\\users.dat', in {dir}/data",
       {"user file: " + missing + "USERS.DAT -> no entry 'users.dat' in {dir}/data" + c},
       "File not found",
       {"opening the user file (bbspath 'data\\' + users.dat): File not found",
        missing + "USERS.DAT -> no entry 'users.dat' in {dir}/data" + c}},
      // USERS.BBS opens; its companion is a directory.
      {"remoteaccess",
       "'data\\USERS.BBS', in {dir}/data",
       {"user file: " + missing + "USERS.BBS -> {dir}/data/USERS.BBS" + c +
            ": exists, can be read (opened for reading only), 2 records",
        "its companion: " + missing + "USERSPB.BBS -> {dir}/data/userspb.bbs (a directory)" + c},
       "Path/File access error",
       {"opening the user file's companion (bbspath 'data\\' + USERSPB.BBS): Path/File access "
        "error",
        missing + "USERSPB.BBS -> {dir}/data/userspb.bbs (a directory)" + c}},
  };
  auto filled = [this](std::string text) {
    // Each pass searches from the start again and replaces the five characters of {dir}. The loop
    // ends because the directory's path does not itself contain {dir}.
    for (size_t at; (at = text.find("{dir}")) != std::string::npos;)
      text.replace(at, 5, dir_.path());
    return text;
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.board + (each.filenotes.size() > 1 ? ", its companion a directory" : ""));
    // Two file notes mark the companion case. USERS.BBS must open there so that the run gets as
    // far as the companion, which then fails because a directory bears its name.
    if (each.filenotes.size() > 1) {
      put("USERS.BBS", testing::remoteaccessfile(twousers()));
      testing::makedirectory(dir_.file("data/userspb.bbs"));
    }
    RunOptions options;
    options.cwd = dir_.path();
    options.env = {"CORVANE_DRIVE_C=" + dir_.path()};
    RunResult ran = testing::runcorvane({"--board=" + each.board}, options);
    RunResult checked = testing::runcorvane({"--board=" + each.board, "--check"}, options);
    // The report is built in the order in which the check prints it, since it is compared whole.
    // "Board Test BBS" is 14 characters, hence the 14 columns.
    std::string err, report = "corvane.dat: script: DOS path C:\\CORVANE.DAT -> {dir}/corvane.dat" +
                              c + "\ncorvane.dat:1: board name 'Board Test BBS', 14 columns wide " +
                              "(at most 70)\ncorvane.dat:2: bbspath 'data\\': the user file is " +
                              each.bbspathnote + "\n";
    for (const std::string& note : each.filenotes) report += "corvane.dat:2: " + note + "\n";
    report += "corvane.dat:2: a run stops here: " + each.error + "\n";
    // The explanation is the same in both places, except that the run puts "corvane: " before each
    // line on stderr.
    for (const std::string& line : each.explained) {
      err += "corvane: corvane.dat:2: " + line + "\n";
      report += "corvane.dat:2: " + line + "\n";
    }
    report += "corvane.dat: a run would stop at line 2 with \"" + each.error + "\"\n";
    EXPECT_EQ(ran.status, 1);
    // Comparing the whole text, not searching in it, also proves that nothing else was printed.
    EXPECT_EQ(ran.err, filled(err));
    EXPECT_EQ(checked.status, 1);
    EXPECT_EQ(checked.out, filled(report));
    EXPECT_EQ(checked.err, "");
  }
  // An empty bbspath: the family's file is looked for in the working directory.
  testing::writefile(dir_.file("corvane.dat"), "Board Test BBS\r\n\r\nbulletin.txt\r\nx\r\n");
  RunOptions options;
  options.cwd = dir_.path();
  options.env = {"CORVANE_DRIVE_C=" + dir_.path()};
  RunResult ran = testing::runcorvane({"--board=renegade"}, options);
  EXPECT_EQ(ran.status, 1);
  // With bbspath empty the DOS path has no DATA part and the entry is sought in {dir} itself, so
  // the files still lying in data/ play no part.
  EXPECT_EQ(ran.err,
            filled("corvane: corvane.dat:2: opening the user file (bbspath '' + USERS.DAT): File "
                   "not found\ncorvane: corvane.dat:2: DOS path C:\\USERS.DAT -> no entry "
                   "'USERS.DAT' in {dir}" +
                   c + "\n"));
}

// The wrong --board over another family's file of the same name (Mystic's
// users.dat and Renegade's USERS.DAT) is told, not misread silently; the
// right one is not.
TEST_F(BoardMistakes, TheWrongFamilyOverAFileOfItsNameIsTold) {
  const std::vector<BoardUser> users = twousers();
  struct Case {
    std::string bytes;
    std::string chosen;
    std::string told;  // "" for none
  };
  // Each of the two files is read once under the wrong family and once under its own, so the test
  // catches both a missed warning and a false one.
  const Case cases[] = {
      {testing::mysticfile(users), "renegade",
       "is a mystic board's users.dat, not a renegade board's USERS.DAT: its records begin with "
       "Mystic 1.12's password record; run with --board=mystic"},
      {testing::renegadefile(users), "mystic",
       "is a renegade board's USERS.DAT, not a mystic board's users.dat: its first 562 bytes are "
       "Renegade's new users' template; run with --board=renegade"},
      {testing::mysticfile(users), "mystic", ""},
      {testing::renegadefile(users), "renegade", ""},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.chosen + (each.told.empty() ? " over its own" : " over another's"));
    // Every case writes the same name, so the name gives no clue, and each file takes the place of
    // the one before.
    put("users.dat", each.bytes);
    RunResult result = run({"--board=" + each.chosen});
    // A wrong family is only warned about: the run finishes with status 0 either way, and it is
    // the check that fails.
    EXPECT_EQ(result.status, 0) << result.err;
    RunResult check = run({"--check", "--board=" + each.chosen});
    if (each.told.empty()) {
      // The search is for the warning's tag and not for any warning at all, because a Mystic board
      // still gets one for totalmin.
      EXPECT_EQ(result.err.find("other-board"), std::string::npos) << result.err;
      EXPECT_EQ(check.out.find("other-board"), std::string::npos) << check.out;
      continue;
    }
    EXPECT_NE(result.err.find("warning: [other-board] the user file"), std::string::npos);
    EXPECT_NE(result.err.find(each.told), std::string::npos) << result.err;
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.out.find(each.told), std::string::npos) << check.out;
  }
}

// A --board run whose family's file is missing names, in its stop's hint
// and in the check's, the files of other families and VBBS's beside.
TEST_F(BoardMistakes, AMissingFamilyFileNamesTheBoardsFilesBeside) {
  // Two foreign files lie in data/, and neither is one that the families tried below would open.
  put("User.Lst", testing::wwivfile(twousers()));
  put("USERFILE.DAT", testing::zerorecord());
  // The hint is one line naming both files in a fixed order, VBBS's first, each with the spelling
  // found on disk and the option that reads it.
  const std::string hint =
      "the directory holds VBBS's " + dir_.file("data/USERFILE.DAT") +
      ": run without --board (or with --board=vbbs); it holds a wwiv board's " +
      dir_.file("data/User.Lst") + ": run with --board=wwiv";
  for (const char* family : {"mystic", "synchronet"}) {
    SCOPED_TRACE(family);
    RunResult result = run({"--board=" + std::string(family)});
    EXPECT_EQ(result.status, 1);
    // The run gives the hint a line of its own, while the check puts it in brackets at the end of
    // the line that says where a run stops.
    EXPECT_NE(result.err.find("corvane: corvane.dat:2: hint: " + hint + "\n"), std::string::npos)
        << result.err;
    RunResult check = run({"--check", "--board=" + std::string(family)});
    EXPECT_NE(check.out.find("a run stops here: "), std::string::npos) << check.out;
    EXPECT_NE(check.out.find(" (" + hint + ")\n"), std::string::npos) << check.out;
  }
  RunResult named = run({"--board=mystic"});
  // The hint comes in addition to the usual explanation of the failed open and does not replace
  // it.
  EXPECT_NE(named.err.find("opening the user file (bbspath 'data\\' + users.dat): File not found"),
            std::string::npos)
      << named.err;
  // Where the directory holds none, no hint.
  testing::removetree(dir_.file("data"));
  testing::makedirectory(dir_.file("data"));
  // The open still fails here, but with data/ empty there is no other file to point to.
  EXPECT_EQ(run({"--board=mystic"}).err.find("hint:"), std::string::npos);
}

}  // namespace
}  // namespace corvane
