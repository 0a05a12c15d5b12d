// The command tail: the arguments joined by single blanks, leading blanks
// skipped, cut at a CR or NUL, a-z raised, everything else kept.
#include "io/commandtail.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace {

std::string tailof(std::vector<const char*> arguments) {
  setcommandline(std::vector<std::string>(arguments.begin(), arguments.end()));
  std::string tail = commandtail();
  EXPECT_EQ(commandtail(), tail);  // read afresh, the same every time
  setcommandline({});
  return tail;
}

TEST(CommandTail, Cases) {
  struct Case {
    std::vector<const char*> arguments;
    std::string tail;
  } cases[] = {
      {{"   myscript.dat  "}, "MYSCRIPT.DAT  "},
      {{}, ""},
      {{"   "}, ""},
      {{"myscript.dat", "extra"}, "MYSCRIPT.DAT EXTRA"},
      {{"", "x"}, "X"},                    // the joining blank is a leading blank
      {{"\tscript.dat"}, "\tSCRIPT.DAT"},  // a tab is an ordinary byte
      {{"a\rb"}, "A"},
      {{"C:\\Vbbs\\Caf\xe9.dat"}, "C:\\VBBS\\CAF\xe9.DAT"},
      {{"~x-1_z"}, "~X-1_Z"},
  };
  for (const Case& c : cases) EXPECT_EQ(tailof(c.arguments), c.tail) << c.tail;
}

}  // namespace
}  // namespace corvane
