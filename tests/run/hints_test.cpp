// Hints that work when pasted: each broken board's whole standard error
// (each cause told once, the hint that fits it and no other), and where the
// hint gives a command or a name to write, that command run by a shell, or
// that name put in the script, mends the board: the next run ends normally
// with nothing on standard error.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/process.h"
#include "users/smallboard.h"

namespace corvane {
namespace {

class Board {
 public:
  Board() {
    testing::TestUser sysop;
    sysop.name = "Sysop";
    write("userfile.dat", testing::userfile({sysop}));
  }
  std::string file(const std::string& name) const { return dir.file(name); }
  void write(const std::string& name, const std::string& bytes) const {
    testing::writefile(file(name), bytes);
  }
  // The script's header (the board's name, the bbspath, the bulletin, an
  // unused line) and its commands, CR LF after each.
  void script(const std::vector<std::string>& commands, const std::string& bbspath = "") const {
    std::string text = "Hint BBS\r\n" + bbspath + "\r\nbulletin.txt\r\n(unused)\r\n";
    for (const std::string& command : commands) text += command + "\r\n";
    write("corvane.dat", text);
  }
  testing::RunResult run(const std::vector<std::string>& args, const std::vector<std::string>& env,
                         const std::string& cwd) const {
    testing::RunOptions options;
    options.cwd = cwd.empty() ? dir.path() : file(cwd);
    options.env = env;
    options.unsetenv = {"NO87", "CORVANE_DRIVE_C", "CORVANE_DRIVE_D"};
    return testing::runcorvane(args, options);
  }
  // The text with {dir} the board's directory and {DIR} its DOS path on C:
  // when C: is the root.
  std::string filled(std::string text) const {
    // The directory's name, h-XXXXXX, keeps to 8 characters: its DOS path
    // is its host path in capitals.
    std::string dos = "C:" + dir.path();
    for (char& c : dos)
      c = c == '/' ? '\\' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const auto& [mark, value] : {std::pair{"{dir}", dir.path()}, std::pair{"{DIR}", dos}})
      for (size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, 5, value);
    return text;
  }

