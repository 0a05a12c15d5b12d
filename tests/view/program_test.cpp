// corvane-view run as a process: its forms, standard input, the output file,
// the palette file, help and version, and its errors and exit statuses.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/buildkind.h"
#include "support/files.h"
#include "support/view/samplebulletin.h"
#include "support/view/screen.h"
#include "support/view/viewhelpers.h"
#include "view/render.h"

namespace corvane::view::testing {
namespace {

using corvane::testing::readfile;
using corvane::testing::TempDir;
using corvane::testing::writefile;

// Runs corvane-view as a child process and compares its exit status, standard output, standard
// error and written files with what is expected. Google Test builds a new fixture for each test,
// so SetUp writes a new bulletin into that test's own directory and TearDown compares its bytes
// again. Expected output is literal text, the output of another run, or the library's render
// functions called in this process. Status 0 stands for success, 1 for a file or stream that
// fails, and 2 for a command line that is refused.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bulletin = dir.file("bulletin.bul");
    writefile(bulletin, representativebulletin());
  }
  // Whatever ran, the bulletin is as it was.
  void TearDown() override { EXPECT_EQ(readfile(bulletin), representativebulletin()); }

  TempDir dir;
  // Path of the bulletin that SetUp writes. A test that needs other content writes a file of its
  // own, because TearDown fails if these bytes change.
  std::string bulletin;
};

// Ties the file in the source tree to the function that builds the same page: changing one without
// the other fails here.
TEST_F(ProgramTest, FixtureFileIsTheRepresentativeBulletin) {
  EXPECT_EQ(readfile(samplefixturepath()), representativebulletin());
}

TEST_F(ProgramTest, FormsFromFileAndFromStandardInput) {
  RunOptions piped;
  piped.stdinbytes = representativebulletin();
  for (std::vector<std::string> form : {std::vector<std::string>{}, {"--plain"}, {"--html"}}) {
    std::vector<std::string> fileargs = form, stdinargs = form;
    fileargs.push_back(bulletin);
    stdinargs.push_back("-");
    RunResult fromfile = runview(fileargs);
    RunResult fromstdin = runview(stdinargs, piped);
    EXPECT_EQ(fromfile.status, 0);
    EXPECT_EQ(fromfile.err, "");
    EXPECT_EQ(fromstdin.status, 0);
    // A page's default title is the file's name, as checked below, and standard input has no such
    // name. The two HTML pages may therefore differ, and only their status is compared.
    if (form.empty() || form[0] != "--html") {
      EXPECT_EQ(fromstdin.out, fromfile.out);
    }
  }
  RunResult plain = runview({"--plain", bulletin});
  std::vector<std::string> lines = outputlines(plain.out);
  // Fatal on a mismatch, since lines[7] is read next and must exist.
  ASSERT_EQ(lines.size(), 22u);
  // The frame and text before the padding take 35 columns, the padding 41 and the right edge 3,
  // which makes the 79 columns of a frame line. The glyphs are several bytes each in UTF-8, so the
  // string's size in bytes is larger.
  EXPECT_EQ(lines[7], " │ ║ There are 12 users on this BBS" + std::string(41, ' ') + "│ ║");
  EXPECT_EQ(plain.out.find('\x1b'), std::string::npos);
  EXPECT_EQ(plain.out.find('\r'), std::string::npos);

  RunResult page = runview({"--html", bulletin});
  EXPECT_NE(page.out.find("<title>bulletin.bul</title>"), std::string::npos);
  RunResult pagefromstdin = runview({"--html", "--title", "Our stats", "-"}, piped);
  EXPECT_NE(pagefromstdin.out.find("<title>Our stats</title>"), std::string::npos);
}

