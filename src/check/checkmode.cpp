// The check's entry points: the script named by the command tail, as a run
// names it, and the report where each mode wants it.
#include "check/checkmode.h"

#include "check/check.h"
#include "cli/optionparser.h"
#include "cli/programs.h"
#include "io/commandtail.h"
#include "run/rundriver.h"

namespace corvane {

namespace {

CheckResult checktail(const std::vector<std::string>& tail) {
  setcommandline(tail);
  return checkscript(scriptname());
}

}  // namespace

int checkmode(const std::vector<std::string>& tail) {
  CheckResult result = checktail(tail);
  int status = printtostdout(kCorvane, checkreport(result));
  return status == kExitDone && result.found() ? kExitFailed : status;
}

bool strictcheck(const std::vector<std::string>& tail) {
  CheckResult result = checktail(tail);
  if (!result.found()) return true;
  for (const std::string& finding : findings(result)) reportfailure(kCorvane, finding);
  return false;
}

}  // namespace corvane
