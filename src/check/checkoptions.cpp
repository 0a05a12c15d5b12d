// The check's entry points: the report where each mode wants it, and the
// exit status.
#include "check/checkoptions.h"

#include <cstring>

#include "check/check.h"
#include "cli/failure.h"
#include "cli/optionparser.h"
#include "cli/programs.h"
#include "cli/quoting.h"
#include "run/runscript.h"

namespace corvane {

namespace {

// Writes a line of the report to standard output, through the console of the
// host the check is given (the dry one does not write); false when it fails.
bool writeline(host::Console& console, const std::string& line, int& error) {
  return console.writeconsole(line + "\n", error);
}

}  // namespace

int reportcheck(host::Host& host, const std::vector<std::string>& tail, const RunChoices& choices,
                const std::vector<std::string>& tolerated) {
  int error = 0;
  bool written = true;
  InputBytes input;
  CheckSummary summary = checkscript(
      host, tail, choices, false, tolerated,
      [&](const std::string& line) {
        if (written) written = writeline(host.console, line, error);
      },
      input);
  if (written)
    written = writeline(host.console, shown(summary.script) + ": " + summary.text, error);
  if (!written) {
    reportfailure(kCorvane, std::string("standard output: ") + std::strerror(error), host.console);
    return kExitFailed;
  }
  return summary.found ? kExitFailed : kExitDone;
}

namespace {

// The check before the run: kExitDone when it finds nothing; otherwise its
// findings go to standard error (the console of the host the check is
// given, which the dry one does not write), and the status to exit with.
int checkbeforerun(host::Host& host, const std::vector<std::string>& tail,
                   const RunChoices& choices, const std::vector<std::string>& tolerated,
                   InputBytes& input) {
  auto tell = [&](const std::string& line) {
    host.console.writestandarderror(std::string(kCorvane) + ": " + line + "\n");
  };
  CheckSummary summary = checkscript(host, tail, choices, true, tolerated, tell, input);
  if (!summary.found) return kExitDone;
  tell(shown(summary.script) + ": " + summary.text + "; nothing was run (--strict)");
  return summary.busyalone ? kExitBusy : kExitFailed;
}

}  // namespace

int checkthenrun(host::Host& host, const std::vector<std::string>& tail, const RunChoices& choices,
                 const std::vector<std::string>& tolerated) {
  InputBytes input;
  if (int status = checkbeforerun(host, tail, choices, tolerated, input); status != kExitDone)
    return status;
  if (!input.read) return runscript(host, tail, choices);
  // The run reads what the check read of standard input.
  GivenInput given(host.files, input, nullptr);
  host::Host run{given, host.locks, host.console, host.surroundings};
  return runscript(run, tail, choices);
}

}  // namespace corvane
