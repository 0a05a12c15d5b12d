// The command line of all three programs as processes, one table of cases:
// help, version, the end of the options, an unknown option, and corvane's
// -C with a missing and a good directory. Each row checks standard output,
// standard error and the exit status. Help and version on a full device.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/exampleboard.h"
#include "support/files.h"
#include "support/process.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

constexpr char kCorvane[] = CORVANE_EXE;
constexpr char kUsers[] = CORVANE_USERS_EXE;
constexpr char kView[] = CORVANE_VIEW_EXE;

std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += " " + word;
  return text;
}

// What --version writes: the program's name and version, the copyright line
// and the licence line.
std::string versiontext(const std::string& program) {
  return program +
         " 2.0b\n"
         "Copyright (c) 2026 The Corvane developers\n"
         "License: MIT <https://opensource.org/license/mit>; there is NO WARRANTY.\n";
}

std::string tryhelp(const std::string& program) {
  return "Try '" + program + " --help' for more information.\n";
}

// A copy of the example board with its user file, a copy of its script named
// -x, a user file named -x and a bulletin named -x beside it in other folders.
class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::RunResult made = testing::makeexampleboard(board());
    ASSERT_EQ(made.status, 0) << made.err;
    fs::copy(board() + "/corvane.dat", board() + "/-x");
    fs::copy(board(), plainboard(), fs::copy_options::recursive);
    testing::makedirectory(dir_.file("files"));
    fs::copy(board() + "/data/userfile.dat", files() + "/-x");
  }

  std::string board() const { return dir_.file("board"); }
  std::string plainboard() const { return dir_.file("plain"); }
  std::string files() const { return dir_.file("files"); }

  // The board's run as it has always been started: from inside, no options.
  testing::RunResult plainrun() {
    testing::RunOptions inside;
    inside.cwd = plainboard();
    inside.unsetenv = {"NO87"};
    return testing::runprogram(kCorvane, {}, inside);
  }

  testing::TempDir dir_;
};

