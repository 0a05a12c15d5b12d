// corvane's command line read into what the run does: the options before the
// script, the command tail after them exactly as given, and the usage errors;
// and --help built from the command and option tables.
#include "run/commandline.h"

#include <gtest/gtest.h>

#include "run/commandtable.h"

namespace corvane {
namespace {

TEST(CommandLineTest, OptionsComeFirstAndTheRestIsTheTail) {
  using Words = std::vector<std::string>;
  struct Case {
    Words args;
    bool help, version;
    Words directories, tail;
  } cases[] = {
      {{}, false, false, {}, {}},
      {{"board.dat"}, false, false, {}, {"board.dat"}},
      // After the first word that is no option everything is the tail,
      // options, -- and blanks included.
      {{"board.dat", "-V", "--", " x "}, false, false, {}, {"board.dat", "-V", "--", " x "}},
      {{"-", "-h"}, false, false, {}, {"-", "-h"}},
      {{"", "-h"}, false, false, {}, {"", "-h"}},
      {{" -h"}, false, false, {}, {" -h"}},
      {{"--", "-x", "--"}, false, false, {}, {"-x", "--"}},
      {{"--"}, false, false, {}, {}},
      // Letters together, the argument joined or apart, in order.
      {{"-hV"}, true, true, {}, {}},
      {{"-Ca", "-C", "b", "--directory=c", "--directory", "-d", "s"},
       false,
       false,
       {"a", "b", "c", "-d"},
       {"s"}},
      {{"-VCdir", "s"}, false, true, {"dir"}, {"s"}},
  };
  for (const Case& c : cases) {
    Invocation line = parsecommandline(c.args);
    EXPECT_EQ(line.help, c.help) << ::testing::PrintToString(c.args);
    EXPECT_EQ(line.version, c.version) << ::testing::PrintToString(c.args);
    EXPECT_EQ(line.directories, c.directories) << ::testing::PrintToString(c.args);
    EXPECT_EQ(line.tail, c.tail) << ::testing::PrintToString(c.args);
  }
}

TEST(CommandLineTest, UsageErrorsSayWhatIsWrongInOneLine) {
  struct Case {
    std::vector<std::string> args;
    std::string problem;
  } cases[] = {
      {{"--quiet"}, "unrecognized option '--quiet'"},
      {{"--quiet=yes"}, "unrecognized option '--quiet=yes'"},
      {{"--hel"}, "unrecognized option '--hel'"},
      {{"-hq"}, "invalid option -- 'q'"},
      {{"-C"}, "option requires an argument -- 'C'"},
      {{"-C", ""}, "option requires an argument -- 'C'"},
      {{"--directory"}, "option '--directory' requires an argument"},
      {{"--directory="}, "option '--directory' requires an argument"},
      {{"--help=all"}, "option '--help' doesn't allow an argument"},
  };
  for (const Case& c : cases) {
    try {
      parsecommandline(c.args);
      ADD_FAILURE() << "no usage error for " << ::testing::PrintToString(c.args);
    } catch (const Failure& error) {
      EXPECT_EQ(error.status, kExitUsage);
      EXPECT_EQ(error.message, c.problem);
    }
  }
  EXPECT_EQ(usageerrortext("corvane", "invalid option -- 'q'"),
            "corvane: invalid option -- 'q'\nTry 'corvane --help' for more information.\n");
}

TEST(CommandLineTest, HelpNamesEveryKeywordAndEveryOption) {
  std::string help = helptext();
  for (const Command& command : commandtable())
    EXPECT_NE(help.find(" " + std::string(command.keyword)), std::string::npos) << command.keyword;
  for (const OptionRow& row : optiontable()) {
    std::string spelled = std::string("-") + row.shortname + ", --" + std::string(row.longname);
    EXPECT_NE(help.find(spelled), std::string::npos) << spelled;
    EXPECT_NE(help.find(std::string(row.help)), std::string::npos) << spelled;
  }
  EXPECT_NE(help.find("-C, --directory DIR  change to"), std::string::npos) << help;
}

}  // namespace
}  // namespace corvane