  testing::TempDir dir{"h"};
};

// How a hint is followed: the command after the marker run by a shell, or
// the name between the marker and the next quote written as line `line` of
// the script.
struct Mending {
  std::string marker;  // "" when the hint is not followed
  int line = 0;        // 0: the marker leads a shell command
};

struct Case {
  std::string name;
  std::function<void(const Board&)> setup;
  std::vector<std::string> err;  // the whole of standard error, line by line
  Mending mending = {};
  std::vector<std::string> args = {};
  std::vector<std::string> env = {};
  std::string cwd = "";  // below the board's directory, "" for it
  int status = -1;       // the exit status, -1 where the case does not say
};

const std::string lead = "corvane: corvane.dat:";

std::vector<Case> cases() {
  const std::string root = " (C: is /, CORVANE_DRIVE_C unset)";
  return {
      {"an 8.3 cut that leaves a second dot",
       [](const Board& b) { b.script({"addfile announcements.txt"}); },
       {lead + "5: running 'addfile announcements.txt': Bad file name",
        lead + "5: 'announcements.txt': not a valid DOS name (Bad file name)",
        lead + "5: hint: the name part 'announcements' of 'announcements.txt' is longer than 8 "
               "characters, so DOS begins its extension at the ninth ('announce.men') and the "
               "dot that follows is a second one: use at most 8 characters before the dot"}},
      // Not the hint of a working directory on no drive.
      {"a DOS device name",
       [](const Board& b) { b.script({"addfile COM1:"}); },
       {lead + "5: running 'addfile COM1:': Device unavailable",
        lead + "5: 'com1:' is a DOS device name",
        lead + "5: hint: here only KYBD: (to read), SCRN: and CONS: (to write) stand for "
               "devices, and the other DOS device names are unavailable: name a file instead"}},
      {"backslashes taken out by the shell",
       [](const Board& b) { b.script({}); },
       {"corvane: opening the script 'C:VBBScorvane.dat': Bad file name",
        "corvane: 'C:VBBScorvane.dat': not a valid DOS name (Bad file name)",
        "corvane: hint: the script's name 'C:VBBScorvane.dat' holds no \\: a shell takes each \\ "
        "out of a word that is not quoted, so that C:\\VBBS\\CORVANE.DAT typed bare arrives as "
        "C:VBBSCORVANE.DAT; put the name in single quotes, as in corvane "
        "'C:\\VBBS\\CORVANE.DAT'"},
       {},
       {"C:VBBScorvane.dat"}},
      {"a relative CORVANE_DRIVE_C",
       [](const Board& b) { b.script({}); },
       {"corvane: opening the script 'corvane.dat': Device unavailable",
        "corvane: 'corvane.dat': the working directory {dir} is on no drive (no "
        "CORVANE_DRIVE_X holds it)",
        "corvane: hint: CORVANE_DRIVE_C=board must be an absolute directory, a path from /: a "
        "relative one means a different directory from every working directory"},
       {},
       {},
       {"CORVANE_DRIVE_C=board"}},
      // The DOS path it gives, written as the bbspath, finds the directory.
      {"a Linux path as the bbspath, on a drive",
       [](const Board& b) {
         testing::makedirectory(b.file("data"));
         b.write("data/userfile.dat", testing::userfile({testing::TestUser{}}));
         b.script({"numusers"}, b.file("data") + "/");
       },
       {lead + "2: opening the user file (bbspath '{dir}/data/' + userfile.dat): Path not found",
        lead + "2: DOS path {DIR}\\DATA\\USERFILE.DAT -> no entry 'tmp' in {dir} (C: is "
               "CORVANE_DRIVE_C={dir})",
        lead + "2: hint: '{dir}/data/userfile.dat' is a Linux path, but a script names files by "
               "DOS paths on the board's drives: write 'C:\\data\\' for {dir}/data"},
       {"write '", 2},
       {},
       {"CORVANE_DRIVE_C={dir}"}},
      {"a Linux path as the bbspath, on no drive",
       [](const Board& b) {
         testing::makedirectory(b.file("c"));
         testing::makedirectory(b.file("data"));
         b.write("c/corvane.dat",
                 "Hint BBS\r\n" + b.file("data") + "/\r\nbulletin.txt\r\n(unused)\r\nnumusers\r\n");
       },
       {lead + "2: opening the user file (bbspath '{dir}/data/' + userfile.dat): Path not found",
        lead + "2: DOS path {DIR}\\DATA\\USERFILE.DAT -> no entry 'tmp' in {dir}/c (C: is "
               "CORVANE_DRIVE_C={dir}/c)",
        lead + "2: hint: '{dir}/data/userfile.dat' is a Linux path, but a script names files by "
               "DOS paths on the board's drives: map a drive to {dir}/data "
               "(CORVANE_DRIVE_D='{dir}/data') and write 'D:\\' for it"},
       {},
       {},
       {"CORVANE_DRIVE_C={dir}/c"},
       "c"},
      {"an empty listing",
       [](const Board& b) {
         b.write("subs.lst", "");
         b.script({"subscribers subs.lst"});
       },
       {lead + "5: running 'subscribers subs.lst': Input past end of file",
        lead + "5: DOS path {DIR}\\SUBS.LST -> {dir}/subs.lst" + root,
        lead + "5: hint: the listing {dir}/subs.lst is empty, and subscribers skips its first 4 "
               "lines as a heading before it counts"}},
      // Its LF line ends are why it is short: converted, it counts.
      {"a listing of LF lines",
       [](const Board& b) {
         b.write("subs.lst", "Subscribers\n===\nName\n---\n  Alice\n");
         b.script({"subscribers subs.lst"});
       },
       {lead + "5: running 'subscribers subs.lst': Input past end of file",
        lead + "5: DOS path {DIR}\\SUBS.LST -> {dir}/subs.lst" + root,
        lead + "5: hint: the listing {dir}/subs.lst has only 1 line, and subscribers skips its "
               "first 4 lines as a heading before it counts; its lines end in LF without CR, "
               "which reads as one line: convert it with: unix2dos '{dir}/subs.lst'"},
       {"convert it with: "}},
      // Told once, however many lines include it; a colour code makes
      // unix2dos take it for binary, hence -f.
      {"an included text of LF lines with a colour code",
       [](const Board& b) {
         b.write("news.txt", "\x03TNews\nof the day\n");
         b.script({"addfile news.txt", "blank", "addfile NEWS.TXT"});
       },
       {lead + "5: warning: [lf-ends] 'news.txt' ({dir}/news.txt) has lines that end in LF without "
               "CR, and a run reads such lines as one; convert it with: unix2dos -f "
               "'{dir}/news.txt'"},
       {"convert it with: "}},
      // A text in UTF-8, as a Linux editor writes it, is told once however
      // many lines include it, with the iconv command that recodes it in
      // place; a text in code page 437 is not.
      {"an included text written in UTF-8",
       [](const Board& b) {
         b.write("news.txt", "\u2554\u2550\u2550 Caf\u00e9 \u2550\u2550\u2557\r\n");
         b.write("art.txt", "\xC9\xCD\xCD Caf\x82 \xC3\xB3\xCD\xBB\r\n");
         b.script({"addfile news.txt", "addfile art.txt", "addfile NEWS.TXT"});
       },
       {lead + "5: warning: [utf8] 'news.txt' ({dir}/news.txt) is written in UTF-8, which the page "
               "shows as code page 437 (each letter as two or three others); recode it with: iconv "
               "-f UTF-8 -t CP437 '{dir}/news.txt' > '{dir}/news.txt.cp437' && cat "
               "'{dir}/news.txt.cp437' > '{dir}/news.txt' && rm '{dir}/news.txt.cp437'"},
       {"recode it with: "}},
      {"a board's name written in UTF-8",
       [](const Board& b) {
         b.write("corvane.dat", "Ren\u00e9e's BBS\r\n\r\nbulletin.txt\r\n(unused)\r\nnumusers\r\n");
       },
       {lead + "1: warning: [utf8] the board's name 'Ren\u00e9e\'s BBS' is written in UTF-8, which "
               "the page shows as code page 437 (each letter as two or three others); recode the "
               "script with: iconv -f UTF-8 -t CP437 '{dir}/corvane.dat' > "
               "'{dir}/corvane.dat.cp437' && cat '{dir}/corvane.dat.cp437' > '{dir}/corvane.dat' "
               "&& rm '{dir}/corvane.dat.cp437'"},
       {"recode the script with: "}},
      // unix2dos leaves a symbolic link alone: the hint names its target.
      {"an included text of LF lines through a link",
       [](const Board& b) {
         testing::makedirectory(b.file("texts"));
         b.write("texts/news.txt", "News\nof the day\n");
         ASSERT_EQ(::symlink("texts/news.txt", b.file("news.txt").c_str()), 0);
         b.script({"addfile news.txt"});
       },
       {lead + "5: warning: [lf-ends] 'news.txt' ({dir}/news.txt) has lines that end in LF without "
               "CR, and a run reads such lines as one; convert it with: unix2dos "
               "'{dir}/texts/news.txt'"},
       {"convert it with: "}},
      // The warning tells the cause and its mending; the stop it leads to
      // tells it no more.
      {"a script of LF lines with a colour code",
       [](const Board& b) {
         b.write("corvane.dat", "Hint \x03SBBS\n\nbulletin.txt\n(unused)\nnumusers\n");
       },
       {lead + "1: warning: [lf-ends] the script's lines end in LF without CR, and a run reads "
               "such lines as one; convert it with: unix2dos -f '{dir}/corvane.dat'",
        lead + "2: reading header line 2 (the bbspath): Input past end of file"},
       {"convert it with: "}},
      // The drive's missing directory is why no drive holds the working
      // directory; -C was given, so it is not offered again.
      {"CORVANE_DRIVE_C naming a missing directory, with -C",
       [](const Board& b) { b.script({}); },
       {"corvane: opening the script 'corvane.dat': Device unavailable",
        "corvane: 'corvane.dat': the working directory {dir} is on no drive (no "
        "CORVANE_DRIVE_X holds it)",
        "corvane: hint: CORVANE_DRIVE_C={dir}c names a directory that does not exist: set it to "
        "the directory that stands for the board's C:"},
       {},
       {"-C", "{dir}"},
       {"CORVANE_DRIVE_C={dir}c"},
       "",
       1},
      {"CORVANE_DRIVE_C naming a missing directory, a name on C:",
       [](const Board& b) { b.script({}); },
       {"corvane: opening the script 'C:\\corvane.dat': Path not found",
        "corvane: DOS path C:\\CORVANE.DAT -> {dir}c: No such file or directory (C: is "
        "CORVANE_DRIVE_C={dir}c)",
        "corvane: hint: CORVANE_DRIVE_C={dir}c names a directory that does not exist: set it to "
        "the directory that stands for the board's C:"},
       {},
       {"C:\\corvane.dat"},
       {"CORVANE_DRIVE_C={dir}c"},
       "",
       1},
      {"a -C directory on no drive",
       [](const Board& b) {
         testing::makedirectory(b.file("c"));
         b.script({});
       },
       {"corvane: opening the script 'corvane.dat': Device unavailable",
        "corvane: 'corvane.dat': the working directory {dir} is on no drive (no "
        "CORVANE_DRIVE_X holds it)",
        "corvane: hint: no drive's directory holds the directory that -C gave: set "
        "CORVANE_DRIVE_C to the directory that stands for the board's C:, one that holds it"},
       {},
       {"-C", "{dir}"},
       {"CORVANE_DRIVE_C={dir}/c"},
       "",
       1},
      // Without a line of its own to mend: the argument is the rest of
      // the line after one blank, so the name is ' news.txt'.
      {"a second blank before a command's file name",
       [](const Board& b) {
         b.write("news.txt", "News\r\n");
         b.script({"addfile  NEWS.TXT"});
       },
       {lead + "5: running 'addfile  NEWS.TXT': File not found",
        lead + "5: DOS path {DIR}\\ NEWS.TXT -> no entry ' news.txt' in {dir}" + root,
        lead + "5: hint: the name ' news.txt' begins with a blank: a command's argument is all "
               "of the line after the blank that ends the keyword, so a second blank is part of "
               "the name; take it out"},
       {},
       {},
       {},
       "",
       1},
      // A run from another directory, its bbspath empty: the user file is
      // looked for where the run stands.
      {"a run from a directory that is not the board's",
       [](const Board& b) {
         testing::makedirectory(b.file("away"));
         b.script({"numusers"});
       },
       {"corvane: ../corvane.dat:2: warning: [no-user-file] the user file "
        "{dir}/away/userfile.dat is missing, so it is created empty and the page counts no "
        "users; bbspath is empty, so it is looked for in the working directory: is this the "
        "board's directory? (-C DIR)"},
       {},
       {"../corvane.dat"},
       {},
       "away",
       0},
      // The same with --ro-users: the missing user file is not created, and
      // the run stops there.
      {"a run with --ro-users from a directory that is not the board's",
       [](const Board& b) {
         testing::makedirectory(b.file("away"));
         b.script({"numusers"});
       },
       {"corvane: ../corvane.dat:2: opening the user file (bbspath '' + userfile.dat): File not "
        "found",
        "corvane: ../corvane.dat:2: DOS path {DIR}\\AWAY\\USERFILE.DAT -> no entry "
        "'userfile.dat' in {dir}/away" +
            root,
        "corvane: ../corvane.dat:2: hint: with --ro-users a missing user file is not created, as "
        "a run without it creates it empty; bbspath is empty, so it is looked for in the working "
        "directory: is this the board's directory? (-C DIR)"},
       {},
       {"--ro-users", "../corvane.dat"},
       {},
       "away",
       1},
      {"a read-only bulletin",
       [](const Board& b) {
         b.write("bulletin.txt", "old\r\n");
         ASSERT_EQ(::chmod(b.file("bulletin.txt").c_str(), 0444), 0);
         b.script({"numusers"});
       },
       {lead + "3: opening the bulletin for writing: Path/File access error",
        lead + "3: DOS path {DIR}\\BULLETIN.TXT -> {dir}/bulletin.txt" + root,
        lead + "3: hint: the file is read-only (owner-write bit clear): chmod u+w "
               "'{dir}/bulletin.txt'"},
       {"(owner-write bit clear): "}},
      // The user file is opened for writing too, though never written.
      {"a read-only user file",
       [](const Board& b) {
         ASSERT_EQ(::chmod(b.file("userfile.dat").c_str(), 0444), 0);
         b.script({"numusers"});
       },
       {lead + "2: opening the user file (bbspath '' + userfile.dat): Path/File access error",
        lead + "2: DOS path {DIR}\\USERFILE.DAT -> {dir}/userfile.dat" + root,
        lead + "2: hint: the user file is read-only (owner-write bit clear), and a run opens it "
               "for writing too, as the DOS program did, although it writes none of it: give "
               "--ro-users to open it for reading only, or make it writable: chmod u+w "
               "'{dir}/userfile.dat'"},
       {"make it writable: "}},
  };
}

std::string joinedlines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Puts the text as line `number` (from 1) of the script.
void setscriptline(const Board& board, int number, const std::string& text) {
  std::string script = testing::readfile(board.file("corvane.dat"));
  size_t start = 0;
  for (int i = 1; i < number; ++i) start = script.find("\r\n", start) + 2;
  script.replace(start, script.find("\r\n", start) - start, text);
  board.write("corvane.dat", script);
}

// Follows the hint as the operator would, by pasting.
void mend(const Board& board, const Mending& mending, const std::string& err) {
  size_t at = err.rfind(mending.marker);
  ASSERT_NE(at, std::string::npos) << err;
  at += mending.marker.size();
  std::string rest = err.substr(at, err.find('\n', at) - at);
  if (mending.line > 0) {
    setscriptline(board, mending.line, rest.substr(0, rest.find('\'')));
    return;
  }
  testing::RunResult shell = testing::runprogram("/bin/bash", {"-c", rest});
  ASSERT_EQ(shell.status, 0) << rest << ": " << shell.err;
}

// The hint's command that is a program not on PATH, "" for none.
std::string missingprogram(const Mending& mending, const std::string& err) {
  if (mending.marker.empty() || mending.line > 0) return "";
  size_t at = err.rfind(mending.marker);
  if (at == std::string::npos) return "";
  std::string program = err.substr(at + mending.marker.size());
  program = program.substr(0, program.find_first_of(" \n"));
  return testing::commandworks("command -v " + program) ? "" : program;
}

// A hint whose command cannot be run here is still checked word for word;
// the test then skips, saying which were not followed.
TEST(Hints, EachBrokenBoardIsToldOnceAndTheHintMendsIt) {
  std::string notfollowed;
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    Board board;
    c.setup(board);
    std::vector<std::string> env;
    for (const std::string& setting : c.env) env.push_back(board.filled(setting));
    std::vector<std::string> args;
    for (const std::string& arg : c.args) args.push_back(board.filled(arg));
    testing::RunResult result = board.run(args, env, c.cwd);
    EXPECT_EQ(result.err, board.filled(joinedlines(c.err)));
    if (c.status >= 0) {
      EXPECT_EQ(result.status, c.status);
    }
    if (c.mending.marker.empty()) continue;
    if (std::string program = missingprogram(c.mending, result.err); !program.empty()) {
      notfollowed += "\n  " + c.name + " (" + program + " is not on PATH)";
      continue;
    }
    mend(board, c.mending, result.err);
    testing::RunResult mended = board.run(args, env, c.cwd);
    EXPECT_EQ(mended.status, 0) << mended.out;
    EXPECT_EQ(mended.err, "");
  }
  if (!notfollowed.empty() && !HasFailure())
    GTEST_SKIP() << "the hints were told right, but these were not followed, their program "
                    "missing (unix2dos is in the Debian package dos2unix):"
                 << notfollowed;
}

