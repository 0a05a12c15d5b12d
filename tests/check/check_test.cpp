// The check through the executable, on the example board and on broken
// copies of it: what it says, with which status, and that it wrote,
// created and deleted nothing (the whole tree the same before and after);
// and --strict, which runs nothing after a finding and otherwise is a run.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/buildkind.h"
#include "support/exampleboard.h"
#include "support/files.h"
#include "support/process.h"
#include "support/treesnapshot.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

class ExampleBoard {
 public:
  ExampleBoard() {
    testing::RunResult made = testing::makeexampleboard(dir.path());
    EXPECT_EQ(made.status, 0) << made.err;
  }
  std::string file(const std::string& name) const { return dir.file(name); }
  std::string read(const std::string& name) const { return testing::readfile(file(name)); }
  void write(const std::string& name, const std::string& bytes) const {
    testing::writefile(file(name), bytes);
  }
  // The script with one of its lines (from 1) replaced.
  void replaceline(int number, const std::string& text) const {
    std::string script = read("corvane.dat");
    size_t start = 0;
    for (int i = 1; i < number; ++i) start = script.find("\r\n", start) + 2;
    script.replace(start, script.find("\r\n", start) - start, text);
    write("corvane.dat", script);
  }
  testing::RunResult run(const std::vector<std::string>& args, std::vector<std::string> env = {},
                         const std::string& cwd = "") const {
    testing::RunOptions options;
    options.cwd = cwd.empty() ? dir.path() : cwd;
    options.env = std::move(env);
    options.unsetenv = {"NO87", "CORVANE_DRIVE_C", "CORVANE_DRIVE_D"};
    return testing::runcorvane(args, options);
  }

  testing::TempDir dir;
};

TEST(Check, ExampleBoardFindsNothingNamesEveryFileAndTouchesNothing) {
  ExampleBoard board;
  testing::TreeSnapshot before = testing::snapshottree(board.dir.path());
  testing::RunResult result = board.run({"--check"});
  EXPECT_EQ(testing::snapshottree(board.dir.path()), before);
  EXPECT_EQ(result.status, 0) << result.out;
  EXPECT_EQ(result.err, "");
  const std::string root = board.dir.path();
  const std::string expectations[] = {
      "corvane.dat: script: DOS path C:",
      root + "/corvane.dat (C: is /, CORVANE_DRIVE_C unset)\n",
      "corvane.dat:1: board name 'The Lighthouse BBS', 18 columns wide (at most 70)\n",
      "corvane.dat:2: bbspath 'data\\': the user file is 'data\\userfile.dat', in " + root +
          "/data\n",
      " -> " + root +
          "/data/userfile.dat (C: is /, CORVANE_DRIVE_C unset): exists, can be read "
          "and written, 36 records\n",
      " -> no entry 'bulletin.txt' in " + root +
          " (C: is /, CORVANE_DRIVE_C unset): does not "
          "exist, a run creates it\n",
      "corvane.dat:5: 'news.txt': DOS path ",
      root + "/news.txt (C: is /, CORVANE_DRIVE_C unset): 8 lines\n",
      "corvane.dat:8: secsub '50': how many users have at least the security level; reads the "
      "user file's 36 records; LEVEL reads as 50\n",
      "no entry 'bbsdata.tmp' in " + root,
      root + "/data/subs.lst (C: is /, CORVANE_DRIVE_C unset): 9 lines after 4 heading lines\n",
      root + "/data/files.lst (C: is /, CORVANE_DRIVE_C unset): 8 lines after 2 heading lines\n",
      "corvane.dat:20: list 5, address '1234': mail list 'data\\mm1.5': DOS path ",
      "no entry 'mm1.5' in " + root + "/data",
  };
  for (const std::string& expected : expectations) {
    EXPECT_NE(result.out.find(expected), std::string::npos) << expected << "\n" << result.out;
  }
  EXPECT_TRUE(result.out.ends_with(
      "\ncorvane.dat: nothing found; a run would write the bulletin and end normally\n"))
      << result.out;
  EXPECT_EQ(result.out.find('\x1b'), std::string::npos);
}

