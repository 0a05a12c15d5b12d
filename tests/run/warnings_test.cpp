// Warnings: which lines the detectors speak of and which they leave alone,
// and, through the executable, that each warning is one line on standard
// error naming its script line while standard output, every file and the
// exit status stay what they are for a board without the warning's cause.
#include "run/warnings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/commandtable.h"
#include "run/runcommand.h"
#include "run/warningnames.h"
#include "support/files.h"
#include "support/process.h"
#include "support/treesnapshot.h"
#include "users/smallboard.h"

namespace corvane {
namespace {

using testing::TempDir;

// The first warning of a line, or "" for none.
std::string warningof(std::string_view line) {
  std::vector<Warning> warnings = commandwarnings(line);
  EXPECT_LE(warnings.size(), 1u) << line;
  return warnings.empty() ? "" : warnings[0].text;
}

TEST(CommandWarnings, LinesThatLookLikeCommands) {
  struct Case {
    std::string line;
    std::string warning;  // a part of it
  } cases[] = {
      {"numuser", "'numuser' is no keyword and the line is skipped; did you mean 'numusers'?"},
      {"NUMUSER", "did you mean 'numusers'?"},
      {"totalcredit", "did you mean 'totalcredits'?"},
      {"bdaymnoth", "did you mean 'bdaymonth'?"},  // two letters swapped
      {"statstat", "did you mean 'statestat'?"},
      {"subscriber data\\subs.lst", "did you mean 'subscribers'?"},
      {"numuser: extra", "did you mean 'numusers'?"},
      {"secsub\t50", "'secsub' is followed by a tab, not a blank"},
      {"numusers\t", "'numusers' is followed by a tab"},
      {"video\f", "followed by a form feed"},
      {"blank\xC2\xA0", "followed by a no-break space (UTF-8 C2 A0)"},
      {"blank\xFF", "followed by a no-break space (byte FF hex)"},
      {"numusers:", "'numusers:' is 'numusers' with ':' attached"},
      {"regged, data\\files.lst", "'regged,' is 'regged' with ',' attached"},
      {"secsub50", "'secsub50' is 'secsub' with '5' attached"},
      {"secsub fifty", "the argument of secsub, 'fifty', holds no number and reads as 0"},
      {"bdaytoday yes", "the argument of bdaytoday, 'yes', holds no number"},
      {"secsub -", "holds no number"},
      {"secsub &h", "holds no number"},
      {"numuser\x01", "'numuser\\x01' is no keyword"},
      // Keywords typed apart: the first two words run together.
      {"total min", "'total min' is 'totalmin' typed apart: the line is no command and is skipped"},
      {"bday today 1", "'bday today' is 'bdaytoday' typed apart"},
      {"NOT REGGED news.txt", "'not regged' is 'notregged' typed apart"},
      {"add file news.txt", "'add file' is 'addfile' typed apart"},
      {"num sers", "'num sers' is no keyword and the line is skipped; did you mean 'numusers'?"},
      // A number with something after it, and what it reads as.
      {"secsub 5O",
       "the argument of secsub, '5o', reads as 5: the 'o' after the number is ignored (the letter "
       "O for a zero?)"},
      {"secsub 1l", "reads as 1: the 'l' after the number is ignored (the letter l for a one?)"},
      {"secsub 50 users", "the argument of secsub, '50 users', reads as 50: the 'users' after"},
      {"bdaytoday 1 please", "reads as 1: the 'please' after the number is ignored"},
      {"secsub 2.5.1", "reads as 2.5: the '.1' after"},
      {"secsub &h1fz", "reads as 31: the 'z' after"},
      // The mail list's number and address.
      {"multimail fifty 1234",
       "the list number of multimail, 'fifty', holds no number and reads as 0 (the mail list "
       "mm1.0)"},
      {"multimail 5o 1234", "the list number of multimail, '5o', reads as 5"},
      {"multimail 5",
       "multimail has no address after its list number, so every line of the mail list reads "
       "'NUMBER@ /1 VirtualNET'"},
      {"multimail 5 ", "multimail has no address"},
      {"multimail  5 1234", "starts with a blank, so its list number is empty and reads as 0"},
  };
  for (const Case& c : cases) {
    std::string warning = warningof(c.line);
    EXPECT_NE(warning.find(c.warning), std::string::npos) << c.line << ": " << warning;
  }
}

TEST(CommandWarnings, SilentLines) {
  const char* lines[] = {
      // commands, their arguments as the run reads them
      "numusers",
      "NUMUSERS extra words",
      "secsub 50",
      "secsub 0",
      "secsub -5",
      "secsub &h10",
      "secsub",
      "secsub   ",
      "bdaytoday",
      "addfile",
      "secsub 50%",
      "secsub 1e3",
      "secsub 1e99x",  // the stop tells it: no reading to claim
      "secsub 10.5",
      "secsub 5 ",
      "bdaytoday 1",
      "multimail 5 1234",
      "multimail 1.5 1234@net",
      // blank lines and comments
      "",
      " ",
      " numusers",
      "; numusers",
      ";numusers",
      "#numusers",
      "'numusers",
      "*numusers",
      "//numusers",
      "--numusers",
      ":numusers",
      "# numusers",
      "' note",
      "* note",
      "// note",
      "-- note",
      ": label",
      "[numusers]",
      "====",
      "1996",
      "12 34",
      // words far from every keyword
      "This is the bulletin of the board",
      "rem",
      "end",
      "users",
      "number",
      "totals",
      "bla",
      "Total members: 12",
      "Not registered yet",
  };
  for (const char* line : lines) EXPECT_EQ(warningof(line), "") << line;
}

// Every spelling one character away from a keyword (a character left out,
// put in, swapped with its neighbour, or changed into a letter, a digit, a
// punctuation mark, a blank, a tab or a letter of two bytes) is told, and
// the warning names the keyword. Left out by design: a spelling that is a
// command line of its own (the keyword and a blank), and a line that
// begins as a comment or with a blank.
TEST(CommandWarnings, EveryNearMissOfOneCharacterNamesItsKeyword) {
  const std::string replacements[] = {"x", "q", "0", "5", "_", ".", " ", "\t", "\xC3\xA9"};
  for (const Command& command : commandtable()) {
    const std::string keyword(command.keyword);
    std::vector<std::string> misses;
    for (size_t i = 0; i <= keyword.size(); ++i) {
      if (i < keyword.size()) misses.push_back(keyword.substr(0, i) + keyword.substr(i + 1));
      if (i + 1 < keyword.size())
        misses.push_back(keyword.substr(0, i) + keyword[i + 1] + keyword[i] +
                         keyword.substr(i + 2));
      for (const std::string& other : replacements) {
        misses.push_back(keyword.substr(0, i) + other + keyword.substr(i));
        if (i < keyword.size())
          misses.push_back(keyword.substr(0, i) + other + keyword.substr(i + 1));
      }
    }
    for (const std::string& miss : misses) {
      if (miss == keyword || splitcommand(miss).keyword == keyword || miss[0] == ' ' ||
          std::string_view(";#'*/-:[").find(miss[0]) != std::string_view::npos)
        continue;
      std::vector<Warning> warnings = commandwarnings(miss);
      ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(miss);
      EXPECT_NE(warnings[0].text.find("'" + keyword + "'"), std::string::npos)
          << ::testing::PrintToString(miss) << ": " << warnings[0].text;
    }
  }
}

TEST(ScriptWarnings, HeaderAndLineEnds) {
  struct Case {
    std::vector<std::string> lines;     // from line 1
    std::vector<std::string> warnings;  // a part of each, in order
  } cases[] = {
      {{"Board", "data\\", "b.txt", "x", "numusers"}, {}},
      {{"Board", "", "b.txt", "x"}, {}},
      {{"Board", "C:", "b.txt", "x"}, {}},
      {{"Board", "/srv/vbbs/", "b.txt", "x"}, {}},
      {{"\xEF\xBB\xBF"
        "Board",
        "", "b.txt", "x"},
       {"UTF-8 byte-order mark"}},
      {{"Board \xEF\xBB\xBF", "", "b.txt", "x"}, {}},
      // A mark at the start of a later line is no mark at the start of the
      // script: a header line keeps it silently, a command line is a near
      // spelling of its keyword.
      {{"Board",
        "\xEF\xBB\xBF"
        "data\\",
        "b.txt", "x"},
       {}},
      {{"Board", "",
        "\xEF\xBB\xBF"
        "b.txt",
        "x",
        "\xEF\xBB\xBF"
        "numusers"},
       {"did you mean 'numusers'?"}},
      {{"Board", "C:\\VBBS", "b.txt", "x"},
       {"bbspath 'C:\\VBBS' does not end in \\, / or :, so the user file is "
        "'C:\\VBBSuserfile.dat'"}},
      {{"Board", "data\\ ", "b.txt", "x"}, {"does not end in"}},
      // Told once, at the first line that holds one; the line it holds is
      // many lines run together and is not looked at as a command.
      {{"Board\nmore", "", "b.txt", "x", "numuser\nvideo", "blank\n"}, {"LF without CR"}},
      {{"Board", "", "b.txt", "x", "blank", "numuser\nvideo"}, {"LF without CR"}},
      {{"Board", "", "b.txt", "x", "numuser", "bdaymnoth"}, {"'numusers'", "'bdaymonth'"}},
      // A header line is never taken for a command.
      {{"numuser", "", "secsub fifty", "totalcredit"}, {}},
  };
  for (const Case& c : cases) {
    ScriptWarnings finder;
    std::vector<std::string> found;
    for (size_t i = 0; i < c.lines.size(); ++i)
      for (const Warning& warning : finder.line(static_cast<int>(i + 1), c.lines[i]))
        found.push_back(warning.text);
    ASSERT_EQ(found.size(), c.warnings.size()) << c.lines[0] << " / " << c.lines[1];
    for (size_t i = 0; i < found.size(); ++i)
      EXPECT_NE(found[i].find(c.warnings[i]), std::string::npos) << found[i];
  }
}

// A board of three users and a listing; the script is given whole.
class WarnedRun {
 public:
  WarnedRun() {
    std::vector<testing::TestUser> users(3);
    users[0].name = "Sysop";
    users[1].seclevel = 60;
    users[2].seclevel = 0;
    dir.write("userfile.dat", testing::userfile(users));
    testing::makedirectory(dir.file("data"));
    dir.write("data/subs.lst", "Subscribers\r\n===\r\nName\r\n---\r\n  Alice\r\n");
  }
  struct Outcome {
    testing::RunResult result;
    std::map<std::string, std::string> files;
  };
  Outcome run(const std::string& script) const {
    dir.write("corvane.dat", script);
    testing::RunOptions options;
    options.cwd = dir.path();
    options.unsetenv = {"NO87", "CORVANE_DRIVE_C", "CORVANE_DRIVE_D"};
    Outcome outcome{testing::runcorvane({}, options), {}};
    outcome.files = testing::treecontents(testing::snapshottree(dir.path()));
    outcome.files.erase("corvane.dat");
    return outcome;
  }