// The Linux directory is given as a DOS path only where each of its names
// keeps to 8 characters and an extension of 3; otherwise the hint maps a
// drive. The DOS path, written as the bbspath, finds the directory.
TEST(Hints, ALinuxDirectoryIsWrittenInDOSOnlyWhereItsNamesFit) {
  struct Case {
    std::string directory;
    bool fits;
  } cases[] = {
      {"abcdefgh", true},       {"abcdefghi", false}, {"abcdefgh.ext", true},
      {"abcdefgh.extn", false}, {"abc.de", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.directory);
    Board board;
    testing::makedirectory(board.file(c.directory));
    board.write(c.directory + "/userfile.dat", testing::userfile({testing::TestUser{}}));
    board.script({"numusers"}, board.file(c.directory) + "/");
    std::vector<std::string> env = {"CORVANE_DRIVE_C=" + board.dir.path()};
    testing::RunResult result = board.run({}, env, "");
    std::string path = board.file(c.directory);
    std::string hint = lead + "2: hint: '" + path +
                       "/userfile.dat' is a Linux path, but a script "
                       "names files by DOS paths on the board's drives: ";
    hint += c.fits ? "write 'C:\\" + c.directory + "\\' for " + path
                   : "map a drive to " + path + " (CORVANE_DRIVE_D='" + path +
                         "') and write "
                         "'D:\\' for it";
    EXPECT_NE(result.err.find(hint + "\n"), std::string::npos) << hint << "\n" << result.err;
    if (!c.fits) continue;
    setscriptline(board, 2, "C:\\" + c.directory + "\\");
    testing::RunResult mended = board.run({}, env, "");
    EXPECT_EQ(mended.status, 0) << mended.out;
    EXPECT_EQ(mended.err, "");
  }
}