TEST_F(ProgramTest, OutputFileGetsTheWholeOutputAndStandardOutputNothing) {
  for (const char* option : {"-o", "--output"}) {
    // Each spelling gets a file of its own, page-o.html and page--output.html, so the second run
    // cannot pass on what the first one wrote.
    std::string target = dir.file(std::string("page") + option + ".html");
    writefile(target, "old content that must go");
    RunResult result = runview({"--html", bulletin, option, target});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
    // Comparing with the whole output of a second run also catches old content kept in front of or
    // behind the page.
    EXPECT_EQ(readfile(target), runview({"--html", bulletin}).out);
  }
  RunResult joined = runview({"--plain", "-o" + dir.file("plain.txt"), bulletin});
  EXPECT_EQ(readfile(dir.file("plain.txt")), runview({"--plain", bulletin}).out);
  EXPECT_EQ(joined.status, 0);
}

TEST_F(ProgramTest, PaletteFileChangesTheColoursAndOnlyThem) {
  // The comment line and the CR LF line ends must both be accepted. In #ff8000 the pairs ff, 80
  // and 00 are 255, 128 and 0, the numbers expected in the SGR sequence below.
  writefile(dir.file("board.pal"), "# my board\r\nT=#ff8000\r\nR=blue\r\n");
  RunResult coloured = runview({"--palette", dir.file("board.pal"), bulletin});
  EXPECT_EQ(coloured.status, 0) << coloured.err;
  EXPECT_NE(coloured.out.find("\x1b[0;38;2;255;128;0;40mThere are"), std::string::npos);
  EXPECT_NE(coloured.out.find("\x1b[0;34;40m┌"), std::string::npos);
  EXPECT_NE(coloured.out.find("\x1b[0;93;40m 12 "), std::string::npos);  // S as before
  // With the colour sequences taken out, both runs must give the same text, so a palette cannot
  // move or drop a glyph.
  EXPECT_EQ(withoutsgr(coloured.out), withoutsgr(runview({bulletin}).out));
  RunResult page = runview({"--html", "--palette=" + dir.file("board.pal"), bulletin});
  EXPECT_NE(page.out.find("{ color: #ff8000; }"), std::string::npos);
  EXPECT_NE(page.out.find("{ color: #0000aa; }"), std::string::npos);
}

TEST_F(ProgramTest, HelpAndVersion) {
  RunResult help = runview({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.substr(0, 20), "Usage: corvane-view ");
  EXPECT_NE(help.out.find("--palette FILE"), std::string::npos);
  EXPECT_EQ(runview({"-h"}).out, help.out);
  RunResult version = runview({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out,
            "corvane-view 2.0b\n"
            "Copyright (c) 2026 The Corvane developers\n"
            "License: MIT <https://opensource.org/license/mit>; there is NO WARRANTY.\n");
  EXPECT_EQ(version.err, "");
}

// The usage errors of all three programs: what is wrong, then where help is.
TEST_F(ProgramTest, BadCommandLineIsAUsageErrorAndStatusTwo) {
  // Begins with a line feed because it is appended straight to the message, which has none of its
  // own.
  const char* hint = "\nTry 'corvane-view --help' for more information.\n";
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--colour", "x.bul"}, "unrecognized option '--colour'"},
      {{"-x", "x.bul"}, "invalid option -- 'x'"},
      {{}, "no bulletin named (give a file, or - for standard input)"},
      {{""}, "no bulletin named (give a file, or - for standard input)"},
      {{"a.bul", "b.bul"}, "only one bulletin can be shown at a time"},
      {{"--html", "--plain", "a.bul"}, "--html and --plain cannot be used together"},
      {{"a.bul", "-o"}, "option requires an argument -- 'o'"},
      {{"a.bul", "--palette"}, "option '--palette' requires an argument"},
      {{"a.bul", "--palette="}, "option '--palette' requires an argument"},
      {{"a.bul", "--title", ""}, "option '--title' requires an argument"},
      {{"--plain=yes", "a.bul"}, "option '--plain' doesn't allow an argument"},
  };
  // The test creates none of the bulletins named here, and a missing file would give status 1.
  // Status 2 thus shows that the command line is refused before the file is reported missing.
  for (const Case& c : cases) {
    RunResult result = runview(c.args);
    EXPECT_EQ(result.status, 2) << c.message;
    EXPECT_EQ(result.err, "corvane-view: " + c.message + hint);
    EXPECT_EQ(result.out, "");
  }
}

TEST_F(ProgramTest, FileFailuresAreOneLineAndStatusOne) {
  // The first line is valid and the second is not, so the expected message must carry line number
  // 2.
  writefile(dir.file("bad.pal"), "R=red\nT=pink\n");
  std::string missing = dir.file("missing.bul");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{missing}, missing + ": No such file or directory"},
      {{"--html", missing, "-o", dir.file("page.html")}, missing + ": No such file or directory"},
      {{dir.path()}, dir.path() + ": Is a directory"},
      {{"--palette", missing, bulletin}, missing + ": No such file or directory"},
      {{"--palette", dir.file("bad.pal"), bulletin},
       dir.file("bad.pal") +
           ":2: unknown colour \"pink\" (a number 0-15, a colour name or #rrggbb)"},
      {{bulletin, "-o", dir.file("no/such/dir/page.html")},
       dir.file("no/such/dir/page.html") + ": No such file or directory"},
      {{bulletin, "-o", "/dev/full"}, "/dev/full: No space left on device"},
      {{"--html", bulletin, "-o", bulletin},
       bulletin + ": is the bulletin itself; choose another output file"},
      {{"--html", bulletin, "-o", dir.path() + "/./bulletin.bul"},
       dir.path() + "/./bulletin.bul: is the bulletin itself; choose another output file"},
  };
  // The last two cases name the bulletin as its own output, once by the same path and once through
  // "/./", so comparing the path strings would not be enough. If the output were opened first and
  // emptied, TearDown would notice it.
  for (const Case& c : cases) {
    RunResult result = runview(c.args);
    EXPECT_EQ(result.status, 1) << c.message;
    EXPECT_EQ(result.err, "corvane-view: " + c.message + "\n");
    EXPECT_EQ(result.out, "");
  }
  // The second case gave this output name together with a missing bulletin: a failed input must
  // not leave an empty page behind.
  EXPECT_FALSE(corvane::testing::fileexists(dir.file("page.html")));
}