  struct Dir {
    void write(const std::string& name, const std::string& bytes) const {
      testing::writefile(temp.file(name), bytes);
    }
    std::string file(const std::string& name) const { return temp.file(name); }
    const std::string& path() const { return temp.path(); }
    TempDir temp;
  } dir;
};

std::string script(const std::string& bbsname, const std::string& bbspath,
                   const std::vector<std::string>& commands) {
  std::string text = bbsname + "\r\n" + bbspath + "\r\nbulletin.txt\r\n(unused)\r\n";
  for (const std::string& command : commands) text += command + "\r\n";
  return text;
}

std::string board(const std::vector<std::string>& commands, const std::string& bbspath = "") {
  return script("Warned BBS", bbspath, commands);
}

// Each warning case beside a script that has the same outcome without the
// cause: the warned run's standard output, files and status are the other
// run's, and its standard error is exactly the one warning line.
TEST(WarningsThroughTheProgram, AddOneLineOnStandardErrorAndNothingElse) {
  struct Case {
    std::string name;
    std::string warned;        // the script with the warning's cause
    std::string same;          // a script with the same outcome and no warning
    std::string warning;       // the whole of standard error but its last newline
    bool emptydata = false;    // data\ holds no user file before the run
    std::string sameerr = "";  // the whole of the twin's standard error
  } cases[] = {
      {"typo", board({"numusers", "numuser", "blank"}), board({"numusers", "blank"}),
       "corvane: corvane.dat:6: warning: [did-you-mean] 'numuser' is no keyword and the line is "
       "skipped; did you mean 'numusers'?"},
      {"typo of a word with an argument", board({"totalcredit", "subscriber data\\subs.lst"}),
       board({}),
       "corvane: corvane.dat:5: warning: [did-you-mean] 'totalcredit' is no keyword and the line "
       "is skipped; did you mean 'totalcredits'?\n"
       "corvane: corvane.dat:6: warning: [did-you-mean] 'subscriber' is no keyword and the line is "
       "skipped; did you mean 'subscribers'?"},
      // A skipped line whose argument names a file that exists (as DOS
      // names read, 'SUBS.LST here' is SUBS.LST); one that names none, a
      // directory, a comment and a first word with no letter stay silent.
      {"skipped line naming a file",
       board({"subscriberlist data\\subs.lst", "include DATA\\SUBS.LST here", "blank",
              "include nothing.txt", "; include data\\subs.lst", "Read data\\ for more",
              "1996 data\\subs.lst"}),
       board({"blank"}),
       "corvane: corvane.dat:5: warning: [skipped-file] 'subscriberlist' is no keyword and the "
       "line is skipped, so 'data\\subs.lst' ({dir}/data/subs.lst), which exists, is not read; "
       "addfile shows a text, and regged, notregged and subscribers count the lines of a listing\n"
       "corvane: corvane.dat:6: warning: [skipped-file] 'include' is no keyword and the line is "
       "skipped, so 'DATA\\SUBS.LST here' ({dir}/data/subs.lst), which exists, is not read; "
       "addfile shows a text, and regged, notregged and subscribers count the lines of a listing"},
      {"tab after a keyword", board({"secsub\t50", "blank"}), board({"blank"}),
       "corvane: corvane.dat:5: warning: [not-a-blank] 'secsub' is followed by a tab, not a blank: "
       "the line is no command and is skipped"},
      {"punctuation attached", board({"numusers:"}), board({}),
       "corvane: corvane.dat:5: warning: [attached] 'numusers:' is 'numusers' with ':' attached: "
       "the line is no command and is skipped"},
      {"no number", board({"secsub fifty"}), board({"secsub 0"}),
       "corvane: corvane.dat:5: warning: [no-number] the argument of secsub, 'fifty', holds no "
       "number and reads as 0"},
      {"LF line ends", board({"blank"}) + "numusers\nvideo\n", board({"blank"}),
       "corvane: corvane.dat:6: warning: [lf-ends] the script's lines end in LF without CR, and a "
       "run reads such lines as one; convert it with: unix2dos '{dir}/corvane.dat'"},
      {"user file created", board({"numusers"}, "data\\"), board({"numusers"}, "data\\"),
       "corvane: corvane.dat:2: warning: [no-user-file] the user file {dir}/data/userfile.dat is "
       "missing, so it is created empty and the page counts no users",
       true},
      // The run stops at the user file's name either way.
      {"bbspath without its separator", board({"numusers"}, "data"),
       board({"numusers"}, "da.t.a\\"),
       "corvane: corvane.dat:2: warning: [bbspath] bbspath 'data' does not end in \\, / or :, so "
       "the user file is 'datauserfile.dat'; end line 2 with \\ if it names a directory\n"
       "corvane: corvane.dat:2: opening the user file (bbspath 'data' + userfile.dat): Bad file "
       "name\n"
       "corvane: corvane.dat:2: 'datauserfile.dat': not a valid DOS name (Bad file name)",
       false,
       // The twin's explanation of its stop, not a warning.
       "corvane: corvane.dat:2: opening the user file (bbspath 'da.t.a\\' + userfile.dat): Bad "
       "file name\n"
       "corvane: corvane.dat:2: 'da.t.a\\userfile.dat': not a valid DOS name (Bad file name)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WarnedRun warned, same;
    // The twin's user file: one record of a slot that is not counted, which
    // reads as the created empty file does.
    if (c.emptydata) same.dir.write("data/userfile.dat", testing::zerorecord());
    WarnedRun::Outcome withcause = warned.run(c.warned);
    WarnedRun::Outcome without = same.run(c.same);
    EXPECT_EQ(without.result.err, c.sameerr);
    EXPECT_EQ(withcause.result.status, without.result.status);
    EXPECT_EQ(withcause.result.out, without.result.out);
    if (c.emptydata) {
      EXPECT_EQ(withcause.files["data/userfile.dat"], "f");  // a file, empty
      withcause.files.erase("data/userfile.dat");
      without.files.erase("data/userfile.dat");
    }
    EXPECT_EQ(withcause.files, without.files);
    std::string expected = c.warning + "\n";
    for (size_t at; (at = expected.find("{dir}")) != std::string::npos;)
      expected.replace(at, 5, warned.dir.path());
    EXPECT_EQ(withcause.result.err, expected);
  }
}

// The byte-order mark has no twin without it: the page it gives is the
// page of a board whose name begins with those three bytes.
TEST(WarningsThroughTheProgram, ByteOrderMarkChangesNothingButStandardError) {
  WarnedRun warned, same;
  WarnedRun::Outcome outcome =
      warned.run(script("\xEF\xBB\xBF"
                        "Board",
                        "", {"blank"}));
  WarnedRun::Outcome without = same.run(script("Board", "", {"blank"}));
  EXPECT_EQ(outcome.result.status, without.result.status);
  EXPECT_EQ(outcome.result.out, without.result.out);
  EXPECT_EQ(outcome.files["bulletin.txt"], "f" + testing::wholepage("\xEF\xBB\xBF"
                                                                    "Board",
                                                                    {""}));
  outcome.files.erase("bulletin.txt");
  without.files.erase("bulletin.txt");
  EXPECT_EQ(outcome.files, without.files);
  EXPECT_EQ(outcome.result.err,
            "corvane: corvane.dat:1: warning: [bom] the script starts with a UTF-8 byte-order mark "
            "(EF BB BF hex); its three bytes are part of the board's name\n");
}

// --tolerate makes the named warnings no finding: --strict runs when only
// those are found, and the run then warns of them as it always does; the
// check lists them as tolerated and counts them. Another warning still
// refuses the run.
TEST(WarningsThroughTheProgram, ToleratedNamesAreNoFinding) {
  const std::string text = board({"numuser", "secsub fifty", "numusers"});
  const std::string typo =
      "corvane: corvane.dat:5: warning: [did-you-mean] 'numuser' is no keyword and the line is "
      "skipped; did you mean 'numusers'?\n";
  const std::string nonumber =
      "corvane: corvane.dat:6: warning: [no-number] the argument of secsub, 'fifty', holds no "
      "number and reads as 0\n";
  auto runwith = [&](const std::vector<std::string>& args) {
    WarnedRun board;
    board.dir.write("corvane.dat", text);
    testing::RunOptions options;
    options.cwd = board.dir.path();
    options.unsetenv = {"NO87", "CORVANE_DRIVE_C", "CORVANE_DRIVE_D"};
    testing::RunResult result = testing::runcorvane(args, options);
    std::map<std::string, std::string> files =
        testing::treecontents(testing::snapshottree(board.dir.path()));
    return std::pair{result, files};
  };
  const auto [plain, plainfiles] = runwith({});
  ASSERT_EQ(plain.status, 0) << plain.out;
  EXPECT_EQ(plain.err, typo + nonumber);

  const auto [refused, refusedfiles] = runwith({"--strict", "--tolerate=did-you-mean"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refusedfiles.count("bulletin.txt"), 0u);
  EXPECT_EQ(refused.err, nonumber +
                             "corvane: corvane.dat: 1 warning; a run would end normally; 1 warning "
                             "tolerated; 1 line is no command and skipped; nothing was run "
                             "(--strict)\n");

  const auto [strict, strictfiles] = runwith({"-t", "no-number", "--strict", "-t", "did-you-mean"});
  EXPECT_EQ(strict.status, 0) << strict.err;
  EXPECT_EQ(strict.out, plain.out);
  EXPECT_EQ(strict.err, plain.err);
  EXPECT_EQ(strictfiles, plainfiles);

  const auto [checked, checkedfiles] = runwith({"--check", "--tolerate", "did-you-mean"});
  EXPECT_EQ(checked.status, 1);
  EXPECT_EQ(checked.err, "");
  EXPECT_NE(checked.out.find("\ncorvane.dat:5: warning (tolerated): [did-you-mean] 'numuser' is "
                             "no keyword and the line is skipped; did you mean 'numusers'?\n"),
            std::string::npos)
      << checked.out;
  EXPECT_NE(checked.out.find("\ncorvane.dat:6: warning: [no-number] "), std::string::npos);
  EXPECT_TRUE(
      checked.out.ends_with("\ncorvane.dat: 1 warning; a run would end normally; 1 "
                            "warning tolerated; 1 line is no command and skipped\n"))
      << checked.out;
  const auto [clean, cleanfiles] = runwith({"--check", "-t", "did-you-mean", "-t", "no-number"});
  EXPECT_EQ(clean.status, 0) << clean.out;
  EXPECT_TRUE(
      clean.out.ends_with("\ncorvane.dat: nothing found; a run would write the bulletin "
                          "and end normally; 2 warnings tolerated; 1 line is no command "
                          "and skipped\n"))
      << clean.out;

  // A name no warning has, and the option where nothing is checked.
  const auto [unknown, unknownfiles] = runwith({"--strict", "--tolerate=case_twin"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.out, "");
  EXPECT_EQ(unknown.err,
            "corvane: option '--tolerate' was given 'case_twin', which names no "
            "warning; the names are: " +
                listedwarningnames() + "\nTry 'corvane --help' for more information.\n");
  EXPECT_EQ(unknownfiles.count("bulletin.txt"), 0u);
  const auto [alone, alonefiles] = runwith({"-t", "no-number"});
  EXPECT_EQ(alone.status, 2);
  EXPECT_EQ(alone.err,
            "corvane: --tolerate is used with --strict or --check, whose findings it changes\n"
            "Try 'corvane --help' for more information.\n");
}

// A script of long lines: each quoted piece is cut after 80 bytes with its
// length told, and a warning that only repeats an earlier one on another
// line is not told again, so standard error stays small whatever the script
// holds; the page is the page of the same lines as the run reads them.
TEST(WarningsThroughTheProgram, LongLinesAreCutAndARepeatedWarningIsToldOnce) {
  const std::string junk(30000, 'x');
  std::vector<std::string> warnedlines, samelines;
  for (int i = 0; i < 200; ++i) {
    warnedlines.push_back("secsub 5" + junk);
    samelines.push_back("secsub 5");
  }
  warnedlines.push_back("numuser");
  warnedlines.push_back("numuser");
  warnedlines.push_back(junk + "numusers");
  WarnedRun warned, same;
  WarnedRun::Outcome withcause = warned.run(board(warnedlines));
  WarnedRun::Outcome without = same.run(board(samelines));
  EXPECT_EQ(withcause.result.status, 0) << withcause.result.out;
  EXPECT_EQ(withcause.result.out, without.result.out);
  EXPECT_EQ(withcause.files, without.files);
  const std::string cut = std::string(80, 'x');
  EXPECT_EQ(withcause.result.err,
            "corvane: corvane.dat:5: warning: [after-number] the argument of secsub, '5" +
                cut.substr(1) + "'... (30001 bytes), reads as 5: the '" + cut +
                "'... (30000 bytes) after the number is ignored\n"
                "corvane: corvane.dat:205: warning: [did-you-mean] 'numuser' is no keyword and the "
                "line is skipped; did you mean 'numusers'?\n");
}

// A name that bdaytoday shows, written in UTF-8 in the user file, is told
// once at the first line that shows it; a name in code page 437 is not.
TEST(WarningsThroughTheProgram, AUsersNameShownInUtf8IsToldOnce) {
  WarnedRun warned;
  std::vector<testing::TestUser> users(4);
  users[0].name = "Sysop";
  users[1].name =
      "Ren\x82"
      "e Cote";  // code page 437
  users[2].name =
      "Ren\xC3\xA9"
      "e C\xC3\xB4t\xC3\xA9";
  users[3].name = "Zo\xC3\xAB";
  for (size_t i = 1; i < users.size(); ++i) {
    users[i].birthmonth = 3;
    users[i].birthday = 14;
  }
  warned.dir.write("userfile.dat", testing::userfile(users));
  warned.dir.write("corvane.dat", board({"bdaymonth", "bdaytoday 1", "blank", "bdaytoday"}));
  testing::RunOptions options;
  options.cwd = warned.dir.path();
  options.unsetenv = {"NO87", "CORVANE_DRIVE_C", "CORVANE_DRIVE_D"};
  testing::RunResult result = testing::runcorvane({"--date=2027-03-14"}, options);
  EXPECT_EQ(result.status, 0) << result.out;
  EXPECT_EQ(
      result.err,
      "corvane: corvane.dat:6: warning: [utf8] the name of user record 3, 'Ren\xC3\xA9"
      "e C\xC3\xB4t\xC3\xA9', is written in UTF-8, which the page shows as code page 437 "
      "(each letter as two or three others); the user file should hold it in code page 437\n");
  testing::RunResult other = testing::runcorvane({"--date=2027-03-15"}, options);
  EXPECT_EQ(other.err, "");
}

// An included text is UTF-8 only when it is wholly: it is read in blocks,
// and a character that a block boundary cuts is whole all the same, while
// one byte that is no UTF-8, however far in, says code page 437.
TEST(WarningsThroughTheProgram, ATextIsInUtf8OnlyWhenItIsWhollySo) {
  std::string frame;
  for (int i = 0; i < 6000; ++i) frame += "\xE2\x95\x90";  // 18000 bytes: 16384 cuts one
  struct Case {
    const char* what;
    std::string text;
    bool told;
  } cases[] = {
      {"UTF-8 across the blocks", frame + "\r\n", true},
      {"a stray byte after the first block", frame + "\x82\r\n", false},
      {"a sequence cut at the end", frame + "\xE2\x95", false},
      {"ASCII", std::string(20000, 'a') + "\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WarnedRun warned;
    warned.dir.write("news.txt", c.text);
    WarnedRun::Outcome outcome = warned.run(board({"addfile news.txt"}));
    EXPECT_EQ(outcome.result.status, 0) << outcome.result.out;
    EXPECT_EQ(outcome.result.err.find("[utf8]") != std::string::npos, c.told) << outcome.result.err;
  }
}

}  // namespace
}  // namespace corvane
