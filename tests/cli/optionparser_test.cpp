// The option parser that the three programs share, against a table of its
// own: options and operands in any order, long names cut short, the
// ambiguous and the empty, each read as GNU getopt_long reads them.
#include "cli/optionparser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace {

using Words = std::vector<std::string>;

// Two names that begin alike (plain, palette), one that begins another
// (out, output), and an argument that may be empty (title).
constexpr OptionRow kTable[] = {
    {1, '\0', "plain", "", "a"},
    {2, '\0', "palette", "FILE", "b"},
    {3, 'o', "output", "FILE", "c"},
    {4, '\0', "out", "", "d"},
    {5, 't', "title", "TEXT", "e", /*emptyvalue=*/true},
    {6, 'v', "", "", "f"},
};

// The options as KEY=VALUE (the spelling in brackets), then the operands.
Words parsed(const Words& args) {
  ParsedArguments result = parsearguments(kTable, args, OperandOrder::mixed);
  Words words;
  for (const GivenOption& given : result.options)
    words.push_back(std::to_string(given.key) + "=" + given.value + "[" + given.spelled + "]");
  for (const std::string& operand : result.operands) words.push_back(operand);
  return words;
}

TEST(OptionParser, ReadsOptionsAnywhereAndLongNamesCutShort) {
  struct Case {
    Words args, parsed;
  } cases[] = {
      {{"a", "--plain", "b", "-v"}, {"1=[--plain]", "6=[-v]", "a", "b"}},
      {{"-", "--pla"}, {"1=[--plain]", "-"}},
      {{"--pal", "x", "--pale=y"}, {"2=x[--palette]", "2=y[--palette]"}},
      {{"--outp=f", "-of", "-o", "f", "--output", "f"},
       {"3=f[--output]", "3=f[-o]", "3=f[-o]", "3=f[--output]"}},
      // A whole name wins over the longer one it begins.
      {{"--out"}, {"4=[--out]"}},
      {{"--ti="}, {"5=[--title]"}},
      {{"-t", "", "--title", ""}, {"5=[-t]", "5=[--title]"}},
      {{"x", "--", "--plain", "-v"}, {"x", "--plain", "-v"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(parsed(c.args), c.parsed) << ::testing::PrintToString(c.args);
}

TEST(OptionParser, UsageErrorsAreWordedAsGetoptWordsThem) {
  struct Case {
    Words args;
    std::string problem;
  } cases[] = {
      {{"--p"}, "option '--p' is ambiguous; possibilities: '--plain' '--palette'"},
      {{"a", "--p=x"}, "option '--p=x' is ambiguous; possibilities: '--plain' '--palette'"},
      {{"--ou"}, "option '--ou' is ambiguous; possibilities: '--output' '--out'"},
      {{"--plains"}, "unrecognized option '--plains'"},
      {{"--\x1B]0;x\x07"}, "unrecognized option '--\\x1B]0;x\\x07'"},
      {{"--pla=1"}, "option '--plain' doesn't allow an argument"},
      {{"--outp"}, "option '--output' requires an argument"},
      {{"--outp="}, "option '--output' requires an argument"},
      {{"--outp", ""}, "option '--output' requires an argument"},
      {{"-o", ""}, "option requires an argument -- 'o'"},
      {{"x", "-t"}, "option requires an argument -- 't'"},
      {{"-vx"}, "invalid option -- 'x'"},
  };
  for (const Case& c : cases) {
    try {
      parsearguments(kTable, c.args, OperandOrder::mixed);
      ADD_FAILURE() << "no usage error for " << ::testing::PrintToString(c.args);
    } catch (const Failure& error) {
      EXPECT_EQ(error.status, kExitUsage);
      EXPECT_EQ(error.message, c.problem) << ::testing::PrintToString(c.args);
    }
  }
}

}  // namespace
}  // namespace corvane