TEST_F(CommandLine, OptionsOfAllThreePrograms) {
  testing::RunResult plain = plainrun();
  ASSERT_EQ(plain.status, 0) << plain.out;
  testing::RunResult dumped = testing::runprogram(kUsers, {"dump", board() + "/data/userfile.dat"});
  testing::writefile(files() + "/bulletin.bul", testing::readfile(plainboard() + "/bulletin.txt"));
  fs::copy(files() + "/bulletin.bul", files() + "/-y");
  testing::RunResult viewed = testing::runprogram(kView, {"--plain", files() + "/bulletin.bul"});
  const std::string missing = dir_.file("nowhere");

  struct Case {
    const char* program;
    std::vector<std::string> args;
    int status;
    std::string outstart;   // standard output begins with it
    std::string err;        // all of standard error
    bool wholeout = false;  // outstart is the whole of standard output
  };
  const Case cases[] = {
      {kCorvane, {"--help"}, 0, "Usage: corvane [SCRIPT]\n", ""},
      {kCorvane, {"-h"}, 0, "Usage: corvane [SCRIPT]\n", ""},
      {kCorvane, {"--version"}, 0, versiontext("corvane"), "", true},
      {kCorvane, {"-V"}, 0, versiontext("corvane"), "", true},
      {kCorvane,
       {"--quiet"},
       2,
       "",
       "corvane: unrecognized option '--quiet'\n" + tryhelp("corvane"),
       true},
      {kCorvane, {"-x"}, 2, "", "corvane: invalid option -- 'x'\n" + tryhelp("corvane"), true},
      {kCorvane,
       {"--version=2"},
       2,
       "",
       "corvane: option '--version' doesn't allow an argument\n" + tryhelp("corvane"),
       true},
      {kCorvane,
       {"-C"},
       2,
       "",
       "corvane: option requires an argument -- 'C'\n" + tryhelp("corvane"),
       true},
      {kCorvane,
       {"--directory"},
       2,
       "",
       "corvane: option '--directory' requires an argument\n" + tryhelp("corvane"),
       true},
      {kCorvane,
       {"-C", missing},
       1,
       "",
       "corvane: cannot change to directory '" + missing + "': No such file or directory\n",
       true},
      {kCorvane,
       {"--directory=" + board() + "/corvane.dat"},
       1,
       "",
       "corvane: cannot change to directory '" + board() + "/corvane.dat': Not a directory\n",
       true},
      // Run in the board by -C: exactly what a run from inside writes.
      {kCorvane, {"-C", board()}, 0, plain.out, "", true},
      {kCorvane, {"--directory", board()}, 0, plain.out, "", true},
      {kCorvane, {"-C" + dir_.path(), "-C", "board"}, 0, plain.out, "", true},
      {kCorvane, {"--directory=" + board(), "--", "-x"}, 0, plain.out, "", true},

      {kUsers,
       {"--help"},
       0,
       "Usage: corvane-users make [--new] [--utf8] [--board=FAMILY] TABLE USERFILE\n",
       ""},
      {kUsers,
       {"-h"},
       0,
       "Usage: corvane-users make [--new] [--utf8] [--board=FAMILY] TABLE USERFILE\n",
       ""},
      {kUsers, {"--version"}, 0, versiontext("corvane-users"), "", true},
      {kUsers, {"-V"}, 0, versiontext("corvane-users"), "", true},
      {kUsers,
       {"--quiet", "dump", "x"},
       2,
       "",
       "corvane-users: unrecognized option '--quiet'\n" + tryhelp("corvane-users"),
       true},
      {kUsers,
       {"-C", board(), "dump", "x"},
       2,
       "",
       "corvane-users: invalid option -- 'C'\n" + tryhelp("corvane-users"),
       true},
      {kUsers, {"dump", "--", files() + "/-x"}, 0, dumped.out, "", true},
      {kUsers, {"dump", "--board=vbbs", board() + "/data/userfile.dat"}, 0, dumped.out, "", true},
      {kUsers,
       {"dump", "--board", "pcboard", "x"},
       2,
       "",
       "corvane-users: --board names no board family 'pcboard' (one of vbbs, wwiv, synchronet, "
       "remoteaccess, renegade, mystic)\n" +
           tryhelp("corvane-users"),
       true},

      {kView, {"--help"}, 0, "Usage: corvane-view ", ""},
      {kView, {"-h"}, 0, "Usage: corvane-view ", ""},
      {kView, {"--version"}, 0, versiontext("corvane-view"), "", true},
      {kView, {"-V"}, 0, versiontext("corvane-view"), "", true},
      {kView,
       {"--quiet", "x"},
       2,
       "",
       "corvane-view: unrecognized option '--quiet'\n" + tryhelp("corvane-view"),
       true},
      {kView, {"--plain", "--", files() + "/-y"}, 0, viewed.out, "", true},
  };
  for (const Case& c : cases) {
    std::string shown = fs::path(c.program).filename().string() + joined(c.args);
    testing::RunOptions options;
    options.unsetenv = {"NO87"};
    options.cwd = files();
    testing::RunResult result = testing::runprogram(c.program, c.args, options);
    EXPECT_EQ(result.status, c.status) << shown << "\n" << result.err;
    if (c.wholeout) EXPECT_EQ(result.out, c.outstart) << shown;
    else EXPECT_EQ(result.out.substr(0, c.outstart.size()), c.outstart) << shown;
    EXPECT_EQ(result.err, c.err) << shown;
  }
  // The runs by -C wrote the board's own bulletin and mail list.
  EXPECT_EQ(testing::readfile(board() + "/bulletin.txt"),
            testing::readfile(plainboard() + "/bulletin.txt"));
  EXPECT_EQ(testing::readfile(board() + "/data/mm1.5"),
            testing::readfile(plainboard() + "/data/mm1.5"));
}

// --help and --version whose standard output cannot be written: the failure
// is told on standard error and the exit status is 1, never 0.
TEST(CommandLineOutput, HelpAndVersionOnAFullDeviceFail) {
  testing::RunOptions tofull;
  tofull.shellprefix = "exec >/dev/full;";
  for (const char* program : {kCorvane, kUsers, kView}) {
    std::string name = fs::path(program).filename().string();
    for (const char* option : {"--help", "-h", "--version"}) {
      SCOPED_TRACE(name + " " + option);
      testing::RunResult result = testing::runprogram(program, {option}, tofull);
      EXPECT_EQ(result.status, 1);
      EXPECT_EQ(result.err, name + ": standard output: No space left on device\n");
    }
  }
}

}  // namespace
}  // namespace corvane
