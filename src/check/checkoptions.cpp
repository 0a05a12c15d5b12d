// The check's entry points: the report where each mode wants it, and the
// exit status.
#include "check/checkoptions.h"

#include <cstring>

#include "check/check.h"
#include "cli/failure.h"
#include "cli/optionparser.h"
#include "cli/programs.h"
#include "cli/quoting.h"
#include "host/system.h"
#include "run/runscript.h"

namespace corvane {

namespace {

// Writes a line of the report to a standard stream through the real host,
// which stays behind the dry one while the check runs; false when it fails.
bool writeline(int fd, const std::string& line, int& error) {
  std::string text = line + "\n";
  std::string_view rest = text;
  while (!rest.empty()) {
    long n = host::realsystem().write(fd, rest.data(), rest.size(), host::kAtPosition, error);
    if (n <= 0) return false;
    rest.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

int reportcheck(const std::vector<std::string>& tail, const RunChoices& choices,
                const std::vector<std::string>& tolerated) {
  bool written = true;
  int error = 0;
  InputBytes input;
  CheckSummary summary = checkscript(
      tail, choices, false, tolerated,
      [&](const std::string& line) {
        if (written) written = writeline(1, line, error);
      },
      input);
  if (written) written = writeline(1, shown(summary.script) + ": " + summary.text, error);
  if (!written) {
    reportfailure(kCorvane, std::string("standard output: ") + std::strerror(error));
    return kExitFailed;
  }
  return summary.found ? kExitFailed : kExitDone;
}

namespace {

// The check before the run: kExitDone when it finds nothing; otherwise its
// findings go to standard error, and the status to exit with.
int checkbeforerun(const std::vector<std::string>& tail, const RunChoices& choices,
                   const std::vector<std::string>& tolerated, InputBytes& input) {
  int error = 0;
  CheckSummary summary = checkscript(
      tail, choices, true, tolerated,
      [&](const std::string& line) { writeline(2, std::string(kCorvane) + ": " + line, error); },
      input);
  if (!summary.found) return kExitDone;
  writeline(2,
            std::string(kCorvane) + ": " + shown(summary.script) + ": " + summary.text +
                "; nothing was run (--strict)",
            error);
  return summary.busyalone ? kExitBusy : kExitFailed;
}

}  // namespace

int checkthenrun(const std::vector<std::string>& tail, const RunChoices& choices,
                 const std::vector<std::string>& tolerated) {
  InputBytes input;
  if (int status = checkbeforerun(tail, choices, tolerated, input); status != kExitDone)
    return status;
  if (!input.read) return runscript(tail, choices);
  // The run reads what the check read of standard input.
  GivenInput given(host::system(), input, nullptr);
  host::SystemInUse inuse(given);
  return runscript(tail, choices);
}

}  // namespace corvane
