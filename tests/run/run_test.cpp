// The program run end to end, as a process in a temporary directory: the
// banner, the script header, the title block, the commands, the footer and
// the greeting, and what a failure at each step leaves behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/expectedpage.h"
#include "support/files.h"
#include "support/process.h"
#include "support/pty.h"
#include "support/reportline.h"

namespace corvane {
namespace {

using testing::bodyline;
using testing::footerblock;
using testing::readfile;
using testing::titleblock;
using testing::writefile;

constexpr char kBanner[] =
    "\r\n\r\nCorvane for VBBS Version 2.0b\r\n\r\nCorvane being compiled...\r\n\r\n";

std::string greeting(std::string_view name) {
  return "Corvane file written to disk, " + std::string(name) + "....\r\n\r\n";
}

// Lines joined with CR LF, the last one ended too.
std::string crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// A user record whose name field holds the given 40 bytes.
std::string userrecord(std::string_view name) {
  std::string record = testing::zerorecord();
  record.replace(0, name.size(), name);
  return record;
}

std::string padded(std::string_view name) {
  return std::string(name) + std::string(40 - name.size(), ' ');
}

// True when the output is the banner and then the one report line of this text.
bool bannerthenreport(const std::string& out, const std::string& text) {
  std::string_view before;
  std::vector<testing::Report> reports = testing::endreports(out, &before);
  return before == kBanner && reports.size() == 1 && reports[0].text == text;
}

class Run : public ::testing::Test {
 protected:
  std::string file(std::string_view name) const { return dir_.file(name); }
  void write(std::string_view name, std::string_view bytes) const {
    std::filesystem::create_directories(std::filesystem::path(file(name)).parent_path());
    writefile(file(name), bytes);
  }
  std::string read(std::string_view name) const { return readfile(file(name)); }
  bool exists(std::string_view name) const { return testing::fileexists(file(name)); }

  std::set<std::string> entries() const { return testing::directorynames(dir_.path()); }

  testing::RunResult run(const std::vector<std::string>& args = {},
                         std::vector<std::string> env = {}) const {
    testing::RunOptions options;
    options.cwd = dir_.path();
    options.env = std::move(env);
    options.unsetenv = {"NO87", "CORVANE_DRIVE_C", "CORVANE_DRIVE_D"};
    return testing::runcorvane(args, options);
  }

  testing::TempDir dir_;
};

TEST_F(Run, FourLineScriptWritesTitleThenFooterAndGreetsEmptyUserFile) {
  write("corvane.dat", crlf({"Test BBS", "", "bulletin.txt", "anything at all"}));
  testing::RunResult result = run();
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, kBanner + greeting(std::string(40, '\0')));
  EXPECT_EQ(read("bulletin.txt"), titleblock("Test BBS") + footerblock());
  // The missing user file was created empty and stays.
  ASSERT_TRUE(exists("userfile.dat"));
  EXPECT_EQ(read("userfile.dat"), "");
}

TEST_F(Run, WholePageOfASmallBoard) {
  write("userfile.dat", userrecord(padded("  Sysop Sam")) + userrecord(padded("Second")));
  write("news.txt", crlf({"\x03SWelcome\x03T to the board", "", "\xC9\xCD\xCD\xBB box"}));
  // The last line has no line end and still runs.
  write("corvane.dat",
        crlf({"Board \x03Sof\x03T Test", "", "bulletin.txt", "", "blank", "ADDFILE NEWS.TXT",
              "frobnicate", " blank", "blank\t", "Blank extra words"}) +
            "addfile news.txt");
  testing::RunResult result = run();
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, kBanner + greeting("Sysop Sam"));
  std::string news =
      bodyline("\x03SWelcome\x03T to the board") + bodyline("") + bodyline("\xC9\xCD\xCD\xBB box");
  EXPECT_EQ(read("bulletin.txt"), titleblock("Board \x03Sof\x03T Test") + bodyline("") + news +
                                      bodyline("") + news + footerblock());
}

// The greeting takes record 1's 40-byte name, trimmed of blanks only.
TEST_F(Run, GreetingOfRecordOne) {
  struct Case {
    std::string userfile;
    std::string shown;
  };
  const Case cases[] = {
      {userrecord(padded("   Ann Lee")), "Ann Lee"},
      {userrecord(padded("Ann  Lee")) + userrecord(padded("Bob")), "Ann  Lee"},
      {"", std::string(40, '\0')},
      // Shorter than one record: the file's bytes, then zero bytes.
      {std::string("Short ") + std::string(1041, 'x'), "Short " + std::string(34, 'x')},
      // NUL padding is not blank padding: it stays.
      {userrecord(std::string("Cy") + std::string(38, '\0')), "Cy" + std::string(38, '\0')},
  };
  write("corvane.dat", crlf({"B", "", "bulletin.txt", ""}));
  for (const Case& c : cases) {
    write("userfile.dat", c.userfile);
    testing::RunResult result = run();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, kBanner + greeting(c.shown));
  }
}