TEST_F(ProgramTest, UnreadableFileAndFullStandardOutput) {
  // Tries the same switches that the wrapper below uses; changing user normally takes privileges
  // that the test's user may lack.
  if (!corvane::testing::commandworks("setpriv --reuid=65534 --regid=65534 --clear-groups true"))
    GTEST_SKIP() << "setpriv cannot run a child as an unprivileged user here";
  std::string secret = dir.file("secret.bul");
  writefile(secret, representativebulletin());
  // Opens the directory to everyone, so that the refusal comes from the file's own mode and not
  // from the way to it.
  std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
  std::filesystem::permissions(secret, std::filesystem::perms::owner_read);
  RunOptions unprivileged;
  unprivileged.wrapper = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  RunResult result = runview({secret}, unprivileged);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "corvane-view: " + secret + ": Permission denied\n");

  RunOptions tofull;
  // An exec with only a redirection changes the shell's own standard output, which the viewer then
  // inherits. It has no file name to report, hence "standard output" in the message.
  tofull.shellprefix = "exec >/dev/full;";
  RunResult full = runview({bulletin}, tofull);
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err, "corvane-view: standard output: No space left on device\n");
}

// A bulletin of many pieces, read as it streams, gives the bytes of the whole
// bulletin rendered at once, from a file and from a pipe alike.
TEST_F(ProgramTest, LongBulletinStreamsToTheBytesOfTheWholeRendered) {
  std::string longer;
  // Each copy is followed by a colour code whose digit runs from 0 to 9 and starts again, so
  // successive copies begin under different codes and colour must carry over from piece to piece.
  for (int copy = 0; copy < 120; ++copy)
    longer += representativebulletin() + "\x03" + char('0' + copy % 10);
  longer += "\x03R\r";  // a code and a CR left open at the end
  std::string file = dir.file("long.bul");
  writefile(file, longer);
  // Fed by a process of its own: the viewer writes while it reads.
  RunOptions piped;
  piped.shellprefix = "cat '" + file + "' |";
  std::vector<ScreenLine> screen = screenlines(longer, Palette());
  struct Case {
    std::vector<std::string> form;
    std::string expected;
  } cases[] = {
      {{}, renderterminal(screen)},
      {{"--plain"}, renderplain(screen)},
      {{"--html", "--title", "t"}, renderhtml(screen, Palette(), "t")},
  };
  // Requires more than 196608 bytes, so that a shorter sample page cannot quietly turn this into a
  // test of a few pieces.
  ASSERT_GT(longer.size(), 3u * 65536);
  for (const Case& c : cases) {
    std::vector<std::string> fromfile = c.form, frompipe = c.form;
    fromfile.push_back(file);
    frompipe.push_back("-");
    RunResult filerun = runview(fromfile);
    EXPECT_EQ(filerun.status, 0) << filerun.err;
    // Compared inside EXPECT_TRUE so that a failure prints the form and not two very long outputs.
    EXPECT_TRUE(filerun.out == c.expected) << ::testing::PrintToString(c.form);
    RunResult piperun = runview(frompipe, piped);
    EXPECT_EQ(piperun.status, 0) << piperun.err;
    EXPECT_TRUE(piperun.out == c.expected) << ::testing::PrintToString(c.form);
  }
}

