// The check's entry points: the script named by the command tail, as a run
// names it, and the report where each mode wants it.
#include "check/checkmode.h"

#include "check/check.h"
#include "cli/optionparser.h"
#include "run/rundriver.h"
#include "io/commandtail.h"

namespace corvane {

namespace {

constexpr const char* kProgram = "corvane";

CheckResult checktail(const std::vector<std::string>& tail) {
  std::vector<const char*> argv{kProgram};
  for (const std::string& word : tail) argv.push_back(word.c_str());
  setcommandline(static_cast<int>(argv.size()), argv.data());
  return checkscript(scriptname());
}

}  // namespace

int checkmode(const std::vector<std::string>& tail) {
  CheckResult result = checktail(tail);
  int status = printtostdout(kProgram, checkreport(result));
  return status == kExitDone && result.found() ? kExitFailed : status;
}

bool strictcheck(const std::vector<std::string>& tail) {
  CheckResult result = checktail(tail);
  if (!result.found()) return true;
  for (const std::string& finding : findings(result)) reportfailure(kProgram, finding);
  return false;
}

}  // namespace corvane