// The script named by the command tail, upper-cased; corvane.dat without one.
TEST_F(Run, ScriptFromTheCommandTail) {
  struct Case {
    std::vector<std::string> args;
    std::string board;  // the script whose board name shows on the page
  };
  const Case cases[] = {
      {{}, "Default"},
      {{"   "}, "Default"},
      {{" ", " "}, "Default"},
      {{"myscript.dat"}, "Mine"},
      {{"MyScript.Dat"}, "Mine"},
      {{"  myscript.dat  "}, "Mine"},
      {{"sub/other.dat"}, "Other"},
      {{"SUB\\OTHER.DAT"}, "Other"},
  };
  write("corvane.dat", crlf({"Default", "", "out.txt", ""}));
  write("myscript.dat", crlf({"Mine", "", "out.txt", ""}));
  write("sub/other.dat", crlf({"Other", "", "out.txt", ""}));
  for (const Case& c : cases) {
    testing::RunResult result = run(c.args);
    EXPECT_EQ(result.status, 0) << c.board << ": " << result.out;
    EXPECT_EQ(read("out.txt"), titleblock(c.board) + footerblock()) << c.board;
  }
}

// Two scripts whose names differ only in case: a typed name finds the entry
// spelt as typed first, and the messages show it as typed; a spelling of
// neither takes the first in byte order, and no name still means
// corvane.dat. Each run's whole standard error is the warning of the twin.
TEST_F(Run, TypedScriptNameFindsItsOwnSpellingFirst) {
  struct Case {
    std::vector<std::string> args;
    std::string board, shown, used, other;
  };
  const Case cases[] = {
      {{"corvane.dat"}, "Lower", "corvane.dat", "corvane.dat", "CORVANE.DAT"},
      {{"CORVANE.DAT"}, "Upper", "CORVANE.DAT", "CORVANE.DAT", "corvane.dat"},
      {{"Corvane.Dat"}, "Upper", "Corvane.Dat", "CORVANE.DAT", "corvane.dat"},
      {{}, "Lower", "corvane.dat", "corvane.dat", "CORVANE.DAT"},
  };
  write("userfile.dat", userrecord(padded("Sysop")));
  write("corvane.dat", crlf({"Lower", "", "out.txt", ""}));
  write("CORVANE.DAT", crlf({"Upper", "", "out.txt", ""}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    testing::RunResult result = run(c.args);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(read("out.txt"), titleblock(c.board) + footerblock());
    EXPECT_EQ(result.err, "corvane: " + c.shown + ": warning: [case-twin] '" + c.shown + "' is " +
                              file(c.used) + "; " + file(c.other) +
                              " beside it differs only in case and is not used\n");
  }
}

// bbspath is put in front of userfile.dat as it stands.
TEST_F(Run, UserFileUnderBbspath) {
  struct Case {
    std::string bbspath;
    std::string hostfile;  // where the user file lies below the temporary directory
  };
  const Case cases[] = {
      {"", "userfile.dat"},
      {"data\\", "data/userfile.dat"},
      {"Data/", "data/userfile.dat"},
      {"C:\\VBBS\\DATA\\", "vbbs/data/userfile.dat"},
      {"d:\\", "ddrive/USERFILE.DAT"},
  };
  std::filesystem::create_directory(file("ddrive"));
  for (const Case& c : cases) {
    write(c.hostfile, userrecord(padded("Found " + c.hostfile)));
    write("corvane.dat", crlf({"B", c.bbspath, "bulletin.txt", ""}));
    testing::RunResult result =
        run({}, {"CORVANE_DRIVE_C=" + dir_.path(), "CORVANE_DRIVE_D=" + file("ddrive")});
    EXPECT_EQ(result.status, 0) << c.bbspath << result.out;
    EXPECT_EQ(result.out, kBanner + greeting("Found " + c.hostfile));
    std::filesystem::remove(file(c.hostfile));
  }
}

// On a terminal: the screen cleared first, light red on black from the
// second line on, the colour put back at the end.
TEST_F(Run, BannerAndGreetingOnATerminal) {
  write("userfile.dat", userrecord(padded("Sam")));
  write("corvane.dat", crlf({"B", "", "bulletin.txt", ""}));
  testing::PtyOptions options;
  options.cwd = dir_.path();
  options.env = {"NO87="};
  testing::PtySession session(testing::corvanepath(), {}, options);
  EXPECT_EQ(session.wait(), 0);
  EXPECT_EQ(session.output(),
            "\x1b[H\x1b[2J\r\n\x1b[0;91;40m\r\nCorvane for VBBS Version 2.0b\r\n\r\n"
            "Corvane being compiled...\r\n\r\nCorvane file written to disk, Sam....\r\n\r\n"
            "\x1b[0m");
}

TEST_F(Run, MissingScriptShowsOnlyTheBannerAndWritesNothing) {
  testing::RunResult result = run({"nothere.dat"});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(bannerthenreport(result.out, "File not found")) << result.out;
  EXPECT_TRUE(entries().empty());
}

TEST_F(Run, ShortHeaderStopsBeforeAnyFileIsWritten) {
  write("corvane.dat", "Board\r\n\r\nbulletin.txt");
  testing::RunResult result = run();
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(bannerthenreport(result.out, "Input past end of file")) << result.out;
  EXPECT_EQ(entries(), std::set<std::string>{"corvane.dat"});
}

TEST_F(Run, MissingUserFileDirectoryLeavesTheOldBulletin) {
  write("bulletin.txt", "old bulletin\r\n");
  write("corvane.dat", crlf({"B", "nodir\\", "bulletin.txt", "", "blank"}));
  testing::RunResult result = run();
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(bannerthenreport(result.out, "Path not found")) << result.out;
  EXPECT_EQ(read("bulletin.txt"), "old bulletin\r\n");
}

TEST_F(Run, BulletinThatCannotBeCreated) {
  struct Case {
    std::string outfile;
    std::string message;
  };
  const Case cases[] = {
      {"nodir\\bulletin.txt", "Path not found"},
      {"adir", "Path/File access error"},
      {"bul*.txt", "Bad file name"},
  };
  std::filesystem::create_directory(file("adir"));
  for (const Case& c : cases) {
    write("corvane.dat", crlf({"B", "", c.outfile, "", "blank"}));
    testing::RunResult result = run();
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(bannerthenreport(result.out, c.message)) << result.out;
    // The user file was opened, so created, before the bulletin.
    EXPECT_TRUE(exists("userfile.dat"));
  }
}

TEST_F(Run, FailingCommandKeepsTheLinesBeforeIt) {
  write("userfile.dat", userrecord(padded("Sam")));
  write("bulletin.txt", std::string(5000, 'o'));
  write("corvane.dat",
        crlf({"Board", "", "bulletin.txt", "", "blank", "addfile missing.txt", "blank"}));
  testing::RunResult result = run();
  EXPECT_EQ(result.status, 1);
  // No greeting after the report.
  EXPECT_TRUE(bannerthenreport(result.out, "File not found")) << result.out;
  EXPECT_EQ(read("bulletin.txt"), titleblock("Board") + bodyline(""));
}

// The report's location is that of the request that failed: the same failing
// request always shows the same nine characters, different requests differ.
TEST_F(Run, ReportLocationNamesTheFailingRequest) {
  auto location = [&](const std::string& command) {
    write("corvane.dat", crlf({"Board", "", "bulletin.txt", "", command}));
    std::vector<testing::Report> reports = testing::endreports(run().out);
    return reports.size() == 1 ? reports[0].location : "no report";
  };
  std::string missinglisting = location("addfile missing.txt");
  EXPECT_EQ(location("addfile missing.txt"), missinglisting);
  EXPECT_NE(location("subscribers missing.txt"), missinglisting);
  EXPECT_NE(location("multimail 1.5 1234"), missinglisting);
}

TEST_F(Run, BoardNameTooWideStopsAfterThreeTitleLines) {
  std::string name(71, 'n');
  write("corvane.dat", crlf({name, "", "bulletin.txt", ""}));
  testing::RunResult result = run();
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(bannerthenreport(result.out, "Illegal function call"));
  std::string title = titleblock(std::string(70, 'n'));
  std::string firstthree = title.substr(0, title.find("\r\n", 4) + 2);  // two empty, one frame
  EXPECT_EQ(read("bulletin.txt"), firstthree);
}

TEST_F(Run, HelpAndVersion) {
  testing::RunResult help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: corvane [SCRIPT]"), std::string::npos);
  testing::RunResult version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out,
            "corvane 2.0b\n"
            "Copyright (c) 2026 The Corvane developers\n"
            "License: MIT <https://opensource.org/license/mit>; there is NO WARRANTY.\n");
  EXPECT_TRUE(entries().empty());
  // An option after the script's name is an option all the same.
  testing::RunResult after = run({"now", "--version"});
  EXPECT_EQ(after.status, 0);
  EXPECT_EQ(after.out, version.out);
  EXPECT_TRUE(entries().empty());
}

}  // namespace
}  // namespace corvane