// The bulletin is rendered as it comes: with little memory, endless input
// runs until the output is full, and a bulletin many times the memory's size
// is shown in every form, from a file and from a pipe. A palette has a bound
// of its own.
TEST_F(ProgramTest, MemoryDoesNotGrowWithTheBulletin) {
  // /dev/zero never ends, so this run finishes only because reading stops at the bound. It stands
  // before the skip and therefore runs in every build.
  RunResult palette = runview({"--palette", "/dev/zero", bulletin});
  EXPECT_EQ(palette.status, 1);
  EXPECT_EQ(palette.err,
            "corvane-view: /dev/zero: longer than 1048576 bytes; not a palette file\n");
  if (corvane::testing::kSanitizedBuild || corvane::testing::undermemcheck())
    GTEST_SKIP() << "the sanitizers and memcheck need more address space";
  RunOptions limited;
  // Limits the address space to 64 << 20 = 67108864 bytes; the child processes inherit the limit.
  limited.wrapper = {"prlimit", "--as=" + std::to_string(64 << 20)};
  using Words = std::vector<std::string>;
  for (Words args : {Words{}, Words{"--plain"}}) {
    // The input never ends and each write to /dev/full fails, so the expected message appears only
    // if output is written while input is still being read. Collecting the input first would run
    // into the memory limit instead.
    args.insert(args.end(), {"/dev/zero", "-o", "/dev/full"});
    RunResult endless = runview(args, limited);
    EXPECT_EQ(endless.status, 1) << ::testing::PrintToString(args);
    EXPECT_EQ(endless.err, "corvane-view: /dev/full: No space left on device\n");
  }
  std::string big;
  while (big.size() < (24u << 20)) big += representativebulletin();
  std::string file = dir.file("big.bul");
  writefile(file, big);
  RunOptions limitedpipe = limited;
  limitedpipe.wrapper.push_back("/bin/sh");
  limitedpipe.wrapper.push_back("-c");
  // The command that follows the wrapper becomes the script's $0 and its arguments $@, so this
  // must be the last word added. The quotes keep each argument whole, and the viewer, last in the
  // pipeline, gives the shell its exit status.
  limitedpipe.wrapper.push_back("cat '" + file + "' | exec \"$0\" \"$@\"");
  for (const Words& form : {Words{}, Words{"--plain"}, Words{"--html"}}) {
    for (const std::string& input : {file, std::string("-")}) {
      Words args = form;
      args.insert(args.end(), {input, "-o", "/dev/null"});
      RunResult result = runview(args, input == "-" ? limitedpipe : limited);
      EXPECT_EQ(result.status, 0) << ::testing::PrintToString(args) << result.err;
    }
  }
}

}  // namespace
}  // namespace corvane::view::testing