// Each broken board: the check names the line and the message a run would
// stop with (or the warning it would give), ends with status 1, and leaves
// the tree as it was.
TEST(Check, BrokenBoardsGiveTheLineAndTheMessage) {
  using Change = std::function<void(const ExampleBoard&)>;
  struct Case {
    std::string name;
    Change change;
    std::string finding;                 // a whole line of the report
    std::string summary;                 // its last line, after "corvane.dat: "
    std::string script = "corvane.dat";  // as the report names it
    std::vector<std::string> args = {};  // after --check
    std::vector<std::string> env = {};   // {dir} is the board's directory
    std::string cwd = "";                // "" for the board's directory
  } cases[] = {
      {"missing listing", [](const ExampleBoard& b) { fs::remove(b.file("data/subs.lst")); },
       "corvane.dat:17: a run stops here: File not found",
       "a run would stop at line 17 with \"File not found\""},
      {"missing news file", [](const ExampleBoard& b) { fs::remove(b.file("news.txt")); },
       "corvane.dat:5: a run stops here: File not found",
       "a run would stop at line 5 with \"File not found\""},
      {"listing shorter than its heading",
       [](const ExampleBoard& b) { b.write("data/subs.lst", "Subscribers\r\n====\r\n"); },
       "corvane.dat:17: a run stops here: Input past end of file",
       "a run would stop at line 17 with \"Input past end of file\""},
      {"number too large", [](const ExampleBoard& b) { b.replaceline(8, "secsub 1e39"); },
       "corvane.dat:8: a run stops here: Overflow (reading '1e39' as a number)",
       "a run would stop at line 8 with \"Overflow\""},
      // The warning of the letters after the number would claim a reading
      // that stops the run: only the stop is told.
      {"number too large with a letter after it",
       [](const ExampleBoard& b) { b.replaceline(8, "secsub 1e99x"); },
       "corvane.dat:8: a run stops here: Overflow (reading '1e99x' as a number)",
       "a run would stop at line 8 with \"Overflow\""},
      {"type mark that does not fit",
       [](const ExampleBoard& b) { b.replaceline(14, "bdaytoday 1.5%"); },
       "corvane.dat:14: a run stops here: Type mismatch (reading '1.5%' as a number)",
       "a run would stop at line 14 with \"Type mismatch\""},
      {"no number", [](const ExampleBoard& b) { b.replaceline(8, "secsub fifty"); },
       "corvane.dat:8: warning: [no-number] the argument of secsub, 'fifty', holds no number and "
       "reads as 0",
       "1 warning; a run would end normally"},
      {"typo", [](const ExampleBoard& b) { b.replaceline(7, "numuser"); },
       "corvane.dat:7: warning: [did-you-mean] 'numuser' is no keyword and the line is skipped; "
       "did you mean 'numusers'?",
       "1 warning; a run would end normally; 1 line is no command and skipped"},
      {"LF line ends",
       [](const ExampleBoard& b) {
         std::string script = b.read("corvane.dat");
         for (size_t at; (at = script.find("\r\n")) != std::string::npos;) script.erase(at, 1);
         b.write("corvane.dat", script);
       },
       "corvane.dat:1: warning: [lf-ends] the script's lines end in LF without CR, and a run reads "
       "such lines as one; convert it with: unix2dos '{dir}/corvane.dat'",
       "a run would stop at line 2 with \"Input past end of file\"; 1 warning"},
      {"bbspath without its separator", [](const ExampleBoard& b) { b.replaceline(2, "data"); },
       "corvane.dat:2: a run stops here: Bad file name",
       "a run would stop at line 2 with \"Bad file name\"; 1 warning"},
      {"missing data directory", [](const ExampleBoard& b) { b.replaceline(2, "nodata\\"); },
       "corvane.dat:2: a run stops here: Path not found",
       "a run would stop at line 2 with \"Path not found\""},
      {"unmapped drive", [](const ExampleBoard& b) { b.replaceline(2, "D:\\VBBS\\"); },
       "corvane.dat:2: a run stops here: Path not found",
       "a run would stop at line 2 with \"Path not found\""},
      {"missing user file", [](const ExampleBoard& b) { fs::remove(b.file("data/userfile.dat")); },
       "corvane.dat:2: warning: [no-user-file] the user file {dir}/data/userfile.dat is missing, "
       "so it is created empty and the page counts no users",
       "1 warning; a run would end normally"},
      {"read-only bulletin",
       [](const ExampleBoard& b) {
         b.write("bulletin.txt", "the old bulletin\r\n");
         fs::permissions(b.file("bulletin.txt"), fs::perms::owner_read | fs::perms::group_read);
       },
       "corvane.dat:3: a run stops here: Path/File access error",
       "a run would stop at line 3 with \"Path/File access error\""},
      {"bulletin named as the script",
       [](const ExampleBoard& b) { b.replaceline(3, "CORVANE.DAT"); },
       "corvane.dat:3: a run stops here: File already open",
       "a run would stop at line 3 with \"File already open\""},
      // The bulletin is open for writing from line 3 on, so a run refuses
      // to read it, whether or not it exists before the run.
      {"addfile of the bulletin",
       [](const ExampleBoard& b) { b.replaceline(5, "addfile BULLETIN.TXT"); },
       "corvane.dat:5: a run stops here: File already open",
       "a run would stop at line 5 with \"File already open\""},
      {"listing of the bulletin",
       [](const ExampleBoard& b) {
         b.write("bulletin.txt", "the old bulletin\r\n");
         b.replaceline(19, "notregged bulletin.txt");
       },
       "corvane.dat:19: a run stops here: File already open",
       "a run would stop at line 19 with \"File already open\""},
      // Script text in the report, a name and how it is understood alike,
      // with its control bytes shown.
      {"control byte in a name",
       [](const ExampleBoard& b) { b.replaceline(5, "addfile n\x03.txt"); },
       "corvane.dat:5: 'n\\x03.txt': 'n\\x03.txt': not a valid DOS name (Bad file name)",
       "a run would stop at line 5 with \"Bad file name\""},
      {"board name too wide", [](const ExampleBoard& b) { b.replaceline(1, std::string(71, 'W')); },
       "corvane.dat:1: a run stops here: Illegal function call (the board's name does not fit in "
       "the title)",
       "a run would stop at line 1 with \"Illegal function call\""},
      {"mail list number with a point",
       [](const ExampleBoard& b) { b.replaceline(20, "multimail 1.5 1234"); },
       "corvane.dat:20: a run stops here: Bad file name",
       "a run would stop at line 20 with \"Bad file name\""},
      // The first stop in the order of the run, not of the lines: the user
      // file is opened before the title is written.
      {"two stops",
       [](const ExampleBoard& b) {
         b.replaceline(1, std::string(71, 'W'));
         b.replaceline(2, "nodata\\");
       },
       "corvane.dat:1: a run stops here: Illegal function call (the board's name does not fit in "
       "the title)",
       "a run would stop at line 2 with \"Path not found\""},
      // The script named by its drive, the working directory on no drive
      // (cron's start in a home directory): the relative names cannot be
      // made full paths.
      {"working directory outside every drive",
       [](const ExampleBoard&) {},
       "C:\\CORVANE.DAT:2: a run stops here: Device unavailable",
       "a run would stop at line 2 with \"Device unavailable\"",
       "C:\\CORVANE.DAT",
       {"C:\\CORVANE.DAT"},
       {"CORVANE_DRIVE_C={dir}"},
       "/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExampleBoard board;
    c.change(board);
    testing::TreeSnapshot before = testing::snapshottree(board.dir.path());
    std::vector<std::string> args = {"--check"}, env = c.env;
    args.insert(args.end(), c.args.begin(), c.args.end());
    for (std::string& setting : env)
      if (size_t at = setting.find("{dir}"); at != std::string::npos)
        setting.replace(at, 5, board.dir.path());
    testing::RunResult result = board.run(args, env, c.cwd);
    EXPECT_EQ(testing::snapshottree(board.dir.path()), before);
    EXPECT_EQ(result.status, 1) << result.out;
    EXPECT_EQ(result.err, "");
    std::string finding = c.finding;
    if (size_t at = finding.find("{dir}"); at != std::string::npos)
      finding.replace(at, 5, board.dir.path());
    EXPECT_NE(result.out.find("\n" + finding + "\n"), std::string::npos) << result.out;
    EXPECT_TRUE(result.out.ends_with("\n" + c.script + ": " + c.summary + "\n")) << result.out;
  }
}

// The report is written as the run goes, not held: a check of a long
// script runs in the memory of a run, under an address-space limit that a
// report held whole would pass.
TEST(Check, MemoryDoesNotGrowWithTheScript) {
  if (testing::kSanitizedBuild || testing::undermemcheck())
    GTEST_SKIP() << "the sanitizers and memcheck need more address space";
  ExampleBoard board;
  std::string script = "Board\r\ndata\\\r\nbulletin.txt\r\nx\r\n";
  for (int i = 0; i < 400000; ++i)
    script += "; a note to the reader, line " + std::to_string(i) + "\r\n";
  board.write("long.dat", script);
  testing::RunOptions options;
  options.cwd = board.dir.path();
  options.unsetenv = {"NO87", "CORVANE_DRIVE_C"};
  options.shellprefix = "ulimit -v 32768 || exit 99;";
  testing::RunResult result = testing::runcorvane({"--check", "long.dat"}, options);
  ASSERT_NE(result.status, 99) << result.err;
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(
      result.out.ends_with("long.dat: nothing found; a run would write the bulletin and end "
                           "normally; 400000 lines are no command and skipped\n"))
      << result.out.substr(result.out.size() > 500 ? result.out.size() - 500 : 0);
}

// A script of long lines: the report quotes each argument cut after 80
// bytes, and the warning that every line repeats once, so that the report
// stays small.
TEST(Check, LongArgumentsAreCutInTheReport) {
  ExampleBoard board;
  std::string script = "Board\r\ndata\\\r\nbulletin.txt\r\nx\r\n";
  for (int i = 0; i < 100; ++i) script += "secsub 5" + std::string(30000, 'x') + "\r\n";
  board.write("long.dat", script);
  testing::RunOptions options;
  options.cwd = board.dir.path();
  options.unsetenv = {"NO87", "CORVANE_DRIVE_C"};
  testing::RunResult result = testing::runcorvane({"--check", "long.dat"}, options);
  EXPECT_EQ(result.status, 1);
  const std::string cut = "'5" + std::string(79, 'x') + "'... (30001 bytes)";
  EXPECT_NE(result.out.find("\nlong.dat:5: warning: [after-number] the argument of secsub, " + cut +
                            ", reads as 5: the '" + std::string(80, 'x') +
                            "'... (30000 bytes) after the number is ignored\n"),
            std::string::npos)
      << result.out.substr(0, 2000);
  EXPECT_NE(result.out.find("\nlong.dat:104: secsub " + cut + ": how many users"),
            std::string::npos);
  EXPECT_LT(result.out.size(), 40000u);
  EXPECT_TRUE(result.out.ends_with("long.dat: 1 warning; a run would end normally\n"))
      << result.out.substr(result.out.size() > 500 ? result.out.size() - 500 : 0);
}

// The bbspath's note names the host directory that holds the user file,
// whether the file is there or a run creates it, and names none when the
// directory itself is missing.
TEST(Check, TheUserFilesDirectoryIsNamedWhenTheFileIsMissing) {
  struct Case {
    std::string name;
    bool userfile;          // the user file is there
    std::string bbspath;    // line 2
    std::string drive;      // CORVANE_DRIVE_C, "" for the root
    std::string directory;  // after ", in ", below the board; "-" for none
  } cases[] = {
      {"there", true, "data\\", "", "/data"},
      {"missing", false, "data\\", "", "/data"},
      {"missing, the board on a drive of its own", false, "data\\", "{dir}", "/data"},
      {"missing, by a full DOS path", false, "C:\\DATA\\", "{dir}", "/data"},
      {"missing in the board's directory", false, "", "", ""},
      {"missing with its directory", false, "nodata\\", "", "-"},
      {"missing two directories deep", false, "data\\nodata\\", "", "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExampleBoard board;
    if (!c.userfile) fs::remove(board.file("data/userfile.dat"));
    board.replaceline(2, c.bbspath);
    std::vector<std::string> env;
    if (!c.drive.empty()) env.push_back("CORVANE_DRIVE_C=" + board.dir.path());
    testing::RunResult result = board.run({"--check"}, env);
    std::string note = "corvane.dat:2: bbspath '" + c.bbspath + "': the user file is '" +
                       c.bbspath + "userfile.dat'";
    if (c.directory != "-") note += ", in " + board.dir.path() + c.directory;
    EXPECT_NE(result.out.find("\n" + note + "\n"), std::string::npos) << note << "\n" << result.out;
    if (c.userfile || c.directory == "-") continue;
    std::string missing = "-> no entry 'userfile.dat' in " + board.dir.path() + c.directory + " (";
    EXPECT_NE(result.out.find(missing), std::string::npos) << missing << "\n" << result.out;
  }
}

// The figure of the closing note is what a run writes, measured on disk: the
// size of every file the run leaves new or changed. (Without statestat,
// whose scratch file is gone after the run.)
TEST(Check, TheBytesARunWritesAreWhatItLeavesOnDisk) {
  struct Case {
    std::string name;
    std::function<void(const ExampleBoard&)> change;
    std::vector<std::string> args;
  } cases[] = {
      {"new files", [](const ExampleBoard&) {}, {}},
      {"new files, atomic", [](const ExampleBoard&) {}, {"--atomic"}},
      {"longer files replaced",
       [](const ExampleBoard& b) {
         b.write("bulletin.txt", std::string(20000, 'b'));
         b.write("data/mm1.5", std::string(30000, 'm'));
       },
       {}},
      {"the bulletin on the console", [](const ExampleBoard& b) { b.replaceline(3, "SCRN:"); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExampleBoard checked, real;
    for (const ExampleBoard* board : {&checked, &real}) {
      board->replaceline(15, "blank");
      c.change(*board);
    }
    std::vector<std::string> args = {"--check"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    testing::RunResult check = checked.run(args);
    EXPECT_EQ(check.status, 0) << check.out;
    const std::string lead = "\ncorvane.dat: a run writes ";
    size_t at = check.out.find(lead);
    ASSERT_NE(at, std::string::npos) << check.out;
    uint64_t foretold = std::stoull(check.out.substr(at + lead.size()));

    testing::TreeSnapshot before = testing::snapshottree(real.dir.path());
    testing::RunResult run = real.run(c.args);
    ASSERT_EQ(run.status, 0) << run.err;
    uint64_t written = 0;
    for (const auto& [path, entry] : testing::snapshottree(real.dir.path())) {
      auto old = before.find(path);
      if (entry.kind == 'f' && (old == before.end() || old->second.contents != entry.contents))
        written += entry.size;
    }
    EXPECT_GT(written, 0u);
    EXPECT_EQ(foretold, written);
  }
}

TEST(Check, MissingScriptStopsBeforeItsFirstLine) {
  testing::TempDir dir;
  testing::RunOptions options;
  options.cwd = dir.path();
  options.unsetenv = {"NO87", "CORVANE_DRIVE_C"};
  testing::RunResult result = testing::runcorvane({"--check", "board.dat"}, options);
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.out.find("board.dat: script: DOS path "), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("no entry 'board.dat' in " + dir.path()), std::string::npos)
      << result.out;
  // The stop, then the run's explanation of it, then the closing line.
  EXPECT_NE(result.out.find("board.dat: a run stops here: File not found\n"
                            "board.dat: opening the script 'board.dat': File not found\n"
                            "board.dat: DOS path "),
            std::string::npos)
      << result.out;
  EXPECT_TRUE(result.out.ends_with(
      "no entry 'board.dat' in " + dir.path() +
      " (C: is /, CORVANE_DRIVE_C unset)\n"
      "board.dat: a run would stop before its first line with \"File not found\"\n"))
      << result.out;
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(Strict, FindingStopsBeforeAnythingIsWritten) {
  ExampleBoard board;
  fs::remove(board.file("data/subs.lst"));
  board.write("bulletin.txt", "the old bulletin\r\n");
  testing::TreeSnapshot before = testing::snapshottree(board.dir.path());
  testing::RunResult result = board.run({"--strict"});
  EXPECT_EQ(testing::snapshottree(board.dir.path()), before);
  EXPECT_EQ(board.read("bulletin.txt"), "the old bulletin\r\n");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  // The stop, the very lines a run explains it with, and the closing line.
  testing::RunResult run = board.run({});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(result.err,
            "corvane: corvane.dat:17: a run stops here: File not found\n" + run.err +
                "corvane: corvane.dat: a run would stop at line 17 with \"File not found\"; "
                "nothing was run (--strict)\n");
  EXPECT_NE(run.err.find("corvane: corvane.dat:17: running 'subscribers data\\subs.lst': File "
                         "not found\n"),
            std::string::npos)
      << run.err;
}

// A comment mark before a keyword makes the line a note to the reader: a
// run skips it silently, and --strict finds nothing in it.
TEST(Strict, CommentMarksBeforeAKeywordAreNoFinding) {
  ExampleBoard strict, plain;
  for (const ExampleBoard* board : {&strict, &plain}) {
    std::string script = board->read("corvane.dat");
    for (const char* note : {";numusers", "#video", "'blank", "*totalmin", "/statestat",
                             "-numusers", ":secsub 50", "[numusers]"})
      script += std::string(note) + "\r\n";
    board->write("corvane.dat", script);
  }
  testing::RunResult withstrict = strict.run({"--strict"});
  testing::RunResult without = plain.run({});
  EXPECT_EQ(withstrict.status, 0) << withstrict.err;
  EXPECT_EQ(withstrict.err, "");
  EXPECT_EQ(without.err, "");
  EXPECT_EQ(withstrict.out, without.out);
}

// With nothing found, --strict is a run: the same standard output, files
// and status as a run without it on a copy of the same board.
TEST(Strict, NothingFoundRunsAsWithoutIt) {
  ExampleBoard strict, plain;
  testing::RunResult withstrict = strict.run({"--strict"});
  testing::RunResult without = plain.run({});
  EXPECT_EQ(withstrict.status, 0) << withstrict.err;
  EXPECT_EQ(withstrict.err, "");
  EXPECT_EQ(withstrict.out, without.out);
  EXPECT_EQ(testing::treecontents(testing::snapshottree(strict.dir.path())),
            testing::treecontents(testing::snapshottree(plain.dir.path())));
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

// Standard input is read only when the run reads it (KYBD:): a check and a
// --strict run of a script that does not, with standard input a pipe that
// stays open, end without waiting for it, and a plain run is as before.
TEST(Strict, StandardInputIsReadOnlyWhenTheRunReadsIt) {
  for (const char* mode : {"--check", "--strict"}) {
    SCOPED_TRACE(mode);
    ExampleBoard board;
    testing::RunOptions options;
    options.cwd = board.dir.path();
    options.unsetenv = {"NO87", "CORVANE_DRIVE_C", "CORVANE_DRIVE_D"};
    options.timeoutseconds = 20;
    options.shellprefix =
        "mkfifo open.fifo || exit 99; (sleep 10 > open.fifo 2>/dev/null &); exec < open.fifo; "
        "rm open.fifo;";
    testing::RunResult result = testing::runcorvane({mode}, options);
    ASSERT_NE(result.status, 99) << "no FIFO could be made";
    EXPECT_EQ(result.status, 0) << result.out << result.err;
  }
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

// What a FIFO or an unknown device gives cannot be foretold: the check says
// so, and that how a run ends cannot be foretold either, never that it ends
// normally.
TEST(Check, WhatCannotBeForetoldIsNoNormalEnd) {
  ExampleBoard board;
  ASSERT_EQ(::mkfifo(board.file("news.fif").c_str(), 0644), 0);
  board.replaceline(5, "addfile news.fif");
  testing::RunResult result = board.run({"--check"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out.find("end normally"), std::string::npos) << result.out;
  EXPECT_TRUE(result.out.ends_with(
      "corvane.dat: 1 warning; how a run ends cannot be foretold, for " + board.file("news.fif") +
      ", a FIFO: what it gives cannot be foretold; the check reads it as empty\n"))
      << result.out;
}

}  // namespace
}  // namespace corvane
