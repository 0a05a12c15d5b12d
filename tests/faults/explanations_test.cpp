// Broken boards through the executable: each fatal stop is explained on
// standard error (the script line, what was being done, the message, the
// DOS path and where it led on the host, the drive mapping, the system's
// error, a hint for a classic mistake), while standard output still ends
// with the one report, the status is 1 and the bulletin is left as before.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cctype>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "faults/faultboard.h"
#include "support/buildkind.h"
#include "support/namespaces.h"
#include "support/stracelog.h"

namespace corvane::testing {
namespace {

// What bulletin.txt must hold after the stop. oldbulletin is for stops up to and including the
// failed opening of the bulletin, linebefore for a command that fails after one good blank, and
// unchecked leaves the content uncompared, as where a file-size limit cuts the page at a point the
// test does not fix.
enum class Left { oldbulletin, linebefore, unchecked };

// One row of the table below. The defaults let a row name just what differs from a plain run. Rows
// use designated initializers, which C++ accepts in declaration order alone, so moving a field
// here breaks the rows that set it.
struct BrokenBoard {
  const char* label = "";
  // Both go into the script through script(). They have no effect in a row that sets scriptbytes,
  // because those bytes overwrite the script afterwards.
  std::string bulletin{}, bbspath{};
  std::vector<std::string> commands{};
  std::vector<std::string> args{};     // the command line: names the script
  // A first word of "strace" also marks the row as needing a working strace; see understrace().
  std::vector<std::string> wrapper{};  // e.g. env changes before corvane
  // Optional because 0 is a real limit, under which no byte can be written to a file; an empty
  // value sets no limit at all.
  std::optional<int> filesizelimit{};  // ulimit -f, in 512-byte blocks
  // When this is set, runboard() passes on the setup and args alone: wrapper, filesizelimit and
  // elsewhere would be ignored in such a row.
  std::string privatesetup{};          // a mount namespace's setup; "" runs plainly
  bool elsewhere = false;              // run from a directory on no drive
  bool readonlybulletin = false;       // the old bulletin's owner-write bit clear
  // Such a row is held to status 1 and its explanation; its message is not compared, since
  // expectfailure() is not called for it.
  bool tworeports = false;             // the command's report, then the ending's
  std::string scriptbytes{};           // replaces the script that the fields above make
  const char* message = "";
  // Compared as a whole list, in order: a missing, additional or reordered line on standard error
  // fails the row.
  std::vector<std::string>
      explanation{};  // standard error without warnings; {T} the board, {E} elsewhere
  Left left = Left::oldbulletin;
};

// Decides both whether the row can run here and which environment it gets. The test for an empty
// wrapper has to come first, as most rows have no element 0 to look at.
bool understrace(const BrokenBoard& board) {
  return !board.wrapper.empty() && board.wrapper[0] == "strace";
}

class Explanations : public FaultBoard {
 protected:
  // These directories are made once and serve all rows, so a row must not change them. Some stand
  // where a file is expected: userdir/userfile.dat and bbsdata.tmp make an open fail with "Is a
  // directory", and sub does duty as a listing. The directory ro stays empty; old.txt appears in
  // it when the read-only row mounts disk there.
  void SetUp() override {
    makedirectory("sub");
    makedirectory("userdir");
    makedirectory("userdir/userfile.dat");
    makedirectory("disk");
    makedirectory("bbsdata.tmp");
    makedirectory("ro");
    write("disk/old.txt", kOldBulletin);
  }

  // The text with {T} the board's host directory, {E} the one on no drive,
  // {D} the board's directory as a DOS path on C: when C: is the root.
  std::string filled(std::string text) const {
    // With C: as the root, a host path becomes a DOS path by its separators and case alone:
    // /tmp/ab gives C:\TMP\AB. The cast to unsigned char is needed because toupper is undefined
    // for negative char values.
    std::string dos = "C:" + temp.path();
    for (char& c : dos)
      c = c == '/' ? '\\' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Each mark is three characters long, hence the 3 in replace. The search starts again from the
    // beginning after each replacement, so the loop ends only if no path contains its own mark.
    // The three pairs must have the same type for the braced list to be iterated.
    for (const auto& [mark, path] :
         {std::pair{"{T}", temp.path()}, std::pair{"{E}", elsewhere.path()}, std::pair{"{D}", dos}})
      for (size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, 3, path);
    return text;
  }

