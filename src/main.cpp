// corvane: compiles a board's statistics bulletin from a script.
#include "check/checkoptions.h"
#include "cli/optionparser.h"
#include "cli/programmain.h"
#include "cli/programs.h"
#include "run/boardchoice.h"
#include "run/commandline.h"
#include "run/directories.h"
#include "run/runscript.h"
#include "users/families.h"

namespace {

int corvanebody(const std::vector<std::string>& args) {
  using namespace corvane;
  Invocation line = parsecommandline(args);
  if (line.help) return printtostdout(kCorvane, helptext());
  if (line.version) return printtostdout(kCorvane, versiontext(kCorvane));
  enterdirectories(line.directories, line.tail);
  // The family's own colour codes unless --codes names a set.
  const Family* board = boardchoice(line.board);
  RunChoices choices{.wait = line.wait,
                     .atomic = line.atomic,
                     .today = line.today,
                     .readonlyusers = line.readonlyusers,
                     .board = board,
                     .codes = pagecodes(line, board != nullptr ? board->name : kVbbsBoard)};
  if (line.check) return reportcheck(line.tail, choices, line.tolerated);
  if (line.strict) return checkthenrun(line.tail, choices, line.tolerated);
  return runscript(line.tail, choices);
}

}  // namespace

int main(int argc, char** argv) {
  return corvane::programmain({corvane::kCorvane, corvanebody, corvane::outofmemoryatstart}, argc,
                              argv);
}