// Hints that give a whole corvane command line: the shell run as the
// operator would run the pasted command (corvane found on the PATH) runs the
// board with nothing on standard error.
TEST(Hints, APastedCorvaneCommandRunsTheBoard) {
  struct PastedCase {
    std::string name;
    std::string directory;  // below the board's, where its script lies
    std::vector<std::string> args;
    std::vector<std::string> err;
    std::string marker;  // what comes before the command's options
  } cases[] = {
      // The DOS name rules cut 'lighthouse-bbs' to LIGHTHOU.SE-.
      {"a script named by a Linux path whose directory is no DOS name",
       "lighthouse-bbs",
       {"{dir}/lighthouse-bbs/corvane.dat"},
       {"corvane: opening the script '{dir}/lighthouse-bbs/corvane.dat': Path not found",
        "corvane: DOS path {DIR}\\LIGHTHOU.SE-\\CORVANE.DAT -> no entry 'lighthou.se-' in {dir} "
        "(C: is /, CORVANE_DRIVE_C unset)",
        "corvane: hint: the script's name is a Linux path, and 'lighthouse-bbs' in it is no DOS "
        "name (at most 8 characters, a dot and 3 more), which the DOS name rules cut or refuse: "
        "run corvane in the script's directory, as in corvane -C '{dir}/lighthouse-bbs' "
        "'corvane.dat'"},
       "as in corvane "},
      // The same path from the working directory, told with -C's directory
      // in full so that it holds wherever it is pasted.
      {"a script named by a relative Linux path whose directory is no DOS name",
       "lighthouse-bbs",
       {"lighthouse-bbs/corvane.dat"},
       {"corvane: opening the script 'lighthouse-bbs/corvane.dat': Path not found",
        "corvane: DOS path {DIR}\\LIGHTHOU.SE-\\CORVANE.DAT -> no entry 'lighthou.se-' in {dir} "
        "(C: is /, CORVANE_DRIVE_C unset)",
        "corvane: hint: the script's name is a Linux path, and 'lighthouse-bbs' in it is no DOS "
        "name (at most 8 characters, a dot and 3 more), which the DOS name rules cut or refuse: "
        "run corvane in the script's directory, as in corvane -C '{dir}/lighthouse-bbs' "
        "'corvane.dat'"},
       "as in corvane "},
      // The shell split -C's directory at its blank.
      {"a -C directory with a blank, unquoted",
       "My Board/vbbs",
       {"-C", "{dir}/My", "Board/vbbs"},
       {"corvane: cannot change to directory '{dir}/My': No such file or directory; the rest, "
        "'Board/vbbs', was taken as the script's name",
        "corvane: hint: the shell splits an unquoted name at its blanks: quote the directory, as "
        "in -C '{dir}/My Board/vbbs'"},
       "as in "},
      // It may take more than one word, and a script's name may follow.
      {"a -C directory with two blanks, unquoted, and a script",
       "a b c",
       {"-C", "{dir}/a", "b", "--atomic", "c", "corvane.dat"},
       {"corvane: cannot change to directory '{dir}/a': No such file or directory; the rest, "
        "'b c', was taken as the script's name",
        "corvane: hint: the shell splits an unquoted name at its blanks: quote the directory, as "
        "in -C '{dir}/a b c'"},
       "as in "},
  };
  std::string program = testing::corvanepath();
  std::string bindirectory = program.substr(0, program.rfind('/'));
  for (const PastedCase& c : cases) {
    SCOPED_TRACE(c.name);
    Board board;
    std::filesystem::create_directories(board.file(c.directory));
    board.write(c.directory + "/userfile.dat", testing::readfile(board.file("userfile.dat")));
    board.write(c.directory + "/corvane.dat", "Hint BBS\r\n\r\nbulletin.txt\r\n(unused)\r\n");
    std::vector<std::string> args;
    for (const std::string& arg : c.args) args.push_back(board.filled(arg));
    testing::RunResult result = board.run(args, {}, "");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, board.filled(joinedlines(c.err)));
    size_t at = result.err.rfind(c.marker);
    ASSERT_NE(at, std::string::npos) << result.err;
    at += c.marker.size();
    std::string pasted = "corvane " + result.err.substr(at, result.err.find('\n', at) - at);
    testing::RunOptions shell;
    shell.env = {"PATH=" + bindirectory + ":/usr/bin:/bin"};
    shell.unsetenv = {"NO87", "CORVANE_DRIVE_C", "CORVANE_DRIVE_D"};
    testing::RunResult mended = testing::runprogram("/bin/bash", {"-c", pasted}, shell);
    EXPECT_EQ(mended.status, 0) << pasted << "\n" << mended.out;
    EXPECT_EQ(mended.err, "") << pasted;
    EXPECT_TRUE(testing::fileexists(board.file(c.directory + "/bulletin.txt"))) << pasted;
  }
}

}  // namespace
}  // namespace corvane
