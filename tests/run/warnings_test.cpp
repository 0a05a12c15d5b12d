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
#include "support/files.h"
#include "support/process.h"
#include "support/treesnapshot.h"
#include "users/smallboard.h"

namespace corvane {
namespace {

using testing::TempDir;

// The first warning of a line, or "" for none.
std::string warningof(std::string_view line) {
  std::vector<std::string> warnings = commandwarnings(line);
  EXPECT_LE(warnings.size(), 1u) << line;
  return warnings.empty() ? "" : warnings[0];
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
      std::vector<std::string> warnings = commandwarnings(miss);
      ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(miss);
      EXPECT_NE(warnings[0].find("'" + keyword + "'"), std::string::npos)
          << ::testing::PrintToString(miss) << ": " << warnings[0];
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
      for (const std::string& warning : finder.line(static_cast<int>(i + 1), c.lines[i]))
        found.push_back(warning);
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
       "corvane: corvane.dat:6: warning: 'numuser' is no keyword and the line is skipped; did you "
       "mean 'numusers'?"},
      {"typo of a word with an argument", board({"totalcredit", "subscriber data\\subs.lst"}),
       board({}),
       "corvane: corvane.dat:5: warning: 'totalcredit' is no keyword and the line is skipped; did "
       "you mean 'totalcredits'?\n"
       "corvane: corvane.dat:6: warning: 'subscriber' is no keyword and the line is skipped; did "
       "you mean 'subscribers'?"},
      {"tab after a keyword", board({"secsub\t50", "blank"}), board({"blank"}),
       "corvane: corvane.dat:5: warning: 'secsub' is followed by a tab, not a blank: the line is "
       "no command and is skipped"},
      {"punctuation attached", board({"numusers:"}), board({}),
       "corvane: corvane.dat:5: warning: 'numusers:' is 'numusers' with ':' attached: the line is "
       "no command and is skipped"},
      {"no number", board({"secsub fifty"}), board({"secsub 0"}),
       "corvane: corvane.dat:5: warning: the argument of secsub, 'fifty', holds no number and "
       "reads as 0"},
      {"LF line ends", board({"blank"}) + "numusers\nvideo\n", board({"blank"}),
       "corvane: corvane.dat:6: warning: the script's lines end in LF without CR, and a run reads "
       "such lines as one; convert it with: unix2dos '{dir}/corvane.dat'"},
      {"user file created", board({"numusers"}, "data\\"), board({"numusers"}, "data\\"),
       "corvane: corvane.dat:2: warning: the user file {dir}/data/userfile.dat is missing, so it "
       "is created empty and the page counts no users",
       true},
      // The run stops at the user file's name either way.
      {"bbspath without its separator", board({"numusers"}, "data"),
       board({"numusers"}, "da.t.a\\"),
       "corvane: corvane.dat:2: warning: bbspath 'data' does not end in \\, / or :, so the user "
       "file is 'datauserfile.dat'; end line 2 with \\ if it names a directory\n"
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
    size_t at = expected.find("{dir}");
    if (at != std::string::npos) expected.replace(at, 5, warned.dir.path());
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
  EXPECT_EQ(
      outcome.result.err,
      "corvane: corvane.dat:1: warning: the script starts with a UTF-8 byte-order mark (EF BB "
      "BF hex); its three bytes are part of the board's name\n");
}

}  // namespace
}  // namespace corvane
