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

// The run, and the choices made before it (the directories, the board),
// reach the system through the host given.
int corvanebody(corvane::host::Host& host, const std::vector<std::string>& args) {
  using namespace corvane;
  Invocation line = parsecommandline(args);
  if (line.help) return printtostdout(kCorvane, helptext(), host);
  if (line.version) return printtostdout(kCorvane, versiontext(kCorvane), host);
  enterdirectories(host, line.directories, line.tail);
  // The family's own colour codes unless --codes names a set.
  const Family* board = boardchoice(line.board, host.surroundings);
  RunChoices choices{.wait = line.wait,
                     .atomic = line.atomic,
                     .today = line.today,
                     .readonlyusers = line.readonlyusers,
                     .board = board,
                     .codes = pagecodes(line, board != nullptr ? board->name : kVbbsBoard)};
  if (line.check) return reportcheck(host, line.tail, choices, line.tolerated);
  if (line.strict) return checkthenrun(host, line.tail, choices, line.tolerated);
  return runscript(host, line.tail, choices);
}

}  // namespace

int main(int argc, char** argv) {
  return corvane::programmain({corvane::kCorvane, corvanebody, corvane::outofmemoryatstart}, argc,
                              argv);
}
