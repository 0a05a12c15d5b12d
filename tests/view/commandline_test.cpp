// corvane-view's command line as a process: options that cannot hold
// together are usage errors, and what comes from the command line, a file
// or a name reaches standard error and the web page's title escaped.
#include <gtest/gtest.h>

#include "support/files.h"
#include "support/view/samplebulletin.h"
#include "support/view/viewhelpers.h"

namespace corvane::view::testing {
namespace {

using corvane::testing::TempDir;
using corvane::testing::writefile;

// The operand b names no file made for these cases, and the error text is compared whole, so the
// options have to be checked before the bulletin is opened: a missing file would give another
// message and status 1.
TEST(CommandLineTest, OptionsThatCannotHoldTogetherAreUsageErrors) {
  const char* hint = "\nTry 'corvane-view --help' for more information.\n";
  struct Case {
    // The value of --font-width is held to its spelling, so 09 is refused although it equals 9.
    std::vector<std::string> args;
    // Two output forms are named in the order they were typed: --plain before --ans, --ans before
    // --html, --html before --png and --png before --plain make a circle that no fixed order could
    // give. Clashes with --no-sauce name it last even where it was typed first.
    std::string message;
  } cases[] = {
      {{"--ans", "--html", "b"}, "--ans and --html cannot be used together"},
      {{"--plain", "--ans", "b"}, "--plain and --ans cannot be used together"},
      {{"--png", "--plain", "b"}, "--png and --plain cannot be used together"},
      {{"--html", "--png", "b"}, "--html and --png cannot be used together"},
      {{"--ans", "--png", "b"}, "--ans and --png cannot be used together"},
      {{"--png", "--font-width", "7", "b"}, "--font-width must be 8 or 9, not '7'"},
      {{"--ans", "--font-width=09", "b"}, "--font-width must be 8 or 9, not '09'"},
      {{"--font-width", "9", "b"}, "--font-width needs --ans or --png"},
      {{"--title", "t", "b"}, "--title needs --html or --ans"},
      {{"--plain", "--title", "t", "b"}, "--title needs --html or --ans"},
      {{"--png", "--title", "t", "b"}, "--title needs --html or --ans"},
      {{"--html", "--author", "a", "b"}, "--author needs --ans"},
      {{"--group", "g", "b"}, "--group needs --ans"},
      {{"--png", "--no-sauce", "b"}, "--no-sauce needs --ans"},
      {{"--ans", "--no-sauce", "--title", "t", "b"},
       "--title and --no-sauce cannot be used together"},
      {{"--ans", "--author=a", "--no-sauce", "b"},
       "--author and --no-sauce cannot be used together"},
      {{"--no-sauce", "--font-width", "8", "--ans", "b"},
       "--font-width and --no-sauce cannot be used together"},
      {{"--plain", "--palette", "p", "b"}, "--palette and --plain cannot be used together"},
      {{"--ans", "--author", "", "b"}, "option '--author' requires an argument"},
  };
  for (const Case& c : cases) {
    RunResult result = runview(c.args);
    EXPECT_EQ(result.status, 2) << c.message;
    EXPECT_EQ(result.err, "corvane-view: " + c.message + hint);
    EXPECT_EQ(result.out, "");
  }
  // The same options where they belong are taken.
  TempDir dir;
  writefile(dir.file("b"), representativebulletin());
  using Words = std::vector<std::string>;
  // The elements are spelled Words because nested braces alone give the loop no type to deduce.
  // args is a copy, since the list's elements are const and the body appends to it.
  for (Words args :
       {Words{"--html", "--title", "t"}, Words{"--ans", "--title", "t", "--author=a"},
        Words{"--ans", "--no-sauce", "--palette=/dev/null"}, Words{"--png", "--font-width", "9"},
        Words{"--ans", "--font-width", "8", "--group", "g"}}) {
    args.insert(args.end(), {dir.file("b"), "-o", dir.file("out")});
    RunResult result = runview(args);
    EXPECT_EQ(result.status, 0) << ::testing::PrintToString(args) << result.err;
    EXPECT_EQ(result.err, "");
  }
}

TEST(CommandLineTest, HelpListsEveryFormAndOption) {
  RunResult help = runview({"--help"});
  EXPECT_EQ(help.status, 0);
  // Searched for with their placeholders, so a change to how the help writes an argument, such as
  // 8|9, has to be made here too; order and layout are free.
  for (const char* option : {"--ans", "--png", "--no-sauce", "--author TEXT", "--group TEXT",
                             "--font-width 8|9", "--title TEXT"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

// Control bytes in names and in a palette's lines reach standard error as
// \xNN; the web page's title is printable UTF-8.
TEST(CommandLineTest, WhatComesFromOutsideIsEscaped) {
  TempDir dir;
  std::string bulletin = dir.file("b.bul");
  writefile(bulletin, representativebulletin());
  // No file of this name is made, so each run that opens it fails and has to print the name.
  std::string oddname = dir.file("a\x1b[31mb\x07.bul");
  writefile(dir.file("odd.pal"), "T=\x1b[5mred\n");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{oddname}, dir.file("a\\x1B[31mb\\x07.bul") + ": No such file or directory"},
      {{"--ans", oddname}, dir.file("a\\x1B[31mb\\x07.bul") + ": No such file or directory"},
      {{"--palette", oddname, bulletin},
       dir.file("a\\x1B[31mb\\x07.bul") + ": No such file or directory"},
      {{"--palette", dir.file("odd.pal"), bulletin},
       dir.file("odd.pal") +
           ":1: unknown colour \"\\x1B[5mred\" (a number 0-15, a colour name or #rrggbb)"},
      {{bulletin, "-o", dir.file("no\x1b/x")},
       dir.file("no\\x1B/x") + ": No such file or directory"},
      {{"--ans", bulletin, "-o", dir.file("no\x1b/x")},
       dir.file("no\\x1B/x") + ": No such file or directory"},
  };
  for (const Case& c : cases) {
    RunResult result = runview(c.args);
    // Status 1 marks a failure in the work itself, against 2 for a usage error, and no hint
    // follows the message.
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "corvane-view: " + c.message + "\n");
  }
  // The literal is cut after \x1b because the a that follows would be read as another hex digit.
  // Only the absence of the raw ESC is checked, not the wording.
  RunResult usage =
      runview({"--pl\x1b"
               "ain",
               bulletin});
  EXPECT_EQ(usage.err.find('\x1b'), std::string::npos) << usage.err;

  // ESC, 01 and FF each become one U+FFFD, and so does the pair C2 85, which is well-formed UTF-8
  // but encodes the control character U+0085. That makes one mark before [2J and three after it,
  // while the accented letter is kept.
  RunResult page =
      runview({"--html", "--title", "Stats\x1b[2J \x01\xFF\xC2\x85 caf\xC3\xA9", bulletin});
  EXPECT_NE(
      page.out.find(
          "<title>Stats\xEF\xBF\xBD[2J \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD caf\xC3\xA9</title>"),
      std::string::npos);
  std::string named = dir.file("x\x1b\xFF.bul");
  writefile(named, representativebulletin());
  // Without --title the page takes the file's name, extension included and directory left out.
  RunResult defaulttitle = runview({"--html", named});
  EXPECT_NE(defaulttitle.out.find("<title>x\xEF\xBF\xBD\xEF\xBF\xBD.bul</title>"),
            std::string::npos);
}

}  // namespace
}  // namespace corvane::view::testing