  // Turns a row into a run, either inside a private mount namespace or plainly with the options
  // gathered below. It neither writes files nor checks the result; the caller must have prepared
  // the board first.
  RunResult runboard(const BrokenBoard& board) const {
    if (!board.privatesetup.empty()) return runprivate(board.privatesetup, "", "", board.args);
    RunOptions options;
    options.wrapper = board.wrapper;
    // A leak checker such as LeakSanitizer cannot work in a process that is already being traced,
    // and its complaint would change the status and standard error that the row compares.
    if (understrace(board)) options.env = {kNoLeakCheck};
    // Status 99 tells a shell that could not set the limit from corvane's own failure status 1;
    // the test asserts on it before it looks at anything else.
    if (board.filesizelimit.has_value())
      options.shellprefix = "ulimit -f " + std::to_string(*board.filesizelimit) + " || exit 99;";
    if (board.elsewhere) options.cwd = elsewhere.path();
    return run(options, board.args);
  }

  // A directory separate from temp, so that the mapping of C: to the board's directory does not
  // cover it.
  TempDir elsewhere;
};

// Standard error's lines, the warnings of a normal run left out.
std::vector<std::string> explanationlines(const std::string& err) {
  // A line counts as a warning if ": warning: " stands anywhere in it. Empty lines are kept, so a
  // stray one shows up as a difference; empty input gives an empty list.
  std::vector<std::string> lines;
  std::istringstream stream(err);
  for (std::string line; std::getline(stream, line);)
    if (line.find(": warning: ") == std::string::npos) lines.push_back(line);
  return lines;
}

std::string wideboardscript() {
  return std::string(71, 'W') + "\r\n\r\nbulletin.txt\r\n(unused)\r\nblank\r\n";
}

TEST_F(Explanations, EachBrokenBoardIsExplainedOnStandardError) {
  // The mapping that ends a DOS path line when C: is the board's directory; rows that unset or
  // change CORVANE_DRIVE_C spell out their own.
  const std::string onT = " (C: is CORVANE_DRIVE_C={T})";
  const std::string lead = "corvane: corvane.dat:";
  const BrokenBoard boards[] = {
      {.label = "missing script",
       .bulletin = "new.txt",
       .args = {"nothere.dat"},
       .message = "File not found",
       .explanation = {"corvane: opening the script 'nothere.dat': File not found",
                       "corvane: DOS path C:\\NOTHERE.DAT -> no entry 'nothere.dat' in {T}" + onT}},
      {.label = "LF line ends",
       .scriptbytes = "Fault Board\nC:\\\nbulletin.txt\n(unused)\nblank\n",
       .message = "Input past end of file",
       // The warning at line 1 has told the cause and its mending: no hint again.
       .explanation = {lead + "2: reading header line 2 (the bbspath): Input past end of file"}},
      {.label = "bbspath without its backslash",
       .bulletin = "bulletin.txt",
       .bbspath = "C:\\VBBS",
       .commands = {"blank"},
       .message = "Bad file name",
       .explanation =
           {lead + "2: opening the user file (bbspath 'C:\\VBBS' + userfile.dat): Bad file name",
            // The warning at line 2 has told the cause and its mending.
            lead + "2: 'C:\\VBBSuserfile.dat': not a valid DOS name (Bad file name)"}},
      {.label = "user file in a missing directory",
       .bulletin = "bulletin.txt",
       .bbspath = "nodir\\",
       .commands = {"blank"},
       .message = "Path not found",
       .explanation =
           {lead + "2: opening the user file (bbspath 'nodir\\' + userfile.dat): Path not found",
            lead + "2: DOS path C:\\NODIR\\USERFILE.DAT -> no entry 'nodir' in {T}" + onT}},
      {.label = "user file is a directory",
       .bulletin = "bulletin.txt",
       .bbspath = "userdir\\",
       .commands = {"blank"},
       .message = "Path/File access error",
       .explanation =
           {lead + "2: opening the user file (bbspath 'userdir\\' + userfile.dat): Path/File "
                   "access error "
                   "(system error: Is a directory)",
            lead +
                "2: DOS path C:\\USERDIR\\USERFILE.DAT -> {T}/userdir/userfile.dat (a directory)" +
                onT}},
      {.label = "CORVANE_DRIVE_C unset",
       .bulletin = "bulletin.txt",
       .bbspath = "C:\\VBBS\\",
       .commands = {"blank"},
       .wrapper = {"env", "-u", "CORVANE_DRIVE_C"},
       .message = "Path not found",
       .explanation =
           {lead + "2: opening the user file (bbspath 'C:\\VBBS\\' + userfile.dat): Path not found",
            lead + "2: DOS path C:\\VBBS\\USERFILE.DAT -> no entry 'VBBS' in / (C: is /, "
                   "CORVANE_DRIVE_C unset)",
            lead + "2: hint: C: is the root directory because CORVANE_DRIVE_C is not set; set it "
                   "to the directory that stands for the board's C:"}},
      {.label = "CORVANE_DRIVE_C unset, the board's directory there",
       .bulletin = "bulletin.txt",
       .commands = {"blank", "addfile news\\today.txt"},
       .wrapper = {"env", "-u", "CORVANE_DRIVE_C"},
       .message = "Path not found",
       .explanation = {lead + "6: running 'addfile news\\today.txt': Path not found",
                       lead + "6: DOS path {D}\\NEWS\\TODAY.TXT -> no entry 'news' in {T} (C: is "
                              "/, CORVANE_DRIVE_C unset)"},
       .left = Left::linebefore},
      {.label = "CORVANE_DRIVE_C wrong",
       .bulletin = "bulletin.txt",
       .args = {"C:\\corvane.dat"},
       .wrapper = {"env", "CORVANE_DRIVE_C=/nonexistent-corvane-c"},
       .message = "Path not found",
       .explanation = {"corvane: opening the script 'C:\\corvane.dat': Path not found",
                       "corvane: DOS path C:\\CORVANE.DAT -> /nonexistent-corvane-c: No such file "
                       "or directory "
                       "(C: is CORVANE_DRIVE_C=/nonexistent-corvane-c)",
                       "corvane: hint: CORVANE_DRIVE_C=/nonexistent-corvane-c names a directory "
                       "that does not exist: set it to the directory that stands for the board's "
                       "C:"}},
      {.label = "drive not mapped",
       .bulletin = "D:\\new.txt",
       .commands = {"blank"},
       .message = "Path not found",
       .explanation =
           {lead + "3: opening the bulletin for writing: Path not found",
            lead + "3: DOS path D:\\NEW.TXT -> drive D: is not mapped (set CORVANE_DRIVE_D)"}},
      {.label = "bulletin in a missing directory",
       .bulletin = "nodir\\new.txt",
       .commands = {"blank"},
       .message = "Path not found",
       .explanation = {lead + "3: opening the bulletin for writing: Path not found",
                       lead + "3: DOS path C:\\NODIR\\NEW.TXT -> no entry 'nodir' in {T}" + onT}},
      {.label = "read-only bulletin",
       .bulletin = "bulletin.txt",
       .commands = {"blank"},
       .readonlybulletin = true,
       .message = "Path/File access error",
       .explanation = {lead + "3: opening the bulletin for writing: Path/File access error",
                       lead + "3: DOS path C:\\BULLETIN.TXT -> {T}/bulletin.txt" + onT,
                       lead + "3: hint: the file is read-only (owner-write bit clear): chmod u+w "
                              "'{T}/bulletin.txt'"}},
      {.label = "board name too wide",
       .scriptbytes = wideboardscript(),
       .message = "Illegal function call",
       .explanation =
           {lead + "1: writing the title with the board's name: Illegal function call",
            lead + "1: hint: the board's name (line 1) is wider than the 70 columns of the title"},
       .left = Left::unchecked},
      {.label = "missing listing",
       .bulletin = "bulletin.txt",
       .commands = {"blank", "addfile nothere.txt"},
       .message = "File not found",
       .explanation = {lead + "6: running 'addfile nothere.txt': File not found",
                       lead + "6: DOS path C:\\NOTHERE.TXT -> no entry 'nothere.txt' in {T}" + onT},
       .left = Left::linebefore},
      {.label = "missing news directory",
       .bulletin = "bulletin.txt",
       .commands = {"blank", "addfile News\\Today.txt"},
       .message = "Path not found",
       .explanation = {lead + "6: running 'addfile News\\Today.txt': Path not found",
                       lead + "6: DOS path C:\\NEWS\\TODAY.TXT -> no entry 'news' in {T}" + onT},
       .left = Left::linebefore},
      {.label = "listing is a directory",
       .bulletin = "bulletin.txt",
       .commands = {"blank", "regged sub"},
       .message = "Path/File access error",
       .explanation = {lead + "6: running 'regged sub': Path/File access error",
                       lead + "6: DOS path C:\\SUB -> {T}/sub (a directory)" + onT},
       .left = Left::linebefore},
      {.label = "a number too large",
       .bulletin = "bulletin.txt",
       .commands = {"blank", "secsub 1e99"},
       .message = "Overflow",
       .explanation = {lead + "6: running 'secsub 1e99': Overflow"},
       .left = Left::linebefore},
      {.label = "cron in $HOME: the scratch file",
       .bulletin = "C:\\bulletin.txt",
       .bbspath = "C:\\",
       .commands = {"blank", "statestat"},
       .args = {"C:\\corvane.dat"},
       .elsewhere = true,
       .message = "Device unavailable",
       .explanation =
           {"corvane: C:\\corvane.dat:6: running 'statestat': Device unavailable",
            "corvane: C:\\corvane.dat:6: 'bbsdata.tmp': the working directory {E} is on no drive "
            "(no CORVANE_DRIVE_X holds it)",
            "corvane: C:\\corvane.dat:6: hint: the working directory is on no drive (cron starts "
            "in $HOME): run corvane with -C BOARD-DIRECTORY"},
       .left = Left::linebefore},
      {.label = "user file read fails",
       .bulletin = "bulletin.txt",
       .commands = {"blank", "numusers"},
       .wrapper = {"strace", "-f", "-qq", "-o", "/dev/null", "-P", host("userfile.dat"), "-e",
                   "inject=pread64:error=EIO"},
       .message = "Device I/O error",
       .explanation =
           {lead + "6: running 'numusers': Device I/O error (system error: Input/output error)",
            lead + "6: DOS path C:\\USERFILE.DAT -> {T}/userfile.dat" + onT},
       .left = Left::linebefore},
      {.label = "file-size limit while the ending closes",
       .bulletin = "bulletin.txt",
       .commands = {"addfile nothere.txt"},
       .filesizelimit = 0,
       .tworeports = true,
       .message = "Disk full",
       .explanation =
           {lead + "5: running 'addfile nothere.txt': File not found",
            lead + "5: DOS path C:\\NOTHERE.TXT -> no entry 'nothere.txt' in {T}" + onT,
            "corvane: closing the files at the end: Disk full (system error: File too large)",
            "corvane: DOS path C:\\BULLETIN.TXT -> {T}/bulletin.txt" + onT},
       .left = Left::unchecked},
      {.label = "bulletin through a file",
       .bulletin = "list.txt\\new.txt",
       .commands = {"blank"},
       .message = "Path not found",
       .explanation = {lead + "3: opening the bulletin for writing: Path not found (system error: "
                              "Not a directory)",
                       lead + "3: DOS path C:\\LIST.TXT\\NEW.TXT -> {T}/list.txt: Not a directory" +
                           onT}},
      {.label = "scratch file is a directory",
       .bulletin = "bulletin.txt",
       .commands = {"blank", "statestat"},
       .message = "Path/File access error",
       .explanation =
           {lead + "6: running 'statestat': Path/File access error (system error: Is a directory)",
            lead + "6: DOS path C:\\BBSDATA.TMP -> {T}/bbsdata.tmp (a directory)" + onT},
       .left = Left::linebefore},
      {.label = "file-size limit while writing",
       .bulletin = "bulletin.txt",
       .commands = std::vector<std::string>(8, "blank"),
       .filesizelimit = 1,
       .message = "Disk full",
       .explanation = {lead + "11: running 'blank': Disk full (system error: File too large)",
                       lead + "11: DOS path C:\\BULLETIN.TXT -> {T}/bulletin.txt" + onT},
       .left = Left::unchecked},
      {.label = "no inode for the bulletin",
       .bulletin = "disk\\new.txt",
       .commands = {"blank"},
       .privatesetup = mounttmpfs(host("disk"), "nr_inodes=1"),
       .message = "Too many files",
       .explanation =
           {lead + "3: opening the bulletin for writing: Too many files (system error: No space "
                   "left on device)",
            lead + "3: DOS path C:\\DISK\\NEW.TXT -> no entry 'new.txt' in {T}/disk" + onT}},
      {.label = "read-only mount",
       .bulletin = "ro\\old.txt",
       .commands = {"blank"},
       .privatesetup = mountreadonly(host("disk"), host("ro")),
       .message = "Permission denied",
       .explanation = {lead +
                           "3: opening the bulletin for writing: Permission denied (system error: "
                           "Read-only file system)",
                       lead + "3: DOS path C:\\RO\\OLD.TXT -> {T}/ro/old.txt" + onT}},
  };
  bool strace = stracecantrace();
  // Private mounts give two errors ordinary files cannot. On a tmpfs with nr_inodes=1 the root
  // directory uses up the single inode, so creating a file fails with "No space left on device"
  // although there is room; the other row gets a read-only file system.
  bool mounts = privatemountsavailable();
  for (const BrokenBoard& board : boards) {
    SCOPED_TRACE(board.label);
    // Under memcheck a file-size limit meets Valgrind's own log first.
    if ((understrace(board) && !strace) || (!board.privatesetup.empty() && !mounts) ||
        (board.filesizelimit.has_value() && undermemcheck())) {
      // GTEST_SKIP would end the whole test here, so a row that cannot run is passed over by
      // itself and named in the log.
      std::cout << "skipped here: " << board.label << "\n";
      continue;
    }
    // Written anew for each row, since a row before may have replaced it with a page, and the
    // comparison with the old bulletin would then mean nothing.
    write("bulletin.txt", kOldBulletin);
    script(board.bulletin, board.commands, board.bbspath);
    // Must follow script(), whose corvane.dat it overwrites.
    if (!board.scriptbytes.empty()) write("corvane.dat", board.scriptbytes);
    // The bit is cleared after the bulletin has been written and set again straight after the run,
    // ahead of the assertion, which could leave the test early. Otherwise the next row would start
    // with a read-only bulletin.
    if (board.readonlybulletin) ::chmod(host("bulletin.txt").c_str(), 0444);
    RunResult result = runboard(board);
    if (board.readonlybulletin) ::chmod(host("bulletin.txt").c_str(), 0644);
    ASSERT_NE(result.status, 99) << result.err;
    if (board.tworeports) {
      EXPECT_EQ(result.status, 1);  // two reports: the command's, then the close's
    } else {
      expectfailure(result, board.message);
    }
    std::vector<std::string> expected;
    for (const std::string& line : board.explanation) expected.push_back(filled(line));
    EXPECT_EQ(explanationlines(result.err), expected) << result.err;
    // This check and the next keep the two streams apart: explanations belong on standard error,
    // and the report line with its module name on standard output.
    EXPECT_EQ(result.out.find("corvane:"), std::string::npos) << "a diagnostic on standard output";
    EXPECT_EQ(result.err.find(" in module CORVANE "), std::string::npos)
        << "the report on standard error";
    // This reads bulletin.txt even where the row names another bulletin, which shows that the
    // failed run did not touch it. pagestart(1) is compared exactly: the page stops after the one
    // blank, without the footer block a normal end adds.
    if (board.left != Left::unchecked) {
      EXPECT_EQ(read("bulletin.txt"),
                board.left == Left::oldbulletin ? kOldBulletin : pagestart(1));
    }
  }
  // Checked once for all rows. The private mounts must not have altered the real disk directory,
  // and neither the missing script nor the unmapped drive may have led to a new.txt on the board.
  EXPECT_EQ(read("disk/old.txt"), kOldBulletin);
  EXPECT_FALSE(exists("new.txt"));
}

// A failure on a file that is open is explained by the host path the run
// opened, never by a lookup of its DOS path made again: in a directory whose
// name is longer than 8.3, such a lookup would cut it (LIGHTHOU.SE) and find
// no entry.
TEST_F(Explanations, AnOpenFileIsExplainedByWhatWasOpened) {
  makedirectory("lighthouse");
  std::string script = std::string(kBoardName) + "\r\n\\\r\nbulletin.txt\r\nx\r\n";
  for (int i = 0; i < 20; ++i) script += "blank\r\n";
  write("lighthouse/corvane.dat", script);
  RunOptions options;
  // Makes the relative bulletin.txt resolve inside lighthouse, which puts the long name into the
  // path being explained.
  options.cwd = host("lighthouse");
  options.shellprefix = "ulimit -f 1 || exit 99;";
  RunResult result = run(options);
  ASSERT_NE(result.status, 99) << result.err;
  expectfailure(result, "Disk full");
  std::vector<std::string> lines = explanationlines(result.err);
  // Stops the test if there are not exactly two lines, so that lines[1] exists. The first, which
  // says what was running, is not compared here.
  ASSERT_EQ(lines.size(), 2u) << result.err;
  EXPECT_EQ(lines[1], filled("corvane: corvane.dat:11: DOS path C:\\LIGHTHOUSE\\BULLETIN.TXT -> "
                             "{T}/lighthouse/bulletin.txt (C: is CORVANE_DRIVE_C={T})"));
}

}  // namespace
}  // namespace corvane::testing
