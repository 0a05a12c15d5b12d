// corvane: compiles a board's statistics bulletin from a script.
#include "check/checkmode.h"
#include "cli/optionparser.h"
#include "cli/programmain.h"
#include "cli/programs.h"
#include "run/commandline.h"
#include "run/directories.h"
#include "run/runscript.h"

namespace {

int corvanebody(const std::vector<std::string>& args) {
  using namespace corvane;
  Invocation line = parsecommandline(args);
  if (line.help) return printtostdout(kCorvane, helptext());
  if (line.version) return printtostdout(kCorvane, versiontext(kCorvane));
  enterdirectories(line.directories);
  RunChoices choices{.wait = line.wait, .atomic = line.atomic};
  if (line.check) return checkmode(line.tail, choices);
  if (line.strict) return strictrun(line.tail, choices);
  return runscript(line.tail, choices);
}

}  // namespace

int main(int argc, char** argv) {
  return corvane::programmain({corvane::kCorvane, corvanebody, corvane::outofmemoryatstart}, argc,
                              argv);
}
